// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "editor/rules/WorkbenchChecks.h"

#include "engine/DefinitionChecks.h"

namespace ombrix {

WorkbenchCheckRun RunWorkbenchChecks(std::string_view text, const std::string& shownName,
                                     const platform::ProgramFolders& folders,
                                     const MessageTexts& messages, const WorkbenchTexts& texts) {
    WorkbenchCheckRun run;
    // Runs the same check code as the command-line converter, on the editor's text, with
    // `shownName` naming it in any problem text.
    const FileCheckReport report = CheckDefinitionText(text, shownName, folders, messages);
    // A text that does not load gets no marks, and its summary carries the loader's problem.
    if (!report.loaded) {
        run.summary = texts.Format("CheckNotRun", {report.problem});
        return run;
    }
    if (report.results.empty()) {
        run.summary = texts.Get("NoChecks");
        return run;
    }
    // Each result gets one mark, which keeps `held` from the result. A malformed line gets its own
    // message instead of the expected and actual texts.
    for (const CheckResult& result : report.results) {
        CheckMark mark{result.check.lineNumber, result.held, {}};
        if (!result.check.wellFormed) {
            mark.message = texts.Get("CheckMalformed");
        } else if (!result.held) {
            const char* keyword = result.check.direction == Forward ? "CHECK" : "CHECK-R";
            // An error from the conversion is shown in place of the value it would have produced.
            const std::string got = result.error.empty() ? result.got : result.error;
            mark.message = texts.Format("CheckFailed",
                                        {keyword, result.check.value, result.check.expected, got});
        }
        run.marks.push_back(std::move(mark));
    }
    run.failed = report.Failed();
    const int total = static_cast<int>(report.results.size());
    // Held is derived as total minus failed: 5 results with 2 failed give "5 checks: 3 held, 2
    // failed".
    run.summary =
        texts.Format("ChecksSummary", {std::to_string(total), std::to_string(total - run.failed),
                                       std::to_string(run.failed)});
    return run;
}

TryOutcome TryConversion(std::string_view text, const std::string& value, Direction direction,
                         const platform::ProgramFolders& folders, const MessageTexts& messages,
                         const WorkbenchTexts& texts) {
    // A check line of this one value, run as every check runs.
    const std::string check =
        std::string(direction == Forward ? CheckForwardPrefix : CheckReversePrefix) + value +
        std::string(CheckSeparator);
    // The check is appended after a newline, so it becomes the text's last line, and its result is
    // read with back() below.
    std::string withCheck(text);
    withCheck += "\n" + check;
    // No shown name is passed, so a load problem names no file.
    const FileCheckReport report = CheckDefinitionText(withCheck, "", folders, messages);
    if (!report.loaded)
        return {false, texts.Format("TryNoResult", {report.problem})};
    const CheckResult& result = report.results.back();
    // The expected part after the separator is empty, so only what the conversion produced is
    // used, not whether the check held. An empty result with no error gives "No result: " with
    // nothing after it.
    if (!result.error.empty() || result.got.empty())
        return {false, texts.Format("TryNoResult", {result.error})};
    return {true, result.got};
}

} // namespace ombrix
