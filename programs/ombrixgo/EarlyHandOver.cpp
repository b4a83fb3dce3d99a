// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "programs/ombrixgo/EarlyHandOver.h"

#include "mainwindow/rules/CommandLine.h"
#include "platform/ipc/QuickHandOver.h"
#include "platform/posix/Paths.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace ombrix {

namespace {

// As long as the full start's channel waits for the running copy's answer.
constexpr int AnswerTimeoutMs = 10000;

} // namespace

// Builds the hand-over text from argv[1] onward, joined by single spaces, so argc of 1 gives an
// empty line; when the current folder cannot be read, `ec` is set and `here` is empty.
std::string EarlyCommandLine(int argc, char** argv) {
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            joined += ' ';
        }
        joined += argv[i];
    }
    std::error_code ec;
    const std::string here = std::filesystem::current_path(ec).string();
    return WithFileFromStartFolder(platform::FromFileSystemPath(joined),
                                   platform::FromFileSystemPath(here));
}

// The command line is built before the socket is looked up, so the same text reaches the running
// copy as the full start would see.
int HandOverOrStart(int argc, char** argv, const std::function<int()>& start) {
    const std::string commandLine = EarlyCommandLine(argc, argv);
    const std::string socket = InstanceSocketPath();
    // No socket path means no running copy can be reached, so the full start runs at once.
    if (socket.empty()) {
        return start();
    }
    const QuickHandOverResult handed = HandOverQuickly(socket, commandLine, AnswerTimeoutMs);
    switch (handed.outcome) {
    case QuickHandOverOutcome::Delivered:
        return 0;
    // A failed hand-over reports on stderr and ends with status 1 without starting a second copy.
    case QuickHandOverOutcome::Failed:
        std::fprintf(stderr, "ombrixgo: %s.\n", handed.failure.c_str());
        return 1;
    case QuickHandOverOutcome::NoRunningCopy:
        break;
    }
    return start();
}

} // namespace ombrix
