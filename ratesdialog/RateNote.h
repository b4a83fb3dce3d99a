// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// A line about rates (which are in use, where a conversion's rate comes
// from) in the plain or the warning style, the same in every window.

#include <string>

class QLabel;

namespace ombrix {

// `text` is UTF-8; stale rates are shown in the warning style.
void ShowRateNote(QLabel& label, const std::string& text, bool stale);

} // namespace ombrix
