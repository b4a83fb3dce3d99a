// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The check lines' amounts: exact, and rounded half up as FORMAT 0.00 rounds.

#include "rates/ExactAmount.h"

#include <gtest/gtest.h>

namespace ombrix::rates {
namespace {

TEST(ExactAmount, RoundsTheExactQuotientHalfUp) {
    struct Case {
        const char *amount, *multiplier, *divisor;
        const char* cents;
    };
    const Case cases[] = {
        {"100", "1", "1.0856", "92.11"},
        {"100", "1.0856", "1", "108.56"},
        {"1", "0.125", "1", "0.13"},  // a half rounds up
        {"1", "0.1249", "1", "0.12"}, // just below a half
        {"1", "1", "3", "0.33"},
        {"2", "1", "3", "0.67"},
        {"1234567", "163.45", "1.0856", "185878754.74"},
        {"0", "1.5", "2", "0.00"},
        {"100", "17012.5", "0.0001", "17012500000.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentsOf(c.amount, c.multiplier, c.divisor).value_or("none"), c.cents)
            << c.amount << " * " << c.multiplier << " / " << c.divisor;
    EXPECT_FALSE(CentsOf("1", "1", "0"));
    EXPECT_FALSE(CentsOf("1", "1.", "1"));
    EXPECT_FALSE(CentsOf("1", ".5", "1"));
    EXPECT_FALSE(CentsOf("1", "1.2.3", "1"));
    EXPECT_FALSE(CentsOf("1", "1.123456789", "1"));    // nine decimals
    EXPECT_TRUE(CentsOf("1", "0000000000001.5", "1")); // leading zeros are not significant
}

} // namespace
} // namespace ombrix::rates
