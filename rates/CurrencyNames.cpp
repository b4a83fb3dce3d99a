// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/CurrencyNames.h"

#include "platform/posix/FileIo.h"
#include "rates/CurrencyCode.h"

#include <nlohmann/json.hpp>

namespace ombrix::rates {
namespace {

// Bounds what ReadWholeFile may load for the iso-codes file.
constexpr std::size_t MaxNamesFileSize = 4 * 1024 * 1024;
// Longer names, read or translated, are skipped so they cannot widen the lists that show them.
constexpr std::size_t MaxNameLength = 100;

} // namespace

std::optional<CurrencyNames> CurrencyNames::Load(const std::string& path, std::string& error) {
    const std::optional<std::string> text = ReadWholeFile(path, MaxNamesFileSize);
    if (!text) {
        error = "the currency names in " + path + " could not be read";
        return std::nullopt;
    }
    return FromJson(*text, error);
}

// Parsing with exceptions off gives a discarded value for text that is not JSON, so no exception
// leaves this function.
std::optional<CurrencyNames> CurrencyNames::FromJson(const std::string& json, std::string& error) {
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("4217") ||
        !document["4217"].is_array()) {
        error = "the currency names are not an ISO 4217 list";
        return std::nullopt;
    }
    CurrencyNames names;
    // Entries that are not objects or lack a string "alpha_3" are skipped silently; a code seen
    // twice keeps the later name.
    for (const nlohmann::json& entry : document["4217"]) {
        if (!entry.is_object() || !entry.contains("alpha_3") || !entry["alpha_3"].is_string())
            continue;
        const std::string code = entry["alpha_3"].get<std::string>();
        // Without a string "name", the code itself serves as the name, e.g. "XTS" for "XTS".
        std::string name = code;
        if (entry.contains("name") && entry["name"].is_string())
            name = entry["name"].get<std::string>();
        // Codes that are not three capitals, and empty or over-long names, are dropped rather than
        // failing the load.
        if (IsCurrencyCode(code) && !name.empty() && name.size() <= MaxNameLength)
            names.names_[code] = name;
    }
    // A list that parsed but gave no usable entry is refused like a malformed one.
    if (names.names_.empty()) {
        error = "the currency names list no currency";
        return std::nullopt;
    }
    return names;
}

CurrencyNames
CurrencyNames::Translated(const std::function<std::string(const std::string&)>& translate) const {
    // The copy keeps every code; only names whose translation is non-empty and short enough
    // change.
    CurrencyNames translated = *this;
    for (auto& [code, name] : translated.names_) {
        std::string other = translate(name);
        if (!other.empty() && other.size() <= MaxNameLength)
            name = std::move(other);
    }
    return translated;
}

std::string CurrencyNames::NameOf(const std::string& code) const {
    const auto found = names_.find(code);
    return found == names_.end() ? code : found->second;
}

} // namespace ombrix::rates
