// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "editor/DefinitionTextBox.h"

#include "editor/rules/LineTokens.h"
#include "platform/qt/Win1252.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace ombrix {

namespace {

// Child widget drawn in the text box's left viewport margin. Its width comes from GutterWidth, and
// all its painting is left to PaintGutter.
class Gutter : public QWidget {
public:
    explicit Gutter(DefinitionTextBox& box) : QWidget(&box), box_(box) {
        setObjectName(QStringLiteral("gutter"));
    }
    QSize sizeHint() const override { return {box_.GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { box_.PaintGutter(event); }

private:
    DefinitionTextBox& box_;
};

// Colours that read on light and dark palettes alike.
QColor ColourOf(TokenKind kind) {
    // Value gives an invalid colour, which Decorate skips, so values keep the ordinary text
    // colour.
    switch (kind) {
    case TokenKind::Keyword:
        return QColor(0x1f, 0x5f, 0xbf);
    case TokenKind::Operator:
    case TokenKind::PairComma:
        return QColor(0xc0, 0x30, 0x90);
    case TokenKind::Operand:
        return QColor(0x10, 0x80, 0x60);
    case TokenKind::Comment:
        return QColor(0x80, 0x80, 0x80);
    case TokenKind::CheckLine:
        return QColor(0x90, 0x60, 0x00);
    case TokenKind::Unrecognised:
        return QColor(0xc0, 0x20, 0x20);
    case TokenKind::Value:
        break;
    }
    return {};
}

} // namespace

DefinitionTextBox::DefinitionTextBox(QWidget* parent)
    : QPlainTextEdit(parent), gutter_(new Gutter(*this)) {
    // A new digit in the line count can widen the gutter, so the viewport margin is reset to
    // GutterWidth.
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(GutterWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &DefinitionTextBox::UpdateGutter);
    // Decorate covers only the visible lines and the cursor line, so any change of text, cursor or
    // scroll position rebuilds it.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &DefinitionTextBox::Decorate);
    connect(this, &QPlainTextEdit::textChanged, this, &DefinitionTextBox::Decorate);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DefinitionTextBox::Decorate);
    setViewportMargins(GutterWidth(), 0, 0, 0);
}

// One digit per power of ten in the line count, plus three character widths: two for the mark
// column that PaintGutter reserves, and one to spare. For example, 1234 lines give 4 digits, so 7
// widths of '9'.
int DefinitionTextBox::GutterWidth() const {
    int digits = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10)
        ++digits;
    // Room for the mark beside the number.
    return fontMetrics().horizontalAdvance(QLatin1Char('9')) * (digits + 3);
}

void DefinitionTextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    // The gutter is placed over the left margin. A new height changes which lines are visible, so
    // Decorate runs again.
    gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
    Decorate();
}

void DefinitionTextBox::UpdateGutter(const QRect& rect, int dy) {
    // When the text scrolls by dy pixels the gutter is scrolled by the same amount; otherwise only
    // the strip that was updated is repainted.
    if (dy != 0)
        gutter_->scroll(0, dy);
    else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
}

void DefinitionTextBox::PaintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    // The y position starts at the first visible block and is advanced by each block's height,
    // until past the bottom of the area being painted.
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber() + 1;
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int height = fontMetrics().height();
    const int markWidth = fontMetrics().horizontalAdvance(QLatin1Char('9')) * 2;
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible()) {
            painter.setPen(palette().color(QPalette::PlaceholderText));
            // The line number is right-aligned in the part of the gutter left of the two-character
            // mark column.
            painter.drawText(0, top, gutter_->width() - markWidth, height, Qt::AlignRight,
                             QString::number(number));
            if (const LineMark* mark = MarkAt(number)) {
                // A problem shows a red dot. Any other mark MarkAt returns is a failed check,
                // shown as an orange "!".
                painter.setPen(mark->kind == LineMark::Kind::Problem ? QColor(0xd0, 0x20, 0x20)
                                                                     : QColor(0xe0, 0x80, 0x00));
                painter.drawText(gutter_->width() - markWidth, top, markWidth, height,
                                 Qt::AlignCenter,
                                 mark->kind == LineMark::Kind::Problem ? QStringLiteral("\u25cf")
                                                                       : QStringLiteral("!"));
            } else if (auto held = checks_.find(number); held != checks_.end()) {
                painter.setPen(QColor(0x20, 0x90, 0x40));
                painter.drawText(gutter_->width() - markWidth, top, markWidth, height,
                                 Qt::AlignCenter, QStringLiteral("\u2713"));
            }
        }
        top += qRound(blockBoundingRect(block).height());
        block = block.next();
        ++number;
    }
}

