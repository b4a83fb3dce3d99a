// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "ratesdialog/RateNote.h"

#include <QLabel>

namespace ombrix {

void ShowRateNote(QLabel& label, const std::string& text, bool stale) {
    label.setText(QString::fromStdString(text));
    // Read by tests and by screen readers alike: the style is not the only sign.
    label.setProperty("stale", stale);
    label.setStyleSheet(stale ? QStringLiteral("color: #a40000; font-weight: bold;") : QString());
}

} // namespace ombrix
