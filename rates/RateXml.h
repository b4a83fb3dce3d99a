// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Reads the bank's reference-rate XML: Cube elements with a time attribute,
// each holding Cube elements with currency and rate attributes. The daily
// file holds one day, the history files many, newest first. Only the
// structure is read here; whether the figures make sense is RateChecks.

#include "rates/RateTables.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix::rates {

struct ParsedRates {
    std::vector<DayRates> days; // in file order
    std::string error;          // why the text is not a rate file; empty when it is
    bool Ok() const { return error.empty(); }
};

// `maxDays` bounds what a hostile file can make us hold.
ParsedRates ParseRateXml(std::string_view xml, std::size_t maxDays);

} // namespace ombrix::rates
