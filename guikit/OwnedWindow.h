// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// A dialog belongs to the window it was opened for: the desktop keeps it
// above that window (also one that stays on top), and it opens on screen.

class QWidget;

namespace ombrix {

// Makes `owner` the dialog's owner before the dialog is shown. A hidden
// owner (a start without conversions) owns nothing: the dialog stands alone.
void OwnBy(QWidget& dialog, const QWidget* owner);

// Moves a window that would reach past its screen's edges back inside them,
// the screen being the owner's when it has one. Before the window is shown
// its frame is not known yet: room is kept for a title bar.
void KeepOnScreen(QWidget& window, const QWidget* owner);

// Before a window opened from `owner` is shown: owned by it, centred over it
// and inside the owner's screen.
void PlaceOver(QWidget& window, const QWidget& owner);

} // namespace ombrix
