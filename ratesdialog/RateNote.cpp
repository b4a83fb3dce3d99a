// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "ratesdialog/RateNote.h"

#include <QLabel>

namespace ombrix {

void ShowRateNote(QLabel& label, const std::string& text, bool stale) {
    // Read by tests and by screen readers alike: the style is not the only sign.
    label.setProperty("stale", stale);
    label.setStyleSheet(stale ? QStringLiteral("color: #a40000; font-weight: bold;") : QString());
    label.ensurePolished(); // the bold font is the one measured below
    const QString full = QString::fromStdString(text);
    // A label that does not wrap shows what fits and keeps the rest in its tip.
    const bool cut =
        !label.wordWrap() && label.fontMetrics().horizontalAdvance(full) > label.width();
    label.setText(cut ? label.fontMetrics().elidedText(full, Qt::ElideRight, label.width()) : full);
    label.setToolTip(cut ? full : QString());
}

} // namespace ombrix
