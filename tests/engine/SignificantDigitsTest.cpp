// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// Results of a definition that asks for significant digits ("'DIGITS N"):
// the rule itself over the whole decimal range, and what a user sees of it.

#include "engine/SignificantDigits.h"

#include "engine/Engine.h"

#include "ChangeDefinition.h"
#include "RecordingSink.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace ombrix {
namespace {

// EXPECT_TRUE only records a failure, so a bad literal still returns r.value and the test goes on.
Decimal Number(const std::string& text) {
    const DecimalResult r = Decimal::parse(text, ".");
    EXPECT_TRUE(r.ok()) << text;
    return r.value;
}

// Only the exact form "'DIGITS " followed by a whole number from 1 to 28 counts. Leading zeros and
// trailing spaces are accepted, but lowercase, a space after the quote, a missing quote, a sign, a
// fraction or an overlong number all give nothing.
TEST(DigitsComment, AsksForOneToTwentyEightDigitsAndIsOtherwiseAComment) {
    const struct {
        const char* line;
        std::optional<int> digits;
    } cases[] = {
        {"'DIGITS 12", 12},  {"'DIGITS 1", 1},   {"'DIGITS 28  ", 28},
        {"'DIGITS 07", 7},   {"'DIGITS 0", {}},  {"'DIGITS 29", {}},
        {"'DIGITS 100", {}}, {"'DIGITS -3", {}}, {"'DIGITS 1.5", {}},
        {"'DIGITS", {}},     {"'DIGITS ", {}},   {"'digits 12", {}},
        {"' DIGITS 12", {}}, {"DIGITS 12", {}},  {"'DIGITS 9999999999999999", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadDigitsComment(c.line), c.digits) << c.line;
}

// Halves round away from zero (0.125 gives 0.13), a carry can add a digit (99.96 to 3 gives
// "100"), and trailing fraction zeros go ("-40.000" gives "-40"). Large values are written as
// plain digits with no exponent: 123456789 to 4 gives "123500000".
TEST(FormatSignificant, RoundsHalvesAwayFromZeroAndWritesEveryDigitOut) {
    const struct {
        const char* value;
        int digits;
        const char* point;
        const char* comma;
    } cases[] = {
        {"1.609344", 12, "1.609344", "1,609344"},
        {"0.0001609344", 12, "0.0001609344", "0,0001609344"},
        {"37.777777777777777777777777778", 12, "37.7777777778", "37,7777777778"},
        {"-40.000", 12, "-40", "-40"},
        {"0.125", 2, "0.13", "0,13"},
        {"-0.125", 2, "-0.13", "-0,13"},
        {"0.124999", 2, "0.12", "0,12"},
        {"99.96", 3, "100", "100"},
        {"-9.9996", 4, "-10", "-10"},
        {"123456789", 4, "123500000", "123500000"},
        {"0", 5, "0", "0"},
        {"0.000", 5, "0", "0"},
        // The smallest step the decimal holds, never shown as 0.
        {"0.0000000000000000000000000001", 3, "0.0000000000000000000000000001",
         "0,0000000000000000000000000001"},
        {"-0.0000000000000000000000000005", 1, "-0.0000000000000000000000000005",
         "-0,0000000000000000000000000005"},
        // Near the 28-digit limit: in full, and rounded past the largest value.
        {"79228162514264337593543950335", 28, "79228162514264337593543950340",
         "79228162514264337593543950340"},
        {"79228162514264337593543950335", 29, "79228162514264337593543950340",
         "79228162514264337593543950340"},
        {"7.922816251426433759354395033", 28, "7.922816251426433759354395033",
         "7,922816251426433759354395033"},
        {"7.922816251426433759354395033", 12, "7.92281625143", "7,92281625143"},
        {"0.9999999999999999999999999999", 27, "1", "1"},
    };
    // The separator changes only the decimal mark, and no grouping is written in either notation.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.digits));
        EXPECT_EQ(FormatSignificant(Number(c.value), c.digits, "."), c.point);
        EXPECT_EQ(FormatSignificant(Number(c.value), c.digits, ","), c.comma);
    }
}

// A value anywhere in the decimal's range: magnitude of 1 to 96 bits, any
// scale, either sign.
Decimal RandomDecimal(std::mt19937_64& random) {
    // The magnitude's bit length is drawn first, so small values are as likely as huge ones.
    const int bits = std::uniform_int_distribution<int>(1, 96)(random);
    std::uint32_t limbs[3] = {std::uint32_t(random()), std::uint32_t(random()),
                              std::uint32_t(random())};
    for (int i = 0; i < 3; ++i) {
        // Limb i keeps the low bits - 32*i bits, clamped to 0..32. For 40 bits, limb 0 keeps all
        // 32, limb 1 keeps its low 8 and limb 2 is zero. The 32 case is kept apart because 1u <<
        // 32 is undefined.
        const int keep = std::clamp(bits - 32 * i, 0, 32);
        limbs[i] = keep == 0 ? 0 : keep == 32 ? limbs[i] : limbs[i] & ((1u << keep) - 1);
    }
    // The scale is drawn over its whole range 0..MaxScale, and the last coin flip chooses the
    // sign.
    const int scale = std::uniform_int_distribution<int>(0, Decimal::MaxScale)(random);
    return Decimal::fromParts(limbs[0], limbs[1], limbs[2], scale, random() % 2 == 0).value;
}

// The value rounded to `digits` significant digits by the decimal's own
// rounding; nothing when that lies beyond the decimal's range.
std::optional<Decimal> Rounded(const Decimal& value, int digits) {
    // whole is the number of integer digits, and can be zero or negative below 1. With 7 magnitude
    // digits and scale 6 (1.609344), whole is 1, so 3 digits need 2 decimals and the result is
    // 1.61.
    const int whole = int(value.magnitudeDigits().size()) - value.scale();
    const int decimals = digits - whole;
    // The decimals are capped at MaxScale because a scale cannot go further, so a tiny value keeps
    // every digit it holds.
    if (decimals >= 0)
        return value.roundedAwayFromZero(std::min(decimals, Decimal::MaxScale));
    // With negative decimals the value is rounded at a power of ten. For 123456789 to 4 digits,
    // whole is 9 and the power is 100000, so 1234.56789 rounds to 1235 and multiplies back to
    // 123500000.
    const Decimal power = Number("1" + std::string(std::size_t(-decimals), '0'));
    const DecimalResult scaledDown = value.div(power); // exact: the scale stays within 28
    const DecimalResult back = scaledDown.value.roundedAwayFromZero(0).mul(power);
    // The multiplication fails when the rounding carries past the largest decimal. The test then
    // expects parsing the formatted text to report Overflow.
    if (!back.ok())
        return std::nullopt;
    return back.value;
}

// Checked for each value: no exponent, the sign kept, nonzero never shown as "0", no trailing
// fraction zero, and the text reading back as the decimal's own rounding.
TEST(FormatSignificant, ReadsBackAsTheValueRoundedToItsDigitsOverTheWholeRange) {
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 20000; ++i) {
        const Decimal value = RandomDecimal(random);
        // MaxSignificantDigits sets the top of the digit range drawn.
        const int digits = std::uniform_int_distribution<int>(1, MaxSignificantDigits)(random);
        for (const char* separator : {".", ","}) {
            const std::string text = FormatSignificant(value, digits, separator);
            SCOPED_TRACE(value.toString(".") + " to " + std::to_string(digits) + ": " + text);
            ASSERT_EQ(text.find_first_of("eE"), std::string::npos);
            ASSERT_EQ(text.front() == '-', value.isNegative());
            if (!value.isZero()) {
                ASSERT_NE(text, "0");
            }
            if (text.find(separator) != std::string::npos) {
                ASSERT_NE(text.back(), '0') << "a trailing fraction zero";
            }
            const DecimalResult read = Decimal::parse(text, separator);
            const std::optional<Decimal> expected = Rounded(value, digits);
            if (!expected) {
                ASSERT_EQ(read.status, DecimalStatus::Overflow);
                continue;
            }
            ASSERT_TRUE(read.ok());
            ASSERT_EQ(read.value, *expected) << expected->toString(".");
        }
    }
}

