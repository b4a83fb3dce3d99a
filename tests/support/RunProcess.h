// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Runs a program with arguments and standard input, and collects what it
// writes and how it ends: the end-to-end view of a command-line tool.

#include <string>
#include <vector>

namespace ombrix::testing {

struct ProcessResult {
    int exitCode = -1; // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// `environment` holds "NAME=value" entries set for the program on top of the
// test's own environment.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input,
                         const std::vector<std::string>& environment = {});

} // namespace ombrix::testing
