// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "editor/rules/Diagnostics.h"
#include "editor/rules/LineTokens.h"
#include "editor/rules/WorkbenchChecks.h"
#include "engine/ConversionLoader.h"
#include "engine/DefinitionChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ombrix {
namespace {

namespace fs = std::filesystem;

// Collects every .nod file under OMBRIX_SOURCE_DATA, at any depth, in the directory iterator's
// unspecified order.
std::vector<fs::path> ShippedDefinitions() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(OMBRIX_SOURCE_DATA))
        if (entry.path().extension() == ".nod")
            files.push_back(entry.path());
    return files;
}

// Binary mode keeps "\r\n" as stored, so line ends reach the tokenizer and the diagnostics
// unchanged.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Splits on '\n' and drops a trailing '\r', so each line reaches TokenizeLine without its line
// end.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

using K = TokenKind;

// Tokens are written as {start, length, kind}, with 0-based starts.
struct TokenCase {
    const char* line;
    std::vector<LineToken> tokens;
};

// In "MATH DEM / 1.95583" the value is 4 long, taking the space before the operator; the operator
// is at 9 and the operand at 11. Only a line beginning 'CHECK in capitals is a check line;
// "'Check" is a comment. A leading space makes the whole line Unrecognised.
TEST(LineTokens, EachPartOfALineAsTheLoaderReadsIt) {
    const TokenCase cases[] = {
        {"", {}},
        {"NAME Euro", {{0, 4, K::Keyword}, {5, 4, K::Value}}},
        // Any one character separates; a longer keyword-like word is still NAME.
        {"NAMEXEuro", {{0, 4, K::Keyword}, {5, 4, K::Value}}},
        {"name", {{0, 4, K::Keyword}}},
        {"MATH DEM / 1.95583",
         {{0, 4, K::Keyword}, {5, 4, K::Value}, {9, 1, K::Operator}, {11, 7, K::Operand}}},
        {"MATH x", {{0, 4, K::Keyword}, {5, 1, K::Value}}},
        {"CHG 020,010",
         {{0, 3, K::Keyword}, {4, 3, K::Value}, {7, 1, K::PairComma}, {8, 3, K::Value}}},
        {"TRANS [Ja],[Yes, sure]",
         {{0, 5, K::Keyword}, {6, 4, K::Value}, {10, 1, K::PairComma}, {11, 11, K::Value}}},
        // SYMB1 is tested before SYMBA1 would be, but SYMBA1 does not begin with it.
        {"SYMBA1 128", {{0, 6, K::Keyword}, {7, 3, K::Value}}},
        {"TFORMAT 0.00", {{0, 7, K::Keyword}, {8, 4, K::Value}}},
        {"' a comment", {{0, 11, K::Comment}}},
        {"'CHECK 1 = 0.51", {{0, 15, K::CheckLine}}},
        {"'CHECK-R 5", {{0, 10, K::CheckLine}}},
        {"'Check the rate", {{0, 15, K::Comment}}},
        {" MATH DEM / 2", {{0, 13, K::Unrecognised}}},
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(TokenizeLine(c.line), c.tokens) << c.line;
}

// Besides finding no unrecognised token, it requires over 100 check lines in total, so the
// CheckLine kind really occurs in the shipped files.
TEST(LineTokens, ShippedFilesHaveNoUnrecognisedLineAndTheirChecksStandOut) {
    int checkLines = 0;
    for (const fs::path& file : ShippedDefinitions()) {
        for (const std::string& line : Lines(Read(file))) {
            for (const LineToken& token : TokenizeLine(line)) {
                EXPECT_NE(token.kind, K::Unrecognised) << file << ": " << line;
                checkLines += token.kind == K::CheckLine ? 1 : 0;
            }
        }
    }
    EXPECT_GT(checkLines, 100);
}

// Requiring more than 20 files stops an empty or wrong data directory from passing with nothing
// checked.
TEST(Diagnostics, ShippedFilesHaveNone) {
    const std::vector<fs::path> files = ShippedDefinitions();
    ASSERT_GT(files.size(), 20U);
    for (const fs::path& file : files) {
        for (const Diagnostic& d : DiagnoseDefinition(Read(file)))
            ADD_FAILURE() << file << ":" << d.line << ":" << d.column << " kind "
                          << static_cast<int>(d.kind);
    }
}

struct BrokenCase {
    const char* name;
    std::string text;
    Diagnostic expected;
};

// Lines and columns are 1-based. In "CHG 020" column 5 is where the value starts, and the fault is
// flagged there. Each text must yield exactly one diagnostic, and every kind must have a non-empty
// text in WorkbenchTexts.
TEST(Diagnostics, EachBrokenLineAtItsLineAndColumn) {
    std::string twentyTwoSteps;
    for (int i = 0; i < 22; ++i)
        twentyTwoSteps += "MATH DEM * 2\r\n";
    using D = DiagnosticKind;
    const BrokenCase cases[] = {
        {"unrecognised", "NAME X\r\n MATH DEM / 2\r\n", {2, 1, D::Unrecognised, true}},
        {"lone line feeds count as line ends", "NAME X\n\nBOGUS\n", {3, 1, D::Unrecognised, true}},
        {"CHG without comma", "CHG 020\r\n", {1, 5, D::MissingComma, true}},
        {"LDNR without comma", "NAME a\r\nLDNR 00\r\n", {2, 6, D::MissingComma, true}},
        {"TRANS without comma", "TRANS [a]\r\n", {1, 10, D::MissingComma, true}},
        {"TRANS short first side", "TRANS a,[b]\r\n", {1, 7, D::ShortTranslationSide, true}},
        {"TRANS short second side", "TRANS [a],b\r\n", {1, 11, D::ShortTranslationSide, true}},
        {"a 22nd MATH line", twentyTwoSteps, {22, 1, D::TooManySteps, true}},
        {"SYMBA not a code", "SYMBA2 300\r\n", {1, 8, D::BadCharacterCode, true}},
        {"PHCODE too big", "PHCODE 99999\r\n", {1, 8, D::BadNumber, true}},
        {"MATH operator missing",
         "NAME a\r\nMATH DEM x 1.95583\r\n",
         {2, 10, D::BadOperator, false}},
        {"MATH operator column one off", "MATH DM / 1.95583\r\n", {1, 10, D::BadOperator, false}},
        {"MATH operand no number", "MATH DEM / 1.9x\r\n", {1, 12, D::BadOperand, false}},
        {"MATH without operand", "MATH DEM /\r\n", {1, 11, D::BadOperand, false}},
        {"FORMAT without digit place", "FORMAT EUR\r\n", {1, 8, D::UnusableFormat, false}},
        {"TFORMAT without digit place", "TFORMAT x\r\n", {1, 9, D::UnusableFormat, false}},
        {"check line without its separator",
         "'CHECK 100 51.13\r\n",
         {1, 1, D::MalformedCheck, false}},
    };
    for (const BrokenCase& c : cases) {
        const std::vector<Diagnostic> found = DiagnoseDefinition(c.text);
        ASSERT_EQ(found.size(), 1U) << c.name;
        EXPECT_EQ(found.front(), c.expected)
            << c.name << ": line " << found.front().line << " column " << found.front().column;
        EXPECT_FALSE(DiagnosticText(found.front().kind, WorkbenchTexts()).empty()) << c.name;
    }
}

TEST(Diagnostics, EveryProblemIsFoundNotOnlyTheFirstAndTheClosingCheckNamesTheSameLine) {
    const std::string text = "NAME a\r\nBOGUS\r\nCHG 1\r\nMATH DEM ? 2\r\n";
    const std::vector<Diagnostic> found = DiagnoseDefinition(text);
    ASSERT_EQ(found.size(), 3U);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[1].line, 3);
    EXPECT_EQ(found[2].line, 4);

    // The loader's own validation stops at the first of them.
    struct Quiet : MessageSink {
        MessageAnswer Show(const Message&) override { return MessageAnswer::Ok; }
    } quiet;
    const MessageTexts texts;
    LineFault fault;
    ConversionDefinition def;
    EXPECT_FALSE(LoadConversionText(def, text, "x", ValidateMode,
                                    LoaderContext{quiet, texts, nullptr, {}, &fault}));
    EXPECT_EQ(fault.line, 2);
}

