// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Sets the captions and tool tips of a window's controls, found by their
// object names, from the records of the language file.

#include "settings/LanguageFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace ombrix {

struct ControlText {
    enum class Kind { Caption, ToolTip, AccessibleName };
    std::string control; // object name; the window's own name sets its title
    Kind kind = Kind::Caption;
    std::string text; // Windows-1252
};

// False when a named control does not exist in the window.
bool ApplyWindowTexts(QWidget& window, const std::vector<ControlText>& texts);

// A loaded text as a control's text; none for the texts a window keeps or
// the targets of commands.
std::optional<ControlText> AsControlText(const WindowText& text);

// A text window `window` keeps for later use (Windows-1252): the language
// file's, or before one was read the table's design text.
std::string KeptText(const QWidget& widget, std::int16_t window, std::string_view name);

// The names screen readers use for window `window`'s controls before a
// language file is read; each window sets them when it is built.
std::vector<ControlText> DesignAccessibleNames(std::int16_t window);

// The captions of window `window`'s table, for a window built without them
// that shows its design texts until the language file's replace them.
std::vector<ControlText> DesignCaptions(std::int16_t window);

// Each loaded text goes to the open window named as its owner (the main
// window, the never-shown tray window, the about box, ...); a window not open
// takes none. A text the window keeps for later use (the wizard's status
// texts) becomes a property of the window named as the text.
void ApplyToOpenWindows(const std::vector<WindowText>& loaded);

} // namespace ombrix
