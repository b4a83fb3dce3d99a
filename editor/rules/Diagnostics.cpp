// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "editor/rules/Diagnostics.h"

#include "engine/DefinitionChecks.h"
#include "engine/DefinitionKeywords.h"
#include "engine/DefinitionLines.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <optional>

namespace ombrix {

namespace {

// None and Unrecognised both leave the switch and come back as Unrecognised.
DiagnosticKind FromLoader(LineFaultKind kind) {
    switch (kind) {
    case LineFaultKind::MissingComma:
        return DiagnosticKind::MissingComma;
    case LineFaultKind::ShortTranslationSide:
        return DiagnosticKind::ShortTranslationSide;
    case LineFaultKind::TooManySteps:
        return DiagnosticKind::TooManySteps;
    case LineFaultKind::TooManyPairs:
        return DiagnosticKind::TooManyPairs;
    case LineFaultKind::BadCharacterCode:
        return DiagnosticKind::BadCharacterCode;
    case LineFaultKind::BadNumber:
        return DiagnosticKind::BadNumber;
    case LineFaultKind::LineTooLong:
        return DiagnosticKind::LineTooLong;
    case LineFaultKind::None:
    case LineFaultKind::Unrecognised:
        break;
    }
    return DiagnosticKind::Unrecognised;
}

// What the loader takes but the evaluation cannot use.
std::optional<Diagnostic> UnusableLine(std::string_view line, int lineNumber,
                                       const NumberText& numbers) {
    // A line starting with an apostrophe is a check line: only one that parses but is not well
    // formed is reported, at column 1; one that does not parse reports nothing.
    if (line.starts_with('\'')) {
        const std::optional<CheckLine> check = ParseCheckLine(line, lineNumber);
        if (check && !check->wellFormed)
            return Diagnostic{lineNumber, 1, DiagnosticKind::MalformedCheck, false};
        return std::nullopt;
    }
    const ParsedLine parsed = ClassifyDefinitionLine(line);
    // Lines without a keyword entry are left to the loader's faults.
    if (!parsed.entry)
        return std::nullopt;
    // Columns are 1-based, with the offset held to the line's length: a 6-character line and
    // offset 9 give column 7.
    const auto column = [&](std::size_t offset) {
        return static_cast<int>(std::min(offset, line.size())) + 1;
    };
    switch (parsed.entry->keyword) {
    case Keyword::Math: {
        const std::string_view value = parsed.value;
        // A step without its operator is passed over by the evaluation,
        // which then converts wrongly without a word.
        const char op = value.size() > MathOperatorOffset ? value[MathOperatorOffset] : '\0';
        if (op != '*' && op != '/' && op != '+' && op != '-')
            return Diagnostic{lineNumber, column(parsed.valueOffset + MathOperatorOffset),
                              DiagnosticKind::BadOperator, false};
        const std::string operand = value.size() > MathOperandOffset
                                        ? std::string(value.substr(MathOperandOffset))
                                        : std::string();
        // The operand is put into the locale's decimal form before it is parsed.
        if (!numbers.ToNumber(numbers.ToLocaleDecimal(operand)).ok())
            return Diagnostic{lineNumber, column(parsed.valueOffset + MathOperandOffset),
                              DiagnosticKind::BadOperand, false};
        return std::nullopt;
    }
    case Keyword::Format:
    case Keyword::Tformat:
        // A format needs a '0' or '#'; an empty value is not reported.
        if (!parsed.value.empty() && parsed.value.find_first_of("0#") == std::string_view::npos)
            return Diagnostic{lineNumber, column(parsed.valueOffset),
                              DiagnosticKind::UnusableFormat, false};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// The loader's faults come first, flagged true, then this file's own problems, flagged false; the
// stable sort by line, then column, keeps a loader fault ahead of an own problem at the same
// place.
std::vector<Diagnostic> DiagnoseDefinition(std::string_view text, std::size_t limit) {
    std::vector<Diagnostic> found;
    for (const LineFault& fault : FindLineFaults(text, limit))
        found.push_back({fault.line, fault.column, FromLoader(fault.kind), true});

    // Operands are written with "." as in every shipped file.
    const NumberText numbers([] { return std::string("."); });
    DefinitionTextLines lines(text);
    std::string line;
    int lineNumber = 0;
    std::size_t own = 0;
    // Stops after `limit` own problems, or when the lines give anything but a line.
    while (own < limit && lines.Next(line) == DefinitionLines::Status::Line) {
        ++lineNumber;
        if (std::optional<Diagnostic> problem = UnusableLine(line, lineNumber, numbers)) {
            found.push_back(*problem);
            ++own;
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    // Both kinds together are cut to `limit` after sorting, so the earliest places in the text are
    // kept.
    if (found.size() > limit)
        found.resize(limit);
    return found;
}

// Each kind reads its text by key; MalformedCheck uses the key "CheckMalformed", and a value
// outside the enumeration gives an empty string.
std::string DiagnosticText(DiagnosticKind kind, const WorkbenchTexts& texts) {
    switch (kind) {
    case DiagnosticKind::Unrecognised:
        return texts.Get("Unrecognised");
    case DiagnosticKind::MissingComma:
        return texts.Get("MissingComma");
    case DiagnosticKind::ShortTranslationSide:
        return texts.Get("ShortTranslationSide");
    case DiagnosticKind::TooManySteps:
        return texts.Get("TooManySteps");
    case DiagnosticKind::TooManyPairs:
        return texts.Get("TooManyPairs");
    case DiagnosticKind::BadCharacterCode:
        return texts.Get("BadCharacterCode");
    case DiagnosticKind::BadNumber:
        return texts.Get("BadNumber");
    case DiagnosticKind::LineTooLong:
        return texts.Get("LineTooLong");
    case DiagnosticKind::BadOperator:
        return texts.Get("BadOperator");
    case DiagnosticKind::BadOperand:
        return texts.Get("BadOperand");
    case DiagnosticKind::UnusableFormat:
        return texts.Get("UnusableFormat");
    case DiagnosticKind::MalformedCheck:
        return texts.Get("CheckMalformed");
    }
    return {};
}

} // namespace ombrix
