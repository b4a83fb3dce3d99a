// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/Engine.h"

#include "ChangeDefinition.h"
#include "DefinitionTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <optional>
#include <random>
#include <string>

namespace ombrix {
namespace {

// A formula step as it stands in a file after "MATH ": four unread
// characters, the operator, one unread character, the operand.
std::string step(char op, const char* operand) {
    // For example, step('*', "2") gives "    * 2".
    return std::string("    ") + op + " " + operand;
}

// The engine reads its decimal separator through the lambda at each use, so a test changes
// notation just by assigning `separator`. Message boxes land in `sink`. SetDecimalPlaces(-1)
// leaves results without a fixed count of decimals, as the 28-decimal results below show.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(EngineServices{[this] { return separator; }, sink, texts, nullptr, {}}) {
        texts.Set(100, "Quavomat");
        testing::ChangeDefinition(
            engine, [](ConversionDefinition& d) { d.ErrorText = "That is no amount"; });
        engine.SetDecimalPlaces(-1);
    }

    // Appends to the current definition without clearing it, so earlier rules and formats stay.
    void Steps(std::initializer_list<std::string> steps) {
        testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
            for (const std::string& s : steps)
                d.AppendMathStep(s);
        });
    }

    // Clears the grouping-seen flag first, so grouping read in one input cannot carry over to the
    // next conversion.
    std::string Convert(std::string input, Direction direction) {
        engine.ClearGroupingSeen();
        return engine.EvaluateConversion(input, direction);
    }

    std::string separator = ".";
    testing::RecordingSink sink;
    MessageTexts texts;
    Engine engine;
};

// One formula run: its steps, an optional per-step format, the input, the direction and the
// expected output.
struct FormulaCase {
    std::vector<std::string> steps;
    const char* stepFormat;
    const char* input;
    Direction direction;
    const char* expected; // "" expects the error box
};

// Reverse runs the inverse operations in reverse order: 20 − 10 = 10, then 10 / 2 = 5. With step
// format "0.00", 1 / 3 is cut to 0.33 before × 3, giving 0.99; without it, 28 nines survive.
// Division by zero, text input, a text operand and an operand too large to double all fail. "5-"
// reads as −5 and "-.5" as −0.5.
TEST_F(EngineTest, FormulaRunsTheStepsForwardAndBackward) {
    const FormulaCase cases[] = {
        {{step('*', "2")}, "", "5", Forward, "10"},
        {{step('*', "2")}, "", "10", Reverse, "5"},
        {{step('*', "2"), step('+', "10")}, "", "5", Forward, "20"},
        {{step('*', "2"), step('+', "10")}, "", "20", Reverse, "5"},
        {{step('-', "1.5"), step('/', "4")}, "", "3.5", Forward, "0.5"},
        {{step('-', "1.5"), step('/', "4")}, "", "0.5", Reverse, "3.5"},
        {{step('*', "2")}, "", "10", 1, "5"}, // anything but -1 is reverse
        {{step('/', "3"), step('*', "3")}, "0.00", "1", Forward, "0.99"},
        {{step('/', "3"), step('*', "3")}, "", "1", Forward, "0.9999999999999999999999999999"},
        // An unknown operator leaves the step result unset, so the next step starts from 0.
        {{step('x', "9"), step('+', "1")}, "", "5", Forward, "1"},
        {{step('/', "0")}, "", "5", Forward, ""},
        {{step('*', "2")}, "", "abc", Forward, ""},
        {{step('*', "two")}, "", "5", Forward, ""},
        {{step('*', "79228162514264337593543950335")}, "", "2", Forward, ""},
        {{step('*', "2")}, "", "5-", Forward, "-10"},
        {{step('*', "2")}, "", "-.5", Forward, "-1"},
    };
    for (const FormulaCase& c : cases) {
        // Each case starts from Clear, so the error text has to be set again each time.
        testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
            d.Clear();
            d.ErrorText = "That is no amount";
            for (const std::string& s : c.steps)
                d.AppendMathStep(s);
            d.StepFormat = c.stepFormat;
        });
        // Emptied per case, so the count below covers only this conversion.
        sink.messages.clear();
        EXPECT_EQ(Convert(c.input, c.direction), c.expected) << c.input;
        const bool failed = std::string(c.expected).empty();
        // A failed conversion also sets LastConversionFailed and shows exactly one critical box,
        // titled with text 100 and carrying the definition's error text.
        EXPECT_EQ(engine.LastConversionFailed(), failed) << c.input;
        ASSERT_EQ(sink.messages.size(), failed ? 1u : 0u) << c.input;
        if (failed) {
            EXPECT_EQ(sink.messages[0].icon, MessageIcon::Critical);
            EXPECT_EQ(sink.messages[0].title, "Quavomat");
            EXPECT_EQ(sink.messages[0].text, "That is no amount");
        }
    }
}

