// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/tray1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QTimer>

namespace ombrix {

namespace {
// How often Timer1_Timer refreshes the tip, and re-adds the icon if it is missing.
constexpr int TimerInterval = 300; // ms

// The object name lets the action be found by name; the caption is read as Latin-1.
QAction* Item(QMenu* menu, const char* name, const char* caption) {
    auto* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}
} // namespace

// rules_ gets *this as its host before the body runs, and TrayRules only stores that reference.
// The timer and menu take this window as parent, so they go with it. The timer is not started
// here; EnterTrayMode starts it.
tray1::tray1(TrayServices services, std::function<void()> closeMain,
             std::function<void()> endProcess)
    : rules_(services, *this), closeMain_(std::move(closeMain)),
      endProcess_(std::move(endProcess)) {
    setObjectName(QStringLiteral("tray1"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(TimerInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { rules_.Timer1_Timer(); });

    mnuMain = new QMenu(QStringLiteral("Main"), this);
    mnuMain->setObjectName(QStringLiteral("mnuMain"));
    mnuShow = Item(mnuMain, "mnuShow", "Show");
    mnuHide = Item(mnuMain, "mnuHide", "Hide");
    spar = mnuMain->addSeparator();
    spar->setObjectName(QStringLiteral("spar"));
    mnuExit = Item(mnuMain, "mnuExit", "Exit");
    connect(mnuShow, &QAction::triggered, this, [this] { rules_.mnuShow_Click(); });
    connect(mnuHide, &QAction::triggered, this, [this] { rules_.mnuHide_Click(); });
    connect(mnuExit, &QAction::triggered, this, [this] { rules_.mnuExit_Click(); });
}

void tray1::StartTimer() {
    Timer1->start();
}

void tray1::StopTimer() {
    Timer1->stop();
}

// True only while no modal widget is active, so the Show, Hide and Exit handlers do nothing under
// a modal dialog.
bool tray1::Enabled() const {
    // A window that must be answered first blocks every other window.
    return QApplication::activeModalWidget() == nullptr;
}

void tray1::SetItemsEnabled(bool show, bool hide, bool exit) {
    mnuShow->setEnabled(show);
    mnuHide->setEnabled(hide);
    mnuExit->setEnabled(exit);
}

void tray1::PopUpMenu() {
    // Opens the menu where the pointer is now, without waiting for a choice.
    mnuMain->popup(QCursor::pos());
}

void tray1::CloseMainWindow() {
    closeMain_();
}

// Walks the top-level list from its end, skipping this window so its closeEvent does not run here.
// Windows that are not visible are not asked to close.
void tray1::CloseAllAndEnd() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (*it != this && (*it)->isVisible()) {
            (*it)->close();
        }
    }
    closeMain_(); // tray mode is off now, so the main window closes for real
    endProcess_();
}

// Unload runs first, then the close is accepted, so the icon is gone even though this window is
// never shown.
void tray1::closeEvent(QCloseEvent* event) {
    rules_.Unload();
    event->accept();
}

} // namespace ombrix
