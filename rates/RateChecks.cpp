// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/RateChecks.h"

#include "rates/CurrencyCode.h"
#include "rates/ExactAmount.h"

#include <cmath>

namespace ombrix::rates {
namespace {

// The euro's first reference rates; an earlier date is not one of them.
constexpr Date FirstRatesDay{std::chrono::year{1999}, std::chrono::January, std::chrono::day{4}};

// Returns empty for a usable rate, otherwise a sentence naming the code, the day and the rate text
// as given.
std::string CheckRate(const CurrencyRate& rate, const std::string& day) {
    const std::string where =
        "the rate of " + rate.code + " on " + day + " (\"" + rate.rate + "\")";
    // Tested before parsing because ParsePlainDecimal takes only digits and ".", so it would
    // refuse a minus sign with the vaguer "not a plain decimal" message.
    if (!rate.rate.empty() && rate.rate.front() == '-')
        return where + " is negative";
    const std::optional<PlainDecimal> value = ParsePlainDecimal(rate.rate);
    if (!value)
        return where + " is not a plain decimal number";
    if (value->digits == 0)
        return where + " is zero";
    // The double serves only the bounds test: digits 12345 at scale 4 gives 1.2345, inside
    // SmallestRate 0.0001 and LargestRate 10000000.
    const double approximate = double(value->digits) / std::pow(10.0, value->scale);
    if (approximate < SmallestRate || approximate > LargestRate)
        return where + " is outside the sane bounds of a rate to the euro";
    return {};
}

} // namespace

// Stops at the first problem. Each day's date is checked before its rates, and each rate by form,
// then not EUR, then known, then value. An empty list passes.
std::string CheckRates(const std::vector<DayRates>& days, const Date& today,
                       const CurrencyNames& names, UnknownCodes unknown) {
    for (const DayRates& day : days) {
        const std::string dayText = DateText(day.date);
        if (std::chrono::sys_days(day.date) > std::chrono::sys_days(today))
            return "the date " + dayText + " lies in the future";
        if (std::chrono::sys_days(day.date) < std::chrono::sys_days(FirstRatesDay))
            return "the date " + dayText + " lies before the euro's first reference rates";
        for (const CurrencyRate& rate : day.rates) {
            if (!IsCurrencyCode(rate.code))
                return "\"" + rate.code + "\" on " + dayText + " is not a three-letter code";
            if (rate.code == "EUR")
                return "a rate of the euro to itself on " + dayText;
            // With Pass, an unknown code is let through, but its value is still checked below.
            if (!names.Knows(rate.code) && unknown == UnknownCodes::Refuse)
                return rate.code + " on " + dayText + " is not a known currency code";
            if (std::string problem = CheckRate(rate, dayText); !problem.empty())
                return problem;
        }
    }
    return {};
}

} // namespace ombrix::rates
