// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/posix/InformationOptions.h"

#include <cstdio>

namespace ombrix::platform {

namespace {

// Usage errors exit with 2, as the converter's command line does.
constexpr int UsageError = 2;

// With program "ombrix" and usage "[FILE]" this gives "Usage: ombrix [FILE]\n".
std::string UsageLine(const ProgramInformation& information) {
    return "Usage: " + std::string(information.program) + " " + std::string(information.usage) +
           "\n";
}

} // namespace

std::string VersionText(std::string_view program) {
    return std::string(program) + " (Quavomat) " + OMBRIX_VERSION +
           "\n"
           "Copyright: The Quavomat developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::optional<InformationAnswer> AnswerInformationOption(int argc, const char* const* argv,
                                                         const ProgramInformation& information) {
    // Only the first argument is ever looked at; a later "--help" is left to the program.
    if (argc < 2 || argv[1] == nullptr)
        return std::nullopt;
    const std::string_view first = argv[1];
    // A bare "--" or a Windows-style "/switch" is the program's own business.
    if (!first.starts_with("--") || first == "--")
        return std::nullopt;
    if (first == "--help") {
        return InformationAnswer{0,
                                 UsageLine(information) + std::string(information.description) +
                                     "\n"
                                     "  --help     show this help and exit\n"
                                     "  --version  show the version and the licence and exit\n",
                                 {}};
    }
    if (first == "--version")
        return InformationAnswer{0, VersionText(information.program), {}};
    // Any other "--" word is refused with status 2, the message on standard error and nothing on
    // standard output.
    return InformationAnswer{UsageError,
                             {},
                             std::string(information.program) + ": unknown option \"" +
                                 std::string(first) + "\"\n" + UsageLine(information) +
                                 "Run with --help for more.\n"};
}

int Print(const InformationAnswer& answer) {
    if (!answer.out.empty()) {
        // Standard output is flushed here so that a write error shows now and turns the run into
        // status 1, whatever status the answer carried.
        std::fwrite(answer.out.data(), 1, answer.out.size(), stdout);
        // A help text piped into a closed reader is a failed run, not a silent one.
        if (std::fflush(stdout) != 0)
            return 1;
    }
    if (!answer.err.empty())
        std::fwrite(answer.err.data(), 1, answer.err.size(), stderr);
    return answer.status;
}

} // namespace ombrix::platform
