// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// The abilities of the desktop the program runs on, from the toolkit's
// platform; the application must exist.

#include "services/DesktopAbilities.h"

namespace ombrix::platform {

DesktopAbilities CurrentDesktopAbilities();

} // namespace ombrix::platform