// Conversions as a user meets them: typed in either notation, with grouping
// and fixed decimals on or off.
class DigitsDisplay : public ::testing::Test {
protected:
    // The callback reads the member at each call, so changing separator between conversions takes
    // effect.
    DigitsDisplay()
        : engine(EngineServices{[this] { return separator; }, sink, texts, nullptr, {}}) {
        // Fixed decimals are off, so the significant-digit rule decides each result.
        engine.SetDecimalPlaces(-1);
    }

    // The definition is cleared first so steps from a previous Define do not pile up. A digits
    // value of 0 is the no-comment case the last test relies on.
    void Define(std::initializer_list<const char*> steps, int digits) {
        testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
            d.Clear();
            d.ErrorText = "Not a value";
            for (const char* step : steps)
                d.AppendMathStep(step);
            d.SignificantDigits = digits;
        });
    }

    std::string Convert(const std::string& typed, Direction direction = Forward) {
        // GroupingSeen is cleared so grouping in one input cannot shape the next result.
        engine.ClearGroupingSeen();
        std::string input = typed;
        return engine.EvaluateConversion(input, direction);
    }

    // Members are built in declaration order, so separator, sink and texts exist before engine,
    // which is declared last, receives them.
    std::string separator = ".";
    testing::RecordingSink sink;
    MessageTexts texts;
    Engine engine;
};

