// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// What the desktop lets a program do with its windows. An X11 window manager
// allows all of it; a Wayland compositor keeps these decisions to itself.

namespace ombrix {

struct DesktopAbilities {
    bool keepOnTop = true;    // a window may ask to stay above the others
    bool leaveTaskBar = true; // a window may ask to be left off the task bar
};

} // namespace ombrix
