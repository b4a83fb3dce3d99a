// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// Which Options menu items the desktop limits, and the kept text of the
// language file that tells the user why, as the item's tool tip.

#include "mainwindow/rules/OptionsMenuView.h"
#include "services/DesktopAbilities.h"

#include <string_view>
#include <vector>

namespace ombrix {

struct ItemLimit {
    MenuItem item;
    bool enabled;
    std::string_view reason; // the name of the kept text shown as the item's tool tip
    bool operator==(const ItemLimit&) const = default;
};

// `trayHost`: a notification area is there to show the icon.
std::vector<ItemLimit> DesktopLimits(const DesktopAbilities& desktop, bool trayHost);

} // namespace ombrix
