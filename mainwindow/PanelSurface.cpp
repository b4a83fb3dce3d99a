// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/PanelSurface.h"

#include <QPainter>

namespace ombrix {

PanelSurface::PanelSurface(QWidget* parent) : QWidget(parent) {
    // Without tracking, move events would come only while a mouse button is held, and the
    // background handler would not run on a plain hover.
    setMouseTracking(true);
}

void PanelSurface::AddFrame(const QRectF& rect, bool sunken) {
    frames_.push_back({rect, sunken});
    // update only schedules a repaint. The frame is drawn later by paintEvent, not here.
    update();
}

void PanelSurface::EraseFrames() {
    frames_.clear();
    update();
}

void PanelSurface::OnPointerOverBackground(std::function<void()> handler) {
    pointerOverBackground_ = std::move(handler);
}

void PanelSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    for (const auto& [r, sunken] : frames_) {
        // A sunken frame swaps the colours: dark along the top and left, light along the bottom
        // and right, so it looks pressed in.
        const QColor topLeft = sunken ? dark : light;
        const QColor bottomRight = sunken ? light : dark;
        painter.setPen(topLeft);
        painter.drawLine(QLineF(r.topLeft(), r.topRight()));
        painter.drawLine(QLineF(r.topLeft(), r.bottomLeft()));
        painter.setPen(bottomRight);
        painter.drawLine(QLineF(r.bottomLeft(), r.bottomRight()));
        painter.drawLine(QLineF(r.bottomRight(), r.topRight()));
    }
}

void PanelSurface::mouseMoveEvent(QMouseEvent*) {
    // With no handler set, pointer moves do nothing.
    if (pointerOverBackground_) {
        pointerOverBackground_();
    }
}

} // namespace ombrix
