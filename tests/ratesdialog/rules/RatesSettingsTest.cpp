// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
// When the program may contact a server by itself: only after the user said
// yes to automatic updating, and then once a day at start-up.

#include "ratesdialog/rules/RatesSettings.h"
#include "FakeRegistry.h"
#include "rates/Fetcher.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

using rates::ParseDate;

std::string Read(const testing::FakeRegistry& registry, std::string_view name) {
    return registry.RegRead(Hive::CurrentUser, SettingsKey, name);
}

TEST(RatesSettings, TheOfferIsMadeUntilAnswered) {
    testing::FakeRegistry registry;
    EXPECT_TRUE(ShouldOfferAutoUpdate(registry));
    EXPECT_FALSE(AutoUpdateOn(registry));
    SetAutoUpdate(registry, false);
    EXPECT_FALSE(ShouldOfferAutoUpdate(registry));
    EXPECT_EQ(Read(registry, AutoUpdateSetting), "0");
    SetAutoUpdate(registry, true);
    EXPECT_FALSE(ShouldOfferAutoUpdate(registry));
    EXPECT_TRUE(AutoUpdateOn(registry));
}

TEST(RatesSettings, StartUpdatesAtMostOnceADayAndOnlyWhenOn) {
    struct Case {
        const char* name;
        const char* setting;
        const char* lastTry;
        bool updates;
    } cases[] = {
        {"never asked", "", "", false},
        {"said no", "0", "", false},
        {"on, never tried", "1", "", true},
        {"on, tried yesterday", "1", "2024-03-14", true},
        {"on, tried today", "1", "2024-03-15", false},
        // A clock once set ahead must not stop updates until that day comes.
        {"on, a later day stored", "1", "2025-01-01", true},
        {"something else stored", "yes", "", false},
    };
    const rates::Date today = ParseDate("2024-03-15");
    for (const Case& c : cases) {
        testing::FakeRegistry registry;
        registry.RegWrite(Hive::CurrentUser, SettingsKey, AutoUpdateSetting, c.setting);
        registry.RegWrite(Hive::CurrentUser, SettingsKey, LastAutoUpdateSetting, c.lastTry);
        EXPECT_EQ(ClaimStartUpdate(registry, today), c.updates) << c.name;
        if (c.updates) {
            // Claimed at once, so a second start the same day does not update again.
            EXPECT_EQ(Read(registry, LastAutoUpdateSetting), "2024-03-15") << c.name;
            EXPECT_FALSE(ClaimStartUpdate(registry, today)) << c.name;
        }
    }
}

TEST(RatesSettings, TheSourceIsTheBanksUnlessTheUserNamedAnother) {
    testing::FakeRegistry registry;
    EXPECT_EQ(RatesSource(registry), rates::DefaultSource);
    registry.RegWrite(Hive::CurrentUser, SettingsKey, RatesSourceSetting, "/srv/rates/daily.xml");
    EXPECT_EQ(RatesSource(registry), "/srv/rates/daily.xml");
}

} // namespace
} // namespace ombrix
