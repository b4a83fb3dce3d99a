// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "mainwindow/rules/DesktopLimits.h"

namespace ombrix {

std::vector<ItemLimit> DesktopLimits(const DesktopAbilities& desktop, bool trayHost) {
    std::vector<ItemLimit> limits;
    if (!desktop.keepOnTop)
        limits.push_back({MenuItem::AlwaysOnTop, false, "OnTopUnavailableText"});
    if (!trayHost)
        limits.push_back({MenuItem::Tray, false, "TrayUnavailableText"});
    else if (!desktop.leaveTaskBar)
        // The icon still works; only the task-bar half of tray mode is lost.
        limits.push_back({MenuItem::Tray, true, "TaskBarStaysText"});
    return limits;
}

} // namespace ombrix
