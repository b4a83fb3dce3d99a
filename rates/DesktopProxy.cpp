// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/DesktopProxy.h"

#include <proxy.h>

#include <cstdlib>

namespace ombrix::rates {

DesktopProxy::~DesktopProxy() {
    if (factory_ != nullptr)
        px_proxy_factory_free(factory_);
}

// A proxy variable in the environment returns a default route at once, without libproxy being
// asked.
ProxyRoute DesktopProxy::RouteFor(const std::string& url) {
    if (EnvironmentNamesProxy([](const char* name) { return std::getenv(name); }))
        return {};
    if (factory_ == nullptr)
        factory_ = px_proxy_factory_new();
    // When the factory cannot be made, a default route is returned and the next call tries to make
    // it again.
    if (factory_ == nullptr)
        return {};
    char** proxies = px_proxy_factory_get_proxies(factory_, url.c_str());
    std::vector<std::string> answers;
    // The answers form a null-terminated list owned by libproxy; they are copied before it is
    // freed.
    for (char** p = proxies; p != nullptr && *p != nullptr; ++p)
        answers.emplace_back(*p);
    if (proxies != nullptr)
        px_proxy_factory_free_proxies(proxies);
    return RouteFromAnswers(answers);
}

} // namespace ombrix::rates
