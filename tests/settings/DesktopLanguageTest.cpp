// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "settings/DesktopLanguage.h"

#include "SettingsTestSupport.h"
#include "settings/FileRegistry.h"
#include "settings/SettingsStartup.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrix {
namespace {

// The three locale fields are, in order, LC_ALL, LC_MESSAGES and LANG, as the failure message
// prints them.
struct LocaleCase {
    LocaleVariables locale;
    const char* file;
};

TEST(DesktopLanguage, LocaleChoosesTheLanguageFile) {
    // As the cases show, the language is the part before "_", "." or "@", compared without letter
    // case; only German and Dutch have files of their own, and everything else falls back to
    // eng.lng.
    const LocaleCase cases[] = {
        {{"", "", "de_DE.UTF-8"}, "deu.lng"},
        {{"", "", "de_AT@euro"}, "deu.lng"},
        {{"", "", "nl_NL.UTF-8"}, "nld.lng"},
        {{"", "", "nl_BE"}, "nld.lng"},
        {{"", "", "fr_FR.UTF-8"}, "eng.lng"},
        {{"", "", "C.UTF-8"}, "eng.lng"},
        {{"", "", "POSIX"}, "eng.lng"},
        {{"", "", ""}, "eng.lng"},
        {{"", "", "DE_de"}, "deu.lng"},
        // LC_ALL overrides the rest, LC_MESSAGES overrides LANG.
        {{"nl_NL.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}, "nld.lng"},
        {{"", "de_DE.UTF-8", "nl_NL.UTF-8"}, "deu.lng"},
        {{"C", "", "de_DE.UTF-8"}, "eng.lng"},
        // "deu" is not a locale's language code: only "de" is German.
        {{"", "", "deutsch"}, "eng.lng"},
    };
    for (const LocaleCase& c : cases) {
        EXPECT_EQ(LanguageFileForLocale(c.locale), c.file)
            << c.locale.lcAll << "|" << c.locale.lcMessages << "|" << c.locale.lang;
    }
}

TEST(DesktopLanguage, LanguageFileChoosesTheToolkitLocale) {
    // Three-letter codes, two-letter codes and full language names are recognised in either case;
    // a region is kept for pt and turned from "-" into "_", but dropped for de_AT.
    const std::pair<const char*, const char*> cases[] = {
        {"deu.lng", "de"},
        {"nld.lng", "nl"},
        {"eng.lng", "en"},
        {"ger.lng", "de"},
        {"DUT.LNG", "nl"},
        {"de.lng", "de"},
        {"German.lng", "de"},
        {"nederlands.lng", "nl"},
        {"fra.lng", "fr"},
        {"pt_BR.lng", "pt_BR"},
        {"pt-pt.lng", "pt_PT"},
        {"de_AT.lng", "de"},
        // Folders of either kind are not part of the name.
        {"/home/u/.local/share/Quavomat/nld.lng", "nl"},
        {"lang\\deu.lng", "de"},
        {"/opt/deu.d/mine.lng", ""},
        // Names that say nothing known give no translation.
        {"mijntaal.lng", ""},
        {"", ""},
        {".lng", ""},
        {"_.lng", ""},
        {"deu", "de"},
    };
    for (const auto& [file, locale] : cases) {
        EXPECT_EQ(ToolkitLocaleForLanguageFile(file), locale) << file;
    }
}

// Members initialise in declaration order, so tree exists before registry and catalogue take its
// environment and folders.
class FirstStartDesktopTest : public ::testing::Test {
protected:
    // Returns the catalogue's first line, up to the first carriage return, since the file's lines
    // end in CRLF.
    std::string CatalogueLanguageLine() const {
        const std::string file = testing::ReadFile(tree.root / "data" / "ombrixgo.cfg");
        return file.substr(0, file.find('\r'));
    }

    testing::TempTree tree;
    FileRegistry registry{tree.env};
    Catalogue catalogue{tree.folders};
};

TEST_F(FirstStartDesktopTest, NewCatalogueRecordsTheDesktopsLanguage) {
    // With no catalogue yet, the desktop's language goes into the new file and is also what the
    // catalogue reports.
    ApplySettingsStartup(registry, catalogue, {}, "", {.language = "deu.lng"});
    EXPECT_EQ(CatalogueLanguageLine(), "\"[lang]\",\"deu.lng\",\"\"");
    EXPECT_EQ(catalogue.LanguageFile(), "deu.lng");
}

TEST_F(FirstStartDesktopTest, CommandLineLanguageWinsOverTheDesktops) {
    // A language given with /lng on the command line beats the desktop's.
    ApplySettingsStartup(registry, catalogue, {}, "/lng nld.lng", {.language = "deu.lng"});
    EXPECT_EQ(CatalogueLanguageLine(), "\"[lang]\",\"nld.lng\",\"\"");
}

TEST_F(FirstStartDesktopTest, ExistingCatalogueKeepsItsLanguage) {
    testing::WriteFile(tree.root / "data" / "ombrixgo.cfg",
                       "\"[lang]\",\"eng.lng\",\"\"\r\n\"M\",\"m\",\"*\"\r\n");
    // A catalogue already on disk keeps its own language line.
    ApplySettingsStartup(registry, catalogue, {}, "", {.language = "deu.lng"});
    EXPECT_EQ(CatalogueLanguageLine(), "\"[lang]\",\"eng.lng\",\"\"");
}

TEST_F(FirstStartDesktopTest, AlwaysOnTopStartsOffWhereTheDesktopForbidsIt) {
    // Each value gets a fresh tree so that each run is a first start; the fixture's members are
    // not used here.
    for (const bool keepOnTop : {true, false}) {
        testing::TempTree fresh;
        FileRegistry store{fresh.env};
        Catalogue list{fresh.folders};
        ApplySettingsStartup(store, list, {}, "", {.keepOnTop = keepOnTop});
        // The default for always-on-top follows what the desktop allows.
        EXPECT_EQ(ReadDisplayOptions(store, "").alwaysOnTop, keepOnTop);
    }
}

} // namespace
} // namespace ombrix
