// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "guikit/rules/TypeAhead.h"

#include "base/TextCase.h"

#include <algorithm>

namespace ombrix {

namespace {

// Scans the entries in order and returns the first one whose opening characters, lowered by
// ToLower1252, equal `search`, so `search` must already be lowered. The caret goes to the end of
// the matched part. An empty `search` matches the first entry, and an empty list gives NoMatch.
TypeAheadAction Search(const std::vector<std::string>& items, const std::string& search) {
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::string& item = items[k];
        if (item.size() >= search.size() &&
            ToLower1252(std::string_view(item).substr(0, search.size())) == search) {
            return {TypeAheadAction::Kind::Match, static_cast<int>(k), search.size()};
        }
    }
    return {TypeAheadAction::Kind::NoMatch, -1, 0};
}

} // namespace

TypeAheadAction TypeAhead(const std::vector<std::string>& items, std::string_view text,
                          std::size_t caret, bool entrySelected, char key) {
    // Text after the caret is dropped: it is the selected rest of an earlier match. A caret past
    // the end is clamped to the text's length.
    const std::string prefix(text.substr(0, std::min(caret, text.size())));
    switch (key) {
    case KeyEnter:
        if (entrySelected) {
            return {TypeAheadAction::Kind::SelectWholeText, -1, 0};
        }
        // The empty search picks the first entry, with the caret at 0, unless the list is empty.
        return Search(items, "");
    case KeyEscape:
        return {TypeAheadAction::Kind::ClearText, -1, 0};
    case KeyBackspace:
        // For example, text "Metre" with the caret at 3 gives prefix "Met", and the search is
        // "me". With one character or none before the caret, the text is cleared instead.
        if (prefix.size() <= 1) {
            return {TypeAheadAction::Kind::ClearText, -1, 0};
        }
        return Search(items, ToLower1252(prefix.substr(0, prefix.size() - 1)));
    default:
        // For example, prefix "Me" and key 't' search for "met".
        return Search(items, ToLower1252(prefix + key));
    }
}

} // namespace ombrix
