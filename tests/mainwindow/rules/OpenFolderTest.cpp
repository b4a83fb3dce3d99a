// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/OpenFolder.h"
#include "FakeRegistry.h"
#include "settings/SettingNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ombrix::testing {
namespace {

// Library folder given as the fallback start folder; it is also in the set of existing folders, so
// the fallback itself passes the existence check.
constexpr const char* Library = "/opt/ombrix/bin";

class OpenFolderTest : public ::testing::Test {
protected:
    FakeRegistry registry;
    // Folders the tests treat as existing; any other path counts as gone, such as
    // "/media/stick/units" in the second test.
    std::set<std::string> folders{Library, "/home/ann/units", "/", "C:\\"};

    // Asks OpenDialogFolder for the start folder with a predicate that reports existence by
    // membership in folders, so each test decides what exists without touching the disk.
    std::string StartFolder() const {
        return OpenDialogFolder(registry, Library, [this](std::string_view f) {
            return folders.count(std::string(f)) > 0;
        });
    }
};

TEST_F(OpenFolderTest, StartsInLibraryUntilAFileIsChosenThenInItsFolder) {
    EXPECT_EQ(StartFolder(), Library);
    RememberOpenFolder(registry, "/home/ann/units/Miles.nod");
    EXPECT_EQ(registry.Get(OpenFolderSetting), "/home/ann/units");
    EXPECT_EQ(StartFolder(), "/home/ann/units");
    // A cancel leaves the last folder in place.
    RememberOpenFolder(registry, "");
    EXPECT_EQ(StartFolder(), "/home/ann/units");
}

TEST_F(OpenFolderTest, RememberedFolderThatHasGoneGivesTheLibrary) {
    // The stored folder is not in folders, so the existence check fails and the library is used
    // instead.
    registry.Set(Hive::CurrentUser, OpenFolderSetting, "/media/stick/units");
    EXPECT_EQ(StartFolder(), Library);
}

TEST_F(OpenFolderTest, FolderOfChosenName) {
    // Roots keep their separator ("/Miles.nod" gives "/", "C:\\Miles.nod" gives "C:\\"), both
    // separators are split on, and a bare name or empty string writes nothing.
    const struct {
        const char* chosen;
        const char* remembered; // "" when nothing is written
    } cases[] = {
        {"/home/ann/units/Miles.nod", "/home/ann/units"},
        {"/Miles.nod", "/"},
        {"C:\\Units\\Miles.nod", "C:\\Units"},
        {"C:\\Miles.nod", "C:\\"},
        {"Miles.nod", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // A fresh registry per case, so an empty expectation cannot pass on a value written by an
        // earlier case.
        FakeRegistry fresh;
        RememberOpenFolder(fresh, c.chosen);
        EXPECT_EQ(fresh.Get(OpenFolderSetting), c.remembered) << c.chosen;
    }
}

} // namespace
} // namespace ombrix::testing