// The second argument caps the count: 50 bad lines give only 10 diagnostics.
TEST(Diagnostics, AFloodOfBadLinesStopsAtTheLimit) {
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "junk\n";
    EXPECT_EQ(DiagnoseDefinition(text, 10).size(), 10U);
}

// A minimal conversion: divide by 1.95583 and show two decimals.
const std::string Dem = "NAME DEM\r\nMATH DEM / 1.95583\r\nFORMAT 0.00\r\n";

TEST(WorkbenchChecks, AFailingCheckIsMarkedAtItsLineWithExpectedAndActual) {
    const std::string text = Dem + "'CHECK 100 = 51.13\r\n'CHECK 1 = 0.52\r\n'CHECK-R 1 = 1.96\r\n";
    const WorkbenchCheckRun run =
        RunWorkbenchChecks(text, "dem", {}, MessageTexts(), WorkbenchTexts());
    ASSERT_EQ(run.marks.size(), 3U);
    EXPECT_TRUE(run.marks[0].held);
    EXPECT_FALSE(run.marks[1].held);
    EXPECT_EQ(run.marks[1].line, 5);
    EXPECT_EQ(run.marks[1].message, "Check failed: CHECK 1 expected \x93"
                                    "0.52\x94, got \x93"
                                    "0.51\x94");
    EXPECT_TRUE(run.marks[2].held);
    EXPECT_EQ(run.failed, 1);
    EXPECT_EQ(run.summary, "3 checks: 2 held, 1 failed");
}

