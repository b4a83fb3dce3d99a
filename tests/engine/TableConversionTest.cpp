// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/TableConversion.h"

#include "ChangeDefinition.h"
#include "DefinitionTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace ombrix {
namespace {

// Each case gives a cell and how many rows were already converted, with the status and text
// Incontrol must return. A cell without a number is a header while no row is done, and is kept as
// text afterwards. " 12" is treated the same way, so a leading space makes a number read as text.
// From text and a number the cases expect the number cut out with the space before it, and of two
// numbers only the last: "12 34" gives " 34".
TEST(Incontrol, FindsTheNumberInACell) {
    struct Case {
        const char* cell;
        int rowsDone;
        CellStatus status;
        const char* text;
    } cases[] = {
        {"12,50", 0, CellStatus::Convert, "12,50"},
        {"12 EUR", 1, CellStatus::Convert, "12"},
        {"EUR 12", 1, CellStatus::Convert, " 12"},
        {"12 34", 1, CellStatus::Convert, " 34"},
        {"-1.234,5", 0, CellStatus::Convert, "-1.234,5"},
        {"Amount", 0, CellStatus::Header, "Amount"},
        {"n/a", 3, CellStatus::Keep, "n/a"},
        {" 12", 0, CellStatus::Header, " 12"},
        {" 12", 2, CellStatus::Keep, " 12"},
        {".5", 1, CellStatus::Keep, ".5"}, // a point counts only after a digit
        {"", 0, CellStatus::Keep, ""},
    };
    for (const auto& c : cases) {
        // The cell is printed in quotes so that an empty or space-led cell shows up in a failure
        // message.
        CellClassification r = Incontrol(c.cell, c.rowsDone);
        EXPECT_EQ(r.status, c.status) << '"' << c.cell << '"';
        EXPECT_EQ(r.text, c.text) << '"' << c.cell << '"';
    }
}

// The fixture's engine always answers "," when asked for the decimal separator. So "12,50" reads
// as twelve and a half, and "." groups thousands.
class TableConversionTest : public ::testing::Test {
protected:
    TableConversionTest()
        : engine(EngineServices{[] { return std::string(","); }, sink, texts, nullptr, {}}) {
        engine.SetDecimalPlaces(-1);
        // Gives failing cells an error text. EveryFailingCellShowsTheErrorAndStaysEmpty then
        // expects one sink message per failing cell.
        testing::ChangeDefinition(engine,
                                  [&](ConversionDefinition& d) { d.ErrorText = "no amount"; });
    }

    // Appends a times-two step, so each converted cell comes out as twice its input (12,50 as 25)
    // while text cells pass unchanged.
    void Doubling() {
        testing::ChangeDefinition(engine,
                                  [](ConversionDefinition& d) { d.AppendMathStep("    * 2"); });
    }

    // sink and texts are declared before engine. Members are built in declaration order, so both
    // exist when the engine's constructor takes them.
    testing::RecordingSink sink;
    MessageTexts texts;
    Engine engine;
};

// In "Amount, Price" over "10, 20" the first row has no number and is dropped as a header. After a
// converted row a text cell such as n/a stays, and blank rows survive as their bare endings. A row
// without an ending gets CR LF when the table has none, but LF when its rows end in LF and CR when
// they end in CR. The mixed table with CR, LF and CR LF endings still closes its last row with CR
// LF.
TEST_F(TableConversionTest, FormulaTablesKeepTextDropHeadersAndEndEveryRow) {
    Doubling();
    struct Case {
        const char* table;
        const char* expected;
    } cases[] = {
        {"12,50", "25\r\n"},
        {"12 EUR\tEUR 12\t12 34\r\n", "24\t24\t68\r\n"},
        {"Amount\tPrice\r\n10\t20\r\n", "20\t40\r\n"},
        {"1\t2\r\n10\tn/a\r\n", "2\t4\r\n20\tn/a\r\n"},
        {" 12\r\n5\r\n", "10\r\n"},
        {"5\r\n 12\r\n", "10\r\n 12\r\n"},
        {"\r\n\r\n", "\r\n\r\n"},
        // Rows ended by a bare line feed keep their last character.
        {"10\n20\n", "20\n40\n"},
        {"10\n20", "20\n40\n"},
        // A lone carriage return ends a row too; every row keeps its own ending,
        // and a last row without one gets the table's.
        {"1\t2\r3\t4\r", "2\t4\r6\t8\r"},
        {"10\r20", "20\r40\r"},
        {"1\r2\n3\r\n\r4", "2\r4\n6\r\n\r8\r\n"},
        {"Amount\rn/a\r5\r", "n/a\r10\r"},
    };
    // The last argument false leaves symbols out; SymbolsGoAroundConvertedValuesOnly shows what
    // true adds.
    for (const auto& c : cases)
        EXPECT_EQ(ConvertTable(engine, c.table, Forward, false).text, c.expected) << c.table;
    // Dropped header rows and kept text cells are not errors, so nothing reaches the sink.
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(TableConversionTest, GroupingSeenIsClearedAfterEveryCell) {
    Doubling();
    testing::ChangeDefinition(engine, [&](ConversionDefinition& d) { d.ResultFormat = "0.00"; });
    // With "," as the decimal separator, "1.000,5" is read with "." grouping thousands, so this
    // cell sees grouping. The flag must read false again once the cell is done, so it cannot carry
    // into the next cell or a later conversion.
    ConvertTable(engine, "1.000,5\r\n", Forward, false);
    EXPECT_FALSE(engine.Numbers().GroupingSeen);
}

TEST_F(TableConversionTest, SymbolsGoAroundConvertedValuesOnly) {
    Doubling();
    testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
        d.Symbol1 = "DM";
        d.Symbol2 = "EUR";
        d.Symbol4 = "net";
    });
    // Forward output wraps each converted value in Symbol2 before and Symbol4 after, so 1 becomes
    // "EUR 2 net". The n/a cell gets no symbols.
    EXPECT_EQ(ConvertTable(engine, "1\r\n10\tn/a\r\n", Forward, true).text,
              "EUR 2 net\r\nEUR 20 net\tn/a\r\n");
    // Reverse halves 10 to 5 and puts Symbol1 in front.
    EXPECT_EQ(ConvertTable(engine, "10\r\n", Reverse, true).text, "DM 5\r\n");
    EXPECT_EQ(ConvertTable(engine, "10\r\n", Forward, false).text, "20\r\n");
}

