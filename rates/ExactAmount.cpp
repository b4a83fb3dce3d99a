// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/ExactAmount.h"

namespace ombrix::rates {
namespace {

// Wide enough for amount * rate * 10^8 * 200 with 12-digit rates.
__extension__ using Wide = unsigned __int128;

// Caps the significant digits and decimals ParsePlainDecimal accepts, which bounds the products
// CentsOf forms in Wide.
constexpr int MaxSignificant = 12;
constexpr int MaxScale = 8;

Wide PowerOfTen(int n) {
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

// Leading zeros do not count as significant: "0.005" gives digits 5, scale 3, one significant
// digit. Signs, exponents, a second point and more than 8 decimals are refused.
std::optional<PlainDecimal> ParsePlainDecimal(std::string_view text) {
    PlainDecimal value;
    bool point = false, anyDigit = false;
    int significant = 0;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        anyDigit = true;
        if (value.digits != 0 || c != '0')
            ++significant;
        if (significant > MaxSignificant)
            return std::nullopt;
        value.digits = value.digits * 10 + unsigned(c - '0');
        if (point && ++value.scale > MaxScale)
            return std::nullopt;
    }
    // Empty text is refused by `anyDigit` before `front` is reached; ".5" and "5." are refused
    // too.
    if (!anyDigit || text.front() == '.' || text.back() == '.')
        return std::nullopt;
    return value;
}

std::optional<std::string> CentsOf(std::string_view amount, std::string_view multiplier,
                                   std::string_view divisor) {
    const std::optional<PlainDecimal> a = ParsePlainDecimal(amount);
    const std::optional<PlainDecimal> m = ParsePlainDecimal(multiplier);
    const std::optional<PlainDecimal> d = ParsePlainDecimal(divisor);
    // A zero divisor, including "0.00", has no quotient and gives nullopt.
    if (!a || !m || !d || d->digits == 0)
        return std::nullopt;
    // a/10^sa * m/10^sm / (d/10^sd) in cents = a*m*10^sd*100 / (d*10^(sa+sm)).
    const Wide numerator = Wide(a->digits) * m->digits * PowerOfTen(d->scale) * 100;
    const Wide denominator = Wide(d->digits) * PowerOfTen(a->scale + m->scale);
    // Adding half the denominator rounds halves up: "12.5" times "1.1" over "1" gives 137500 over
    // 100, so (275000 + 100) / 200 = 1375 cents.
    const Wide cents = (2 * numerator + denominator) / (2 * denominator);
    std::string whole;
    Wide units = cents / 100;
    // The do loop writes at least one digit, so an amount under one unit gives "0" before the
    // point.
    do {
        whole.insert(whole.begin(), char('0' + int(units % 10)));
        units /= 10;
    } while (units != 0);
    // The two cent digits are always written, so 5 cents reads "0.05".
    const int fraction = int(cents % 100);
    return whole + '.' + char('0' + fraction / 10) + char('0' + fraction % 10);
}

} // namespace ombrix::rates
