// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/SignificantDigits.h"

#include <algorithm>
#include <cstddef>

namespace ombrix {

// The prefix must match exactly, capitals included; spaces after the number are ignored, but a
// space before it makes the line no such line. "05" reads as 5, while "0", "100" and "7x" give
// nothing.
std::optional<int> ReadDigitsComment(std::string_view line) {
    if (!line.starts_with(DigitsCommentPrefix))
        return std::nullopt;
    std::string_view number = line.substr(DigitsCommentPrefix.size());
    number = number.substr(0, number.find_last_not_of(' ') + 1);
    if (number.empty() || number.size() > 2)
        return std::nullopt;
    int digits = 0;
    for (const char c : number) {
        if (c < '0' || c > '9')
            return std::nullopt;
        digits = digits * 10 + (c - '0');
    }
    if (digits < 1 || digits > MaxSignificantDigits)
        return std::nullopt;
    return digits;
}

std::string FormatSignificant(const Decimal& value, int digits, std::string_view decimalSeparator) {
    const std::size_t keep = std::size_t(std::clamp(digits, 1, MaxSignificantDigits));
    // The magnitude's digits with the scale: the value is magnitude / 10^scale.
    std::string magnitude = value.magnitudeDigits();
    const std::size_t scale = std::size_t(value.scale());
    if (magnitude.size() > keep) {
        // Only the first dropped digit decides: magnitude "9996" keeping three has a 6 there, so
        // "999" carries to "000" and a '1' is inserted, giving "10000".
        const bool up = magnitude[keep] >= '5';
        std::fill(magnitude.begin() + std::ptrdiff_t(keep), magnitude.end(), '0');
        if (up) {
            std::size_t at = keep;
            while (at > 0 && magnitude[at - 1] == '9')
                magnitude[--at] = '0';
            if (at == 0)
                magnitude.insert(magnitude.begin(), '1'); // 999 became 1000
            else
                ++magnitude[at - 1];
        }
    }
    std::string whole;
    std::string fraction;
    // The scale counts from the right, so an inserted carry digit lands in the whole part: "1000"
    // with scale 2 splits into "10" and "00". A magnitude no longer than the scale is padded in
    // front: "12000" with scale 6 gives "0" and "012000".
    if (magnitude.size() > scale) {
        whole = magnitude.substr(0, magnitude.size() - scale);
        fraction = magnitude.substr(magnitude.size() - scale);
    } else {
        whole = "0";
        fraction = std::string(scale - magnitude.size(), '0') + magnitude;
    }
    // An all-zero fraction trims to nothing, since npos + 1 wraps to 0, and then no separator is
    // written.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    std::string text = value.isNegative() ? "-" + whole : whole;
    if (!fraction.empty()) {
        text += decimalSeparator;
        text += fraction;
    }
    return text;
}

} // namespace ombrix
