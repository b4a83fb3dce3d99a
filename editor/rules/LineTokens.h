// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// The parts of one definition line as the loader reads them, for the
// editor's colouring: the keyword, its value (for MATH the operator column
// and the operand), the comma that splits a pair, comments and check lines.
// Offsets count the line's characters from 0.

#include <string_view>
#include <vector>

namespace ombrix {

enum class TokenKind {
    Keyword,
    Value,
    Operator,  // MATH: the character in the operator column
    Operand,   // MATH: the number the step works with
    PairComma, // CHG, LDNR, TRANS: the comma between the two texts
    Comment,
    CheckLine, // a comment that states a check
    Unrecognised,
};

struct LineToken {
    int start = 0;
    int length = 0;
    TokenKind kind = TokenKind::Value;

    bool operator==(const LineToken&) const = default;
};

std::vector<LineToken> TokenizeLine(std::string_view line);

} // namespace ombrix
