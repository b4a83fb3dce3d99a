// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/qt/WindowInUse.h"

#include <QApplication>
#include <QWindow>

#include <algorithm>

namespace ombrix::platform {

namespace {

constexpr std::size_t Remembered = 8;

} // namespace

// Records the window that is already active when this object is made, before any focus change
// arrives.
WindowInUse::WindowInUse() {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &WindowInUse::Activated);
    Activated();
}

void WindowInUse::Activated() {
    QWidget* active = QApplication::activeWindow();
    // Dropping the active window before appending it keeps each window in the list at most once,
    // at the end; windows that were deleted are dropped here too.
    std::erase_if(recent_,
                  [active](const QPointer<QWidget>& w) { return w.isNull() || w == active; });
    if (active != nullptr) {
        recent_.emplace_back(active);
    }
    // Each call appends at most one window, so removing the oldest once keeps the list at eight.
    if (recent_.size() > Remembered) {
        recent_.erase(recent_.begin());
    }
}

QWidget* WindowInUse::Current() const {
    if (QWidget* modal = QApplication::activeModalWidget();
        modal != nullptr && modal->isVisible()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    // Walks from the back, which gives the most recently active window that is still alive and
    // visible.
    for (auto it = recent_.rbegin(); it != recent_.rend(); ++it) {
        if (!it->isNull() && (*it)->isVisible()) {
            return *it;
        }
    }
    return nullptr;
}

// Only adds the on-top flag and never clears it; call it before the dialog is shown, because
// changing the window flags hides a widget that is shown.
void WindowInUse::KeepAbove(QWidget& dialog, const QWidget* owner) {
    if (owner != nullptr && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
}

} // namespace ombrix::platform