// Symbols are offered only for a conversion whose first unit has one.
struct SymbolRuleCase {
    const char* symbols[4];
    const char* forward;
    const char* reverse;
};

// The cases show symbols in either direction only when Symbol1 or Symbol3 is set. With only
// Symbol2 and Symbol4, both directions print bare numbers. Symbol3 alone gives "3 M" in reverse,
// and with Symbol2 and Symbol4 also set, forward gives "EUR 10 E".
TEST_F(TableConversionTest, SymbolsComeOnlyWhenTheFirstUnitHasOne) {
    Doubling();
    const SymbolRuleCase cases[] = {
        {{"", "EUR", "", "E"}, "10", "3"},          {{"", "", "", ""}, "10", "3"},
        {{"DM", "", "", ""}, "10", "DM 3"},         {{"", "", "M", ""}, "10", "3 M"},
        {{"", "EUR", "M", "E"}, "EUR 10 E", "3 M"}, {{"DM", "EUR", "", ""}, "EUR 10", "DM 3"},
    };
    for (const SymbolRuleCase& c : cases) {
        // The same engine is changed for every case, so all four symbols are set each time, empty
        // ones included, to clear the previous case's values.
        testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
            d.Symbol1 = c.symbols[0];
            d.Symbol2 = c.symbols[1];
            d.Symbol3 = c.symbols[2];
            d.Symbol4 = c.symbols[3];
        });
        EXPECT_EQ(ConvertTable(engine, "5\r\n", Forward, true).text,
                  c.forward + std::string("\r\n"))
            << c.symbols[1];
        EXPECT_EQ(ConvertTable(engine, "6\r\n", Reverse, true).text,
                  c.reverse + std::string("\r\n"))
            << c.symbols[1];
    }
}

TEST_F(TableConversionTest, EveryFailingCellShowsTheErrorAndStaysEmpty) {
    testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
        d.AppendTranslation("Ja", "Yes");
        d.AppendTranslation("Nein", "No");
    });
    // With no math step, only cells matching a translation convert; the test expects "ja" and
    // "NEIN" to match "Ja" and "Nein" regardless of case. "vielleicht" and "doch" fail, and each
    // leaves an empty cell before its row ending, one failedCells count and one sink message.
    TableConversionResult r =
        ConvertTable(engine, "ja\tvielleicht\r\nNEIN\tdoch\r\n", Forward, false);
    EXPECT_EQ(r.text, "Yes\t\r\nNo\t\r\n");
    EXPECT_EQ(r.failedCells, 2);
    EXPECT_EQ(sink.messages.size(), 2u);
}

TEST_F(TableConversionTest, TableFedInPiecesConvertsAsInOnePiece) {
    Doubling();
    // Header row, text cells, CRLF and bare line feeds, a last row without an ending.
    const std::string tables[] = {"Amount\tPrice\r\n10\t2 EUR\r\nn/a\t\r\n\r\n7\t8",
                                  "1\n22\t333\n4444\r", "5\r\n6", "1\t2\r3\t4\r\r\n5\r\r6"};
    for (const std::string& table : tables) {
        const std::string whole = ConvertTable(engine, table, Forward, false).text;
        // Every piece size from one byte up to the whole table is tried. Row endings, including
        // the two bytes of CR LF, are thus split across reads at every place, and each run must
        // match ConvertTable on the whole text.
        for (std::size_t piece = 1; piece <= table.size(); ++piece) {
            // A fresh converter for each run, so no unfinished row carries over between piece
            // sizes.
            TableConverter converter(engine, Forward, false);
            std::string out;
            std::size_t at = 0;
            EXPECT_TRUE(converter.ConvertStream(
                [&](char* buffer, std::size_t size) -> std::optional<std::size_t> {
                    // std::string::copy returns 0 once at reaches the end of the table, and that
                    // zero ends the stream. std::min keeps each read within the buffer size the
                    // converter offers.
                    const std::size_t n = table.copy(buffer, std::min(piece, size), at);
                    at += n;
                    return n;
                },
                [&out](std::string_view text) { out += text; }));
            EXPECT_EQ(out, whole) << "pieces of " << piece << " from " << table;
        }
    }
}

