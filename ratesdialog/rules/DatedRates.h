// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// A conversion at the reference rates of a past date, as the window makes
// it: a definition file of its own in the data folder ("USD 2024-03-15"),
// listed beside the current one, so the past rate is used like any other
// and its source line names the day used.

#include "rates/CurrencyNames.h"
#include "rates/Fetcher.h"
#include "rates/PastRates.h"

#include <optional>
#include <string>

namespace ombrix {

// data/RatesDated: kept apart from the rate folder, which an update replaces whole.
std::string DatedFolder(const std::string& dataFolder);

// The definition of `stem` ("USD", "USD-JPY") at `past`, titled with the
// day used so it is listed apart from the current rate. nullopt with
// `error` when the rates of that day have no such currency.
std::optional<std::string> DatedDefinition(const std::string& stem, const rates::PastRates& past,
                                           const rates::CurrencyNames& names, std::string& error);

// The file name of that definition: "USD 2024-03-15.nod".
std::string DatedFileName(const std::string& stem, const rates::Date& day);

// What the dialog says about the day used: the day itself, or that the day
// asked for had no rates and which working day was taken instead.
std::string PastDayNote(const rates::Date& wanted, const rates::Date& used);

struct DatedResult {
    std::string path;    // the written file; empty on failure
    std::string message; // what the dialog shows
};

// Fetches (or takes from the cache) the rates of `request.wanted` and writes
// the dated definition of `stem` into DatedFolder. Runs off the GUI thread.
DatedResult MakeDatedConversion(const rates::PastRatesRequest& request, const std::string& stem,
                                rates::Fetcher& fetcher, const rates::CurrencyNames& names);

} // namespace ombrix
