// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "dialogs/Form2.h"

#include "guikit/DialogKeys.h"
#include "platform/qt/Win1252.h"
#include "settings/WindowTextTables.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace ombrix {

// The window starts with a placeholder title. Once Opened has run and the language texts are
// applied, the title comes from rules_.Caption, given the current title, and the label gets
// rules_.Text.
Form2::Form2(DialogServices services)
    : QWidget(nullptr, Qt::Dialog), s_(std::move(services)), rules_(s_.introHost) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    // OK and the close box both end here with the window deleted, which DialogWindows' QPointer
    // then reads as null.
    setAttribute(Qt::WA_DeleteOnClose);

    text1 = new QLabel(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setGeometry(12, 12, 396, 176);
    text1->setWordWrap(true);
    text1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text1->setTextFormat(Qt::PlainText);
    Check1 = new QCheckBox(QStringLiteral("Enable Introducation Option"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(12, 196, 396, 24);
    // Starts checked. Each click passes the new state to Check1_Click.
    Check1->setChecked(true);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(322, 228, 86, 26);
    Command1->setDefault(true);
    setFixedSize(420, 264);

    connect(Check1, &QCheckBox::clicked, this, [this](bool on) { rules_.Check1_Click(on); });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    rules_.Opened();
    s_.language.ApplyTexts(IntroWindow);
    // Caption and text are Windows-1252 strings, converted to and from Qt's Unicode right here.
    setWindowTitle(platform::FromWin1252(rules_.Caption(platform::ToWin1252(windowTitle()))));
    text1->setText(platform::FromWin1252(rules_.Text()));
}

void Form2::keyPressEvent(QKeyEvent* event) {
    // OK is given for both keys, so Enter and Escape press the same button.
    if (!PressDialogKey(*event, *Command1, *Command1)) {
        QWidget::keyPressEvent(event);
    }
}

void Form2::closeEvent(QCloseEvent* event) {
    // The close is always accepted, so OK, the keys and the close box all reach rules_.Closed.
    event->accept();
    rules_.Closed();
}

} // namespace ombrix