TEST_F(TableConversionTest, FailedReadDropsTheUnfinishedRow) {
    Doubling();
    TableConverter converter(engine, Forward, false);
    std::string out;
    bool delivered = false;
    // The first read returns the four bytes "1", CR, LF, "2" and the second reports failure with
    // nullopt. Only the finished row is written, as "2"; the half row holding "2" is dropped and
    // ConvertStream returns false.
    EXPECT_FALSE(converter.ConvertStream(
        [&delivered](char* buffer, std::size_t) -> std::optional<std::size_t> {
            if (delivered)
                return std::nullopt;
            delivered = true;
            return std::string("1\r\n2").copy(buffer, 4);
        },
        [&out](std::string_view text) { out += text; }));
    EXPECT_EQ(out, "2\r\n");
}

// One long row arriving in small pieces: each piece must not rescan the
// row so far (that took quadratic time), and a row past the limit stops the
// conversion instead of growing without bound.
TEST_F(TableConversionTest, LongRowsTakeLinearTimeAndTooLongOnesStop) {
    Doubling();
    struct Case {
        std::size_t rowBytes;
        bool converted;
    };
    // A 4 MiB row is expected to convert. MaxRowBytes plus 1 MiB must make ConvertStream return
    // false with RowTooLong set.
    for (const Case c :
         {Case{4 * 1024 * 1024, true}, Case{TableConverter::MaxRowBytes + 1024 * 1024, false}}) {
        TableConverter converter(engine, Forward, false);
        // A first row of one value, so the long text row is kept rather
        // than dropped as a header; it comes sixteen bytes a piece.
        const std::string head = "1\r\n";
        std::size_t sent = 0, written = 0;
        bool ended = false;
        const auto started = std::chrono::steady_clock::now();
        const bool ok = converter.ConvertStream(
            [&](char* buffer, std::size_t) -> std::optional<std::size_t> {
                // The read callback steps through states. The first call sends the head row, later
                // calls send 16 bytes of x until rowBytes are sent, then one CR LF, then 0 to end
                // the stream.
                if (sent == 0) {
                    sent = 1;
                    return head.copy(buffer, head.size());
                }
                if (ended)
                    return 0;
                if (sent >= c.rowBytes) {
                    ended = true;
                    return std::string("\r\n").copy(buffer, 2);
                }
                std::memset(buffer, 'x', 16);
                sent += 16;
                return 16;
            },
            [&written](std::string_view text) { written += text.size(); });
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(ok, c.converted) << c.rowBytes;
        EXPECT_EQ(converter.RowTooLong(), !c.converted) << c.rowBytes;
        // A bound on wall time catches conversion that rescans the growing row on every 16-byte
        // piece.
        EXPECT_LT(took, std::chrono::seconds(5)) << c.rowBytes;
        if (c.converted) {
            // written also counts the converted head row and the long row's ending, so a row that
            // came through whole gives more than rowBytes.
            EXPECT_GT(written, c.rowBytes); // the row came through whole
        }
    }
}

TEST_F(TableConversionTest, EmptyTableGivesNothing) {
    Doubling();
    // Unlike a one-row table without an ending, an empty table gets no row ending at all.
    EXPECT_EQ(ConvertTable(engine, "", Forward, false).text, "");
}

TEST(TableConversionNotation, OneTableIsReadInTheNotationItStartedWith) {
    // The user's setting changes from "," to "." while the table is converted.
    int asked = 0;
    testing::RecordingSink sink;
    MessageTexts texts;
    Engine engine(EngineServices{
        [&asked] { return std::string(asked++ == 0 ? "," : "."); }, sink, texts, nullptr, {}});
    engine.SetDecimalPlaces(-1);
    testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
        d.ErrorText = "no amount";
        d.AppendMathStep("    * 2");
    });

    // The whole table is read with ",": 1,5, 2,5 and 3,5 double to 3, 5 and 7, and the separator
    // is asked for only once.
    EXPECT_EQ(ConvertTable(engine, "1,5\t2,5\r\n3,5\r\n", Forward, false).text, "3\t5\r\n7\r\n");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(sink.messages.empty());
    // Afterwards every use asks again.
    EXPECT_EQ(engine.Numbers().GetLocaleSeparators(), ".");
    EXPECT_EQ(engine.Numbers().GetLocaleSeparators(), ".");
    EXPECT_EQ(asked, 3);
}

} // namespace
} // namespace ombrix
