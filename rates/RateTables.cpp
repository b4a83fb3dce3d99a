// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/RateTables.h"

#include <cstdio>

namespace ombrix::rates {

// Accepts exactly ten characters, with dashes at positions 4 and 7 and digits everywhere else.
// "2024-02-30" passes this shape test but fails date.ok(), so it also gives back the all-zero
// invalid date.
Date ParseDate(std::string_view text) {
    const Date invalid{std::chrono::year{0}, std::chrono::month{0}, std::chrono::day{0}};
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return invalid;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (std::size_t k = starts[i]; k < starts[i] + lengths[i]; ++k) {
            if (text[k] < '0' || text[k] > '9')
                return invalid;
            // Digits build up from left to right: "0305" goes 0, 3, 30, 305.
            fields[i] = fields[i] * 10 + (text[k] - '0');
        }
    }
    const Date date{std::chrono::year{fields[0]}, std::chrono::month{unsigned(fields[1])},
                    std::chrono::day{unsigned(fields[2])}};
    return date.ok() ? date : invalid;
}

// Each field is zero-padded, so year 5, month 3, day 7 reads "0005-03-07". A valid date fills ten
// of the sixteen bytes plus the terminator.
std::string DateText(const Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

} // namespace ombrix::rates
