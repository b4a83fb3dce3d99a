// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The local rate server of the rate tests (rates_server.py) on 127.0.0.1:
// started for a test, ended when the object goes (its standard input closes).

#include <string>

namespace ombrix::testing {

class RateServer {
public:
    RateServer();
    // Also a proxy, writing each request it passes on to `proxyLog`.
    explicit RateServer(const std::string& proxyLog);
    ~RateServer();
    RateServer(const RateServer&) = delete;
    RateServer& operator=(const RateServer&) = delete;

    // http://127.0.0.1:PORT/ followed by `path`; empty when the server did not start.
    std::string Url(const std::string& path) const;
    int Port() const { return port_; }

private:
    int pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
};

// An address on 127.0.0.1 where nothing listens.
std::string ClosedPortUrl(const std::string& path);

} // namespace ombrix::testing
