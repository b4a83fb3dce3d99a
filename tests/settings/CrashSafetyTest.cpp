// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// Several processes writing at once, and processes killed in the middle of a
// write, never lose a value nor leave a file that is missing, empty or cut off.

#include "SettingsTestSupport.h"
#include "settings/Catalogue.h"
#include "settings/FileRegistry.h"
#include "settings/StoreFormat.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace ombrix {
namespace {

using testing::FilesStartingWith;
using testing::ReadFile;
using testing::TempTree;

// Each writer stores this many names of its own, so the two together must leave 2 × 500 = 1000
// values in the store.
constexpr int ValuesPerWriter = 500;

// Runs `work` in a child process that waits for a byte on `start` first; the
// child's exit status says whether every write reported success.
template <typename Work> pid_t StartWriter(int start, Work work) {
    // The caller gets the child's pid, or -1 when fork fails, which the test's ASSERT_GT catches;
    // in the child (pid 0) this function never returns.
    const pid_t pid = ::fork();
    if (pid == 0) {
        char go = 0;
        // The child blocks here until the parent writes a byte, so writers start only when
        // released; a child that gets no byte reports failure even if work would have succeeded.
        const bool started = ::read(start, &go, 1) == 1;
        ::_exit(started && work() ? 0 : 1);
    }
    return pid;
}

// Two processes each write 500 distinct names into one store at the same moment; if one writer's
// save overwrote the other's, values would be missing afterwards.
TEST(SettingsConcurrency, TwoWritersAtOnceLoseNoValue) {
    TempTree tree;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; ++writer) {
        // The child runs on its own copy of the parent's memory made at fork, so the captured tree
        // still names the same folders there, and each child builds its own FileRegistry.
        writers.push_back(StartWriter(pipeEnds[0], [&tree, writer] {
            FileRegistry registry(tree.env);
            bool ok = true;
            for (int i = 0; i < ValuesPerWriter; ++i) {
                const std::string name = "w" + std::to_string(writer) + "_" + std::to_string(i);
                // The call comes before "&& ok" so every write still runs after a failure; ok only
                // records whether any write failed.
                ok = registry.RegWrite(Hive::CurrentUser, SettingsKey, name, "value " + name) && ok;
            }
            return ok;
        }));
        ASSERT_GT(writers.back(), 0);
    }
    // One byte for each child: each reads exactly one, so both are released together.
    ASSERT_EQ(::write(pipeEnds[1], "gg", 2), 2); // both start together
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    for (pid_t pid : writers) {
        int status = 0;
        // Exit code 0 means every one of that child's writes returned true.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // A fresh registry in the parent reads only what reached the file.
    FileRegistry registry(tree.env);
    int missing = 0;
    for (int writer = 0; writer < 2; ++writer) {
        for (int i = 0; i < ValuesPerWriter; ++i) {
            const std::string name = "w" + std::to_string(writer) + "_" + std::to_string(i);
            // The comparison yields a bool, 0 or 1, so missing counts each value that is absent or
            // holds the wrong text.
            missing += registry.RegRead(Hive::CurrentUser, SettingsKey, name) != "value " + name;
        }
    }
    EXPECT_EQ(missing, 0);
    // Counting the records in the raw file also catches duplicates: exactly 1000 means each name
    // appears once.
    EXPECT_EQ(ParseStore(ReadFile(registry.StoreFile(Hive::CurrentUser))).values.size(),
              2u * ValuesPerWriter);
}

// The catalogue of round `round`: its entry count, names and paths all follow from it.
void FillCatalogue(Catalogue& catalogue, int round) {
    // round % 40 + 1 gives 1 to 40 entries; round 41, for example, gives "Entry 0 of 2" and "Entry
    // 1 of 2", the second marked as the default.
    const int count = round % 40 + 1;
    std::vector<CatalogueEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Every name carries the round's count, so a file mixing entries from two rounds fails
        // ExpectWholeCatalogue.
        entries.push_back({"Entry " + std::to_string(i) + " of " + std::to_string(count),
                           "conv\\" + std::to_string(i), i == count - 1});
    }
    catalogue.SetEntries(entries);
}

