// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/FindRules.h"

#include "RecordingSink.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

// Holds the searched text in a plain string and the selection as a start and a length.
// ReplaceSelection splices the new text over the selection and leaves an empty selection just
// after it. For example, selection 0,3 replaced by "dog" leaves start 3 and length 0.
class StringTarget : public SearchTarget {
public:
    std::string text;
    int start = 0;
    int length = 0;
    std::string Text() const override { return text; }
    int SelStart() const override { return start; }
    int SelLength() const override { return length; }
    void Select(int s, int l) override {
        start = s;
        length = l;
    }
    void ReplaceSelection(const std::string& t) override {
        text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), t);
        start += static_cast<int>(t.size());
        length = 0;
    }
};

// The four texts are registered under the numbers FindRules uses for its messages, so each test
// can compare the plain strings the sink received. The members are declared in this order so that
// sink and texts are constructed before rules, which is built from them.
class FindRulesTest : public ::testing::Test {
protected:
    FindRulesTest() {
        texts.Set(201, "not found");
        texts.Set(202, "Find");
        texts.Set(203, "Replaced ");
        texts.Set(204, " times");
    }
    StringTarget target;
    testing::RecordingSink sink;
    MessageTexts texts;
    FindRules rules{sink, texts};
};

// One search: the text, the selection before the search (start, length), the sought text, flags
// made from W and M, and the direction. foundAt is the start the selection must have afterwards.
struct SearchCase {
    const char* text;
    int start, length;
    const char* find;
    std::uint32_t flags;
    bool forward;
    int foundAt;          // -1: not found
    bool wrapped = false; // found by going round the end of the text
};

class SearchCases : public FindRulesTest, public ::testing::WithParamInterface<SearchCase> {};

// A miss must leave the selection untouched and show exactly one exclamation box with the
// registered texts. A hit must select exactly the sought text and show nothing. Either way, the
// wrap notice may be set only in the cases that expect it.
TEST_P(SearchCases, SelectsTheOccurrenceOrAnnounces) {
    const SearchCase c = GetParam();
    target.text = c.text;
    target.Select(c.start, c.length);
    // Forward rows go through FindForward and the others through FindBackward, from whatever
    // selection the row set up.
    const bool found = c.forward ? rules.FindForward(target, c.find, c.flags, true)
                                 : rules.FindBackward(target, c.find, c.flags);
    if (c.foundAt < 0) {
        EXPECT_FALSE(found);
        EXPECT_EQ(target.start, c.start);
        EXPECT_EQ(target.length, c.length);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, "not found");
        EXPECT_EQ(sink.messages[0].title, "Find");
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
    } else {
        EXPECT_TRUE(found);
        EXPECT_EQ(target.start, c.foundAt);
        EXPECT_EQ(target.length, static_cast<int>(std::string(c.find).size()));
        EXPECT_TRUE(sink.messages.empty());
    }
    // Every row that expects no match also has wrapped false, so a failed search must leave
    // WrapNotice empty too.
    EXPECT_EQ(!rules.WrapNotice().empty(), c.wrapped);
}

// Short names keep each case row on one line; they combine with | just as FindFlag values do in
// the Handle calls below.
constexpr std::uint32_t W = FindFlag::WholeWord;
constexpr std::uint32_t M = FindFlag::MatchCase;

