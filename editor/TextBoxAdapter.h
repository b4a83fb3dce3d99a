// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The editor's text box as its rules use it. The box shows line breaks as
// lines; each line remembers the break that followed it in the file (CR LF,
// LF or a lone CR), so a file is written back with exactly its own breaks,
// and a new line takes the break most of the file uses.

#include "editor/rules/EditHistory.h"
#include "editor/rules/EditorView.h"
#include "editor/rules/FindRules.h"
#include "editor/rules/GapText.h"

#include <QString>

class QPlainTextEdit;

namespace ombrix {

class TextBoxAdapter : public SearchTarget {
public:
    explicit TextBoxAdapter(QPlainTextEdit& box) : box_(box) {}

    void LoadText(const std::string& bytes);
    void ClearText();
    FileText TextForFile() const;

    // The box's document reported a change (its contentsChange): the range
    // replaced, with the text it held and the text it holds now, for the
    // history. Costs what changed, not the whole text.
    TextChange Changed(int position, int removed, int added);
    // Undo and Redo: `current` at `position` gives way to `replacement`,
    // both as Changed reported them, line break kinds included.
    void Replace(int position, const std::string& current, const std::string& replacement);

    // SearchTarget
    std::string Text() const override;
    int SelStart() const override;
    int SelLength() const override;
    void Select(int start, int length) override;
    void ReplaceSelection(const std::string& text) override;

    // The text as it stands in the file's characters, lines ended by line
    // feeds, read from the copy the box keeps for its history.
    std::string TextBytes() const;

    // Replaces a range as one change and puts the insertion point at `caret`.
    void ReplaceRange(int start, int length, const std::string& text, int caret);

private:
    // The display text (lines joined by '\n') and the break after each line.
    void SetLines(const QString& text, const std::string& breaks);
    std::string Breaks() const;
    QString PlainText() const;
    // The document's text from `position`, `length` characters, each line
    // break as the character that names its kind.
    QString Marked(int position, int length) const;
    void SyncMirror();

    QPlainTextEdit& box_;
    char dominant_ = '1'; // the break a new line gets: '1' CR LF, '2' LF, '3' CR
    // The text as the box held it after the last change, breaks marked: the
    // removed part of a change is gone from the document when it is reported.
    // Its free room follows the typing, so a key press costs what it changed.
    GapText mirror_;
    bool bulk_ = false; // a whole text is being set; the mirror follows once it is in
};

} // namespace ombrix
