// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// The keywords of a definition line and how a line is read: the first
// keyword (in table order, letter case ignored) that begins the line wins,
// one separator character follows it, and the value is the rest of the line
// as it stands. The loader and the editor's colouring both read lines here.

#include <array>
#include <cstddef>
#include <string_view>

namespace ombrix {

enum class Keyword {
    Chg,
    Name,
    Urln,
    End,
    Ldnr,
    Date,
    Trans,
    Symb1,
    Symba1,
    Symba2,
    Symba3,
    Symba4,
    Symb2,
    Symb3,
    Symb4,
    Input1,
    Input2,
    Math,
    Result,
    Resfou,
    Errres,
    Phcode,
    Indoprint,
    Indoend,
    Format,
    Tformat,
};

struct KeywordEntry {
    std::string_view text;
    Keyword keyword;
};

// Tested in this order; the first keyword that begins the line wins.
inline constexpr std::array<KeywordEntry, 26> DefinitionKeywords{{
    {"CHG", Keyword::Chg},       {"NAME", Keyword::Name},           {"URLN", Keyword::Urln},
    {"END", Keyword::End},       {"LDNR", Keyword::Ldnr},           {"DATE", Keyword::Date},
    {"TRANS", Keyword::Trans},   {"SYMB1", Keyword::Symb1},         {"SYMBA1", Keyword::Symba1},
    {"SYMBA2", Keyword::Symba2}, {"SYMBA3", Keyword::Symba3},       {"SYMBA4", Keyword::Symba4},
    {"SYMB2", Keyword::Symb2},   {"SYMB3", Keyword::Symb3},         {"SYMB4", Keyword::Symb4},
    {"INPUT1", Keyword::Input1}, {"INPUT2", Keyword::Input2},       {"MATH", Keyword::Math},
    {"RESULT", Keyword::Result}, {"RESFOU", Keyword::Resfou},       {"ERRRES", Keyword::Errres},
    {"PHCODE", Keyword::Phcode}, {"INDOPRINT", Keyword::Indoprint}, {"INDOEND", Keyword::Indoend},
    {"FORMAT", Keyword::Format}, {"TFORMAT", Keyword::Tformat},
}};

// Within a MATH value: the operator's and the operand's 0-based offsets.
inline constexpr std::size_t MathOperatorOffset = 4;
inline constexpr std::size_t MathOperandOffset = 6;

// The keyword of a line and its value; no entry when the line has none.
struct ParsedLine {
    const KeywordEntry* entry = nullptr;
    std::string_view value;
    std::size_t valueOffset = 0; // where the value starts in the line, 0-based
};

ParsedLine ClassifyDefinitionLine(std::string_view line);

} // namespace ombrix
