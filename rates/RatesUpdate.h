// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// An update of the rates in use, and what the programs ask of the rates in
// use: the day and source, and a pair of two currencies. Everything the
// window and the command line do with rates goes through here; both pass in
// their own Fetcher, limits and today's date.

#include "rates/CurrencyNames.h"
#include "rates/Fetcher.h"
#include "rates/RateTables.h"

#include <optional>
#include <string>
#include <vector>

namespace ombrix::rates {

// The name the 'SOURCE lines give a source: the bank for its own address,
// the address or file otherwise.
std::string SourceName(const std::string& source);

struct UpdateRequest {
    std::string dataFolder;
    std::string source = DefaultSource;
    FetchLimits limits;
    Date today;
};

struct UpdateResult {
    bool ok = false;
    Date date;                        // of the new rates
    std::size_t currencies = 0;       // definitions written
    std::vector<std::string> pairs;   // pairs made again with the new rates
    std::vector<std::string> dropped; // pairs of a currency no longer published
    std::string folder;               // where the definitions are
    std::string message;              // why it failed
};

// Fetches or reads the daily file, checks it, and replaces the rate folder
// with the new definitions, the user's pairs made again, and the XML as
// received; on any failure the rates in use stay as they were.
UpdateResult UpdateRates(const UpdateRequest& request, Fetcher& fetcher,
                         const CurrencyNames& names);

struct RatesInUse {
    DayRates day;
    std::string source; // as SourceName gives it
};

// The rates of the last good update, read back from its cached XML; nullopt
// (with `error`) when there was none or the cache cannot be used.
std::optional<RatesInUse> ReadRatesInUse(const std::string& dataFolder, const CurrencyNames& names,
                                         const Date& today, std::string& error);

// Writes the pair `from`-`to` beside the rate files, with the rates in use.
// Returns the file's path, or nullopt with `error`.
std::optional<std::string> MakePair(const std::string& dataFolder, const std::string& from,
                                    const std::string& to, const CurrencyNames& names,
                                    const Date& today, std::string& error);

} // namespace ombrix::rates
