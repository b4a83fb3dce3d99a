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

// The sentences the dialog's lines are made of, "%1" to "%3" standing for
// the figures; English unless the language file gives its own. UTF-8.
struct RatesWording {
    std::string noRates = "No exchange rates yet. Update now fetches the reference rates.";
    std::string inUse = "Reference rates of %1 from %2, %3 currencies.";
    std::string age = "They are %1 days old.";
    std::string notUpdated = "The rates were not updated: %1. The rates in use stay as they were.";
    std::string updated = "Updated: reference rates of %1, %2 currencies.";
    std::string droppedPair = "No longer published, so removed: 1 pair.";
    std::string droppedPairs = "No longer published, so removed: %1 pairs.";
};

// `wording` with "%1", "%2", ... replaced by `values`, in one pass: a value
// that itself holds "%2" stays as it is.
std::string Fill(std::string_view wording, const std::vector<std::string>& values);

// The rates in use as the dialog's first line states them.
struct RatesInUseView {
    std::string text;
    bool stale = false; // shown in the warning style
};
RatesInUseView DescribeRatesInUse(const std::optional<rates::RatesInUse>& inUse,
                                  const rates::Date& today, const RatesWording& wording = {});

// The line below the main window's fields for a conversion whose definition
// names its source; nullopt for any other conversion.
struct SourceNote {
    std::string text;
    bool stale = false;
};
std::optional<SourceNote> SourceNoteFor(std::string_view definitionText, const rates::Date& today);

// How an update ended, for the dialog's status line.
std::string UpdateOutcomeText(const rates::UpdateResult& result, const RatesWording& wording = {});

// The currencies of the rates in use, as the dialog lists them to add: the
// code with its name ("USD  US Dollar"), in the order of the codes.
struct CurrencyChoice {
    std::string code;
    std::string label;
};
std::vector<CurrencyChoice> CurrencyChoices(const rates::DayRates& day,
                                            const rates::CurrencyNames& names);

} // namespace ombrix
