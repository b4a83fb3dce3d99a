// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "guikit/ImageButton.h"

#include "guikit/AccessibleInterfaces.h"

#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace ombrix {

// The picture is stretched to the label's size, and mouse tracking makes move events arrive with
// no button held, which drives Hover.
ImageButton::ImageButton(const QString& name, const QString& iconFile, QWidget* parent)
    : QLabel(parent) {
    setObjectName(name);
    setScaledContents(true);
    setMouseTracking(true);
    // The 2x picture keeps the stretched icon sharp on dense screens.
    const QIcon icon(iconFile);
    // A 64 by 64 picture is taken from the icon file.
    setPixmap(icon.pixmap(QSize(64, 64)));
    setFocusPolicy(Qt::TabFocus);
    // Each button installs the factory, so no separate setup call is needed.
    InstallAccessibleInterfaces();
}

void ImageButton::Press() {
    emit Pressed();
}

void ImageButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // These keys press at once and are not passed on to QLabel; all others are.
        Press();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

// The label draws no focus frame, so the style's focus rectangle is painted over the picture while
// the button has focus.
void ImageButton::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    // Other buttons are ignored and not passed to QLabel.
    if (event->button() == Qt::LeftButton) {
        emit ButtonDown();
    }
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Whether the release fell inside the button lets a receiver ignore a press dragged off
        // it.
        emit ButtonUp(rect().contains(event->position().toPoint()));
    }
}

void ImageButton::mouseMoveEvent(QMouseEvent* event) {
    // Hover is sent only while no button is held.
    if (event->buttons() == Qt::NoButton) {
        emit Hover();
    }
}

} // namespace ombrix