TEST_F(EngineTest, StepOperandsAreReadAgainWhenTheNotationChanges) {
    // The operand is parsed again with the current separator at each conversion. With no separator
    // "1.5" is unreadable, and after the separator is set back to "." the same step reads as 1.5.
    Steps({step('*', "1.5")});
    separator = ""; // no decimal separator at all: "1.5" is not a number
    EXPECT_EQ(Convert("5", Forward), "");
    separator = ".";
    EXPECT_EQ(Convert("5", Forward), "7.5");
    separator = "";
    EXPECT_EQ(Convert("5", Forward), "");
}

TEST_F(EngineTest, CommaNotationComesBackInTheUsersNotation) {
    // Output follows the user's separator. Two decimal places pad "0,2" to "0,20", and "12.5-"
    // still reads as −12.5, coming back with a leading minus.
    separator = ",";
    Steps({step('*', "2")});
    engine.SetDecimalPlaces(2);
    EXPECT_EQ(Convert("1,25", Forward), "2,50");
    EXPECT_EQ(Convert("0,1", Forward), "0,20");
    EXPECT_EQ(Convert("12.5-", Forward), "-25,00");
}

TEST_F(EngineTest, FormatLineShowsTheResultInDisplayForm) {
    // With a FORMAT line, a negative result is shown with a trailing minus ("51,13-") in the
    // user's comma notation. With digit grouping on, "1.000.000" reads as one million, the output
    // is grouped, and GroupingSeen is left set.
    separator = ",";
    Steps({step('/', "1,95583")});
    testing::ChangeDefinition(engine, [&](ConversionDefinition& d) { d.ResultFormat = "0.00"; });
    EXPECT_EQ(Convert("100", Forward), "51,13");
    EXPECT_EQ(Convert("-100", Forward), "51,13-");
    engine.SetDigitGrouping(true);
    EXPECT_EQ(Convert("1.000.000", Forward), "511.291,88");
    EXPECT_TRUE(engine.Numbers().GroupingSeen);
}

TEST_F(EngineTest, WholeNumberResultsOfEitherSignHaveTheSameSize) {
    // 10 / 2.20371 = 4.537… rounds to 5 with no decimals, and both "-10" and "10-" give "-5".
    Steps({step('/', "2.20371")});
    engine.SetDecimalPlaces(0);
    EXPECT_EQ(Convert("10", Forward), "5");
    EXPECT_EQ(Convert("-10", Forward), "-5");
    EXPECT_EQ(Convert("10-", Forward), "-5");
}

