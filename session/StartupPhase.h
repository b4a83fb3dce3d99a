// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Where the main program's run stands. The numbers are those the design
// gives the flag, so a value read in a debugger or a log means the same.

#include <cstdint>

namespace ombrix {

enum class StartupPhase : std::int16_t {
    Loading = 0,     // the start-up has not finished
    Running = 1,     // started; handed-over command lines are taken
    TextsChanged = 5 // the language changed: windows reload their texts at activation
};

} // namespace ombrix
