// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "dialogs/rules/IntroRules.h"

namespace ombrix {

// The other windows lose always-on-top so the intro is not covered. The wizard and calculator are
// disabled only when the program is always on top, and the main window is disabled in every case.
void IntroRules::Opened() {
    host_.SetIntroOpen(true);
    if (host_.AlwaysOnTop()) {
        host_.SetMainWindowTopmost(false);
        if (host_.WizardOpen()) {
            host_.Wizard().SetTopmost(false);
            host_.Wizard().SetEnabled(false);
        }
        if (host_.CalculatorOpen()) {
            host_.Calculator().SetTopmost(false);
            host_.Calculator().SetEnabled(false);
        }
    }
    host_.SetMainWindowEnabled(false);
}

void IntroRules::Closed() {
    host_.SetIntroOpen(false);
    // Opened over another such dialog (the options dialog's Apply): the
    // windows come back when that one closes.
    if (host_.MainWindowHeld()) {
        // The main window stays disabled, and the wizard and calculator stay as they are, until
        // the holding dialog restores them.
        return;
    }
    host_.SetMainWindowEnabled(true);
    if (host_.WizardOpen()) {
        host_.Wizard().SetEnabled(true);
    }
    if (!host_.AlwaysOnTop()) {
        return;
    }
    host_.SetMainWindowTopmost(true);
    // The calculator is enabled again only here, matching Opened, which disabled it only when the
    // program is always on top.
    if (host_.WizardOpen()) {
        host_.Wizard().SetTopmost(true);
        host_.Wizard().SetEnabled(true);
    }
    if (host_.CalculatorOpen()) {
        host_.Calculator().SetTopmost(true);
        host_.Calculator().SetEnabled(true);
    }
}

// Each "\r\n" pair and each lone "\r" becomes one "\n", and a lone "\n" is kept: "a\r\nb\rc" gives
// "a\nb\nc".
std::string IntroRules::Text() const {
    std::string text = host_.IntroText();
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            lines += text[i];
        }
    }
    return lines;
}

} // namespace ombrix
