// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/UnsavedWork.h"

namespace ombrix {

bool AskWindowsWithUnsavedWork(UnsavedWork& windows) {
    // Counted once: a window answered No or Yes may leave the list meanwhile.
    const std::size_t count = windows.Count();
    for (std::size_t index = 0; index < count; ++index) {
        if (windows.HasUnsavedWork(index) && !windows.AskToClose(index)) {
            return false;
        }
    }
    return true;
}

} // namespace ombrix
