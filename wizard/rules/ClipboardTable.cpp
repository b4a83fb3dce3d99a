// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "wizard/rules/ClipboardTable.h"

#include <algorithm>
#include <string_view>

namespace ombrix {

ClipboardTable::ClipboardTable(Engine& engine, MessageGate& errorBoxes, std::string table,
                               Direction direction, bool attachSymbols)
    : oneErrorBox_(errorBoxes), table_(std::move(table)),
      converter_(engine, direction, attachSymbols) {
    // Converted cells are about as long as the cells they replace.
    out_.reserve(table_.size() + table_.size() / 4);
}

bool ClipboardTable::Step(std::size_t bytes) {
    if (Finished()) {
        return true;
    }
    const std::string_view table(table_);
    const std::size_t end = std::min(table.size(), done_ + std::max<std::size_t>(bytes, 1));
    // Whole rows only: through the row that holds the piece's last byte, with
    // one byte more so a carriage return there is known to end its row.
    const std::size_t rowsEnd = EndOfRow(table, end - 1);
    if (rowsEnd == std::string_view::npos || rowsEnd == table.size()) {
        converter_.Finish(table.substr(done_), out_);
        done_ = table.size();
    } else {
        done_ += converter_.Feed(table.substr(done_, rowsEnd + 1 - done_), out_);
    }
    return Finished();
}

} // namespace ombrix
