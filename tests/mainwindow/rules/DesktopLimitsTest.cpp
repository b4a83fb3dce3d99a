// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "mainwindow/rules/DesktopLimits.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

// Each missing ability adds one limit, the on-top limit before the tray limit: no notification
// host disables the tray item, while a host without task-bar leaving keeps it enabled with an
// explanation.
TEST(DesktopLimits, EachMissingAbilityDisablesOrExplainsItsItem) {
    const DesktopAbilities x11{.keepOnTop = true, .leaveTaskBar = true};
    const DesktopAbilities wayland{.keepOnTop = false, .leaveTaskBar = false};
    const ItemLimit noTop{MenuItem::AlwaysOnTop, false, "OnTopUnavailableText"};
    const ItemLimit noTray{MenuItem::Tray, false, "TrayUnavailableText"};
    // Same item as noTray; only the flag and the text key differ.
    const ItemLimit stays{MenuItem::Tray, true, "TaskBarStaysText"};
    const struct {
        DesktopAbilities desktop;
        bool trayHost;
        std::vector<ItemLimit> limits;
    } cases[] = {
        {x11, true, {}},
        {x11, false, {noTray}},
        {wayland, true, {noTop, stays}},
        {wayland, false, {noTop, noTray}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopLimits(c.desktop, c.trayHost), c.limits)
            << c.desktop.keepOnTop << c.trayHost;
    }
}

} // namespace
} // namespace ombrix
