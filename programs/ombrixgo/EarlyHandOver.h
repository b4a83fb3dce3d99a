#pragma once
// A later copy of the converter hands its command line to the running copy
// before the toolkit starts: no window, no settings, no conversion.

#include <functional>
#include <optional>
#include <string>

namespace ombrix {

// The command line from the raw arguments, as the running copy gets it: a
// file named relative to the current folder made whole. Nothing when the
// arguments cannot be stored as a name; the full start then tells the user.
std::optional<std::string> EarlyCommandLine(int argc, char** argv);

// Hands the command line to a running copy and answers the process's exit
// status; when no copy of this user runs, or the command line must be
// looked at by the full start, answers what `start` does.
int HandOverOrStart(int argc, char** argv, const std::function<int()>& start);

} // namespace ombrix
