// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "rates/CurrencyNamesLanguage.h"

#include <boost/locale/generator.hpp>
#include <boost/locale/message.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <utility>

namespace ombrix::rates {

namespace {

// The gettext domain, which is also the catalogue's file name looked up under each language's
// messages folder.
constexpr const char* Domain = "iso_4217";

// Each char goes through unsigned char, since std::tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

std::string NamesLanguageOf(const std::string& languageFile) {
    // The shipped files are named by ISO 639-2 codes; the other spellings
    // are the names a user is likely to give a copy.
    constexpr std::array<std::pair<const char*, const char*>, 8> stems{{{"deu", "de"},
                                                                        {"ger", "de"},
                                                                        {"de", "de"},
                                                                        {"deutsch", "de"},
                                                                        {"nld", "nl"},
                                                                        {"dut", "nl"},
                                                                        {"nl", "nl"},
                                                                        {"nederlands", "nl"}}};
    // The stem is the file name without folders and its last extension, lowercased:
    // "/home/me/Deutsch.lng" gives "deutsch", hence "de"; "deu.old.lng" gives "deu.old", which
    // matches nothing.
    const std::string stem =
        Lower(std::filesystem::path(languageFile).filename().replace_extension().string());
    for (const auto& [name, language] : stems) {
        if (stem == name)
            return language;
    }
    return {};
}

CurrencyNames NamesInLanguage(const CurrencyNames& english, const std::string& language,
                              const std::string& localeFolder) {
    // An empty language, English or an unknown file, returns the English names untouched without
    // touching Boost.Locale.
    if (language.empty())
        return english;
    boost::locale::generator generator;
    generator.add_messages_path(localeFolder);
    generator.add_messages_domain(Domain);
    std::locale locale;
    try {
        // The locale is named as language plus ".UTF-8", e.g. "nl.UTF-8", so the translated names
        // come back as UTF-8 like the English ones.
        locale = generator(language + ".UTF-8");
    } catch (const std::exception&) {
        return english; // no catalogue for it: the English names serve
    }
    // gettext hands back the English text for a name its catalogue lacks, and Translated keeps the
    // name as it was.
    return english.Translated([&locale](const std::string& name) {
        return boost::locale::dgettext(Domain, name.c_str(), locale);
    });
}

} // namespace ombrix::rates
