// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// A later copy's side of the hand-over without any toolkit, so a copy that
// only passes its command line on loads and builds nothing else: it reaches
// the running copy's local socket, sends the message and waits for the answer.

#include <string>

namespace ombrix {

enum class QuickHandOverOutcome {
    Delivered,     // the running copy confirmed the command line
    NoRunningCopy, // nobody (of this user) answers at the socket: start in full,
                   // where the careful decision is made
    Failed,        // a running copy was reached but did not take the command line
};

struct QuickHandOverResult {
    QuickHandOverOutcome outcome = QuickHandOverOutcome::NoRunningCopy;
    std::string failure; // why, when Failed
};

// Where the copies of this user meet, in a folder only the user owns: the
// runtime folder when it is private, else a private folder made under the
// temporary folder. Empty when no such folder can be had (something not the
// user's own, or a symbolic link, holds the name): then there is no single
// instance. A file-system name, in the file system's bytes.
std::string InstanceSocketPath();

// `socketPath` names the running copy's socket in the file system.
QuickHandOverResult HandOverQuickly(const std::string& socketPath, const std::string& commandLine,
                                    int answerTimeoutMs);

} // namespace ombrix
