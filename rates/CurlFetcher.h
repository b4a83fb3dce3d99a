// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Fetches over HTTP(S) with libcurl: the limits of FetchLimits, redirects
// never from https down to http, and the proxy the environment names
// (https_proxy, http_proxy, no_proxy), as the desktop hands it to programs.

#include "rates/Fetcher.h"

namespace ombrix::rates {

class CurlFetcher : public Fetcher {
public:
    CurlFetcher();
    ~CurlFetcher() override;
    CurlFetcher(const CurlFetcher&) = delete;
    CurlFetcher& operator=(const CurlFetcher&) = delete;

    FetchResult Fetch(const std::string& url, const FetchLimits& limits) override;
};

} // namespace ombrix::rates
