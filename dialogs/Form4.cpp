// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "dialogs/Form4.h"

#include "guikit/DialogKeys.h"
#include "platform/qt/Win1252.h"
#include "settings/WindowTextTables.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace ombrix {

namespace {

// Sets the control's object name and returns the control, so creating and naming fit in one
// expression.
template <typename T> T* Named(T* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Every button starts 110 wide and 26 high. FitButtonColumn may widen the column afterwards.
QPushButton* Button(QWidget* parent, const char* name, int x, int y) {
    auto* button = Named(new QPushButton(QString::fromLatin1(name), parent), name);
    button->setGeometry(x, y, 110, 26);
    return button;
}

} // namespace

// The rules get the options rules, messages, file dialogs and program folders, with this window as
// their PropertiesView. Texts are applied and the column fitted before Load fills the fields.
Form4::Form4(DialogServices services, OptionsRules& options, QWidget* owner)
    : QWidget(owner, Qt::Dialog), s_(std::move(services)),
      rules_({options, s_.sink, s_.texts, s_.fileDialogs, s_.folders}, *this) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown without waiting, but the options dialog takes no input meanwhile.
    setWindowModality(Qt::WindowModal);

    Frame1 = Named(new QGroupBox(QStringLiteral("Frame1"), this), "Frame1");
    Frame1->setGeometry(6, 6, 438, 168);
    Label1 = Named(new QLabel(QStringLiteral("Label1"), Frame1), "Label1");
    Label1->setGeometry(8, 22, 300, 20);
    Text1 = Named(new QLineEdit(Frame1), "Text1");
    Text1->setGeometry(8, 44, 302, 26);
    Command1 = Button(Frame1, "Command1", 318, 44);
    Label2 = Named(new QLabel(QStringLiteral("Label2"), Frame1), "Label2");
    Label2->setGeometry(8, 76, 300, 20);
    Text2 = Named(new QLineEdit(Frame1), "Text2");
    Text2->setGeometry(8, 98, 302, 26);
    // Screen readers name each field by its own caption, not by the frame's.
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Command5 = Button(Frame1, "Command5", 318, 98);
    Check1 = Named(new QCheckBox(QStringLiteral("Check1"), Frame1), "Check1");
    Check1->setGeometry(8, 134, 302, 24);
    Command4 = Button(Frame1, "Command4", 318, 132);
    Command2 = Button(this, "Command2", 216, 184);
    Command3 = Button(this, "Command3", 334, 184);
    setFixedSize(450, 220);

    connect(Check1, &QCheckBox::clicked, this, [this](bool on) { rules_.Check1_Click(on); });
    connect(Command1, &QPushButton::clicked, this, [this] { rules_.Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { rules_.Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { rules_.Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { rules_.Command4_Click(); });
    // Edit opens the editor window hosted on this dialog through its EditorHost side. With no
    // openEditor given, the button does nothing.
    connect(Command5, &QPushButton::clicked, this, [this] {
        if (s_.openEditor) {
            s_.openEditor(*this);
        }
    });

    // Texts come first, because FitButtonColumn measures the size hints of the translated
    // captions.
    s_.language.ApplyTexts(PropertiesWindow);
    FitButtonColumn();
    rules_.Load();
}

// The right edge of the buttons stays fixed and the width never drops below the current one.
// Command1 spans x 318 to 427; if the widest size hint is 140, the buttons move to x 288 (427 + 1
// - 140) at width 140. The fields starting at x 8 then shrink to 272 (288 - 8 - 8).
void Form4::FitButtonColumn() {
    const int right = Command1->geometry().right();
    int width = Command1->width();
    for (const QPushButton* button : {Command1, Command5, Command4}) {
        width = std::max(width, button->sizeHint().width());
    }
    const int left = right + 1 - width;
    for (QPushButton* button : {Command1, Command5, Command4}) {
        button->setGeometry(left, button->y(), width, button->height());
    }
    constexpr int Gap = 8;
    for (QWidget* field : std::initializer_list<QWidget*>{Text1, Text2, Check1}) {
        field->resize(left - Gap - field->x(), field->height());
    }
}

// Deletes the message box if it still exists. Its QPointer is null once it is gone.
Form4::~Form4() {
    delete notice_.data();
}

void Form4::keyPressEvent(QKeyEvent* event) {
    if (!PressDialogKey(*event, *Command2, *Command3)) {
        QWidget::keyPressEvent(event);
    }
}

// SetHostEnabled(false) disables this dialog while the editor runs, so the close is refused until
// it is enabled again.
void Form4::closeEvent(QCloseEvent* event) {
    if (!isEnabled()) {
        // The editor it opened is answered first.
        event->ignore();
        return;
    }
    if (!closing_) {
        // The close box cancels.
        event->ignore();
        // The zero timer runs Cancel after this close event has returned. Cancel may close the
        // window through CloseWindow, which sets closing_.
        QTimer::singleShot(0, this, [this] { rules_.Command3_Click(); });
        return;
    }
    event->accept();
    // The options dialog this one blocked gets the focus back.
    if (QWidget* owner = parentWidget()) {
        owner->raise();
        owner->activateWindow();
    }
}

std::string Form4::FileField() const {
    // A file name, which may hold characters Windows-1252 does not.
    return platform::StoredFileName(Text1->text());
}

void Form4::SetFileField(const std::string& path) {
    Text1->setText(platform::FromWin1252(path));
}

// The field's text goes through UTF-8 into the rules' code-page form, rather than back through
// Windows-1252 like the file field.
platform::CodePageText Form4::NameText() const {
    return platform::Utf8ToCodePage(Text2->text().toStdString());
}

void Form4::SetNameField(const std::string& title) {
    Text2->setText(platform::FromWin1252(title));
}

void Form4::DisableEditButton() {
    Command5->setEnabled(false);
}

// The editor disables this dialog while it runs. When it is enabled again, it also comes back to
// the front.
void Form4::SetHostEnabled(bool enabled) {
    setEnabled(enabled);
    if (enabled) {
        raise();
        activateWindow();
    }
}

void Form4::SetDefaultBox(bool checked, bool enabled) {
    Check1->setChecked(checked);
    Check1->setEnabled(enabled);
}

void Form4::SetDeleteEnabled(bool enabled) {
    Command4->setEnabled(enabled);
}

void Form4::SetEditEnabled(bool enabled) {
    Command5->setEnabled(enabled);
}

void Form4::Notice(const std::string& text) {
    // One message box is made on first use and then reused. Its title is read from this dialog's
    // title whenever the box asks, and window modality blocks this dialog until the box is
    // answered.
    if (notice_ == nullptr) {
        notice_ = new Sysmsgbox([this] { return platform::ToWin1252(windowTitle()); }, this);
        notice_->setWindowModality(Qt::WindowModal);
    }
    notice_->Form(text);
}

void Form4::CloseWindow() {
    // Set first, so that closeEvent accepts the close instead of running Cancel again.
    closing_ = true;
    close();
}

} // namespace ombrix