// The shortcut for plain numbers must give what the general rules give: the
// evaluation followed by the display rules, as a conversion with a FORMAT
// line runs them.
TEST_F(EngineTest, PlainNumberShortcutAgreesWithTheGeneralRules) {
    // Division by zero and overflow are included, so the two paths must also agree on failing.
    const std::vector<std::vector<std::string>> formulas = {
        {step('/', "1.95583")},
        {step('*', "40.3399")},
        {step('-', "0.005"), step('*', "3")},
        {step('/', "3"), step('+', "0.5")},
        {step('/', "0")},
        {step('*', "79228162514264337593543950335")},
    };
    // The 28-decimal formats push the result to the precision limit.
    const char* formats[] = {"0.0",
                             "0.00",
                             "0.000",
                             "0.0000000000000000000000000000",
                             "#,##0.0",
                             "#,##0.00",
                             "#,##0.0000000000000000000000000000"};
    // A fixed seed makes every run draw the same 4000 rounds.
    std::mt19937 random(20261210);
    auto pick = [&random](std::size_t n) { return std::size_t(random() % n); };
    auto digits = [&](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += char('0' + pick(10));
        return text;
    };
    int shortcuts = 0;
    for (int round = 0; round < 4000; ++round) {
        separator = pick(2) == 0 ? "." : ",";
        testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
            d.Clear();
            d.ErrorText = "That is no amount";
            for (const std::string& s : formulas[pick(formulas.size())])
                d.AppendMathStep(s);
            d.ResultFormat = formats[pick(std::size(formats))];
        });
        // Integer parts up to 31 digits, so some overflow.
        std::string input = (pick(3) == 0 ? "-" : "") + digits(1 + pick(pick(4) == 0 ? 31 : 7));
        if (pick(2) == 0)
            input += separator + digits(1 + pick(pick(4) == 0 ? 40 : 4));
        const Direction direction = pick(2) == 0 ? Forward : Reverse;

        // PointDecimal is set at random before the shortcut and inverted before the general path.
        // The later comparison of the two values therefore shows that each path sets the flag from
        // the input rather than leaving it as found.
        engine.SharedNumbers().PointDecimal = pick(2) == 0;
        sink.messages.clear();
        std::optional<std::string> shortcut = engine.EvaluatePlainFormula(input, direction);
        ASSERT_TRUE(shortcut.has_value()) << input;
        const bool pointDecimal = engine.Numbers().PointDecimal;
        const std::size_t shortcutMessages = sink.messages.size();

        engine.SharedNumbers().PointDecimal = !pointDecimal;
        sink.messages.clear();
        std::string general = input;
        // The general path is the formula followed by the display rules. When FormatForDisplay
        // returns nothing, the raw formula result is compared instead.
        general = engine.EvaluateFormula(general, direction);
        if (!general.empty()) {
            std::string shown = general;
            if (std::optional<std::string> display = engine.FormatForDisplay(shown))
                general = *display;
        }
        ASSERT_EQ(*shortcut, general) << input << " with " << engine.Definition().ResultFormat;
        ASSERT_EQ(pointDecimal, engine.Numbers().PointDecimal) << input;
        ASSERT_EQ(shortcutMessages, sink.messages.size()) << input;
        // Neither path may set GroupingSeen for these ungrouped inputs.
        ASSERT_FALSE(engine.Numbers().GroupingSeen);
        shortcuts += shortcut->empty() ? 0 : 1;
    }
    // More than half of the rounds must produce a value, so the comparison is not just between two
    // failures.
    EXPECT_GT(shortcuts, 2000); // most rounds converted rather than failed
}

// The shortcut accepts only digits, with an optional leading minus and one separator that has
// digits on both sides. The format must be one of the shapes shown, such as "0.00" or "#,##0.00"
// with 1 to 28 decimals. A separator of "'", fixed decimal places, GroupingSeen set and digit
// grouping on each turn the shortcut off, returning nullopt.
TEST_F(EngineTest, PlainNumberShortcutLeavesEverythingElseToTheGeneralRules) {
    Steps({step('*', "2")});
    testing::ChangeDefinition(engine, [&](ConversionDefinition& d) { d.ResultFormat = "0.00"; });
    EXPECT_TRUE(engine.EvaluatePlainFormula("12.5", Forward));
    const char* notPlain[] = {"1,234.5", "12.5-", " 12.5", "12.", ".5", "+1", "1e3", "", "-"};
    for (const char* input : notPlain)
        EXPECT_FALSE(engine.EvaluatePlainFormula(input, Forward)) << input;
    EXPECT_TRUE(engine.EvaluatePlainFormula("1234.5", Forward));
    testing::ChangeDefinition(engine,
                              [&](ConversionDefinition& d) { d.ResultFormat = "#,##0.00"; });
    EXPECT_TRUE(engine.EvaluatePlainFormula("1234.5", Forward));
    const char* otherFormats[] = {"0",        "#,##0", "0.##",
                                  "#,##0.0#", "0,00",  "0.00 EUR",
                                  "",         "##.00", "#,##0.00000000000000000000000000000",
                                  "#,#0.00"};
    for (const char* format : otherFormats) {
        testing::ChangeDefinition(engine,
                                  [&](ConversionDefinition& d) { d.ResultFormat = format; });
        EXPECT_FALSE(engine.EvaluatePlainFormula("12.5", Forward)) << format;
    }
    testing::ChangeDefinition(engine, [&](ConversionDefinition& d) { d.ResultFormat = "0.00"; });
    separator = "'";
    EXPECT_FALSE(engine.EvaluatePlainFormula("12'5", Forward));
    separator = ".";
    engine.SetDecimalPlaces(2);
    EXPECT_FALSE(engine.EvaluatePlainFormula("12.5", Forward));
    engine.SetDecimalPlaces(-1);
    engine.SharedNumbers().GroupingSeen = true;
    EXPECT_FALSE(engine.EvaluatePlainFormula("12.5", Forward));
    engine.ClearGroupingSeen();
    engine.SetDigitGrouping(true);
    EXPECT_FALSE(engine.EvaluatePlainFormula("12.5", Forward));
}

