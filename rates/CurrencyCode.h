// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The shape of an ISO 4217 code: three capital letters.

#include <string_view>

namespace ombrix::rates {

inline bool IsCurrencyCode(std::string_view text) {
    if (text.size() != 3)
        return false;
    for (const char c : text) {
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}

} // namespace ombrix::rates
