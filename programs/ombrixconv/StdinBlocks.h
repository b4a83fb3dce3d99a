// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Standard input read in large blocks: values and tables come in by the
// megabyte, and a read per block costs nothing next to a read per character.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace ombrixconv {

// Fills `buffer` from standard input: how many bytes, 0 at its end, nothing
// when reading failed (errno tells why).
std::optional<std::size_t> ReadStdin(char* buffer, std::size_t size);

enum class LinesRead { All, Stopped, ReadFailed };

// Hands every line of standard input to `line` without its line end, which is
// a line feed, a carriage return and line feed, or a carriage return alone; a
// last line without a line end counts too. A line longer than `maxLine` bytes
// is not held: `tooLong` is called for it instead, so memory stays bounded
// whatever comes in. Either answers false to stop.
LinesRead ForEachStdinLine(const std::function<bool(std::string_view)>& line, std::size_t maxLine,
                           const std::function<bool()>& tooLong);

} // namespace ombrixconv
