// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "guikit/rules/AboutRules.h"

#include "guikit/rules/HelpLauncher.h"

namespace ombrix {

// Each part is joined by a single space, and the version keeps a trailing one. For example,
// "About" with title "Quavomat" becomes "About Quavomat". An empty descriptionLine falls back to
// AboutDescriptionLine.
AboutLines CompleteAboutLines(const AboutLines& loaded, const std::string& appTitle,
                              std::string_view descriptionLine) {
    return {loaded.caption + " " + appTitle,
            loaded.version + " " + std::string(ProgramVersion()) + " ",
            loaded.description + " " +
                std::string(descriptionLine.empty() ? AboutDescriptionLine : descriptionLine)};
}

// Must be matched by AboutClosed with the same flag, or the owners stay disabled.
void AboutOpened(bool openedFromEditor, OwnerWindows& owners) {
    if (!openedFromEditor) {
        owners.SetOwnersEnabled(false);
    }
}

void AboutClosed(bool openedFromEditor, OwnerWindows& owners) {
    if (!openedFromEditor) {
        owners.SetOwnersEnabled(true);
    }
}

} // namespace ombrix
