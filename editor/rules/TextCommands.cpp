// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/TextCommands.h"

#include <algorithm>

namespace ombrix {

namespace {

// Keeps a selection inside a text of `size` characters: start is clamped to 0..size, then length
// to what remains after it. For size 5, start 3 and length 10 give start 3, length 2; a start of
// -2 becomes 0.
Selection Clip(int size, Selection sel) {
    sel.start = std::clamp(sel.start, 0, size);
    sel.length = std::clamp(sel.length, 0, size - sel.start);
    return sel;
}

} // namespace

std::string SelectedText(const std::string& text, Selection sel) {
    sel = Clip(static_cast<int>(text.size()), sel);
    return text.substr(static_cast<std::size_t>(sel.start), static_cast<std::size_t>(sel.length));
}

TextEdit CutEdit(const std::string& text, Selection sel) {
    // The selection is clipped first, so the removed range and the clipboard text cover the same
    // characters.
    TextEdit edit = DeleteEdit(Clip(static_cast<int>(text.size()), sel));
    edit.clipboard = SelectedText(text, sel);
    return edit;
}

TextEdit DeleteEdit(Selection sel) {
    return TextEdit{sel.start, sel.length, {}, sel.start, std::nullopt};
}

TextEdit PasteEdit(Selection sel, const std::string& clipboardText) {
    // The box holds a CR LF pair as one line break, one character.
    int length = 0;
    // Counts every character except a CR directly followed by LF, so "a\r\nb" (four chars) moves
    // the caret three places; a lone CR still counts.
    for (std::size_t i = 0; i < clipboardText.size(); ++i) {
        if (!(clipboardText[i] == '\r' && i + 1 < clipboardText.size() &&
              clipboardText[i + 1] == '\n')) {
            ++length;
        }
    }
    return TextEdit{sel.start, sel.length, clipboardText, sel.start + length, std::nullopt};
}

EditMenuState EditMenuOnOpening(Selection sel, const std::string& clipboardText) {
    // Paste needs only clipboard text; Cut, Copy and Delete need a selection of at least one
    // character.
    const bool selected = sel.length >= 1;
    return EditMenuState{!clipboardText.empty(), selected, selected, selected};
}

} // namespace ombrix
