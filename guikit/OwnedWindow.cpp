// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "guikit/OwnedWindow.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ombrix {

void OwnBy(QWidget& dialog, const QWidget* owner) {
    if (owner == nullptr || !owner->isVisible() || owner->windowHandle() == nullptr) {
        return;
    }
    // A widget parent would do the same, but a disabled owner would then
    // disable its dialog with it.
    dialog.winId();
    if (QWindow* native = dialog.windowHandle()) {
        native->setTransientParent(owner->windowHandle());
    }
}

void KeepOnScreen(QWidget& window, const QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : window.screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // A window not shown yet is placed by its frame's corner, and the frame,
    // not known yet, adds a title bar above the contents.
    constexpr int TitleBar = 32;
    const QRect frame =
        window.isVisible() ? window.frameGeometry() : window.geometry().adjusted(0, 0, 0, TitleBar);
    // The frame's top left stays inside even when the window is larger.
    const int left =
        std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    window.move(window.pos() + QPoint(left - frame.left(), top - frame.top()));
}

void PlaceOver(QWidget& window, const QWidget& owner) {
    OwnBy(window, &owner);
    const QRect over = owner.window()->frameGeometry();
    window.move(over.center() - QPoint(window.width() / 2, window.height() / 2));
    KeepOnScreen(window, &owner);
}

} // namespace ombrix
