// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "engine/DefinitionKeywords.h"

#include "base/TextCase.h"

namespace ombrix {

ParsedLine ClassifyDefinitionLine(std::string_view line) {
    for (const KeywordEntry& entry : DefinitionKeywords) {
        if (StartsWithIgnoreCase1252(line, entry.text)) {
            // One byte after the keyword is skipped whatever it is: for "NAME Miles" the column is
            // 5 and the value "Miles"; a bare "NAME" or "NAME " gives an empty value.
            const std::size_t column = entry.text.size() + 1;
            return {&entry, line.size() > column ? line.substr(column) : std::string_view(),
                    column};
        }
    }
    return {};
}

} // namespace ombrix
