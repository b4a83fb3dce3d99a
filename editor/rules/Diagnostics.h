// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// The problems of a definition text, each at its line and column: every
// line the loader's validation would stop at (found by the loader itself),
// and the lines it accepts that cannot work: a MATH step without its
// operator or number, a FORMAT without a digit place, a check line that
// cannot be read.

#include "editor/rules/WorkbenchTexts.h"
#include "engine/ConversionLoader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

enum class DiagnosticKind {
    Unrecognised,
    MissingComma,
    ShortTranslationSide,
    TooManySteps,
    TooManyPairs,
    BadCharacterCode,
    BadNumber,
    LineTooLong,
    BadOperator,
    BadOperand,
    UnusableFormat,
    MalformedCheck,
};

struct Diagnostic {
    int line = 0;   // from 1
    int column = 1; // from 1
    DiagnosticKind kind = DiagnosticKind::Unrecognised;
    // True when the loader itself stops here: the window cannot close.
    bool stopsLoader = false;

    bool operator==(const Diagnostic&) const = default;
};

// In line order; at most `limit` of them, so a pasted novel stays cheap.
std::vector<Diagnostic> DiagnoseDefinition(std::string_view text, std::size_t limit = 1000);

std::string DiagnosticText(DiagnosticKind kind, const WorkbenchTexts& texts);

} // namespace ombrix
