// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "editor/rules/WorkbenchTexts.h"

namespace ombrix {

// These are the English defaults for every name the workbench asks for; Set replaces them one by
// one. The limits quoted in TooManySteps and TooManyPairs repeat ConversionDefinition's
// MaxMathSteps and MaxChanges and have to change with them.
WorkbenchTexts::WorkbenchTexts()
    : texts_{
          {"Position", "Ln %1, Col %2"},
          {"ChecksSummary", "%1 checks: %2 held, %3 failed"},
          {"NoChecks", "No check lines in this text"},
          {"CheckFailed", "Check failed: %1 %2 expected \x93%3\x94, got \x93%4\x94"},
          {"CheckMalformed",
           "A check line needs \x93 = \x94 between the value and the expected text"},
          {"CheckNotRun", "Checks not run: %1"},
          {"ProblemCount", "%1 problems"},
          {"NoProblems", "No problems"},
          {"LineColumn", "Line %1, column %2: %3"},
          {"Unrecognised", "No keyword begins this line: the closing check stops here"},
          {"MissingComma", "The two texts need a comma between them"},
          {"ShortTranslationSide", "Each side of a TRANS pair needs its two delimiters"},
          {"TooManySteps", "Too many formula steps: a definition holds at most 21 MATH lines"},
          {"TooManyPairs", "Too many pairs: a definition holds at most 25566 of them"},
          {"BadCharacterCode", "The value must be a character code from 0 to 255"},
          {"BadNumber", "The value must be a whole number that fits 16 bits"},
          {"LineTooLong", "The line is too long to be read"},
          {"BadOperator", "Column 10 must hold the operator: * / + or -"},
          {"BadOperand", "From column 12 the step needs a number"},
          {"UnusableFormat", "The format has no digit place (0 or #): no number would show"},
          {"TryNoResult", "No result: %1"},
          {"GoToLineTitle", "Go to Line"},
          {"GoToLineLabel", "Line number (1 to %1):"},
      } {}

void WorkbenchTexts::Set(const std::string& name, std::string text) {
    // Adds the name when it is new, so Set can also bring in a text that has no default.
    texts_[name] = std::move(text);
}

const std::string& WorkbenchTexts::Get(const std::string& name) const {
    // An unknown name yields a reference to this one empty string, so callers always get a valid
    // reference, and Format on an unknown name returns an empty text.
    static const std::string none;
    auto it = texts_.find(name);
    return it == texts_.end() ? none : it->second;
}

std::string WorkbenchTexts::Format(const std::string& name,
                                   const std::vector<std::string>& values) const {
    const std::string& pattern = Get(name);
    std::string out;
    // Walks the pattern once and replaces "%N", for N from 1 to 9, by values[N-1]: "Ln %1, Col %2"
    // with {"3","7"} gives "Ln 3, Col 7".
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // One digit after the mark: no text here has ten values.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A mark with no value, such as %3 when two values are given, is dropped and leaves
            // nothing. "%0", a "%" before a non-digit and a final "%" are copied as they are, and
            // "%10" gives the first value followed by "0".
            if (index < values.size())
                out += values[index];
            // Steps over the digit just used.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace ombrix
