// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The names of the currencies by their ISO 4217 codes, from Debian's
// iso-codes data, so no table of names is typed into the program.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace ombrix::rates {

inline constexpr const char* IsoCurrencyFile = "/usr/share/iso-codes/json/iso_4217.json";

class CurrencyNames {
public:
    // Reads the iso-codes JSON file; nullopt, with `error` saying why, when
    // it cannot be read or is not that file.
    static std::optional<CurrencyNames> Load(const std::string& path, std::string& error);
    // From a JSON text, for the same reasons.
    static std::optional<CurrencyNames> FromJson(const std::string& json, std::string& error);

    bool Knows(const std::string& code) const { return names_.count(code) != 0; }
    // The English name ("US Dollar"), UTF-8; the code itself when unknown.
    std::string NameOf(const std::string& code) const;
    std::size_t Size() const { return names_.size(); }
    // The same codes with every name passed through `translate`; a name it
    // gives back empty stays as it was.
    CurrencyNames Translated(const std::function<std::string(const std::string&)>& translate) const;

private:
    std::map<std::string, std::string> names_;
};

} // namespace ombrix::rates
