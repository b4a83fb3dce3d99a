// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The editor window as its rules see it: the text box, the caption and the
// menu items the rules switch.

#include "editor/rules/RecentFiles.h"

#include <string>

namespace ombrix {

// The text as a file holds it, or where it cannot be.
struct FileText {
    std::string bytes;            // Windows-1252, the line breaks as they will be written
    bool writable = true;         // false when a character has no Windows-1252 code
    int badLine = 0;              // 1-based line of the first such character
    std::string badCharacter;     // that character's code, "U+4E2D"
    int badColumn = 0;            // its 1-based column
    std::string newline = "\r\n"; // the break a new line gets, as the file's own lines end
};

class EditorView : public RecentMenu {
public:
    // The text box gets the file's bytes (Windows-1252, line breaks as in the file).
    virtual void LoadText(const std::string& bytes) = 0;
    virtual void ClearText() = 0;
    // Puts `replacement` at `position` in place of `current` (which is
    // there): how Undo and Redo apply a step of the history. Both texts are
    // in the form the view reported them in its changes.
    virtual void Replace(int position, const std::string& current,
                         const std::string& replacement) = 0;
    virtual FileText TextForFile() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // Puts the insertion point at the start of a 1-based line.
    virtual void GoToLine(int line) = 0;
    virtual void SetUndoRedoEnabled(bool enabled) = 0;
};

} // namespace ombrix
