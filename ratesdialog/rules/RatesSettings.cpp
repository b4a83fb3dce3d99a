// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "ratesdialog/rules/RatesSettings.h"

#include "rates/Fetcher.h"

namespace ombrix {

rates::Date TodayUtc() {
    return rates::Date{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
}

std::string RatesSource(const Registry& registry) {
    std::string source = registry.RegRead(Hive::CurrentUser, SettingsKey, RatesSourceSetting);
    return source.empty() ? rates::DefaultSource : source;
}

bool ShouldOfferAutoUpdate(const Registry& registry) {
    const std::string answer = registry.RegRead(Hive::CurrentUser, SettingsKey, AutoUpdateSetting);
    return answer != "1" && answer != "0";
}

bool AutoUpdateOn(const Registry& registry) {
    return registry.RegRead(Hive::CurrentUser, SettingsKey, AutoUpdateSetting) == "1";
}

void SetAutoUpdate(Registry& registry, bool on) {
    registry.RegWrite(Hive::CurrentUser, SettingsKey, AutoUpdateSetting, on ? "1" : "0");
}

bool ClaimStartUpdate(Registry& registry, const rates::Date& today) {
    if (!AutoUpdateOn(registry))
        return false;
    const std::string day = rates::DateText(today);
    // Compared for equality only: a clock once set wrong must not stop the
    // updates until that day comes round.
    if (registry.RegRead(Hive::CurrentUser, SettingsKey, LastAutoUpdateSetting) == day)
        return false;
    registry.RegWrite(Hive::CurrentUser, SettingsKey, LastAutoUpdateSetting, day);
    return true;
}

} // namespace ombrix