// Rebuilds the whole list of extra selections on each call: a faint full-width shade on the cursor
// line, token colours for the visible lines, and a wavy underline on marked lines.
void DefinitionTextBox::Decorate() {
    QList<QTextEdit::ExtraSelection> selections;
    QTextEdit::ExtraSelection current;
    QColor shade = palette().color(QPalette::Highlight);
    // An alpha of 28 out of 255 keeps the shade faint enough for the text to stay readable.
    shade.setAlpha(28);
    current.format.setBackground(shade);
    current.format.setProperty(QTextFormat::FullWidthSelection, true);
    current.cursor = textCursor();
    current.cursor.clearSelection();
    selections.append(current);

    const int bottom = viewport()->height();
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    // Only lines whose top lies within the viewport are tokenized, which keeps long files cheap to
    // decorate.
    for (; block.isValid() && top <= bottom; block = block.next()) {
        top += qRound(blockBoundingRect(block).height());
        const QString text = block.text();
        // Each line is tokenized in Windows-1252. The token offsets are then used directly as
        // character positions within the block.
        for (const LineToken& token : TokenizeLine(platform::ToWin1252(text))) {
            const QColor colour = ColourOf(token.kind);
            if (!colour.isValid())
                continue;
            QTextEdit::ExtraSelection part;
            part.cursor = QTextCursor(block);
            part.cursor.setPosition(block.position() + token.start);
            // The end is clamped to the line's length, so a token cannot run into the next block.
            part.cursor.setPosition(block.position() + std::min(token.start + token.length,
                                                                static_cast<int>(text.size())),
                                    QTextCursor::KeepAnchor);
            part.format.setForeground(colour);
            if (token.kind == TokenKind::Keyword)
                part.format.setFontWeight(QFont::Bold);
            selections.append(part);
        }
        if (const LineMark* mark = MarkAt(block.blockNumber() + 1)) {
            QTextEdit::ExtraSelection underline;
            underline.cursor = QTextCursor(block);
            // The 1-based column becomes an offset clamped into the line: column 0, or any column
            // on an empty line, starts at 0. The underline runs to the end of the line.
            const int from = std::clamp(mark->column - 1, 0, std::max(0, int(text.size()) - 1));
            underline.cursor.setPosition(block.position() + from);
            underline.cursor.setPosition(block.position() + static_cast<int>(text.size()),
                                         QTextCursor::KeepAnchor);
            underline.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            underline.format.setUnderlineColor(mark->kind == LineMark::Kind::Problem
                                                   ? QColor(0xd0, 0x20, 0x20)
                                                   : QColor(0xe0, 0x80, 0x00));
            selections.append(underline);
        }
    }
    setExtraSelections(selections);
}

void DefinitionTextBox::SetProblems(const std::vector<LineMark>& marks) {
    problems_.clear();
    for (const LineMark& mark : marks)
        problems_.try_emplace(mark.line, mark); // the first problem of a line is shown
    Decorate();
    gutter_->update();
}

void DefinitionTextBox::SetCheckMarks(const std::vector<LineMark>& marks) {
    checks_.clear();
    for (const LineMark& mark : marks)
        checks_.try_emplace(mark.line, mark);
    Decorate();
    gutter_->update();
}

// A problem outranks any check on the same line. Held checks are not returned, so they get the
// gutter tick but no underline or "!".
const LineMark* DefinitionTextBox::MarkAt(int line) const {
    if (auto it = problems_.find(line); it != problems_.end())
        return &it->second;
    if (auto it = checks_.find(line);
        it != checks_.end() && it->second.kind != LineMark::Kind::HeldCheck)
        return &it->second;
    return nullptr;
}

std::vector<LineMark> DefinitionTextBox::AllMarks() const {
    std::map<std::pair<int, int>, LineMark> ordered;
    for (const auto& [line, mark] : problems_)
        ordered.try_emplace({line, 0}, mark);
    for (const auto& [line, mark] : checks_)
        if (mark.kind == LineMark::Kind::FailedCheck)
            ordered.try_emplace({line, 1}, mark);
    std::vector<LineMark> all;
    all.reserve(ordered.size());
    for (const auto& [key, mark] : ordered)
        all.push_back(mark);
    return all;
}

// Finds the first marked line after `line`, wrapping round to the first mark, or 0 when there are
// none. For example, with marks on 3, 5 and 9: from 5 it gives 9, and from 9 it gives 3.
int DefinitionTextBox::NextMarkedLine(int line) const {
    int first = 0;
    int next = 0;
    for (const LineMark& mark : AllMarks()) {
        if (first == 0)
            first = mark.line;
        if (mark.line > line && next == 0)
            next = mark.line;
    }
    return next != 0 ? next : first;
}

} // namespace ombrix
