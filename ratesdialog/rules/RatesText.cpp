// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "ratesdialog/rules/RatesText.h"

#include "platform/posix/CodePage.h"
#include "rates/RateDefinitions.h"

#include <algorithm>

namespace ombrix {

namespace {

long DaysBetween(const rates::Date& from, const rates::Date& to) {
    return (std::chrono::sys_days(to) - std::chrono::sys_days(from)).count();
}

std::string Age(const rates::Date& date, const rates::Date& today) {
    return std::to_string(DaysBetween(date, today)) + " days old";
}

} // namespace

RatesInUseView DescribeRatesInUse(const std::optional<rates::RatesInUse>& inUse,
                                  const rates::Date& today) {
    if (!inUse)
        return {"No exchange rates yet. Update now fetches the reference rates.", false};
    const rates::DayRates& day = inUse->day;
    RatesInUseView view{"Reference rates of " + rates::DateText(day.date) + " from " +
                            inUse->source + ", " + std::to_string(day.rates.size()) +
                            " currencies.",
                        rates::IsStale(day.date, today)};
    if (view.stale)
        view.text += " They are " + Age(day.date, today) + ".";
    return view;
}

std::optional<SourceNote> SourceNoteFor(std::string_view definitionText, const rates::Date& today) {
    const std::optional<rates::RateOrigin> origin = rates::FindSourceLine(definitionText);
    if (!origin)
        return std::nullopt;
    // The day first: a long source (a file's path) may be cut at the right.
    SourceNote note{"Rate of " + rates::DateText(origin->date),
                    rates::IsStale(origin->date, today)};
    if (note.stale)
        note.text += " (" + Age(origin->date, today) + ")";
    note.text += ", " + platform::CodePageToUtf8(origin->source);
    return note;
}

std::string UpdateOutcomeText(const rates::UpdateResult& result) {
    if (!result.ok)
        return "The rates were not updated: " + result.message +
               ". The rates in use stay as they were.";
    std::string text = "Updated: reference rates of " + rates::DateText(result.date) + ", " +
                       std::to_string(result.currencies) + " currencies.";
    if (!result.dropped.empty())
        text += " No longer published, so removed: " + std::to_string(result.dropped.size()) +
                (result.dropped.size() == 1 ? " pair." : " pairs.");
    return text;
}

std::vector<CurrencyChoice> CurrencyChoices(const rates::DayRates& day,
                                            const rates::CurrencyNames& names) {
    std::vector<CurrencyChoice> choices;
    choices.reserve(day.rates.size());
    for (const rates::CurrencyRate& rate : day.rates)
        choices.push_back({rate.code, rate.code + "  " + names.NameOf(rate.code)});
    std::sort(choices.begin(), choices.end(),
              [](const CurrencyChoice& a, const CurrencyChoice& b) { return a.code < b.code; });
    return choices;
}

} // namespace ombrix
