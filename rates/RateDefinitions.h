// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The definition files an update writes: one per currency to and from the
// euro, and pairs of two currencies through the euro. Each states its rate
// as published, the day and the source in a 'SOURCE comment, and check
// lines worked out apart from the engine, so `ombrixconv --check` proves it.
// The text is Windows-1252 with CR LF line ends, as every definition file.

#include "rates/CurrencyNames.h"
#include "rates/RateTables.h"

#include <optional>
#include <string>
#include <string_view>

namespace ombrix::rates {

struct RateOrigin {
    std::string source; // who publishes the rates, as the 'SOURCE line names them
    Date date;
};

// The comment line naming the source and day of a generated file.
std::string SourceLine(const RateOrigin& origin);

// The source and day a definition's 'SOURCE line names; nullopt when the
// text (a definition file's bytes) has none, or none that reads as one.
std::optional<RateOrigin> FindSourceLine(std::string_view definitionText);

// Whether rates of `date` count as stale on `today`: older than four days,
// more than a long weekend's gap.
bool IsStale(const Date& date, const Date& today);

// The file name of a currency's definition ("USD.nod") and of a pair ("USD-JPY.nod").
std::string CurrencyFileName(const std::string& code);
std::string PairFileName(const std::string& from, const std::string& to);

// The currency (first field) to euros (second field).
std::string CurrencyDefinition(const CurrencyRate& rate, const CurrencyNames& names,
                               const RateOrigin& origin);

// `from` (first field) to `to` (second field) through the euro; the euro
// amount is not rounded on the way, so the pair gives what the two rates give.
std::string PairDefinition(const CurrencyRate& from, const CurrencyRate& to,
                           const CurrencyNames& names, const RateOrigin& origin);

} // namespace ombrix::rates