// Trace of {"a cat b", 5, 0, "cat", 0, true, 2, true}: the search starts at 5, past the only
// "cat", goes round the end, selects it at 2 and sets the wrap notice. The last two rows check
// that an empty text and an empty search string both end as "not found".
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchCases,
    ::testing::Values(
        // whole word: the n of concat is a word character
        SearchCase{"cat concat", 0, 0, "cat", W, true, 0},
        // nothing further down: round the end, once, back to the only one
        SearchCase{"cat concat", 0, 3, "cat", W, true, 0, true},
        SearchCase{"a cat b", 5, 0, "cat", 0, true, 2, true},
        SearchCase{"a cat b", 5, 0, "dog", 0, true, -1},
        SearchCase{"cats", 0, 0, "cat", W, true, -1},
        SearchCase{"the cat", 0, 0, "cat", W, true, 4},
        // underscore and accented letters separate words
        SearchCase{"my_cat", 0, 0, "cat", W, true, 3},
        SearchCase{"\xE9"
                   "cat\xE8",
                   0, 0, "cat", W, true, 1},
        SearchCase{"Xcat 5cat", 0, 0, "cat", W, true, -1},
        // the search resumes at the second character of the selection
        SearchCase{"aaaa", 0, 0, "aa", 0, true, 0}, SearchCase{"aaaa", 0, 2, "aa", 0, true, 1},
        // letter case: ignored unless asked for, accented letters too
        SearchCase{"a CAT", 0, 0, "cat", 0, true, 2}, SearchCase{"a CAT", 0, 0, "cat", M, true, -1},
        SearchCase{"x \xC9T\xC9", 0, 0, "\xE9t\xE9", 0, true, 2},
        // upwards: the nearest occurrence before the insertion point
        SearchCase{"abcabc", 6, 0, "abc", 0, false, 3},
        SearchCase{"abcabc", 3, 3, "abc", 0, false, 0},
        SearchCase{"abcabc", 2, 0, "abc", 0, false, 3, true},
        SearchCase{"abcabc", 2, 0, "abd", 0, false, -1},
        SearchCase{"cat concat", 10, 0, "cat", W, false, 0},
        SearchCase{"", 0, 0, "cat", 0, true, -1}, SearchCase{"abc", 0, 0, "", 0, true, -1}));

// The expected values are 1-based, with 0 for none. An occurrence counts only if it ends at or
// before the limit. In "abcabc", limit 6 reaches the second "abc", at 4. Limit 5 cuts it off,
// which leaves the first at 1. Limit 2 fits none. A limit past the end, 60, still finds the match
// at 1. CompareText ignores letter case, so "ABC" matches "abc".
TEST(FindLastBefore, LimitsAndModes) {
    EXPECT_EQ(FindLastBefore(6, "abcabc", "abc", CompareExact), 4);
    EXPECT_EQ(FindLastBefore(5, "abcabc", "abc", CompareExact), 1);
    EXPECT_EQ(FindLastBefore(2, "abcabc", "abc", CompareExact), 0);
    EXPECT_EQ(FindLastBefore(6, "abcABC", "abc", CompareText), 4);
    EXPECT_EQ(FindLastBefore(60, "abc", "abc", CompareExact), 1);
}

// A word character, or its upper-case form, on either side makes IsWholeWord false. Space,
// underscore, punctuation, line ends, tab and two high bytes on both sides give true. The failure
// message prints the character as an int because several of them are control or non-ASCII bytes.
TEST(IsWholeWord, TheThirtySixCharactersInEitherCase) {
    for (char c : std::string(WordCharacters)) {
        EXPECT_FALSE(IsWholeWord(c, ' ')) << c;
        EXPECT_FALSE(IsWholeWord(' ', static_cast<char>(std::toupper(c)))) << c;
    }
    for (char c : std::string(" _.-\r\n\t\xE9\xC4")) {
        EXPECT_TRUE(IsWholeWord(c, c)) << static_cast<int>(c);
    }
}

// ReplaceOnce replaces the selection only if it matches under the flags. It then selects the next
// occurrence. Without M, "Cat" counts as "cat" and is replaced. With M, the text is left alone,
// yet the search still moves on to 8.
TEST_F(FindRulesTest, ReplaceUsesTheCompareModeForTheSelection) {
    target.text = "Cat and cat";
    target.Select(0, 3);
    rules.ReplaceOnce(target, "cat", "dog", 0);
    EXPECT_EQ(target.text, "dog and cat");
    EXPECT_EQ(target.start, 8); // the next occurrence found and selected
    EXPECT_EQ(target.length, 3);

    target.text = "Cat and cat";
    target.Select(0, 3);
    rules.ReplaceOnce(target, "cat", "dog", M);
    EXPECT_EQ(target.text, "Cat and cat");
    EXPECT_EQ(target.start, 8);
}

