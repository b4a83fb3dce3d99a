// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The proxy the desktop configures for a URL, asked of libproxy: GNOME's and
// KDE's settings, a proxy auto-configuration script or WPAD, and the
// environment's variables. A proxy variable set in the environment wins.

#include "rates/ProxyRoute.h"

struct pxProxyFactory_;

namespace ombrix::rates {

class DesktopProxy : public ProxySettings {
public:
    DesktopProxy() = default;
    ~DesktopProxy() override;
    DesktopProxy(const DesktopProxy&) = delete;
    DesktopProxy& operator=(const DesktopProxy&) = delete;

    ProxyRoute RouteFor(const std::string& url) override;

private:
    // Made on the first URL: reading the settings may start a helper
    // process, which a local file's update does not need.
    pxProxyFactory_* factory_ = nullptr;
};

} // namespace ombrix::rates
