// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/SettingsStartup.h"

#include "SettingsTestSupport.h"
#include "settings/FileRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ombrix {
namespace {

using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;

// Tests ApplySettingsStartup, which at start either applies first-run defaults, migrates
// machine-wide settings into the user's, or does nothing, based on the "first" and "Migration"
// values and on whether a catalogue exists. A FileRegistry kept in the temporary tree stands in
// for both registry hives, and a Catalogue over the tree's folders holds the .cfg files. The
// FirstRunWindowSteps callbacks append to steps, so tests can see which window steps ran and in
// what order. MigrateMachineSettings and ReadDisplayOptions are also tested directly; a value
// never written reads back as "".
class SettingsStartupTest : public ::testing::Test {
protected:
    std::string User(std::string_view name) const {
        return registry.RegRead(Hive::CurrentUser, SettingsKey, name);
    }
    std::string Machine(std::string_view name) const {
        return registry.RegRead(Hive::LocalMachine, SettingsKey, name);
    }
    StartupDecision Start(std::string_view commandLine = "") {
        return ApplySettingsStartup(registry, catalogue, window, commandLine);
    }
    // The data folder's ombrixgo.cfg is the catalogue that start-up writes or copies.
    bool DataHasCatalogue() const {
        return std::filesystem::exists(tree.root / "data" / "ombrixgo.cfg");
    }

