// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The about box without the window: the lines it builds from its captions,
// and what opening and closing it does to the main program's windows.

#include "services/OwnerWindows.h"

#include <string>

namespace ombrix {

// The line the description label gets after its caption; it names the
// licence, since whoever was given the program may pass it on under it.
inline constexpr std::string_view AboutDescriptionLine =
    "Exact decimal conversions, from one value to a whole table. Free software under the "
    "GNU General Public License, version 3 or later; no warranty.";

struct AboutLines {
    std::string caption;
    std::string version;
    std::string description;
};

// The captions as loaded (design or language texts) completed for showing:
// the application title after the caption, the version after "Version", and
// `descriptionLine` (the language file's, else AboutDescriptionLine) after
// the description.
AboutLines CompleteAboutLines(const AboutLines& loaded, const std::string& appTitle,
                              std::string_view descriptionLine = {});

// Opened from the main window (not the editor), the box keeps the windows
// that own it disabled until it closes.
void AboutOpened(bool openedFromEditor, OwnerWindows& owners);
void AboutClosed(bool openedFromEditor, OwnerWindows& owners);

} // namespace ombrix
