// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrix {
namespace {

// The lambda captures the separator by value, so the NumberText still answers after the caller's
// string is gone.
NumberText withSeparator(const std::string& separator) {
    return NumberText([separator] { return separator; });
}

// Takes .value without checking ok(), so it is only for literal texts that are known to parse.
Decimal dec(const char* text) {
    return Decimal::parse(text, ".").value;
}

TEST(NumberTextSeparators, SeparatorIsAskedAfreshAndCutAtZero) {
    // The length-taking constructor keeps the embedded NUL, so the callback answers a
    // three-character string; GetLocaleSeparators returns only what comes before the NUL.
    std::string answer = std::string(",\0x", 3);
    NumberText numbers([&answer] { return answer; });
    EXPECT_EQ(numbers.GetLocaleSeparators(), ",");
    // The callback captures by reference and the answer changes after construction; the next call
    // sees ".", so the separator is not cached.
    answer = ".";
    EXPECT_EQ(numbers.GetLocaleSeparators(), ".");
    EXPECT_EQ(NumberText(nullptr).GetLocaleSeparators(), "");
}

// NormalizeInput takes the caller's text by reference, and callerAfter is that text after the
// call. For example, "12.5-" comes back with its minus while the caller keeps "12.5". pointDecimal
// is the notation the call must settle on.
struct NormalizeCase {
    const char* separator;
    const char* input;
    const char* expected;
    const char* callerAfter;
    bool pointDecimal;
};

// A comma followed by three or more digits, or by a non-digit, is grouping. So "1,234" becomes
// "1,234.00", and "2,5x" and "1,2345" get ".00" appended and are taken as point notation.
TEST(NumberTextNormalize, DecidesTheNotationFromTheTypedText) {
    const NormalizeCase cases[] = {
        {",", "12.5-", "12.5-", "12.5", false},
        {".", "12", "12.00", "12", true},
        {".", "1234,56", "1234,56", "1234,56", false},
        {".", "1,234", "1,234.00", "1,234", true},
        {".", "12.5-", "12.5-", "12.5", true},
        {".", "7-", "7.00-", "7", true},
        // A last comma with one or two digits after it is a decimal comma.
        {".", "2,5", "2,5", "2,5", false},
        {".", "1,5-", "1,5-", "1,5", false},
        {".", "-0,5", "-0,5", "-0,5", false},
        {".", "1.234,5", "1.234,5", "1.234,5", false},
        {".", "2,5  ", "2,5  ", "2,5  ", false},
        {".", "12,345,678", "12,345,678.00", "12,345,678", true},
        {".", "2,5x", "2,5x.00", "2,5x", true},
        {".", "1,2345", "1,2345.00", "1,2345", true},
    };
    for (const NormalizeCase& c : cases) {
        NumberText numbers = withSeparator(c.separator);
        // The flag starts at the opposite of the expected value, so each row proves that the call
        // sets it.
        numbers.PointDecimal = !c.pointDecimal;
        std::string text = c.input;
        EXPECT_EQ(numbers.NormalizeInput(text), c.expected) << c.input;
        EXPECT_EQ(text, c.callerAfter) << c.input;
        EXPECT_EQ(numbers.PointDecimal, c.pointDecimal) << c.input;
    }
}

// A lone minus normalizes to empty, and an empty result decides no notation.
TEST(NumberTextNormalize, EmptyTextLeavesPointDecimalAlone) {
    NumberText numbers = withSeparator(",");
    numbers.PointDecimal = true;
    std::string text = "-";
    EXPECT_EQ(numbers.NormalizeInput(text), "");
    EXPECT_TRUE(numbers.PointDecimal);
}

// The full chain: normalize, rewrite into the user's separator, then read it back. The trailing
// minus makes "12,5-" read as -12.5.
TEST(NumberTextNormalize, CommaInputBecomesANumberInTheUsersNotation) {
    NumberText numbers = withSeparator(",");
    std::string text = "12.5-";
    std::string normalized = numbers.NormalizeInput(text);
    std::string local = numbers.ToLocaleDecimal(normalized);
    EXPECT_EQ(local, "12,5-");
    DecimalResult value = numbers.ToNumber(local);
    ASSERT_TRUE(value.ok());
    EXPECT_EQ(value.value, dec("-12.5"));
}

// pointDecimal picks the roles: false makes "." the grouping mark and "," the decimal mark; true
// is the reverse.
struct GroupingCase {
    bool pointDecimal;
    const char* input;
    const char* expected;
};

// A mark is removed only when three or more digits follow it. "1.5" keeps its point, while
// "1.234-" loses its point because the minus ends the digit run.
TEST(NumberTextGrouping, StripRemovesOnlySeparatorsFollowedByThreeOrMore) {
    const GroupingCase cases[] = {
        {false, "1.234.567,89", "1234567,89"},
        {false, "1,5", "1,5"},
        {false, "1.5", "1.5"},
        {false, "1.234-", "1234-"},
        {true, "1,234,567.89", "1234567.89"},
    };
    for (const GroupingCase& c : cases) {
        // Every row uses the same callback, so the PointDecimal field alone decides which mark is
        // grouping.
        NumberText numbers = withSeparator(",");
        numbers.PointDecimal = c.pointDecimal;
        std::string text = c.input;
        EXPECT_EQ(numbers.StripGrouping(text), c.expected) << c.input;
        // GroupingSeen must be true exactly when the text changed.
        EXPECT_EQ(numbers.GroupingSeen, std::string(c.input) != c.expected) << c.input;
    }
}

// Only the integer part is grouped and the minus stays in front. Text that is already grouped
// comes back unchanged, and a leading space is dropped: " 1234" gives "1.234".
TEST(NumberTextGrouping, InsertGroupsTheIntegerPart) {
    const GroupingCase cases[] = {
        {false, "1234567,89", "1.234.567,89"},
        {false, "-123456", "-123.456"},
        {false, "123", "123"},
        {false, " 1234", "1.234"},
        {false, "123456", "123.456"},
        {false, "-1234,5", "-1.234,5"},
        {true, "1,234.5", "1,234.5"},
        {false, "1.234,5", "1.234,5"},
        {true, "1234567.5", "1,234,567.5"},
        {true, "-1234567.5", "-1,234,567.5"},
    };
    for (const GroupingCase& c : cases) {
        NumberText numbers = withSeparator(",");
        numbers.PointDecimal = c.pointDecimal;
        std::string text = c.input;
        EXPECT_EQ(numbers.InsertGrouping(text), c.expected) << c.input;
    }
}

// The argument itself ends as "1234": the space is removed, but the grouping goes only into the
// return value.
TEST(NumberTextGrouping, InsertDropsTheCallersLeadingSpace) {
    NumberText numbers = withSeparator(",");
    std::string text = " 1234";
    numbers.InsertGrouping(text);
    EXPECT_EQ(text, "1234");
}

// LocalizeResult swaps the first point for the separator and pads exactly one decimal to two:
// "12.5" gives "12,50", while "12.345" keeps its three decimals. ToLocaleDecimal swaps only the
// first mark, in either direction.
TEST(NumberTextLocalize, SwapsTheFirstPointAndPadsOneDecimal) {
    NumberText numbers = withSeparator(",");
    EXPECT_EQ(numbers.LocalizeResult("12.5"), "12,50");
    EXPECT_EQ(numbers.LocalizeResult("12.345"), "12,345");
    EXPECT_EQ(numbers.LocalizeResult("12"), "12");
    EXPECT_EQ(numbers.LocalizeResult("-0.5"), "-0,50");
    EXPECT_EQ(numbers.ToLocaleDecimal("1.5.6"), "1,5.6");
    EXPECT_EQ(withSeparator(".").ToLocaleDecimal("1,5,6"), "1.5,6");
}

TEST(NumberTextRounding, RoundToWholeRoundsTheSizeOnlyAboveHalfAndKeepsTheSign) {
    struct Case {
        const char* value;
        const char* whole;
    } cases[] = {{"2.5", "2"},   {"2.51", "3"}, {"7", "7"},      {"-0.6", "-1"}, {"-2.7", "-3"},
                 {"-2.5", "-2"}, {"-0.4", "0"}, {"-5.16", "-5"}, {"-7", "-7"},   {"0", "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberText::RoundToWhole(dec(c.value)).toString("."), c.whole) << c.value;
}

// Every expected text is written with "," as the user's separator.
struct FormatResultCase {
    std::int16_t decimalPlaces; // -1: fixed decimals off
    const char* resultFormat;
    const char* value;
    const char* expected; // with "," as the user's separator
};

// Fixed decimals win over the pattern: with 3 places, "0.00" still gives "1,235". No leading zero
// is added here, so 0.5 shows as ",50".
TEST(NumberTextFormatResult, FixedDecimalsThenPatternThenPlainNumber) {
    const FormatResultCase cases[] = {
        {2, "", "1234.567", "1234,57"},
        {2, "", "0.5", ",50"},
        {0, "", "2.5", "2"},
        {3, "0.00", "1.23456", "1,235"},
        {-1, "0.00", "1.239", "1,24"},
        {-1, "#", "2.7", "3"},
        {-1, "#,##0.00", "1234.5", "1.234,50"},
        // No format and no fixed decimals: the number itself, not zero.
        {-1, "", "1234.5678", "1234,5678"},
    };
    // A fresh NumberText for each row, so no setting carries over from the previous row.
    for (const FormatResultCase& c : cases) {
        NumberText numbers = withSeparator(",");
        numbers.SetDecimalPlaces(c.decimalPlaces);
        EXPECT_EQ(numbers.FormatResult(dec(c.value), c.resultFormat), c.expected) << c.value;
    }
}

// ApplyLeadingZero puts a "0" before a text that starts with the decimal mark, and leaves texts
// that already start with a digit, or are empty, untouched.
TEST(NumberTextFormatResult, LeadingZeroRule) {
    NumberText numbers = withSeparator(".");
    numbers.SetDecimalPlaces(2);
    EXPECT_EQ(NumberText::ApplyLeadingZero(numbers.FormatResult(dec("-0.25"), "")), "-0.25");
    EXPECT_EQ(NumberText::ApplyLeadingZero(",50"), "0,50");
    EXPECT_EQ(NumberText::ApplyLeadingZero("0.50"), "0.50");
    EXPECT_EQ(NumberText::ApplyLeadingZero("12"), "12");
    EXPECT_EQ(NumberText::ApplyLeadingZero(""), "");
}

// The settings a display depends on: separator, notation, fixed decimals, grouping and the result
// FORMAT.
struct DisplayCase {
    const char* separator;
    bool pointDecimal;
    std::int16_t decimalPlaces; // -1: fixed decimals off
    bool digitGrouping;
    const char* resultFormat;
    const char* input;
    const char* expected;
};

// Under a point user, "1,235" with "0,00" reads as 1235 because three digits follow the comma, and
// shows as "1,235.00". ",5" gains its leading zero as "0,50", and fixed 0 takes 2,5 to "2".
TEST(NumberTextFormatForDisplay, ShowsFormatResultsWithTheMinusAtTheEnd) {
    const DisplayCase cases[] = {
        {",", false, 2, false, "0.00", "-1234,5", "1234,50-"},
        {",", false, 2, true, "0.00", "-1234,5", "1.234,50-"},
        {",", false, -1, false, "0.00", "12,5", "12,50"},
        {",", false, -1, false, "0.00", "12", "12,00"},
        {",", false, -1, false, "0.00", ",5", "0,50"},
        {",", false, 0, false, "0.00", "2,5", "2"},
        {",", false, -1, false, "#", "1234,7", "1235"},
        {",", false, -1, true, "0.00", "1.234.567,891", "1.234.567,89"},
        {".", true, -1, false, "0.00", "12.5", "12.50"},
        {".", true, -1, false, "0.00", "-5", "5.00-"},
        {".", true, 3, false, "0.00", "7.1", "7.100"},
        {".", true, 3, false, "0.00", "0.511", "0.511"},
        {".", true, 2, false, "0.00", "-0.5", "0.50-"},
        {".", true, -1, true, "0.00", "1234567.5", "1,234,567.50"},
        {".", true, -1, false, "0.000", "", ""},
        // A grouping FORMAT's own text reads back as the number it shows.
        {".", true, -1, false, "#,##0.00", "511,291.88", "511,291.88"},
        {".", true, -1, false, "#,##0.00", "-511,291.88", "511,291.88-"},
        {".", true, -1, false, "#,##0", "1,235", "1,235.00"},
        {".", true, -1, false, "0,00", "1,235", "1,235.00"},
        {",", false, -1, false, "#,##0.00", "511.291,88", "511.291,88"},
        {",", false, -1, true, "#,##0.00", "-511.291,88", "511.291,88-"},
        {",", false, -1, false, "#,##0", "1.235", "1.235,000"},
        // Comma notation for a point user is written as for a comma user.
        {".", false, -1, false, "0.00", "2,5", "2,50"},
        {".", false, 2, true, "0.00", "-1234,5", "1.234,50-"},
    };
    for (const DisplayCase& c : cases) {
        NumberText numbers = withSeparator(c.separator);
        numbers.PointDecimal = c.pointDecimal;
        numbers.SetDecimalPlaces(c.decimalPlaces);
        numbers.DigitGrouping = c.digitGrouping;
        std::string text = c.input;
        // The text goes in by reference, and an empty optional would mean it is not a number.
        std::optional<std::string> shown = numbers.FormatForDisplay(text, c.resultFormat);
        ASSERT_TRUE(shown.has_value()) << c.input;
        EXPECT_EQ(*shown, c.expected) << c.input << " with " << c.resultFormat;
    }
}

TEST(NumberTextFormatForDisplay, TextThatIsNoNumberIsAFailedResult) {
    NumberText numbers = withSeparator(".");
    numbers.PointDecimal = true;
    numbers.SetDecimalPlaces(-1);
    // Letters, two decimal points, and a minus inside the digits each give an empty optional.
    for (const char* text : {"abc", "1.234.5", "12-3"}) {
        std::string word = text;
        EXPECT_FALSE(numbers.FormatForDisplay(word, "0.00").has_value()) << text;
    }
    // Reading a grouping FORMAT's text back is no input with grouping.
    std::string grouped = "1,234.50";
    EXPECT_TRUE(numbers.FormatForDisplay(grouped, "#,##0.00").has_value());
    // Reading back the grouped text written by a grouping FORMAT must not set GroupingSeen.
    EXPECT_FALSE(numbers.GroupingSeen);
}

} // namespace
} // namespace ombrix
