// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The options every program on this platform answers without doing its work:
// --help and --version print to standard output and end the run, and an
// unknown "--" option is refused with a usage line rather than taken as a
// file name. The program's own switches ("/lng", "/tray", "/Once") and file
// names are left to it.

#include <optional>
#include <string>
#include <string_view>

namespace ombrix::platform {

struct ProgramInformation {
    std::string_view program;     // the executable's name, as typed
    std::string_view usage;       // what follows the name in the usage line
    std::string_view description; // what the program does, and its arguments
};

struct InformationAnswer {
    int status = 0;
    std::string out; // for standard output
    std::string err; // for standard error
};

// The licence and version lines every program prints for --version.
std::string VersionText(std::string_view program);

// The answer when the command line's first argument is an option starting
// with "--"; nothing when the program should start as usual.
std::optional<InformationAnswer> AnswerInformationOption(int argc, const char* const* argv,
                                                         const ProgramInformation& information);

// Writes the answer to the standard streams and gives the exit status.
int Print(const InformationAnswer& answer);

} // namespace ombrix::platform