    TempTree tree;
    FileRegistry registry{tree.env};
    Catalogue catalogue{tree.folders};
    std::vector<std::string> steps;
    FirstRunWindowSteps window{[this] { steps.push_back("uncheck startup"); },
                               [this] { steps.push_back("centre"); }};
};

// On a fresh tree the decision reports "first" as "1", the user's "first" and "Migration" are then
// stored as "0", and the two window steps run in this order.
TEST_F(SettingsStartupTest, NewMachineGetsTheFirstRunDefaults) {
    const StartupDecision decision = Start();
    EXPECT_TRUE(decision.firstRunDefaults);
    EXPECT_FALSE(decision.migrated);
    EXPECT_EQ(decision.first, "1"); // the language option of the command line is not applied
    EXPECT_EQ(steps, (std::vector<std::string>{"uncheck startup", "centre"}));
    EXPECT_EQ(User("first"), "0");
    EXPECT_EQ(User("Migration"), "0");
    EXPECT_EQ(User("symbool"), "0");
    EXPECT_TRUE(DataHasCatalogue());

    // The stored defaults give a display with always-on-top and tray icon on, intro, side switch,
    // grouping and fixed decimals off, and decimals index 2; startAtLogin is false because no Run
    // entry exists.
    const DisplayOptions options = ReadDisplayOptions(registry, "/p/ombrixgo /tray");
    EXPECT_TRUE(options.alwaysOnTop);
    EXPECT_TRUE(options.trayIcon);
    EXPECT_FALSE(options.introEnabled);
    EXPECT_FALSE(options.switchSides);
    EXPECT_FALSE(options.digitGrouping);
    EXPECT_FALSE(options.fixedDecimals);
    EXPECT_EQ(options.decimalsIndex, 2);
    EXPECT_FALSE(options.startAtLogin);

    // The next start finds everything done.
    steps.clear();
    // The user's "first" of "0" stops a second run of the defaults.
    const StartupDecision second = Start();
    EXPECT_FALSE(second.firstRunDefaults);
    EXPECT_FALSE(second.migrated);
    EXPECT_EQ(second.first, "0");
    EXPECT_TRUE(steps.empty());
}

// The file named after /lng becomes the catalogue's [lang] record.
TEST_F(SettingsStartupTest, FirstStartWritesTheCommandLineLanguageIntoTheCatalogue) {
    Start("/lng de.lng");
    EXPECT_TRUE(ReadFile(tree.root / "data" / "ombrixgo.cfg").starts_with("\"[lang]\",\"de.lng\""));
}

// A machine-wide "first" of "0" alone skips both procedures and stores no user "first", yet a data
// catalogue is still created.
TEST_F(SettingsStartupTest, MachineWideFirstAloneRunsNoProcedure) {
    registry.RegWrite(Hive::LocalMachine, SettingsKey, "first", "0");
    const StartupDecision decision = Start();
    EXPECT_FALSE(decision.firstRunDefaults);
    EXPECT_FALSE(decision.migrated);
    EXPECT_EQ(decision.first, "0");
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(User("first"), "");
    EXPECT_TRUE(DataHasCatalogue());

    // With no user values stored, the side switch, intro, grouping and fixed decimals read as on,
    // while always-on-top and tray read as off.
    const DisplayOptions options = ReadDisplayOptions(registry, "/p/ombrixgo /tray");
    EXPECT_TRUE(options.switchSides);
    EXPECT_TRUE(options.introEnabled);
    EXPECT_TRUE(options.digitGrouping);
    EXPECT_TRUE(options.fixedDecimals);
    EXPECT_EQ(options.decimalsIndex, 2);
    EXPECT_FALSE(options.alwaysOnTop);
    EXPECT_FALSE(options.trayIcon);
}

// The legacy ombrixg.cfg counts as a catalogue, so no defaults run and ombrixgo.cfg is not
// written; since "first" is never stored, every start decides the same way.
TEST_F(SettingsStartupTest, ExistingCatalogueWithoutFirstRunsNoProcedureEveryTime) {
    WriteFile(tree.root / "data" / "ombrixg.cfg", "\"A\",\"a\",\"*\"\r\n");
    for (int start = 0; start < 2; ++start) {
        const StartupDecision decision = Start();
        EXPECT_FALSE(decision.firstRunDefaults);
        EXPECT_FALSE(decision.migrated);
        EXPECT_EQ(decision.first, "1");
        EXPECT_EQ(User("first"), "");
        EXPECT_FALSE(DataHasCatalogue()); // the legacy file counts as a catalogue
    }
}

// Program-folder copies only fill catalogue files missing from the data folder; the existing data
// ombrixg.cfg is left as it was.
TEST_F(SettingsStartupTest, CatalogueFilesBesideTheProgramAreCopiedWhenMissing) {
    WriteFile(tree.root / "program" / "ombrixgo.cfg", "\"P\",\"p\",\"*\"\r\n");
    WriteFile(tree.root / "program" / "ombrixg.cfg", "\"L\",\"l\",\"*\"\r\n");
    WriteFile(tree.root / "data" / "ombrixg.cfg", "\"D\",\"d\",\"*\"\r\n");
    Start();
    EXPECT_EQ(ReadFile(tree.root / "data" / "ombrixgo.cfg"), "\"P\",\"p\",\"*\"\r\n");
    EXPECT_EQ(ReadFile(tree.root / "data" / "ombrixg.cfg"), "\"D\",\"d\",\"*\"\r\n");
}

// Migration needs the user's Migration of "1"; it copies the machine values to the user, deletes
// the moved ones from the machine hive, keeps symbool there and leaves Name alone.
TEST_F(SettingsStartupTest, MigrationMovesMachineOptionsAndTheCatalogue) {
    registry.RegWrite(Hive::CurrentUser, SettingsKey, "Migration", "1");
    registry.RegWrite(Hive::LocalMachine, SettingsKey, "first", "0");
    const std::vector<std::pair<std::string, std::string>> machine = {
        {"Switch", "1"}, {"Ontop", "0"},   {"Intro", "1"},         {"decnum", "5"},
        {"Tray", "0"},   {"symbool", "1"}, {"Name", "Old caption"}};
    for (const auto& [name, text] : machine)
        registry.RegWrite(Hive::LocalMachine, SettingsKey, name, text);
    WriteFile(tree.root / "program" / "ombrixgo.cfg",
              "\"[lang]\",\"" + tree.folders.data + "/nl.lng\",\"\"\r\n\"M\",\"m\",\"*\"\r\n");
    WriteFile(tree.root / "program" / "ombrixg.cfg", "\"L\",\"l\",\"*\"\r\n");

    const StartupDecision decision = Start();
    EXPECT_TRUE(decision.migrated);
    EXPECT_FALSE(decision.firstRunDefaults);
    EXPECT_EQ(decision.first, "0");

    EXPECT_EQ(User("Switch"), "1");
    EXPECT_EQ(User("Ontop"), "0");
    EXPECT_EQ(User("Intro"), "1");
    EXPECT_EQ(User("decnum"), "5");
    EXPECT_EQ(User("Tray"), "0");
    EXPECT_EQ(User("symbool"), "1");
    // Empty machine-wide Digit and precision are given defaults of "2" and "1" for the user.
    EXPECT_EQ(User("Digit"), "2");     // empty machine-wide Digit
    EXPECT_EQ(User("precision"), "1"); // empty machine-wide precision
    EXPECT_EQ(User("first"), "0");
    EXPECT_EQ(User("Migration"), "0");

    for (const char* moved : {"Switch", "Ontop", "Intro", "decnum", "Tray", "first"})
        EXPECT_EQ(Machine(moved), "") << moved;
    EXPECT_EQ(Machine("symbool"), "1");
    EXPECT_EQ(Machine("Name"), "Old caption");

    // The program-folder catalogue is moved into the data folder and a [lang] path inside the data
    // folder is cut to the bare file name; the legacy ombrixg.cfg stays behind.
    EXPECT_FALSE(std::filesystem::exists(tree.root / "program" / "ombrixgo.cfg"));
    EXPECT_TRUE(std::filesystem::exists(tree.root / "program" / "ombrixg.cfg"));
    EXPECT_EQ(ReadFile(tree.root / "data" / "ombrixgo.cfg"),
              "\"[lang]\",\"nl.lng\",\"\"\r\n\"M\",\"m\",\"*\"\r\n");
    EXPECT_TRUE(steps.empty());
}

// A plain file stands where the data folder should be, so writing the catalogue there fails and
// the program folder's copy must survive unchanged.
TEST_F(SettingsStartupTest, MigrationKeepsTheProgramFoldersCatalogueWhenTheDataFolderFails) {
    const std::string old = "\"[lang]\",\"nl.lng\",\"\"\r\n\"M\",\"m\",\"*\"\r\n";
    WriteFile(tree.root / "program" / "ombrixgo.cfg", old);
    std::filesystem::remove_all(tree.root / "data");
    WriteFile(tree.root / "data", "not a folder");
    MigrateMachineSettings(registry, catalogue);
    EXPECT_EQ(ReadFile(tree.root / "program" / "ombrixgo.cfg"), old);
}

// Given values are copied unchanged; Digit stays in the machine hive while precision is removed,
// and an absent Switch creates no user value.
TEST_F(SettingsStartupTest, MigrationKeepsGivenDigitAndPrecision) {
    registry.RegWrite(Hive::LocalMachine, SettingsKey, "Digit", "0");
    registry.RegWrite(Hive::LocalMachine, SettingsKey, "precision", "0");
    MigrateMachineSettings(registry, catalogue);
    EXPECT_EQ(User("Digit"), "0");
    EXPECT_EQ(User("precision"), "0");
    EXPECT_EQ(Machine("Digit"), "0");
    EXPECT_EQ(Machine("precision"), "");
    EXPECT_EQ(User("Switch"), ""); // nothing to move
}

// Each case writes one value and reads a single flag through a pointer to member: Switch, Intro,
// Digit and precision read true unless "0", so "no" is true, while Ontop and Tray are true only
// for "1".
TEST(ReadDisplayOptions, ReadRules) {
    TempTree tree;
    FileRegistry registry(tree.env);
    struct Case {
        std::string name, text;
        bool DisplayOptions::*flag;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"Switch", "0", &DisplayOptions::switchSides, false},
        {"Switch", "2", &DisplayOptions::switchSides, true},
        {"Intro", "no", &DisplayOptions::introEnabled, true},
        {"Digit", "0", &DisplayOptions::digitGrouping, false},
        {"precision", "1", &DisplayOptions::fixedDecimals, true},
        {"Ontop", "1", &DisplayOptions::alwaysOnTop, true},
        {"Ontop", "2", &DisplayOptions::alwaysOnTop, false},
        {"Tray", "true", &DisplayOptions::trayIcon, false},
        {"Tray", "1", &DisplayOptions::trayIcon, true},
    };
    for (const Case& c : cases) {
        registry.RegWrite(Hive::CurrentUser, SettingsKey, c.name, c.text);
        EXPECT_EQ(ReadDisplayOptions(registry, "").*c.flag, c.expected) << c.name << "=" << c.text;
    }

