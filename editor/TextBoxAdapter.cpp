// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/TextBoxAdapter.h"

#include "platform/qt/Win1252.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace ombrix {

namespace {

// A block's user state: the break after it. -1 (a line made in the box) has none recorded.
constexpr char NoBreak = '0';

// Maps the kinds '0' to '3' onto the block states 0 to 3.
int StateOf(char kind) {
    return kind - '0';
}

// '2' is LF and '3' a lone CR; '1' and anything else, '0' included, write CR LF.
std::string_view BreakBytes(char kind) {
    switch (kind) {
    case '2':
        return "\n";
    case '3':
        return "\r";
    default:
        return "\r\n";
    }
}

// Text put into the box has its breaks as the box's own line ends.
QString AsLines(const std::string& text) {
    QString lines = platform::FromWin1252(text);
    // CR LF is replaced before lone CRs, so a pair becomes one line end and not two.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

// At least four upper-case hex digits: 0x100 gives "U+0100", 0x1F600 gives "U+1F600".
QString CodeOf(char32_t c) {
    return QStringLiteral("U+%1").arg(static_cast<unsigned>(c), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Splits the file into display text with '\n' for each break and one kind per line: "a\r\nb\nc"
// gives "a\nb\nc" and the kinds "120", the last line having no break.
void TextBoxAdapter::LoadText(const std::string& bytes) {
    std::string display;
    display.reserve(bytes.size());
    std::string breaks;
    std::array<int, 4> counts{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        char kind = 0;
        // CR LF is tested before a lone CR and skips its LF, so the pair counts as one break.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            kind = '1';
            ++i;
        } else if (c == '\n') {
            kind = '2';
        } else if (c == '\r') {
            kind = '3';
        }
        if (kind != 0) {
            display.push_back('\n');
            breaks.push_back(kind);
            ++counts[static_cast<std::size_t>(kind - '0')];
        } else {
            display.push_back(c);
        }
    }
    breaks.push_back(NoBreak); // the last line
    // CR LF wins unless LF outnumbers it and at least ties CR, or CR outnumbers both: 2 CR LF, 3
    // LF and 3 CR choose LF; a tie with CR LF keeps CR LF.
    dominant_ = '1';
    if (counts[2] > counts[1] && counts[2] >= counts[3]) {
        dominant_ = '2';
    } else if (counts[3] > counts[1] && counts[3] > counts[2]) {
        dominant_ = '3';
    }
    // Loads go into an empty box: what it held stays before the file's text.
    const QString before = PlainText();
    // The old text's last line ends with no break and joins the file's first line into one block,
    // so its kind is dropped: "x" with kinds "0" leaves no old kinds.
    std::string oldBreaks = before.isEmpty() ? std::string() : Breaks();
    if (!oldBreaks.empty()) {
        oldBreaks.pop_back(); // the old last line runs into the file's first
    }
    SetLines(before + platform::FromWin1252(display), oldBreaks + breaks);
}

void TextBoxAdapter::ClearText() {
    box_.clear();
}

QString TextBoxAdapter::PlainText() const {
    // The raw text keeps U+2029 between blocks, which becomes '\n' so positions match the
    // document's.
    QString text = box_.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

std::string TextBoxAdapter::Breaks() const {
    std::string breaks;
    breaks.reserve(static_cast<std::size_t>(box_.document()->blockCount()));
    for (QTextBlock block = box_.document()->begin(); block.isValid(); block = block.next()) {
        const int state = block.userState();
        // One kind per block; a state outside 0 to 3, such as the -1 of a typed line, reads as
        // '0'.
        breaks.push_back(state >= 0 && state <= 3 ? static_cast<char>('0' + state) : NoBreak);
    }
    return breaks;
}

namespace {

// A line break in the history's texts: the character names the kind of
// break after its line ('0' none recorded, '1' CR LF, '2' LF, '3' CR).
constexpr char16_t MarkBase = 0xE000;

bool IsMark(QChar c) {
    // Exactly the four characters U+E000 to U+E003 count as marks; IsMark turns each back into
    // '\n'.
    return c.unicode() >= MarkBase && c.unicode() <= MarkBase + 3;
}

std::string AsBytes(std::u16string_view text) {
    // Keeps the UTF-16 code units as raw bytes, two a character, so history texts travel as
    // std::string; FromBytes reverses it and drops an odd trailing byte.
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString FromBytes(const std::string& bytes) {
    return QString(reinterpret_cast<const QChar*>(bytes.data()),
                   static_cast<qsizetype>(bytes.size() / sizeof(QChar)));
}

} // namespace

// Walks the blocks from the one holding `position`; each gives its text, then one mark for its
// break. With blocks "ab" (state 2) and "cd", Marked(1, 3) gives "b", U+E002, "c".
QString TextBoxAdapter::Marked(int position, int length) const {
    QString out;
    out.reserve(length);
    const int end = position + length;
    int at = position;
    QTextBlock block = box_.document()->findBlock(position);
    // Blocks follow each other: their positions add up (asking each block
    // for its own costs a search of the document every time).
    int blockStart = block.isValid() ? block.position() : 0;
    for (; block.isValid() && at < end; blockStart += block.length(), block = block.next()) {
        const QString text = block.text();
        const int breakAt = blockStart + static_cast<int>(text.size());
        const int take = std::min(end, breakAt) - at;
        if (take > 0) {
            out += QStringView(text).mid(at - blockStart, take);
            at += take;
        }
        if (at < end && at == breakAt) {
            const int state = block.userState();
            // States 1 to 3 keep their kind; -1 and 0 give the '0' mark U+E000.
            out += QChar(static_cast<char16_t>(MarkBase + (state >= 1 && state <= 3 ? state : 0)));
            ++at;
        }
    }
    return out;
}

// Reads the mirror, not the box: each part has its marks turned into '\n' before conversion.
std::string TextBoxAdapter::TextBytes() const {
    std::string bytes;
    bytes.reserve(mirror_.Size());
    for (std::u16string_view part : mirror_.Parts()) {
        QString text(reinterpret_cast<const QChar*>(part.data()),
                     static_cast<qsizetype>(part.size()));
        for (QChar& c : text) {
            if (IsMark(c)) {
                c = QLatin1Char('\n');
            }
        }
        bytes += platform::ToWin1252(text);
    }
    return bytes;
}

void TextBoxAdapter::SyncMirror() {
    // characterCount counts the document's closing separator; minus one is the text's length.
    mirror_.Assign(View(Marked(0, box_.document()->characterCount() - 1)));
}

TextChange TextBoxAdapter::Changed(int position, int removed, int added) {
    // During a whole-text set the report is dropped; SetLines rebuilds the mirror afterwards.
    if (bulk_) {
        return {};
    }
    // The document may report more than it changed (a whole-text reset
    // counts its closing separator): the lengths are taken from the texts.
    const int oldLength = static_cast<int>(mirror_.Size());
    const int newLength = box_.document()->characterCount() - 1;
    // Lengths come from the two texts: old 10 and new 5, reported as position 0, removed 11, added
    // 6, become removed 10 and added 5.
    position = std::clamp(position, 0, std::min(oldLength, newLength));
    removed = std::clamp(removed, 0, oldLength - position);
    added = newLength - (oldLength - removed);
    // A report the lengths cannot match counts everything from `position` to the end as replaced:
    // old 10, new 8, removed 0 gives added -2, so removed becomes 8 and added 6.
    if (added < 0 || position + added > newLength) {
        removed = oldLength - position;
        added = newLength - position;
    }
    const QString now = Marked(position, added);
    // The mirror still holds the old text, so the removed part is read from it and not from the
    // document.
    const std::u16string was = mirror_.Replace(static_cast<std::size_t>(position),
                                               static_cast<std::size_t>(removed), View(now));
    return {position, AsBytes(was), AsBytes(View(now))};
}

void TextBoxAdapter::Replace(int position, const std::string& current,
                             const std::string& replacement) {
    // The current text's length is its byte size over two; the replacement goes in with its marks
    // as line ends.
    const QString marked = FromBytes(replacement);
    QString plain = marked;
    for (QChar& c : plain) {
        if (IsMark(c)) {
            c = QLatin1Char('\n');
        }
    }
    QTextCursor cursor(box_.document());
    cursor.setPosition(position);
    cursor.setPosition(position + static_cast<int>(current.size() / sizeof(QChar)),
                       QTextCursor::KeepAnchor);
    cursor.insertText(plain);
    // The breaks it put back get their kinds again, so the file keeps them.
    QTextBlock block = box_.document()->findBlock(position);
    for (QChar c : marked) {
        if (IsMark(c) && block.isValid()) {
            block.setUserState(c.unicode() - MarkBase);
            block = block.next();
        }
    }
    // The range the inserted text now covers is written into the mirror again with its marks, so
    // the mirror carries the kinds just set on the blocks.
    mirror_.Replace(static_cast<std::size_t>(position), static_cast<std::size_t>(marked.size()),
                    View(marked));
    box_.setTextCursor(cursor);
}

void TextBoxAdapter::SetLines(const QString& text, const std::string& breaks) {
    // `bulk_` makes Changed ignore what setPlainText reports; blocks past the given kinds get -1,
    // then the mirror is rebuilt whole.
    bulk_ = true;
    box_.setPlainText(text);
    bulk_ = false;
    std::size_t i = 0;
    for (QTextBlock block = box_.document()->begin(); block.isValid(); block = block.next(), ++i) {
        block.setUserState(i < breaks.size() ? StateOf(breaks[i]) : -1);
    }
    SyncMirror();
}

// The first line that does not fit Windows-1252 records its line, column and character; later ones
// are still converted but not recorded, since `writable` is already false.
FileText TextBoxAdapter::TextForFile() const {
    FileText result;
    result.newline = std::string(BreakBytes(dominant_));
    int line = 1;
    for (QTextBlock block = box_.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        bool lossless = true;
        result.bytes += platform::ToWin1252(text, &lossless);
        if (!lossless && result.writable) {
            result.writable = false;
            result.badLine = line;
            // Named whole: a character outside the first plane is one
            // character of the line, not two halves.
            int column = 1;
            // Columns count characters: a line "a" followed by U+1F600 stops at column 2 and names
            // "U+1F600", its surrogate pair stepped over as one.
            for (qsizetype i = 0; i < text.size(); ++i, ++column) {
                const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() &&
                                  text[i + 1].isLowSurrogate();
                const QString one = text.mid(i, pair ? 2 : 1);
                bool fits = true;
                platform::ToWin1252(one, &fits);
                if (!fits) {
                    result.badCharacter = CodeOf(one.toUcs4().value(0)).toStdString();
                    result.badColumn = column;
                    break;
                }
                i += pair ? 1 : 0;
            }
        }
        // A break goes only between blocks, the block's own kind or, for a block without one, the
        // dominant kind.
        if (block.next().isValid()) {
            const int state = block.userState();
            result.bytes +=
                BreakBytes(state >= 1 && state <= 3 ? static_cast<char>('0' + state) : dominant_);
        }
        ++line;
    }
    return result;
}

std::string TextBoxAdapter::Text() const {
    // The search sees the whole text with lines joined by '\n', in the same positions as the
    // document.
    return platform::ToWin1252(PlainText());
}

int TextBoxAdapter::SelStart() const {
    return box_.textCursor().selectionStart();
}

int TextBoxAdapter::SelLength() const {
    const QTextCursor cursor = box_.textCursor();
    // The length stays non-negative whichever end the anchor is at.
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TextBoxAdapter::Select(int start, int length) {
    QTextCursor cursor = box_.textCursor();
    // Both ends are clamped to the text: start 8 and length 5 in a 10-character text select 8 to
    // 10.
    const int end = box_.document()->characterCount() - 1;
    cursor.setPosition(std::clamp(start, 0, end));
    cursor.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
    box_.setTextCursor(cursor);
}

void TextBoxAdapter::ReplaceSelection(const std::string& text) {
    QTextCursor cursor = box_.textCursor();
    // CR LF and lone CR in the text become line ends before insertion.
    cursor.insertText(AsLines(text));
    box_.setTextCursor(cursor);
}

void TextBoxAdapter::ReplaceRange(int start, int length, const std::string& text, int caret) {
    Select(start, length);
    QTextCursor cursor = box_.textCursor();
    cursor.insertText(AsLines(text));
    // The caret is clamped against the text as it stands after the insertion.
    cursor.setPosition(std::clamp(caret, 0, box_.document()->characterCount() - 1));
    box_.setTextCursor(cursor);
}

} // namespace ombrix
