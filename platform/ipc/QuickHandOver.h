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

// What came of one attempt to hand a command line over through the socket.
enum class HandOverAttempt {
    Delivered,     // the running copy confirmed the command line
    NobodyListens, // no socket, or one nobody listens on: a copy that is gone
    Unreachable,   // a copy listens but its queue stayed full, or the socket is barred
    OtherUser,     // the copy listening runs under another user
    TooLong,       // the command line is over the bound; nothing was sent
    Unconfirmed,   // the message went out but no confirmation came
};

// Connects to `socketPath`, waiting up to `connectTimeoutMs` while the
// running copy's queue is full, and hands `commandLine` over, waiting up to
// `answerTimeoutMs` for the confirmation.
HandOverAttempt SendHandOver(const std::string& socketPath, const std::string& commandLine,
                             int connectTimeoutMs, int answerTimeoutMs);

// Why a command line over the bound was not handed over.
std::string HandOverTooLongText();

// `socketPath` names the running copy's socket in the file system.
QuickHandOverResult HandOverQuickly(const std::string& socketPath, const std::string& commandLine,
                                    int answerTimeoutMs);

} // namespace ombrix
