// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// Runs the check lines of the editor's text as it stands, with the same
// code the command-line converter's check uses, and converts one value with
// that text (the Try box): nothing is written, nothing is shown.

#include "base/MessageTexts.h"
#include "editor/rules/WorkbenchTexts.h"
#include "engine/Engine.h"
#include "platform/posix/Paths.h"

#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

struct CheckMark {
    int line = 0; // from 1
    bool held = false;
    std::string message; // what failed, with expected and actual; empty when held
};

struct WorkbenchCheckRun {
    std::vector<CheckMark> marks; // one for each check line, in line order
    int failed = 0;
    std::string summary; // for the status bar: "12 checks: 11 held, 1 failed"
};

WorkbenchCheckRun RunWorkbenchChecks(std::string_view text, const std::string& shownName,
                                     const platform::ProgramFolders& folders,
                                     const MessageTexts& messages, const WorkbenchTexts& texts);

struct TryOutcome {
    bool ok = false;
    std::string text; // the converted value, or why there is none
};

// `value` converted with the text's conversion, as a check converts it.
TryOutcome TryConversion(std::string_view text, const std::string& value, Direction direction,
                         const platform::ProgramFolders& folders, const MessageTexts& messages,
                         const WorkbenchTexts& texts);

} // namespace ombrix
