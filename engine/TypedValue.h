// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// A value as a user hands it over, typed into a field or given on the
// command line: the blanks around it are no part of it. Both front ends
// pass their values through this before converting, so "5 " reads the same
// in the window and in the converter.

#include <string>
#include <string_view>

namespace ombrix {

// The text without the spaces, tabs and line ends at either end.
std::string TypedValue(std::string_view text);

} // namespace ombrix