// Files that fail to load are skipped; for the rest, the workbench run on the text must match the
// saved-file check mark for mark, by line and outcome.
TEST(WorkbenchChecks, SameResultsAsTheCheckOfTheSavedFile) {
    for (const fs::path& file : ShippedDefinitions()) {
        const FileCheckReport saved = CheckDefinitionFile(file.string(), {}, MessageTexts());
        if (!saved.loaded)
            continue; // a file without a conversion, such as a text only
        const WorkbenchCheckRun run =
            RunWorkbenchChecks(Read(file), file.string(), {}, MessageTexts(), WorkbenchTexts());
        ASSERT_EQ(run.marks.size(), saved.results.size()) << file;
        for (std::size_t i = 0; i < run.marks.size(); ++i) {
            EXPECT_EQ(run.marks[i].line, saved.results[i].check.lineNumber) << file;
            EXPECT_EQ(run.marks[i].held, saved.results[i].held) << file;
        }
        EXPECT_EQ(run.failed, 0) << file;
    }
}

// Dem has no check lines. The second text has a check line but no conversion, so there are no
// marks, and the summary must say there is no conversion.
TEST(WorkbenchChecks, WithoutConversionOrChecksTheSummarySaysSo) {
    EXPECT_EQ(RunWorkbenchChecks(Dem, "dem", {}, MessageTexts(), WorkbenchTexts()).summary,
              "No check lines in this text");
    const WorkbenchCheckRun none =
        RunWorkbenchChecks("NAME x\r\n'CHECK 1 = 2\r\n", "x", {}, MessageTexts(), WorkbenchTexts());
    EXPECT_TRUE(none.marks.empty());
    EXPECT_NE(none.summary.find("defines no conversion"), std::string::npos) << none.summary;
}

// The reverse direction multiplies: 51.13 × 1.95583 is about 100.0016, shown as 100.00 by the
// two-decimal format. Input that is not a number gives "No result: " followed by the ERRRES text.
TEST(WorkbenchChecks, TryConvertsBothWaysWithTheTextAsItStands) {
    const TryOutcome forward =
        TryConversion(Dem, "100", Forward, {}, MessageTexts(), WorkbenchTexts());
    EXPECT_TRUE(forward.ok);
    EXPECT_EQ(forward.text, "51.13");
    const TryOutcome reverse =
        TryConversion(Dem, "51.13", Reverse, {}, MessageTexts(), WorkbenchTexts());
    EXPECT_TRUE(reverse.ok);
    EXPECT_EQ(reverse.text, "100.00");
    const TryOutcome bad = TryConversion(Dem + "ERRRES Type a number\r\n", "abc", Forward, {},
                                         MessageTexts(), WorkbenchTexts());
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.text, "No result: Type a number");
}

} // namespace
} // namespace ombrix
