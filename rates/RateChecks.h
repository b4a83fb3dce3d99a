// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Whether downloaded rates may replace the ones in use: every date real and
// not in the future, every code a known currency, every rate a plain positive
// number within bounds no real rate to the euro comes near.

#include "rates/CurrencyNames.h"
#include "rates/RateTables.h"

#include <string>
#include <vector>

namespace ombrix::rates {

// The bounds of a sane rate: units of a currency for one euro.
inline constexpr double SmallestRate = 0.0001;
inline constexpr double LargestRate = 10000000.0;

enum class UnknownCodes {
    Refuse, // the daily file: every currency becomes a definition
    Pass,   // a history file: withdrawn currencies of past years are passed over
};

// Empty when the days may be used; otherwise the first reason they may not.
std::string CheckRates(const std::vector<DayRates>& days, const Date& today,
                       const CurrencyNames& names, UnknownCodes unknown);

} // namespace ombrix::rates