// The formatted text is read back as a number and shown again in the user's notation, so the
// decimals shown depend on the separator. Neither case raises a message box.
TEST_F(EngineTest, GroupedFormatResultReadsBackForTheDisplay) {
    Steps({step('/', "1.95583")});
    testing::ChangeDefinition(engine,
                              [&](ConversionDefinition& d) { d.ResultFormat = "#,##0.00"; });
    EXPECT_EQ(Convert("1000000", Forward), "511,291.88");
    EXPECT_EQ(Convert("-1000000", Forward), "511,291.88-");
    testing::ChangeDefinition(engine, [&](ConversionDefinition& d) { d.ResultFormat = "#,##0"; });
    EXPECT_EQ(Convert("1000000", Forward), "511,292.00");
    separator = ",";
    EXPECT_EQ(Convert("1000000", Forward), "511.292,000");
    EXPECT_TRUE(sink.messages.empty());
}

// One table lookup: input, direction and expected output, where "" means the error box.
struct TableCase {
    const char* input;
    Direction direction;
    const char* expected; // "" expects the error box
};

// Entries are tried in table order, and only the first matching prefix is replaced, once: "030
// 123" matches "0" and becomes "930 123". "130 123" matches nothing. Unlike a formula, direction 1
// fails here.
TEST_F(EngineTest, SubstitutionReplacesTheFirstMatchingPrefixOnce) {
    testing::ChangeDefinition(engine, [](ConversionDefinition& d) {
        d.AppendChange("020", "010");
        d.AppendChange("0", "9");
    });
    const TableCase cases[] = {
        {"020 123", Forward, "010 123"},
        {"010 123", Reverse, "020 123"},
        {"030 123", Forward, "930 123"},
        {"130 123", Forward, ""},
        {"020 123", 1, ""}, // a substitution knows only the two directions
    };
    for (const TableCase& c : cases)
        EXPECT_EQ(Convert(c.input, c.direction), c.expected) << c.input;
}

TEST_F(EngineTest, SubstitutionWithoutAMatchShowsTheErrorBox) {
    testing::ChangeDefinition(engine,
                              [](ConversionDefinition& d) { d.AppendChange("020", "010"); });
    // Exactly one box is shown for the missing match.
    EXPECT_EQ(Convert("030 123", Forward), "");
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST_F(EngineTest, PrefixPairIsReplacedAndPutBack) {
    // PrefixFrom is swapped for PrefixTo before the table is searched and put back afterwards:
    // "+920 123" becomes "020 123", then "010 123", then "+910 123". Input without the prefix
    // converts as it stands.
    testing::ChangeDefinition(engine, [](ConversionDefinition& d) {
        d.AppendChange("020", "010");
        d.PrefixFrom = "+9";
        d.PrefixTo = "0";
    });
    EXPECT_EQ(Convert("+920 123", Forward), "+910 123");
    EXPECT_EQ(Convert("020 123", Forward), "010 123");
}

TEST_F(EngineTest, TranslationIgnoresLetterCaseOfTheWholeValue) {
    // The whole value is compared without regard to case, and the first entry wins, so "si" gives
    // "Yes", not "Second". Direction 5 acts as reverse, and a trailing space prevents any match.
    testing::ChangeDefinition(engine, [](ConversionDefinition& d) {
        d.AppendTranslation("Si", "Yes");
        d.AppendTranslation("si", "Second");
    });
    const TableCase cases[] = {
        {"si", Forward, "Yes"},
        {"YES", Reverse, "Si"},
        {"yes", 5, "Si"},
        {"Si ", Forward, ""},
    };
    for (const TableCase& c : cases)
        EXPECT_EQ(Convert(c.input, c.direction), c.expected) << c.input;
}

TEST_F(EngineTest, DefinitionWithoutRulesConvertsNothingSilently) {
    // With names but no rules the result is empty, no box is shown and the conversion is not
    // marked failed.
    testing::ChangeDefinition(engine, [](ConversionDefinition& d) {
        d.Input1 = "Mark";
        d.Symbol1 = "DM";
    });
    EXPECT_EQ(Convert("5", Forward), "");
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(engine.LastConversionFailed());
}

} // namespace
} // namespace ombrix
