// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/ProxyRoute.h"

#include <array>
#include <string_view>

namespace ombrix::rates {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

ProxyRoute RouteFromAnswers(const std::vector<std::string>& answers) {
    if (answers.empty())
        return {};
    constexpr std::array<std::string_view, 6> Understood{"http://",    "https://",  "socks4://",
                                                         "socks4a://", "socks5://", "socks5h://"};
    for (const std::string& answer : answers) {
        if (StartsWith(answer, "direct://"))
            return {ProxyRoute::Kind::Direct, {}};
        if (StartsWith(answer, "socks://"))
            return {ProxyRoute::Kind::Proxy, "socks5h://" + answer.substr(8)};
        for (std::string_view scheme : Understood) {
            if (StartsWith(answer, scheme) && answer.size() > scheme.size())
                return {ProxyRoute::Kind::Proxy, answer};
        }
    }
    // Only proxies the transfer cannot use: going direct is what remains.
    return {ProxyRoute::Kind::Direct, {}};
}

bool EnvironmentNamesProxy(const std::function<const char*(const char*)>& variable) {
    // HTTP_PROXY in capitals is not read: a web server sets it from a request's
    // "Proxy:" header.
    for (const char* name :
         {"https_proxy", "HTTPS_PROXY", "http_proxy", "all_proxy", "ALL_PROXY"}) {
        const char* value = variable(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

} // namespace ombrix::rates
