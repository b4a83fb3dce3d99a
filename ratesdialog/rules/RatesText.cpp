// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "ratesdialog/rules/RatesText.h"

#include "platform/posix/CodePage.h"
#include "rates/RateDefinitions.h"

#include <algorithm>

namespace ombrix {

namespace {

long DaysBetween(const rates::Date& from, const rates::Date& to) {
    // The result is negative when `to` lies before `from`. A rate dated three days before today
    // gives 3.
    return (std::chrono::sys_days(to) - std::chrono::sys_days(from)).count();
}

std::string Age(const rates::Date& date, const rates::Date& today) {
    return std::to_string(DaysBetween(date, today)) + " days old";
}

} // namespace

std::string Fill(std::string_view wording, const std::vector<std::string>& values) {
    std::string text;
    for (std::size_t i = 0; i < wording.size(); ++i) {
        const char next = i + 1 < wording.size() ? wording[i + 1] : '\0';
        // n is computed before `next` is checked but used only once `next` is a digit from 1 to 9,
        // so %1 picks values[0]. Only one digit is read: "%10" gives the first value followed by
        // 0. A number past the values stays as written: Fill("%1 of %2", {"a"}) gives "a of %2".
        const std::size_t n = std::size_t(next - '1');
        if (wording[i] == '%' && next >= '1' && next <= '9' && n < values.size()) {
            text += values[n];
            // Skipping the digit and appending the value whole means a value's own text is never
            // scanned, so a "%2" inside it stays.
            ++i;
        } else {
            text += wording[i];
        }
    }
    return text;
}

RatesInUseView DescribeRatesInUse(const std::optional<rates::RatesInUse>& inUse,
                                  const rates::Date& today, const RatesWording& wording) {
    // Having no rates is never stale, so that line is never shown in the warning style.
    if (!inUse)
        return {wording.noRates, false};
    const rates::DayRates& day = inUse->day;
    // %1 takes the day, %2 the source, and %3 the number of rates listed for that day.
    RatesInUseView view{Fill(wording.inUse, {rates::DateText(day.date), inUse->source,
                                             std::to_string(day.rates.size())}),
                        rates::IsStale(day.date, today)};
    if (view.stale)
        view.text += " " + Fill(wording.age, {std::to_string(DaysBetween(day.date, today))});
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
    // The definition text is in the code page, so its source is converted. The fixed words of this
    // note are English whatever the language file says.
    note.text += ", " + platform::CodePageToUtf8(origin->source);
    return note;
}

std::string UpdateOutcomeText(const rates::UpdateResult& result, const RatesWording& wording) {
    if (!result.ok)
        return Fill(wording.notUpdated, {result.message});
    std::string text =
        Fill(wording.updated, {rates::DateText(result.date), std::to_string(result.currencies)});
    // No dropped pairs add nothing. One dropped pair takes the sentence without a figure; more
    // take the count.
    if (result.dropped.size() == 1)
        text += " " + wording.droppedPair;
    else if (!result.dropped.empty())
        text += " " + Fill(wording.droppedPairs, {std::to_string(result.dropped.size())});
    return text;
}

std::vector<CurrencyChoice> CurrencyChoices(const rates::DayRates& day,
                                            const rates::CurrencyNames& names) {
    std::vector<CurrencyChoice> choices;
    choices.reserve(day.rates.size());
    for (const rates::CurrencyRate& rate : day.rates)
        choices.push_back({rate.code, rate.code + "  " + names.NameOf(rate.code)});
    // The list is ordered by code alone. std::sort is not stable, so rates sharing a code keep no
    // given order between them.
    std::sort(choices.begin(), choices.end(),
              [](const CurrencyChoice& a, const CurrencyChoice& b) { return a.code < b.code; });
    return choices;
}

} // namespace ombrix
