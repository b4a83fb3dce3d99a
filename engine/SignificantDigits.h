// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Results shown to a number of significant digits: what a definition asks
// for when its units are exact but its results are of any size, where a
// fixed number of decimals would show a small result as 0 and pad an exact
// one with noise.

#include "engine/decimal/Decimal.h"

#include <optional>
#include <string>
#include <string_view>

namespace ombrix {

inline constexpr int MaxSignificantDigits = 28;

// A definition asks for significant digits with the comment line
// "'DIGITS 12": a comment to any other reader of the file. Only the prefix in
// capitals counts, as for check lines.
inline constexpr std::string_view DigitsCommentPrefix = "'DIGITS ";

// The number of digits such a line asks for; nothing when the line is no
// such line or asks for no number from 1 to MaxSignificantDigits (it then
// stays a plain comment).
std::optional<int> ReadDigitsComment(std::string_view line);

// `value` rounded to `digits` significant digits (1 to MaxSignificantDigits),
// halves away from zero, written out in full: never in exponent form, no
// trailing fraction zeros, a leading minus, `decimalSeparator` as the decimal
// separator, no grouping. A value with no more digits than asked is written
// exactly; a value that is not zero never becomes 0.
std::string FormatSignificant(const Decimal& value, int digits, std::string_view decimalSeparator);

} // namespace ombrix
