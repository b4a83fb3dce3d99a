// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/DefinitionChecks.h"

#include "base/MessageSink.h"
#include "engine/ConversionLoader.h"
#include "engine/ConversionPath.h"
#include "engine/DefinitionLines.h"

#include <utility>

namespace ombrix {

namespace {

// Keeps the last message instead of showing it: a check reports the
// conversion's error text as what it got.
class KeepingSink : public MessageSink {
public:
    MessageAnswer Show(const Message& message) override {
        last = message.text;
        return MessageAnswer::Ok;
    }
    std::string last;
};

} // namespace

std::optional<CheckLine> ParseCheckLine(std::string_view line, int lineNumber) {
    CheckLine check;
    check.lineNumber = lineNumber;
    check.text = line;
    std::string_view rest;
    if (line.starts_with(CheckReversePrefix)) {
        check.direction = Reverse;
        rest = line.substr(CheckReversePrefix.size());
    } else if (line.starts_with(CheckForwardPrefix)) {
        check.direction = Forward;
        rest = line.substr(CheckForwardPrefix.size());
    } else {
        return std::nullopt;
    }
    const std::size_t split = rest.find(CheckSeparator);
    if (split == std::string_view::npos) {
        check.wellFormed = false;
        return check;
    }
    check.value = rest.substr(0, split);
    check.expected = rest.substr(split + CheckSeparator.size());
    return check;
}

int FileCheckReport::Failed() const {
    int failed = 0;
    for (const CheckResult& result : results)
        failed += result.held ? 0 : 1;
    return failed;
}

FileCheckReport CheckDefinitionFile(std::string path, const platform::ProgramFolders& folders,
                                    const MessageTexts& texts) {
    std::string resolvedName = std::move(path);
    const std::string resolved = ResolveConversionPath(resolvedName, folders);
    // Read once, as the loader reads it; the checks then run on that text,
    // exactly as the editor runs them on its own.
    std::string text;
    DefinitionLines lines;
    bool readable = lines.Open(resolved);
    std::string line;
    while (readable) {
        const DefinitionLines::Status status = lines.Next(line);
        if (status == DefinitionLines::Status::End)
            break;
        readable = status == DefinitionLines::Status::Line;
        text += line;
        text += '\n';
    }
    lines.Close();
    if (!readable) {
        FileCheckReport report;
        report.path = resolved;
        report.problem = resolved + texts.Get(101);
        return report;
    }
    return CheckDefinitionText(text, resolved, folders, texts);
}

FileCheckReport CheckDefinitionText(std::string_view text, const std::string& shownName,
                                    const platform::ProgramFolders& folders,
                                    const MessageTexts& texts) {
    FileCheckReport report;
    report.path = shownName;

    KeepingSink sink;
    // The user's decimal separator is "." for every check, whatever the
    // locale of the machine that runs them.
    Engine engine(EngineServices{[] { return std::string("."); }, sink, texts, nullptr, folders});
    if (!engine.LoadConversionText(text, shownName, LoadMode)) {
        report.problem = sink.last;
        return report;
    }
    // An empty or garbled file loads, as the loader passes over lines it
    // does not know; but it converts nothing, so it cannot pass a check.
    const ConversionDefinition& definition = engine.Definition();
    if (definition.MathSteps().empty() && !definition.HasChangeTable() &&
        definition.TranslationTable().empty()) {
        report.problem = shownName + " defines no conversion: it has no MATH, CHG or TRANS line.";
        return report;
    }

    std::vector<CheckLine> checks;
    DefinitionTextLines lines(text);
    std::string line;
    int lineNumber = 0;
    while (lines.Next(line) == DefinitionLines::Status::Line) {
        ++lineNumber;
        if (std::optional<CheckLine> check = ParseCheckLine(line, lineNumber))
            checks.push_back(std::move(*check));
    }
    report.loaded = true;

    engine.SetDecimalPlaces(-1);
    engine.SetDigitGrouping(false);
    for (CheckLine& check : checks) {
        CheckResult result;
        if (check.wellFormed) {
            engine.ClearGroupingSeen();
            sink.last.clear();
            std::string input = check.value;
            result.got = engine.EvaluateConversion(input, check.direction);
            if (result.got.starts_with(' '))
                result.got.erase(0, 1);
            if (engine.LastConversionFailed())
                result.error = sink.last;
            result.held = !engine.LastConversionFailed() && result.got == check.expected;
        }
        result.check = std::move(check);
        report.results.push_back(std::move(result));
    }
    return report;
}

} // namespace ombrix