    struct DecimalsCase {
        std::string text;
        int index;
    };
    // decnum is taken as an index only when it is a plain number from 0 to 11; empty, out of
    // range, negative, non-numeric or blank-led text gives 2.
    for (const DecimalsCase& c : std::vector<DecimalsCase>{
             {"", 2}, {"0", 0}, {"7", 7}, {"11", 11}, {"12", 2}, {"-1", 2}, {"x", 2}, {" 3", 2}}) {
        registry.RegWrite(Hive::CurrentUser, SettingsKey, "decnum", c.text);
        EXPECT_EQ(ReadDisplayOptions(registry, "").decimalsIndex, c.index) << c.text;
    }

    // startAtLogin needs the Run entry "Ombrix" to equal the given command exactly: a case change
    // or an empty command reads as false.
    const std::string command = "/opt/q/ombrixgo /tray";
    EXPECT_FALSE(ReadDisplayOptions(registry, command).startAtLogin);
    registry.RegWrite(Hive::CurrentUser, RunKey, "Ombrix", command);
    EXPECT_TRUE(ReadDisplayOptions(registry, command).startAtLogin);
    EXPECT_FALSE(ReadDisplayOptions(registry, "/opt/q/OMBRIXGO /tray").startAtLogin);
    EXPECT_FALSE(ReadDisplayOptions(registry, "").startAtLogin);
}

} // namespace
} // namespace ombrix
