// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/ExactSteps.h"

#include "engine/decimal/WideUInt.h"

#include <algorithm>
#include <string>

namespace ombrix {

namespace {

// Room for a 96-bit magnitude times another times 10^56, with a limb to spare.
using Wide = WideUIntN<12>;

Wide MagnitudeOf(const Decimal& value) {
    const std::string digits = value.magnitudeDigits();
    Wide wide;
    // Nine digits at a time, from the left.
    std::size_t first = 0;
    std::size_t chunk = digits.size() % 9 == 0 ? 9 : digits.size() % 9;
    while (first < digits.size()) {
        std::uint32_t part = 0;
        for (std::size_t i = first; i < first + chunk; ++i)
            part = part * 10 + std::uint32_t(digits[i] - '0');
        wide.mulPow10(int(chunk));
        wide.addSmall(part);
        first += chunk;
        chunk = 9;
    }
    return wide;
}

Wide Scaled(Wide value, int exponent) {
    value.mulPow10(exponent);
    return value;
}

bool SameSignOfProduct(const Decimal& x, const Decimal& y, const Decimal& r) {
    return r.isZero() || r.isNegative() == (x.isNegative() != y.isNegative());
}

} // namespace

bool IsExactProduct(const Decimal& x, const Decimal& y, const Decimal& r) {
    // r / 10^sr == x*y / 10^(sx+sy)  <=>  r * 10^(sx+sy) == x*y * 10^sr
    const Wide left = Scaled(MagnitudeOf(r), x.scale() + y.scale());
    const Wide right = Scaled(Wide::mul(MagnitudeOf(x), MagnitudeOf(y)), r.scale());
    return Wide::compare(left, right) == 0 && SameSignOfProduct(x, y, r);
}

bool IsExactQuotient(const Decimal& x, const Decimal& y, const Decimal& r) {
    if (y.isZero())
        return false;
    // r == x / y  <=>  r * y == x  <=>  r*y * 10^sx == x * 10^(sr+sy)
    const Wide left = Scaled(Wide::mul(MagnitudeOf(r), MagnitudeOf(y)), x.scale());
    const Wide right = Scaled(MagnitudeOf(x), r.scale() + y.scale());
    return Wide::compare(left, right) == 0 && SameSignOfProduct(x, y, r);
}

bool IsExactSum(const Decimal& x, const Decimal& y, const Decimal& r) {
    // x + y - r == 0 on a common scale: the terms with a plus must balance
    // those with a minus.
    const int scale = std::max({x.scale(), y.scale(), r.scale()});
    Wide plus;
    Wide minus;
    auto put = [&](const Decimal& value, bool negative) {
        const Wide term = Scaled(MagnitudeOf(value), scale - value.scale());
        (negative ? minus : plus).add(term);
    };
    put(x, x.isNegative());
    put(y, y.isNegative());
    put(r, !r.isNegative());
    return Wide::compare(plus, minus) == 0;
}

} // namespace ombrix
