// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// What `ombrixgo --help` says.

#include "platform/posix/InformationOptions.h"

namespace ombrix {

// Being inline constexpr, every file that includes this header shares one definition, built at
// compile time. The bracketed second string offers FILE, /lng with its language file, or /tray as
// alternatives, each one explained in the text below it.
inline constexpr platform::ProgramInformation ConverterInformation{
    "ombrixgo", "[FILE | /lng LANGUAGE-FILE | /tray]",
    "Converts values between two units or currencies, in exact decimal arithmetic.\n"
    "\n"
    "  FILE                 add a conversion definition file to the list and select it;\n"
    "                       a running copy takes it over\n"
    "  /lng LANGUAGE-FILE   show the windows in the texts of that language file\n"
    "  /tray                start hidden in the notification area (when the tray\n"
    "                       option is on)\n"};

} // namespace ombrix
