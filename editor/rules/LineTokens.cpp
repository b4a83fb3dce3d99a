// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "editor/rules/LineTokens.h"

#include "engine/DefinitionChecks.h"
#include "engine/DefinitionKeywords.h"

namespace ombrix {

namespace {

void Add(std::vector<LineToken>& tokens, std::size_t start, std::size_t end, TokenKind kind) {
    // Empty spans are skipped, so a missing value or part adds no token.
    if (end > start)
        tokens.push_back({static_cast<int>(start), static_cast<int>(end - start), kind});
}

} // namespace

std::vector<LineToken> TokenizeLine(std::string_view line) {
    std::vector<LineToken> tokens;
    if (line.empty())
        return tokens;
    // A line starting with an apostrophe is a single token covering the whole line. ParseCheckLine
    // decides whether that comment states a check.
    if (line.front() == '\'') {
        Add(tokens, 0, line.size(),
            ParseCheckLine(line, 0) ? TokenKind::CheckLine : TokenKind::Comment);
        return tokens;
    }
    const ParsedLine parsed = ClassifyDefinitionLine(line);
    // A line the loader does not know is one Unrecognised token.
    if (!parsed.entry) {
        Add(tokens, 0, line.size(), TokenKind::Unrecognised);
        return tokens;
    }
    // The keyword is taken to start the line and to run for the length of its table text.
    const std::size_t keywordEnd = parsed.entry->text.size();
    Add(tokens, 0, keywordEnd, TokenKind::Keyword);
    const std::size_t start = parsed.valueOffset;
    // A line with nothing after its keyword gets only the keyword token.
    if (start >= line.size())
        return tokens;
    switch (parsed.entry->keyword) {
    case Keyword::Math: {
        // MATH columns are fixed offsets from the start of the value. The value runs up to the
        // operator column, cut off at the end of the line. Anything between the operator and the
        // operand offset gets no token.
        const std::size_t op = start + MathOperatorOffset;
        const std::size_t operand = start + MathOperandOffset;
        Add(tokens, start, std::min(op, line.size()), TokenKind::Value);
        if (op < line.size())
            Add(tokens, op, op + 1, TokenKind::Operator);
        if (operand < line.size())
            Add(tokens, operand, line.size(), TokenKind::Operand);
        break;
    }
    case Keyword::Chg:
    case Keyword::Ldnr:
    case Keyword::Trans: {
        // Only the first comma after the value's start splits the pair; any later commas belong to
        // the second text.
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            Add(tokens, start, line.size(), TokenKind::Value);
        } else {
            Add(tokens, start, comma, TokenKind::Value);
            // The comma is marked even when no second text follows it.
            Add(tokens, comma, comma + 1, TokenKind::PairComma);
            Add(tokens, comma + 1, line.size(), TokenKind::Value);
        }
        break;
    }
    default:
        Add(tokens, start, line.size(), TokenKind::Value);
        break;
    }
    return tokens;
}

} // namespace ombrix
