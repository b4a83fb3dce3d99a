// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Which way a download goes: the proxy a user configured, for one URL. The
// fetcher is told the answer; where it comes from (the desktop's settings,
// the environment, a test) is the caller's business.

#include <functional>
#include <string>
#include <vector>

namespace ombrix::rates {

struct ProxyRoute {
    enum class Kind {
        Environment, // the transfer reads https_proxy, http_proxy and no_proxy itself
        Direct,      // no proxy, whatever the environment says
        Proxy,       // through `proxy`, a URL the transfer understands
    };
    Kind kind = Kind::Environment;
    std::string proxy;
};

class ProxySettings {
public:
    virtual ~ProxySettings() = default;
    virtual ProxyRoute RouteFor(const std::string& url) = 0;
};

// The first usable answer of a configuration library's list, best first:
// "direct://" goes direct, an http, https or SOCKS proxy is taken (a plain
// "socks://" as SOCKS 5 with the name resolved by the proxy), anything
// else is skipped. An empty list leaves the choice to the environment.
ProxyRoute RouteFromAnswers(const std::vector<std::string>& answers);

// Whether the environment names a proxy (https_proxy, http_proxy, all_proxy
// and their capitals where the transfer reads them). Such a variable is the
// user's choice for this one run and wins over the desktop's settings; a
// no_proxy alone is not, as many profiles set it for every program.
bool EnvironmentNamesProxy(const std::function<const char*(const char*)>& variable);

} // namespace ombrix::rates
