// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
// Currency names in the language of the window texts, from iso-codes'
// translations as installed, whatever the process's own locale.

#include "rates/CurrencyNamesLanguage.h"

#include <gtest/gtest.h>

namespace ombrix::rates {
namespace {

CurrencyNames English() {
    std::string error;
    std::optional<CurrencyNames> names = CurrencyNames::FromJson(
        R"({"4217": [{"alpha_3": "USD", "name": "US Dollar"},
                     {"alpha_3": "GBP", "name": "Pound Sterling"},
                     {"alpha_3": "XTS", "name": "No such name in any catalogue"}]})",
        error);
    EXPECT_TRUE(names) << error;
    return *names;
}

TEST(CurrencyNamesLanguage, NamesFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* folder;
        const char* usd;
        const char* gbp;
    } cases[] = {
        {"de", SystemLocaleFolder, "US-Dollar", "Pfund Sterling"},
        {"nl", SystemLocaleFolder, "Amerikaanse dollar", "pond sterling"},
        {"", SystemLocaleFolder, "US Dollar", "Pound Sterling"},
        // No catalogue for the language, or none where they are looked for.
        {"xx", SystemLocaleFolder, "US Dollar", "Pound Sterling"},
        {"de", "/nonexistent", "US Dollar", "Pound Sterling"},
    };
    for (const Case& c : cases) {
        const CurrencyNames names = NamesInLanguage(English(), c.language, c.folder);
        EXPECT_EQ(names.NameOf("USD"), c.usd) << c.language << " " << c.folder;
        EXPECT_EQ(names.NameOf("GBP"), c.gbp) << c.language << " " << c.folder;
        EXPECT_EQ(names.NameOf("XTS"), "No such name in any catalogue");
        EXPECT_EQ(names.Size(), 3u);
    }
}

TEST(CurrencyNamesLanguage, LanguageOfALanguageFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"deu.lng", "de"},       {"/usr/share/quavomat/nld.lng", "nl"},
        {"DEU.LNG", "de"},       {"Nederlands.lng", "nl"},
        {"eng.lng", ""},         {"", ""},
        {"deutsch-alt.lng", ""}, {"/home/nld/eng.lng", ""},
    };
    for (const auto& [file, language] : cases)
        EXPECT_EQ(NamesLanguageOf(file), language) << file;
}

} // namespace
} // namespace ombrix::rates
