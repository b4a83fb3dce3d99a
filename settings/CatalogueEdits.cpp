// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/CatalogueEdits.h"

#include "base/TextCase.h"
#include "platform/posix/Paths.h"

#include <algorithm>

namespace ombrix {

// Shifting keeps the mark on the same conversion: removing entry 2 while the default is 5 gives 4,
// because entries after 2 move down by one, while removing entry 7 leaves 5.
std::int16_t DefaultAfterRemoval(std::int16_t removed, std::int16_t defaultIndex) {
    if (removed < defaultIndex) {
        return static_cast<std::int16_t>(defaultIndex - 1);
    }
    if (removed == defaultIndex) {
        // Removing entry 0 while it is the default keeps 0, which the former entry 1 now occupies.
        return removed == 0 ? std::int16_t{0} : static_cast<std::int16_t>(removed - 1);
    }
    return defaultIndex;
}

std::string StoredConversionPath(std::string path, const std::string& dataFolder) {
    if (!dataFolder.empty() && path.size() > dataFolder.size() &&
        path.compare(0, dataFolder.size(), dataFolder) == 0) {
        const char next = path[dataFolder.size()];
        // Either separator counts, but some separator must follow the folder, so "/data2/x" is not
        // shortened against the folder "/data".
        if (next == platform::NativeSeparator || next == '\\') {
            path.erase(0, dataFolder.size() + 1);
        }
    }
    if (EndsWithIgnoreCase1252(path, "NOD")) {
        // The three letters go, along with the character before them; min turns a path of just
        // those three letters into the empty text instead of an underflowing count.
        path.erase(path.size() - std::min<std::size_t>(4, path.size()));
    }
    return path;
}

} // namespace ombrix
