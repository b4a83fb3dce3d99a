// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Fetches over HTTP(S) with libcurl: the limits of FetchLimits, redirects
// never from https down to http, and the proxy `proxies` chooses for the
// URL asked for (redirects go the same way).

#include "rates/Fetcher.h"
#include "rates/ProxyRoute.h"

namespace ombrix::rates {

class CurlFetcher : public Fetcher {
public:
    explicit CurlFetcher(ProxySettings& proxies);
    ~CurlFetcher() override;
    CurlFetcher(const CurlFetcher&) = delete;
    CurlFetcher& operator=(const CurlFetcher&) = delete;

    FetchResult Fetch(const std::string& url, const FetchLimits& limits) override;

private:
    ProxySettings& proxies_;
};

} // namespace ombrix::rates
