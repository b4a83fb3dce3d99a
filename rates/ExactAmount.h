// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The amounts the check lines of a generated file state, worked out in exact
// integer arithmetic apart from the engine, so the checks test the engine
// instead of repeating it.

#include <optional>
#include <string>
#include <string_view>

namespace ombrix::rates {

// A rate as a plain decimal text: digits with at most one ".", at most 12
// significant digits and 8 decimals; nullopt for anything else. The number
// is `digits` / 10^scale.
struct PlainDecimal {
    unsigned long long digits = 0;
    int scale = 0;
};
std::optional<PlainDecimal> ParsePlainDecimal(std::string_view text);

// amount * multiplier / divisor, rounded half up to two decimals, as FORMAT
// 0.00 shows it ("1234.57"); nullopt when a text is not a plain decimal or
// the divisor is zero.
std::optional<std::string> CentsOf(std::string_view amount, std::string_view multiplier,
                                   std::string_view divisor);

} // namespace ombrix::rates
