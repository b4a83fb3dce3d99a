// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/DroppedFiles.h"

#include <algorithm>

namespace ombrix {

// Any local item makes the drop a file drop, even beside web addresses; then only a lone item that
// is not a folder opens, so two files or one folder are refused.
DropVerdict JudgeDrop(const std::vector<DroppedItem>& items) {
    const bool namesFiles =
        std::any_of(items.begin(), items.end(), [](const DroppedItem& i) { return i.localFile; });
    if (!namesFiles) {
        return {};
    }
    if (items.size() == 1 && !items.front().folder) {
        return {DropVerdict::Kind::OpenFile, items.front().path};
    }
    return {DropVerdict::Kind::Refused, {}};
}

} // namespace ombrix
