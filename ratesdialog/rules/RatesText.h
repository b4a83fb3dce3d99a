// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// The texts the exchange-rate dialog and the main window show about rates:
// which rates are in use, where a conversion's rate comes from and whether
// it is stale, and how an update ended. Texts are UTF-8.

#include "rates/CurrencyNames.h"
#include "rates/RatesUpdate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

// The rates in use as the dialog's first line states them.
struct RatesInUseView {
    std::string text;
    bool stale = false; // shown in the warning style
};
RatesInUseView DescribeRatesInUse(const std::optional<rates::RatesInUse>& inUse,
                                  const rates::Date& today);

// The line below the main window's fields for a conversion whose definition
// names its source; nullopt for any other conversion.
struct SourceNote {
    std::string text;
    bool stale = false;
};
std::optional<SourceNote> SourceNoteFor(std::string_view definitionText, const rates::Date& today);

// How an update ended, for the dialog's status line.
std::string UpdateOutcomeText(const rates::UpdateResult& result);

// The currencies of the rates in use, as the dialog lists them to add: the
// code with its name ("USD  US Dollar"), in the order of the codes.
struct CurrencyChoice {
    std::string code;
    std::string label;
};
std::vector<CurrencyChoice> CurrencyChoices(const rates::DayRates& day,
                                            const rates::CurrencyNames& names);

} // namespace ombrix
