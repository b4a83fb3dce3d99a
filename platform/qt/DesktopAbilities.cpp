// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "platform/qt/DesktopAbilities.h"

#include <QGuiApplication>

namespace ombrix::platform {

DesktopAbilities CurrentDesktopAbilities() {
    // A Wayland client can neither keep itself on top nor leave the task bar.
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return {.keepOnTop = !wayland, .leaveTaskBar = !wayland};
}

} // namespace ombrix::platform
