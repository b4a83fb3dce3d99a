// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// The settings of the exchange rates. Automatic updating is offered once, the first time the
// rates dialog opens; when the user says yes, an update runs in the
// background at start-up, at most once a day. Without that yes the program
// never contacts a server unasked.

#include "base/Registry.h"
#include "rates/RateTables.h"

#include <string>
#include <string_view>

namespace ombrix {

// The daily rate file to read instead of the bank's: an address or a file.
inline constexpr std::string_view RatesSourceSetting = "RatesSource";
// "1" on, "0" off; empty while the user has not been asked.
inline constexpr std::string_view AutoUpdateSetting = "RatesAutoUpdate";
// The day (YYYY-MM-DD) of the last automatic update tried.
inline constexpr std::string_view LastAutoUpdateSetting = "RatesLastAutoUpdate";

// Rate files are dated by the bank's calendar; UTC is the nearest a
// program can tell without asking a server.
rates::Date TodayUtc();

// The source an update reads: the setting, else the bank's daily file.
std::string RatesSource(const Registry& registry);

// Whether the dialog should ask about automatic updating now: only while
// the user has never answered.
bool ShouldOfferAutoUpdate(const Registry& registry);
bool AutoUpdateOn(const Registry& registry);
// The user's answer to the offer, or a later change of the setting.
void SetAutoUpdate(Registry& registry, bool on);

// Whether this start-up should update the rates: automatic updating is on
// and no automatic update was tried today. A yes is recorded at once, so a
// second start the same day (or a crash during the update) tries no more.
bool ClaimStartUpdate(Registry& registry, const rates::Date& today);

} // namespace ombrix
