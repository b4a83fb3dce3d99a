// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The settings store in memory. Key paths compare without trailing "\\", as
// the file store's do.

#include "base/Registry.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace ombrix::testing {

// Values are keyed by hive, normalised key path and value name. Trailing backslashes therefore
// never make two keys different.
class FakeRegistry : public Registry {
public:
    using Key = std::pair<Hive, std::string>;
    std::map<std::pair<Key, std::string>, std::string> values;
    // Counts only RegWrite calls; Set seeds values without counting.
    int writes = 0; // RegWrite calls

    // Strips every trailing backslash: "Software\\X\\\\" becomes "Software\\X", and a key made
    // only of backslashes becomes empty.
    static std::string Normal(std::string_view key) {
        std::string k(key);
        while (!k.empty() && k.back() == '\\') {
            k.pop_back();
        }
        return k;
    }
    // Seeds a value before the code under test runs, without counting as a write.
    void Set(Hive hive, std::string_view name, std::string text,
             std::string_view key = SettingsKey) {
        values[{{hive, Normal(key)}, std::string(name)}] = std::move(text);
    }
    // Always reads the CurrentUser hive.
    std::string Get(std::string_view name, std::string_view key = SettingsKey) const {
        return RegRead(Hive::CurrentUser, key, name);
    }
    // Checks the CurrentUser hive under SettingsKey only, whatever key the value was written to.
    bool Has(std::string_view name) const {
        return values.count({{Hive::CurrentUser, Normal(SettingsKey)}, std::string(name)}) > 0;
    }
    // A missing value reads as the empty string, so absent and empty cannot be told apart here.
    std::string RegRead(Hive hive, std::string_view key, std::string_view name) const override {
        auto it = values.find({{hive, Normal(key)}, std::string(name)});
        return it == values.end() ? std::string() : it->second;
    }
    // Overwrites any earlier value and always reports success.
    bool RegWrite(Hive hive, std::string_view key, std::string_view name,
                  std::string_view text) override {
        values[{{hive, Normal(key)}, std::string(name)}] = std::string(text);
        ++writes;
        return true;
    }
    // Returns true only when the value existed and was removed.
    bool RegDelete(Hive hive, std::string_view key, std::string_view name) override {
        return values.erase({{hive, Normal(key)}, std::string(name)}) > 0;
    }
};

} // namespace ombrix::testing
