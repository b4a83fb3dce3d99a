// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// Whether a shown result is the exact value: each step of decimal arithmetic
// checked on its own, and the engine's answer about the last conversion.

#include "engine/ExactSteps.h"

#include "engine/Engine.h"

#include "ChangeDefinition.h"
#include "RecordingSink.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrix {
namespace {

// Parses with "." as separator. A parse failure is recorded in the test, but the value is still
// returned.
Decimal Number(const std::string& text) {
    const DecimalResult r = Decimal::parse(text, ".");
    EXPECT_TRUE(r.ok()) << text;
    return r.value;
}

// Each check gets the operands and the computed result and says whether that result equals the
// true value. 1 / 8 = 0.125 fits, but 1 / 3 does not. A tiny value divided by 3 falls below the
// smallest step. 1.111…1 × 1.1 needs 29 decimals, and 10^28 + 0.1 needs 30 digits.
TEST(ExactSteps, TellARoundedStepFromAnExactOne) {
    const struct {
        char op;
        const char* x;
        const char* y;
        bool exact;
    } cases[] = {
        {'/', "1", "3", false},
        {'/', "2", "3", false},
        {'/', "1", "8", true},
        {'/', "-10", "4", true},
        {'/', "1", "1.609344", false},
        {'/', "1.609344", "1.609344", true},
        {'/', "0.0000000000000000000000000001", "3", false}, // below the smallest step
        {'*', "1.5", "-1.5", true},
        {'*', "0.3333333333333333333333333333", "3", true},
        {'*', "1.1111111111111111111111111111", "1.1", false}, // 29 decimals
        {'*', "0.00000000000001", "0.0000000000000001", false},
        {'*', "79228162514264337593543950335", "1", true},
        {'*', "0", "-5", true},
        {'+', "0.1", "0.2", true},
        {'+', "-1", "1", true},
        {'+', "10000000000000000000000000000", "0.1", false}, // 30 digits
        {'-', "10000000000000000000000000000", "0.1", false},
        {'-', "-459.67", "32", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " " + c.op + " " + c.y);
        const Decimal x = Number(c.x);
        const Decimal y = Number(c.y);
        bool exact = false;
        switch (c.op) {
        case '/':
            exact = IsExactQuotient(x, y, x.div(y).value);
            break;
        case '*':
            exact = IsExactProduct(x, y, x.mul(y).value);
            break;
        case '+':
            exact = IsExactSum(x, y, x.add(y).value);
            break;
        default:
            // Subtraction is checked as the sum of x and −y.
            exact = IsExactSum(x, y.negated(), x.sub(y).value);
            break;
        }
        EXPECT_EQ(exact, c.exact);
    }
    // A wrong result, sign included, is never exact.
    EXPECT_FALSE(IsExactProduct(Number("2"), Number("3"), Number("-6")));
    EXPECT_FALSE(IsExactQuotient(Number("6"), Number("3"), Number("2.0000001")));
    EXPECT_FALSE(IsExactSum(Number("6"), Number("3"), Number("-9")));
    // Division by zero is never exact, even against a zero result.
    EXPECT_FALSE(IsExactQuotient(Number("6"), Number("0"), Number("0")));
}

// Wired like the engine fixture, with the separator read through the lambda, but no error text is
// set.
class LastResult : public ::testing::Test {
protected:
    LastResult() : engine(EngineServices{[this] { return separator; }, sink, texts, nullptr, {}}) {
        engine.SetDecimalPlaces(-1);
    }

    // Replaces the whole definition: steps, result format and significant digits.
    void Define(std::initializer_list<const char*> steps, const char* format, int digits) {
        testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
            d.Clear();
            for (const char* step : steps)
                d.AppendMathStep(step);
            d.ResultFormat = format;
            d.SignificantDigits = digits;
        });
    }

    // Runs a conversion, discards its text, and returns the engine's verdict on it; nullopt means
    // no verdict.
    std::optional<bool> ExactAfter(const std::string& typed, Direction direction = Forward) {
        engine.ClearGroupingSeen();
        std::string input = typed;
        engine.EvaluateConversion(input, direction);
        return engine.LastResultExact();
    }

    std::string separator = ".";
    testing::RecordingSink sink;
    MessageTexts texts;
    Engine engine;
};

