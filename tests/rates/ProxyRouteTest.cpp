// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The way a download goes from what the proxy configuration answers, and
// when the environment's own proxy variables take over.

#include "rates/ProxyRoute.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ombrix::rates {
namespace {

using Kind = ProxyRoute::Kind;

TEST(ProxyRoute, TheFirstUsableAnswerDecides) {
    const struct {
        const char* what;
        std::vector<std::string> answers;
        Kind kind;
        std::string proxy;
    } cases[] = {
        {"nothing known", {}, Kind::Environment, ""},
        {"direct", {"direct://"}, Kind::Direct, ""},
        {"http proxy", {"http://proxy.example:3128"}, Kind::Proxy, "http://proxy.example:3128"},
        {"fallback after a proxy", {"http://a:1", "direct://"}, Kind::Proxy, "http://a:1"},
        {"plain socks is SOCKS 5, names resolved there",
         {"socks://s:1080"},
         Kind::Proxy,
         "socks5h://s:1080"},
        {"socks 4 kept", {"socks4://s:1080"}, Kind::Proxy, "socks4://s:1080"},
        {"unusable skipped", {"ftp://f:21", "https://p:8443"}, Kind::Proxy, "https://p:8443"},
        {"scheme with no host skipped", {"http://", "direct://"}, Kind::Direct, ""},
        {"only unusable answers", {"pac+http://x/p.pac"}, Kind::Direct, ""},
    };
    // Each case runs through RouteFromAnswers on its own, and its label goes into the failure
    // message so the failing row can be found.
    for (const auto& c : cases) {
        const ProxyRoute route = RouteFromAnswers(c.answers);
        EXPECT_EQ(route.kind, c.kind) << c.what;
        EXPECT_EQ(route.proxy, c.proxy) << c.what;
    }
}

// Only lower-case http_proxy, HTTPS_PROXY and all_proxy holding a non-empty value make the
// environment win. Upper-case HTTP_PROXY does not count, and neither does no_proxy on its own.
TEST(ProxyRoute, OnlyAProxyVariableOfTheEnvironmentWins) {
    const struct {
        std::map<std::string, std::string> environment;
        bool wins;
    } cases[] = {
        {{}, false},
        {{{"http_proxy", "http://p:1"}}, true},
        {{{"HTTPS_PROXY", "http://p:1"}}, true},
        {{{"all_proxy", "socks5://p:1"}}, true},
        {{{"http_proxy", ""}}, false},
        // Set by a web server from a request header, so never trusted.
        {{{"HTTP_PROXY", "http://p:1"}}, false},
        {{{"no_proxy", "*"}}, false},
    };
    for (const auto& c : cases) {
        // EnvironmentNamesProxy reads variables only through the function it is given, so each
        // case brings its own environment. The lambda returns nullptr for a name that is not set,
        // as getenv does.
        const bool wins = EnvironmentNamesProxy([&c](const char* name) -> const char* {
            const auto at = c.environment.find(name);
            return at == c.environment.end() ? nullptr : at->second.c_str();
        });
        // Only the first variable's name is printed, since every case sets at most one.
        EXPECT_EQ(wins, c.wins) << (c.environment.empty() ? "" : c.environment.begin()->first);
    }
}

} // namespace
} // namespace ombrix::rates
