// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "guikit/rules/TypeAhead.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

using Kind = TypeAheadAction::Kind;

// caret is a position in text, and selected tells whether the text after the caret is selected.
// key is a character code. index and newCaret are compared only when the expected kind is Match.
struct Case {
    const char* what;
    std::string text;
    std::size_t caret;
    bool selected;
    char key;
    Kind kind;
    int index;
    std::size_t newCaret;
};

class TypeAheadTest : public ::testing::TestWithParam<Case> {};

TEST_P(TypeAheadTest, KeyBecomesOneAction) {
    // Duplicate prefixes are deliberate. "Euro-NLG" at 2 comes before "EURO-x" at 3, so a search
    // on "eu" must return the first match, 2.
    const std::vector<std::string> items{"ATS",    "BEF",     "Euro-NLG",
                                         "EURO-x", "Text.nl", "\xc9t\xe9"};
    const Case& c = GetParam();
    const TypeAheadAction action = TypeAhead(items, c.text, c.caret, c.selected, c.key);
    EXPECT_EQ(action.kind, c.kind) << c.what;
    // Only a Match carries an index and a new caret.
    if (c.kind == Kind::Match) {
        EXPECT_EQ(action.index, c.index) << c.what;
        EXPECT_EQ(action.caret, c.newCaret) << c.what;
    }
    // Searched() must be true exactly for Match and NoMatch; clearing and selecting are not
    // searches.
    EXPECT_EQ(action.Searched(), c.kind == Kind::Match || c.kind == Kind::NoMatch) << c.what;
}

// The codes 27, 8 and 13 are Escape, Backspace and Enter. Example: for "eu after e", the text
// "Euro-NLG" with the caret at 1 plus 'u' searches "Eu" and selects entry 2 with the caret at 2.
// In "text after the caret is ignored", the caret at 0 plus 'b' searches just "b" and finds "BEF".
INSTANTIATE_TEST_SUITE_P(
    Keys, TypeAheadTest,
    ::testing::Values(
        Case{"first letter", "", 0, false, 'e', Kind::Match, 2, 1},
        Case{"eu after e", "Euro-NLG", 1, true, 'u', Kind::Match, 2, 2},
        Case{"capital letters match too", "", 0, false, 'T', Kind::Match, 4, 1},
        Case{"text after the caret is ignored", "Ext", 0, true, 'b', Kind::Match, 1, 1},
        Case{"full stop is searched", "Text", 4, true, '.', Kind::Match, 4, 5},
        Case{"no match", "Euro-NLG", 2, true, 'q', Kind::NoMatch, -1, 0},
        Case{"longer than every entry", "ATS", 3, true, 'x', Kind::NoMatch, -1, 0},
        Case{"accented letter in other case", "", 0, false, '\xe9', Kind::Match, 5, 1},
        Case{"escape", "Euro", 2, true, 27, Kind::ClearText, -1, 0},
        Case{"backspace with one char", "E", 1, true, 8, Kind::ClearText, -1, 0},
        Case{"backspace at start", "Euro", 0, true, 8, Kind::ClearText, -1, 0},
        Case{"backspace searches shorter prefix", "Eux", 3, false, 8, Kind::Match, 2, 2},
        Case{"enter with a selection", "BEF", 1, true, 13, Kind::SelectWholeText, -1, 0},
        Case{"enter without a selection", "zz", 2, false, 13, Kind::Match, 0, 0}),
    [](const auto& testCase) { return testing::CaseName(testCase.param.what); });

// With no items, Enter finds nothing instead of selecting an entry.
TEST(TypeAhead, EnterOnEmptyListFindsNothing) {
    EXPECT_EQ(TypeAhead({}, "", 0, false, 13).kind, Kind::NoMatch);
}

} // namespace
} // namespace ombrix
