// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// What the window reads back from a generated file: its source and day.

#include "rates/RateDefinitions.h"

#include <gtest/gtest.h>

namespace ombrix::rates {
namespace {

TEST(RateDefinitions, SourceLineReadsBackWhatWasWritten) {
    std::string error;
    const std::optional<CurrencyNames> names =
        CurrencyNames::FromJson(R"({"4217": [{"alpha_3": "USD", "name": "US Dollar"}]})", error);
    ASSERT_TRUE(names) << error;
    const RateOrigin origin{"European Central Bank", ParseDate("2024-03-15")};
    const std::optional<RateOrigin> read =
        FindSourceLine(CurrencyDefinition({"USD", "1.0856"}, *names, origin));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->source, "European Central Bank");
    EXPECT_EQ(DateText(read->date), "2024-03-15");

    EXPECT_FALSE(FindSourceLine("NAME x\r\n'SOURCE somebody reference rate of 2024-13-01\r\n"));
    EXPECT_FALSE(FindSourceLine("' SOURCE x reference rate of 2024-03-15\n"));
    EXPECT_FALSE(FindSourceLine("'SOURCE"));
    EXPECT_EQ(FindSourceLine("'SOURCE a b reference rate of 2024-03-15")->source, "a b");
}

TEST(RateDefinitions, RatesGoStaleAfterFourDays) {
    const Date friday = ParseDate("2024-03-15");
    EXPECT_FALSE(IsStale(friday, ParseDate("2024-03-19"))); // Tuesday after a long weekend
    EXPECT_TRUE(IsStale(friday, ParseDate("2024-03-20")));
}

} // namespace
} // namespace ombrix::rates
