// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "engine/TypedValue.h"

namespace ombrix {

std::string TypedValue(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(Blanks);
    // Empty or all-blank text yields an empty string, and this return also keeps npos out of the
    // substring arithmetic below.
    if (first == std::string_view::npos) {
        return {};
    }
    // For "  5 \n", first and last are both 2, so the length is 1 and "5" is returned.
    return std::string(text.substr(first, text.find_last_not_of(Blanks) - first + 1));
}

} // namespace ombrix
