// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// What the session announces to the windows that listen to it.

namespace ombrix {

enum class SessionEvent {
    ConversionChanged, // another conversion was loaded (or the same one again)
    TextsChanged,      // the language changed: windows reload their texts
    RefreshRequested,  // the catalogue changed: the list and conversion are read again
    WindowsChanged,    // a tool window or the options dialog opened or closed
};

} // namespace ombrix
