// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The reference rates of a past date, from the bank's history files: the
// 90-day file for a recent date, the full file otherwise, each fetched once
// and kept in the data folder until a date beyond it is asked for. A day
// without rates (a weekend, a holiday) takes the working day before it.

#include "rates/CurrencyNames.h"
#include "rates/Fetcher.h"
#include "rates/RateTables.h"

#include <optional>
#include <string>

namespace ombrix::rates {

struct PastRatesRequest {
    std::string dataFolder;
    std::string source = DefaultSource; // the daily file's address; history files lie beside it
    FetchLimits limits;                 // maxBytes is raised to the history files' own limit
    Date today;
    Date wanted;
};

struct PastRates {
    DayRates day;       // the working day used: `wanted`, or the last one before it
    std::string source; // as SourceName gives it
};

// nullopt with `error` when the date lies in the future or before the first
// rates, or the history cannot be had.
std::optional<PastRates> RatesOnDate(const PastRatesRequest& request, Fetcher& fetcher,
                                     const CurrencyNames& names, std::string& error);

// The definition text of a rate file's name at the given rates: "USD" for a
// currency to euros, "USD-JPY" for a pair; nullopt with `error` when the name
// is neither or a currency has no rate that day.
std::optional<std::string> DefinitionOnDay(const std::string& stem, const PastRates& rates,
                                           const CurrencyNames& names, std::string& error);

} // namespace ombrix::rates