// The catalogue file is complete: its entry count says what every entry holds.
void ExpectWholeCatalogue(const std::string& file, int kill) {
    const CatalogueRecords records = ParseCatalogue(ReadFile(file));
    ASSERT_TRUE(records.complete) << "after kill " << kill;
    ASSERT_EQ(records.language, std::optional<std::string>("eng.lng"));
    const std::size_t count = records.entries.size();
    ASSERT_GE(count, 1u);
    for (std::size_t i = 0; i < count; ++i) {
        // The count is taken from the file itself, and every name must carry that same count,
        // which proves all entries came from one save.
        EXPECT_EQ(records.entries[i].name,
                  "Entry " + std::to_string(i) + " of " + std::to_string(count));
        // Only the last entry is the default, as FillCatalogue made it.
        EXPECT_EQ(records.entries[i].isDefault, i + 1 == count);
    }
}

// The store holds "round" and then "blob"; the blob is 20000 copies of one letter, so a short blob
// or one mixing two rounds' letters is caught.
void ExpectWholeStore(const std::string& file, int kill) {
    const ParsedStore store = ParseStore(ReadFile(file));
    ASSERT_FALSE(store.damaged) << "after kill " << kill;
    ASSERT_EQ(store.values.size(), 2u) << "after kill " << kill;
    const std::string& blob = store.values[1].text;
    ASSERT_EQ(blob.size(), 20000u);
    // find_first_not_of(blob[0]) is npos only when every character equals the first.
    EXPECT_EQ(blob.find_first_not_of(blob[0]), std::string::npos);
}

TEST(SettingsCrashSafety, KilledWritersNeverLeaveABrokenFile) {
    TempTree tree;
    // The catalogue and store are written once before any kill, so every check after a kill has a
    // file to read.
    Catalogue catalogue(tree.folders);
    FileRegistry registry(tree.env);
    FillCatalogue(catalogue, 0);
    ASSERT_EQ(catalogue.SaveCatalogue("eng.lng", true), "eng.lng");
    ASSERT_TRUE(registry.RegWrite(Hive::CurrentUser, SettingsKey, "round", "0"));
    ASSERT_TRUE(registry.RegWrite(Hive::CurrentUser, SettingsKey, "blob", std::string(20000, 'a')));

    // A fixed seed makes the kill delays, 0 to 4000 microseconds, repeat from run to run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(0, 4000);
    constexpr int Kills = 220;
    for (int kill = 0; kill < Kills; ++kill) {
        // The child loops with no way out and is only ever ended by SIGKILL, at a random point in
        // a save.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int round = 1;; ++round) {
                FillCatalogue(catalogue, round);
                catalogue.SaveCatalogue("eng.lng", true);
                registry.RegWrite(Hive::CurrentUser, SettingsKey, "round", std::to_string(round));
                registry.RegWrite(Hive::CurrentUser, SettingsKey, "blob",
                                  std::string(20000, static_cast<char>('a' + round % 26)));
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The child must have been ended by a signal, not have exited.
        ASSERT_TRUE(WIFSIGNALED(status));
        // After each kill both files must parse whole and consistent, whichever save the kill
        // interrupted.
        ExpectWholeCatalogue(catalogue.CatalogueFilePath(), kill);
        ExpectWholeStore(registry.StoreFile(Hive::CurrentUser), kill);
    }
    // Nothing was ever found damaged, so nothing was copied aside.
    EXPECT_TRUE(FilesStartingWith(tree.root / "data", "ombrixgo.cfg.unreadable").empty());
    EXPECT_TRUE(FilesStartingWith(tree.root / "config/Quillfen/Quavomat", "settings.store.damaged")
                    .empty());
}

} // namespace
} // namespace ombrix
