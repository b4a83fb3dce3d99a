// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/DataFolder.h"

#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace ombrix {
namespace {

using testing::TempTree;

TEST(JoinPath, JoinsWithExactlyOneSeparator) {
    struct Case {
        std::string folder, name, joined;
    };
    const std::vector<Case> cases = {
        {"/data", "Quavomat", "/data/Quavomat"},
        {"/data/", "Quavomat", "/data/Quavomat"},
        {"/data", "  ", "/data"},
        {"/data", "", "/data"},
        {"/data/", "", "/data/"},
        {"/", "x", "/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

TEST(AppDataFolder, FallsBackFromDataHomeToHomeToProgramFolder) {
    struct Case {
        std::string dataHome, home, expected;
    };
    const std::vector<Case> cases = {
        {"/xdg/share", "/home/u", "/xdg/share/Quavomat"},
        {"/xdg/share/", "/home/u", "/xdg/share/Quavomat"},
        {"", "/home/u", "/home/u/.local/share/Quavomat"},
        {"   ", "/home/u", "/home/u/.local/share/Quavomat"},
        {"relative/share", "/home/u", "/home/u/.local/share/Quavomat"},
        {"", "", "/opt/q"},
        {"", "  ", "/opt/q"},
    };
    for (const Case& c : cases) {
        SettingsEnvironment env;
        env.xdgDataHome = c.dataHome;
        env.home = c.home;
        EXPECT_EQ(AppDataFolder(env, "/opt/q", "Quavomat"), c.expected)
            << "'" << c.dataHome << "' '" << c.home << "'";
    }
}

// The data folder is the user's own or none: a home whose name Windows-1252
// cannot hold once made it the program folder, shared by every user and not
// writable, so the list could never be saved; now such a name is kept.
TEST(DataFolder, IsAlwaysPerUserAndSaysWhyWhenThereIsNone) {
    struct Case {
        std::string dataHome, home, folder, problem;
    };
    const std::vector<Case> cases = {
        {"/xdg/share", "/home/u", "/xdg/share/Quavomat", ""},
        {"", "/home/u", "/home/u/.local/share/Quavomat", ""},
        {"",
         "/home/\xc3\xa9l\xc3\xa8"
         "ve",
         "/home/\xe9l\xe8"
         "ve/.local/share/Quavomat",
         ""},
        // Names Windows-1252 cannot hold are kept, their bytes escaped.
        {"",
         "/home/\xd0\x96"
         "enya",
         "/home/\x81"
         "D0\x81"
         "96enya/.local/share/Quavomat",
         ""},
        {"/srv/\xd0\x96/share", "/home/u",
         "/srv/\x81"
         "D0\x81"
         "96/share/Quavomat",
         ""},
        {"", "/home/\xff",
         "/home/\x81"
         "FF/.local/share/Quavomat",
         ""},
        {"", "", "", "neither XDG_DATA_HOME nor HOME names a folder"},
    };
    for (const Case& c : cases) {
        SettingsEnvironment env;
        env.xdgDataHome = c.dataHome;
        env.home = c.home;
        const DataFolderChoice choice = ChooseDataFolder(env);
        EXPECT_EQ(choice.folder, c.folder) << c.home;
        EXPECT_EQ(DataFolder(env, "/opt/q"), c.folder) << c.home;
        if (c.problem.empty()) {
            EXPECT_EQ(choice.problem, "") << c.home;
        } else {
            EXPECT_NE(choice.problem.find(c.problem), std::string::npos) << choice.problem;
        }
    }
}

TEST(MakeDirPath, CreatesEveryMissingFolderAndToleratesExistingOnes) {
    TempTree tree;
    const std::filesystem::path deep = tree.root / "a" / "b" / "c";
    MakeDirPath(deep.string());
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    MakeDirPath(deep.string()); // all exist: goes through without effect
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    MakeDirPath(tree.root.string() + "/a//x//y");
    EXPECT_TRUE(std::filesystem::is_directory(tree.root / "a" / "x" / "y"));
    MakeDirPath("   ");
}

TEST(MakeDirPath, PassesOverAComponentItCannotCreate) {
    TempTree tree;
    testing::WriteFile(tree.root / "file", "x");
    // "file" exists as a file: the folders below it cannot be made, and nothing throws.
    MakeDirPath((tree.root / "file" / "sub").string());
    EXPECT_FALSE(std::filesystem::exists(tree.root / "file" / "sub"));
}

} // namespace
} // namespace ombrix
