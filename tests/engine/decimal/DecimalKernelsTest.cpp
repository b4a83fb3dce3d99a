// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/decimal/DecimalKernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ombrix::decimal_kernels {
namespace {

// Checks each place where the digit count steps: 10^n - 1 has n digits, 10^n has n + 1, and zero
// has none. For powers of two, power + (power - 1) is 2^(b+1) - 1, checked against std::to_string.
// At b = 63 this is 2^64 - 1 without wrapping.
TEST(DecimalKernels, DigitCountHoldsOnEveryPowerOfTenAndTwo) {
    EXPECT_EQ(digitCount(0), 0);
    for (std::size_t n = 1; n < pow10u64.size(); ++n) {
        EXPECT_EQ(digitCount(pow10u64[n] - 1), int(n)) << n;
        EXPECT_EQ(digitCount(pow10u64[n]), int(n) + 1) << n;
    }
    for (int b = 0; b < 64; ++b) {
        const std::uint64_t power = std::uint64_t(1) << b;
        EXPECT_EQ(digitCount(power), int(std::to_string(power).size())) << b;
        EXPECT_EQ(digitCount(power + (power - 1)), int(std::to_string(power + (power - 1)).size()))
            << b;
    }
    EXPECT_EQ(digitCount(~std::uint64_t(0)), 20);
}

} // namespace
} // namespace ombrix::decimal_kernels
