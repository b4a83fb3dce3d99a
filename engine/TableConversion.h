// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Converting a whole table of tab-separated cells, as it comes from a
// spreadsheet through the clipboard, cell by cell with the current conversion.

#include "engine/Engine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ombrix {

// How a cell of a formula conversion is treated.
enum class CellStatus : std::int16_t { Keep = 0, Convert = 1, Header = 2 };

struct CellClassification {
    CellStatus status = CellStatus::Keep;
    std::string_view text; // the part of the cell to convert, or the cell itself
};

// Finds the number in a cell such as "12,50 EUR"; text cells are kept, and
// text in the first row (rowsDone == 0) marks a header that is dropped. The
// text returned lies inside `cell`.
CellClassification Incontrol(std::string_view cell, int rowsDone);

// Whether unit symbols may be attached to converted values: only a
// conversion whose first unit has a symbol (Symbol1 or Symbol3) offers it.
bool SymbolsCanBeAttached(const ConversionDefinition& definition);

struct TableConversionResult {
    std::string text;
    int failedCells = 0;
};

// Converts a table that arrives in pieces, so a large one never has to be
// held whole. The pieces may split the table anywhere; the output is the same
// as for the table in one piece. The user's decimal separator is asked once,
// when the converter is made, and holds for the whole table.
class TableConverter {
public:
    // A row longer than this stops ConvertStream: the text up to a line end
    // is held whole, so this bounds the memory a hostile table can take.
    static constexpr std::size_t MaxRowBytes = 16 * 1024 * 1024;

    // `attachSymbols` asks for the unit symbols around every converted value;
    // they come only when SymbolsCanBeAttached.
    TableConverter(Engine& engine, Direction direction, bool attachSymbols);

    // Converts every complete row of `text` onto `out` and returns how many
    // bytes that took; the caller passes the rest again with more text. A row
    // ends at a line feed, a carriage return and line feed, or a carriage
    // return alone, and keeps its own line ending; a carriage return that ends
    // `text` waits for the next character.
    std::size_t Feed(std::string_view text, std::string& out);
    // Converts the rest of the table: its rows, and a last row without a line
    // ending of its own, which gets the line ending the table uses.
    void Finish(std::string_view rest, std::string& out);
    // Converts a whole table that `read` delivers in pieces, handing the
    // converted text to `write` piece by piece. `read` fills the buffer it is
    // given and answers how many bytes, 0 at the end, or nothing when reading
    // failed: then the unfinished last row is dropped and the answer is false.
    // A row longer than MaxRowBytes ends the conversion there, false too,
    // with RowTooLong set. Time grows linearly with the row's length.
    bool ConvertStream(const std::function<std::optional<std::size_t>(char*, std::size_t)>& read,
                       const std::function<void(std::string_view)>& write);
    int FailedCells() const { return failedCells_; }
    bool RowTooLong() const { return rowTooLong_; }
    // Rows converted so far, the header row included.
    int RowsDone() const { return rowsDone_; }

private:
    void NoteLineEnding(std::string_view lineEnding);
    void ConvertRow(std::string_view row, std::string_view lineEnding, std::string& out);
    void ConvertCell(std::string_view cell, std::string& out);

    Engine& engine_;
    NumberText::SeparatorPin pin_;
    Direction direction_;
    bool attachSymbols_;
    bool formula_;
    int rowsDone_ = 0;
    int failedCells_ = 0;
    bool sawLineFeed_ = false;
    bool sawCarriageReturnLineFeed_ = false;
    bool sawCarriageReturn_ = false;
    bool rowTooLong_ = false;
    std::string cell_; // the cell handed to the engine, reused
};

// The first carriage return or line feed of `text` from `from` on; npos when
// there is none.
std::size_t FindLineEnd(std::string_view text, std::size_t from);

// Where the row that holds position `at` ends, past its line ending; npos when
// no line ending follows.
std::size_t EndOfRow(std::string_view table, std::size_t at);

// Converts every cell of `table` in `direction`; with `attachSymbols` the unit
// symbols are put around each converted value when SymbolsCanBeAttached. The engine's error box is
// shown once per failing cell, which is left empty.
TableConversionResult ConvertTable(Engine& engine, std::string_view table, Direction direction,
                                   bool attachSymbols);

} // namespace ombrix
