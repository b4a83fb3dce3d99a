// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// The editor's text box as a workbench: line numbers in a gutter with a
// mark beside each line that has a problem or a check, the current line
// shaded, the colouring the line tokens decide and the problems underlined.
// Only the lines in view are decorated, so a large file costs no more.

#include <QPlainTextEdit>
#include <QString>

#include <map>
#include <vector>

namespace ombrix {

struct LineMark {
    enum class Kind { Problem, FailedCheck, HeldCheck };
    int line = 0;   // from 1
    int column = 1; // from 1
    Kind kind = Kind::Problem;
    QString message;
};

class DefinitionTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DefinitionTextBox(QWidget* parent);

    void SetProblems(const std::vector<LineMark>& marks);
    void SetCheckMarks(const std::vector<LineMark>& marks);
    // The problem, else the failed check, of a line; null when it has none.
    const LineMark* MarkAt(int line) const;
    // The first problem or failed check after `line`, from the top again
    // after the last; 0 when there is none.
    int NextMarkedLine(int line) const;
    std::vector<LineMark> AllMarks() const;

    void PaintGutter(QPaintEvent* event);
    int GutterWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Decorate();
    void UpdateGutter(const QRect& rect, int dy);

    QWidget* gutter_;
    std::map<int, LineMark> problems_;
    std::map<int, LineMark> checks_;
};

} // namespace ombrix