// Replacing "a" by "aa" gives 3, not an endless loop, so inserted text is never searched again.
// The selection sits at the end of the text, yet all three are replaced, so ReplaceAll covers the
// whole text. The count message joins text 203, the number and text 204. Deleting with an empty
// replacement works. Zero replacements are announced as "not found" rather than "Replaced 0
// times".
TEST_F(FindRulesTest, ReplaceAllNeverFindsItsOwnReplacementsAndCounts) {
    target.text = "aaa";
    target.Select(3, 0);
    EXPECT_EQ(rules.ReplaceAll(target, "a", "aa", 0), 3);
    EXPECT_EQ(target.text, "aaaaaa");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Replaced 3 times");
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);

    sink.messages.clear();
    target.text = "x cat y cat";
    EXPECT_EQ(rules.ReplaceAll(target, "cat", "", 0), 2);
    EXPECT_EQ(target.text, "x  y ");
    EXPECT_EQ(sink.messages.at(0).text, "Replaced 2 times");

    sink.messages.clear();
    EXPECT_EQ(rules.ReplaceAll(target, "dog", "cat", 0), 0);
    EXPECT_EQ(sink.messages.at(0).text, "not found");
}

// Each Handle call starts from the selection the previous one left. FindNext with Down goes from
// 4..7 forward to 8. Without Down it goes back to 4. Replace then swaps the selected "cat" at 4
// for "dog" and selects the next one at 8.
TEST_F(FindRulesTest, NotificationsRunInOrderAndFindNextFollowsTheDirection) {
    target.text = "cat cat cat";
    target.Select(4, 3);
    rules.Handle(target, "cat", "", FindFlag::FindNext | FindFlag::Down);
    EXPECT_EQ(target.start, 8);
    rules.Handle(target, "cat", "", FindFlag::FindNext);
    EXPECT_EQ(target.start, 4);
    rules.Handle(target, "cat", "dog", FindFlag::Replace);
    EXPECT_EQ(target.text, "cat dog cat");
    EXPECT_EQ(target.start, 8);
}

// The argument is used only when there is no earlier search. After "dog" has been searched,
// passing "cat" still finds the next "dog", at 12.
TEST_F(FindRulesTest, FindAgainRepeatsTheLastSearchOrFindsTheSelection) {
    target.text = "cat dog cat dog";
    EXPECT_FALSE(rules.FindAgain(target, "")); // nothing searched, nothing selected
    EXPECT_TRUE(rules.FindAgain(target, "dog"));
    EXPECT_EQ(target.start, 4);
    EXPECT_TRUE(rules.FindAgain(target, "cat")); // the last search wins over the selection
    EXPECT_EQ(target.start, 12);

    // Upwards, whole word in the dialog: F3 goes on downwards with its options.
    target.text = "CAT cat concat cat";
    // The dialog search, upwards with whole word and match case from 18, stops at the "cat" at 15.
    // FindAgain then searches downwards with the same options. Nothing follows 15, so it goes
    // round, skips "CAT" because of match case and selects 4. Going round sets the wrap notice and
    // shows no box.
    target.Select(18, 0);
    rules.Handle(target, "cat", "", FindFlag::FindNext | W | M);
    EXPECT_EQ(target.start, 15);
    EXPECT_TRUE(rules.FindAgain(target, "x"));
    EXPECT_EQ(target.start, 4); // round the end, past CAT and concat
    EXPECT_FALSE(rules.WrapNotice().empty());
    EXPECT_TRUE(sink.messages.empty());
}

// The replacement itself contains "cat". The result has exactly four, so each original occurrence
// is replaced once. Starting at the end of the text with Down still sets no wrap notice.
TEST_F(FindRulesTest, ReplaceAllDoesNotComeRoundTheEnd) {
    target.text = "cat cat";
    target.Select(7, 0);
    rules.Handle(target, "cat", "cat cat", FindFlag::ReplaceAll | FindFlag::Down);
    EXPECT_EQ(target.text, "cat cat cat cat");
    EXPECT_TRUE(rules.WrapNotice().empty());
}

} // namespace
} // namespace ombrix
