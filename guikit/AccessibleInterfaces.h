// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// What screen readers are told about widgets the toolkit would describe
// wrongly: a window made as a dialog from a plain widget is a dialog, not a
// filler; a picture that acts as a button is a button that can be pressed.

namespace ombrix {

// Safe to call more than once: the toolkit keeps each factory once.
void InstallAccessibleInterfaces();

} // namespace ombrix
