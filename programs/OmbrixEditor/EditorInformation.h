// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// What `OmbrixEditor --help` says.

#include "platform/posix/InformationOptions.h"

namespace ombrix {

inline constexpr platform::ProgramInformation EditorInformation{
    "OmbrixEditor", "[FILE]",
    "Edits conversion definition files. The whole command line is one file name;\n"
    "\".nod\" is added when missing. Without FILE the window opens with an empty text.\n"};

} // namespace ombrix