// Results have 12 significant digits, so 100 converted back to Celsius shows 37.7777777778.
// Grouping typed in the input, as in "1,234.5", groups the result even with grouping off. A
// trailing minus in the input comes out in front.
TEST_F(DigitsDisplay, ShowsUnitResultsInFullOrToTheirDigits) {
    const std::initializer_list<const char*> mile = {"mi  * 1.609344"};
    const std::initializer_list<const char*> celsius = {"C   * 9", "    / 5", "    + 32"};
    const struct {
        std::initializer_list<const char*> steps;
        const char* separator;
        bool grouping;
        const char* typed;
        Direction direction;
        const char* shown;
    } cases[] = {
        {mile, ".", false, "0.0001", Forward, "0.0001609344"},
        {mile, ".", false, "1", Forward, "1.609344"},
        {mile, ".", false, "1", Reverse, "0.621371192237"},
        {mile, ".", false, "1000000", Forward, "1609344"},
        {mile, ".", false, "-2.5", Forward, "-4.02336"},
        {mile, ".", false, "2.5-", Forward, "-4.02336"},
        {mile, ".", true, "1234.5", Forward, "1,986.735168"},
        {mile, ".", false, "1,234.5", Forward, "1,986.735168"},
        {mile, ",", false, "0,0001", Forward, "0,0001609344"},
        {mile, ",", false, "1234,5", Forward, "1986,735168"},
        {mile, ",", true, "1234,5", Forward, "1.986,735168"},
        {mile, ",", false, "1.234,5", Forward, "1.986,735168"},
        {mile, ".", false, "1234,5", Forward, "1986,735168"}, // typed in comma notation
        {celsius, ".", false, "-40", Forward, "-40"},
        {celsius, ".", false, "37", Forward, "98.6"},
        {celsius, ".", false, "100", Reverse, "37.7777777778"},
        {celsius, ",", false, "100", Reverse, "37,7777777778"},
        {celsius, ".", false, "-459.67", Reverse, "-273.15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with \"" + c.separator + "\"" +
                     (c.grouping ? ", grouped" : ""));
        Define(c.steps, 12);
        separator = c.separator;
        engine.SetDigitGrouping(c.grouping);
        EXPECT_EQ(Convert(c.typed, c.direction), c.shown);
        EXPECT_FALSE(engine.LastConversionFailed());
    }
}

// Fixed decimals override the digits comment: 1.609344 shows as 1.61 at 2 places and as 2 at 0.
TEST_F(DigitsDisplay, FixedDecimalsStillWin) {
    Define({"mi  * 1.609344"}, 12);
    engine.SetDecimalPlaces(2);
    EXPECT_EQ(Convert("1"), "1.61");
    EXPECT_EQ(Convert("-0.1"), "-0.16");
    engine.SetDecimalPlaces(0);
    EXPECT_EQ(Convert("1"), "2"); // 1.609344 to a whole number
}

// An unreadable input gives an empty result, sets the failed flag and sends exactly one message to
// the sink.
TEST_F(DigitsDisplay, ANumberThatCannotBeReadShowsTheErrorAndNothing) {
    Define({"mi  * 1.609344"}, 12);
    EXPECT_EQ(Convert("abc"), "");
    EXPECT_TRUE(engine.LastConversionFailed());
    EXPECT_EQ(sink.messages.size(), 1u);
}

// With digits 0 the FORMAT applies unchanged: 0.0001609344 shows as "0.000", and -1.609344 shows
// as "1.609-" with its minus behind.
TEST_F(DigitsDisplay, WithoutTheCommentAFormatStaysAsItWas) {
    Define({"mi  * 1.609344"}, 0);
    testing::ChangeDefinition(engine, [&](ConversionDefinition& d) { d.ResultFormat = "0.000"; });
    EXPECT_EQ(Convert("0.0001"), "0.000");
    EXPECT_EQ(Convert("-1"), "1.609-");
}

} // namespace
} // namespace ombrix
