// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The reference rates of one or more days as the bank publishes them: the
// rate text is kept as written, so the generated files carry it digit for digit.

#include <chrono>
#include <string>
#include <vector>

namespace ombrix::rates {

using Date = std::chrono::year_month_day;

struct CurrencyRate {
    std::string code; // three letters
    std::string rate; // units of the currency for one euro, as published ("1.0856")
};

struct DayRates {
    Date date;
    std::vector<CurrencyRate> rates;
    const CurrencyRate* Find(const std::string& code) const {
        for (const CurrencyRate& rate : rates) {
            if (rate.code == code)
                return &rate;
        }
        return nullptr;
    }
};

// "YYYY-MM-DD", or an invalid date when the text is not one.
Date ParseDate(std::string_view text);
std::string DateText(const Date& date);

} // namespace ombrix::rates
