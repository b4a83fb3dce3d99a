// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// Which captions of a window its controls cut: a button, check box, option
// button, one-line label or frame narrower than its text needs.

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <string>
#include <vector>

namespace ombrix::testing {

// "name: caption" for each control whose caption does not fit.
inline std::vector<std::string> ClippedCaptions(const QWidget& window) {
    std::vector<std::string> clipped;
    const auto add = [&clipped](const QWidget& control, const QString& text) {
        clipped.push_back(control.objectName().toStdString() + ": " + text.toStdString());
    };
    const auto plain = [](QString text) {
        return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .remove(u'&')
            .replace(u'\x01', u'&');
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty()) {
            continue;
        }
        int needed = button->sizeHint().width();
        if (qobject_cast<const QPushButton*>(button) != nullptr) {
            // A push button's hint has a least width of its own: the text
            // and the frame's margins are what must fit.
            constexpr int Margins = 12;
            needed = button->fontMetrics().horizontalAdvance(plain(button->text())) + Margins;
        }
        if (needed > button->width()) {
            add(*button, button->text());
        }
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->wordWrap() || label->text().isEmpty()) {
            continue;
        }
        if (label->sizeHint().width() > label->width()) {
            add(*label, label->text());
        }
    }
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        constexpr int Margins = 16;
        if (frame->isVisibleTo(&window) &&
            frame->fontMetrics().horizontalAdvance(plain(frame->title())) + Margins >
                frame->width()) {
            add(*frame, frame->title());
        }
    }
    return clipped;
}

} // namespace ombrix::testing
