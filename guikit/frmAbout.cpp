// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "guikit/frmAbout.h"

#include "guikit/rules/AboutRules.h"
#include "guikit/rules/HelpLauncher.h"
#include "platform/qt/Win1252.h"
#include "settings/WindowTextTables.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace ombrix {

using platform::FromWin1252;
using platform::ToWin1252;

namespace {

// Shared by Picture, by Image1's geometry and by Label1's width, so the three stay the same size.
constexpr QSize PictureSize(359, 239);

// The label is owned by `parent`. Word wrap and top-left alignment let a longer translated text
// flow down inside the fixed rectangle.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// An '&' in the caption makes the next letter a shortcut, so "&System Info..." answers Alt+S.
QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry,
                        const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

// The box's picture: the program's icon and name on a calm gradient.
QPixmap Picture(const QIcon& icon) {
    // The icon is drawn 128 pixels square and centred: x = (359 - 128) / 2 = 115, 30 pixels from
    // the top.
    constexpr int Mark = 128;
    QPixmap picture(PictureSize);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QLinearGradient gradient(0, 0, 0, PictureSize.height());
    gradient.setColorAt(0, QColor(0x2b, 0x57, 0x8c));
    gradient.setColorAt(1, QColor(0x9c, 0xc3, 0xe6));
    // The gradient covers the whole pixmap, so none of the pixmap's uninitialised contents shows.
    painter.fillRect(picture.rect(), gradient);
    const QRect markPlace((PictureSize.width() - Mark) / 2, 30, Mark, Mark);
    painter.drawPixmap(markPlace, icon.pixmap(QSize(Mark, Mark)));
    QFont font = painter.font();
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The name's band starts 10 pixels under the icon: markPlace.bottom() is 30 + 128 - 1 = 157,
    // so the band is 167 to 206.
    painter.drawText(QRect(0, markPlace.bottom() + 10, PictureSize.width(), 40), Qt::AlignCenter,
                     QStringLiteral("Quavomat"));
    return picture;
}

} // namespace

// The order of steps matters here. The language texts are applied before CompleteAboutLines reads
// the captions back, so the title, version and line are appended to the loaded texts. Owners are
// disabled after modality is set.
frmAbout::frmAbout(AboutServices services, bool openedFromEditor)
    : s_(std::move(services)), openedFromEditor_(openedFromEditor) {
    setObjectName(QString::fromLatin1(WindowObjectName(AboutWindow).data()));
    setWindowTitle(QString::fromLatin1(WindowDesignCaption(AboutWindow).data()));
    setAttribute(Qt::WA_DeleteOnClose);
    // Unlike Sysmsgbox, the box's geometry is given in pixels here, not through Px.
    setFixedSize(595, 400);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(12, 12), PictureSize));
    Image1->setPixmap(Picture(QApplication::windowIcon()));
    lblVersion = MakeLabel(this, "lblVersion", QRect(383, 12, 200, 24), QStringLiteral("Version"));
    lblDescription = MakeLabel(this, "lblDescription", QRect(383, 44, 200, 207),
                               QStringLiteral("Quavomat Euro Edition"));
    lblDisclaimer = MakeLabel(
        this, "lblDisclaimer", QRect(12, 263, 571, 80),
        QStringLiteral("Warning: this program is provided as it is, without warranty of any "
                       "kind. Check important results before you rely on them."));
    cmdOK = MakeButton(this, "cmdOK", QRect(463, 355, 120, 30), "OK");
    cmdOK->setDefault(true);
    cmdSysInfo = MakeButton(this, "cmdSysInfo", QRect(331, 355, 120, 30), "&System Info...");
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // The lambda uses s_, whose references must outlive the box.
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] {
        StartSysInfo(s_.registry, s_.starter, s_.messages,
                     qEnvironmentVariable("PATH").toStdString());
    });

    // Modality has to be set before the dialog is shown. Changing it on a visible window takes
    // effect only after hiding and showing it again.
    if (!openedFromEditor_) {
        // Shown without waiting, yet nothing else of the program takes input meanwhile.
        setWindowModality(Qt::ApplicationModal);
    }
    // Paired with AboutClosed in done(); both get the same openedFromEditor_ flag, so owners
    // disabled here are enabled again.
    AboutOpened(openedFromEditor_, s_.owners);
    s_.language.ApplyTexts(AboutWindow);

    const AboutLines lines =
        CompleteAboutLines({ToWin1252(windowTitle()), ToWin1252(lblVersion->text()),
                            ToWin1252(lblDescription->text())},
                           s_.appTitle, ToWin1252(property("DescriptionLine").toString()));
    setWindowTitle(FromWin1252(lines.caption));
    lblVersion->setText(FromWin1252(lines.version));
    lblDescription->setText(FromWin1252(lines.description));
    // The disclaimer's lines are joined by carriage returns alone.
    lblDisclaimer->setText(lblDisclaimer->text().replace(u'\r', u'\n'));
}

void frmAbout::ShowProgramWord(const std::string& word) {
    // Created on the first call only; later calls just replace the text.
    if (Label1 == nullptr) {
        // Under the name the picture paints, in the picture's own lettering.
        Label1 = new QLabel(this);
        Label1->setObjectName(QStringLiteral("Label1"));
        // Placed at y = 12 + 206 = 218, right under the painted name, whose band ends at 12 + 206
        // in dialog coordinates. It spans the picture's 359-pixel width.
        Label1->setGeometry(QRect(Image1->x(), Image1->y() + 206, PictureSize.width(), 30));
        Label1->setAlignment(Qt::AlignCenter);
        QFont font = Label1->font();
        font.setPixelSize(20);
        font.setBold(true);
        Label1->setFont(font);
        // White on a transparent background, so the gradient painted in Image1 shows through.
        Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    }
    Label1->setText(FromWin1252(word));
    // A child created after its parent is shown stays hidden until show() is called.
    Label1->show();
}

void frmAbout::done(int result) {
    // OK, Escape and the close box all end in done(). The flag makes AboutClosed run once even if
    // done() is called again.
    if (!closed_) {
        closed_ = true;
        AboutClosed(openedFromEditor_, s_.owners);
    }
    QDialog::done(result);
}

} // namespace ombrix