// 0.0001 × 1.609344 = 0.0001609344 fits in 12 digits, while 4 digits cut 1.609344 to 1.609.
// Celsius −40 → −40 and 37 → 98.6 are exact, but reverse 100 → 37.77… is not. The FORMAT decimals
// decide too: 3 decimals round 1.609344, 6 keep it. 220.371 / 2.20371 = 100 exactly.
TEST_F(LastResult, IsExactOnlyWhenNoStepAndNoDisplayRounded) {
    const std::initializer_list<const char*> mile = {"mi  * 1.609344"};
    const std::initializer_list<const char*> celsius = {"C   * 9", "    / 5", "    + 32"};
    const struct {
        std::initializer_list<const char*> steps;
        const char* format;
        int digits;
        const char* typed;
        Direction direction;
        bool exact;
    } cases[] = {
        {mile, "", 12, "0.0001", Forward, true},
        {mile, "", 12, "1", Reverse, false},
        {mile, "", 4, "1", Forward, false}, // 1.609
        {celsius, "", 12, "-40", Forward, true},
        {celsius, "", 12, "100", Reverse, false},
        {celsius, "", 12, "37", Forward, true},
        {mile, "0.000", 0, "1", Forward, false},                  // 1.609
        {mile, "0.000000", 0, "-1", Forward, true},               // 1.609344-
        {mile, "#,##0.000000", 0, "1000", Forward, true},         // 1,609.344000
        {{"NLG / 2.20371"}, "0.00", 0, "100", Forward, false},    // 45.38
        {{"NLG / 2.20371"}, "0.00", 0, "100", Reverse, false},    // 220.37
        {{"NLG / 2.20371"}, "0.00", 0, "220.371", Forward, true}, // 100.00
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with FORMAT \"" + c.format + "\", digits " +
                     std::to_string(c.digits));
        Define(c.steps, c.format, c.digits);
        EXPECT_EQ(ExactAfter(c.typed, c.direction), c.exact);
    }
}

TEST_F(LastResult, CountsFixedDecimalsGroupingAndTheCommaNotation) {
    // −1234.5 × 1.609344 = −1986.729… is rounded to 1.986,74-, whereas × 2 gives exactly −2469.
    // With one fixed decimal, 0.125 × 2 = 0.25 is shown as 0,3 and is inexact.
    Define({"mi  * 1.609344"}, "0.00", 0);
    separator = ",";
    engine.SetDigitGrouping(true);
    EXPECT_EQ(ExactAfter("-1234,5"), false); // 1.986,74-
    Define({"x   * 2"}, "0.00", 0);
    EXPECT_EQ(ExactAfter("-1234,5"), true); // 2.469,00-
    engine.SetDecimalPlaces(1);
    EXPECT_EQ(ExactAfter("0,25"), true);   // 0,5
    EXPECT_EQ(ExactAfter("0,125"), false); // 0,3
}

TEST_F(LastResult, ARoundingStepFormatMakesItInexact) {
    // The step format cuts 1 / 3 to 0.33, so × 3 gives 0.99; 3 / 3 = 1 loses nothing.
    Define({"x   / 3", "x   * 3"}, "0.00", 0);
    testing::ChangeDefinition(engine, [&](ConversionDefinition& d) { d.StepFormat = "0.00"; });
    EXPECT_EQ(ExactAfter("1"), false); // 0.99
    EXPECT_EQ(ExactAfter("3"), true);
}

TEST_F(LastResult, SaysNothingWithoutAFormulaResult) {
    // No verdict after the error box, after a translation, or when the formatted text carries
    // "EUR" and cannot be read back.
    Define({"x   / 0"}, "", 12);
    EXPECT_EQ(ExactAfter("1"), std::nullopt); // the error box
    EXPECT_EQ(engine.LastUnroundedResult(), std::nullopt);
    testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
        d.Clear();
        d.AppendTranslation("Si", "Yes");
    });
    EXPECT_EQ(ExactAfter("si"), std::nullopt);
    Define({"x   * 2"}, "0.00 EUR", 0); // no plain number to read back
    EXPECT_EQ(ExactAfter("1"), std::nullopt);
}

TEST_F(LastResult, KeepsTheUnroundedValue) {
    // Reverse of 100 is (100 − 32) × 5 / 9. It is shown with 12 significant digits, but the kept
    // value has full precision.
    Define({"C   * 9", "    / 5", "    + 32"}, "", 12);
    engine.ClearGroupingSeen();
    std::string input = "100";
    EXPECT_EQ(engine.EvaluateConversion(input, Reverse), "37.7777777778");
    ASSERT_TRUE(engine.LastUnroundedResult());
    EXPECT_EQ(engine.LastUnroundedResult()->toString("."), "37.777777777777777777777777778");
}

} // namespace
} // namespace ombrix
