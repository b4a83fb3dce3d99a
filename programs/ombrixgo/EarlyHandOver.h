// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// A later copy of the converter hands its command line to the running copy
// before anything of the toolkit is loaded: no window, no settings, no
// conversion. Qt-free, so the program that does it links no toolkit.

#include <functional>
#include <string>

namespace ombrix {

// The program the user starts, which starts the converter's windows only
// when no running copy takes the command line.
inline constexpr const char* LauncherName = "ombrixgo";
// The converter's windows, beside the launcher.
inline constexpr const char* WindowProgramName = "ombrixgo-window";

// The command line from the raw arguments, as the running copy gets it: the
// arguments joined by single spaces, a file named relative to the current
// folder made whole.
std::string EarlyCommandLine(int argc, char** argv);

// Hands the command line to a running copy and answers the process's exit
// status; when no copy of this user runs, or the command line must be
// looked at by the full start, answers what `start` does.
int HandOverOrStart(int argc, char** argv, const std::function<int()>& start);

} // namespace ombrix
