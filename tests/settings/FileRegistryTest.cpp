// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/FileRegistry.h"

#include "SettingsTestSupport.h"
#include "platform/posix/FileIo.h"
#include "settings/AutostartEntry.h"
#include "settings/StoreFormat.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace ombrix {
namespace {

using testing::FilesStartingWith;
using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;

// Tests below rely on this spelling naming the same key as SettingsKey.
constexpr std::string_view KeyWithoutSlash = "SOFTWARE\\Quillfen\\Quavomat Euro Edition";

class FileRegistryTest : public ::testing::Test {
protected:
    TempTree tree;
    FileRegistry registry{tree.env};
};

TEST_F(FileRegistryTest, StoresLiveInTheProgramsFolderOfEachHive) {
    // The per-user store sits under config, the machine-wide one under machine, and the autostart
    // entry in config/autostart.
    EXPECT_EQ(registry.StoreFile(Hive::CurrentUser),
              (tree.root / "config/Quillfen/Quavomat/settings.store").string());
    EXPECT_EQ(registry.StoreFile(Hive::LocalMachine),
              (tree.root / "machine/Quillfen/Quavomat/settings.store").string());
    EXPECT_EQ(registry.AutostartFile(), (tree.root / "config/autostart/ombrixgo.desktop").string());
}

TEST_F(FileRegistryTest, ValuesReadBackExactly) {
    // The texts cover a high byte, every line ending, bytes needing escapes, empty, long, and one
    // value after the long one to catch a misread length.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"Switch", "1"},
        {"Name", "Dutch guilder - Euro \x80"},
        {"lines", "first\r\nsecond\nthird\r"},
        {"bytes", std::string("\0\x01\xff\"\\,", 7)},
        {"empty", ""},
        {"long", std::string(5000, 'x')},
        {"after long", "still readable"},
    };
    for (const auto& [name, text] : values)
        ASSERT_TRUE(registry.RegWrite(Hive::CurrentUser, SettingsKey, name, text)) << name;
    for (const auto& [name, text] : values)
        EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, name), text) << name;
}

// A write of the text a value holds already leaves the file as it is (the same
// file, not a new one renamed into place); any other write replaces it.
TEST_F(FileRegistryTest, WritingTheTextAValueHoldsLeavesTheFileAlone) {
    const std::string store = registry.StoreFile(Hive::CurrentUser);
    // The inode number tells files apart: a save that renames a new file into place changes it,
    // while an untouched file keeps its own; 0 means stat failed.
    const auto fileId = [&store] {
        struct stat info {};
        return ::stat(store.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    ASSERT_TRUE(registry.RegWrite(Hive::CurrentUser, SettingsKey, "Digit", "1"));
    const ino_t written = fileId();
    ASSERT_NE(written, ino_t{0});
    // Same text, so no write happens and the inode stays.
    EXPECT_TRUE(registry.RegWrite(Hive::CurrentUser, SettingsKey, "Digit", "1"));
    EXPECT_EQ(fileId(), written);
    // Different text, so a new file replaces the old and the inode changes.
    EXPECT_TRUE(registry.RegWrite(Hive::CurrentUser, SettingsKey, "Digit", "0"));
    EXPECT_NE(fileId(), written);
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "Digit"), "0");
}

TEST_F(FileRegistryTest, NamesCompareWithLetterCaseAndMissingReadsEmpty) {
    // Names compare with letter case, so "Ontop" and "ontop" are two values; a missing name reads
    // as "", the same as an empty value.
    registry.RegWrite(Hive::CurrentUser, SettingsKey, "Ontop", "1");
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "ontop"), "");
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "Ontop"), "1");
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "absent"), "");
    registry.RegWrite(Hive::CurrentUser, SettingsKey, "ontop", "0");
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "Ontop"), "1");
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "ontop"), "0");
}

TEST_F(FileRegistryTest, BothSpellingsOfTheKeyAreOneKey) {
    registry.RegWrite(Hive::CurrentUser, KeyWithoutSlash, "Tray", "1");
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "Tray"), "1");
    registry.RegWrite(Hive::CurrentUser, SettingsKey, "Tray", "0");
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, KeyWithoutSlash, "Tray"), "0");
    // One record in the file proves both spellings wrote to the same value.
    EXPECT_EQ(ParseStore(ReadFile(registry.StoreFile(Hive::CurrentUser))).values.size(), 1u);
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, "SOFTWARE\\Other", "Tray"), "");
}

TEST_F(FileRegistryTest, HivesAreSeparate) {
    registry.RegWrite(Hive::LocalMachine, SettingsKey, "first", "0");
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "first"), "");
    EXPECT_EQ(registry.RegRead(Hive::LocalMachine, SettingsKey, "first"), "0");
}

TEST_F(FileRegistryTest, DeleteRemovesOnlyThatValueAndReportsAMissingOne) {
    registry.RegWrite(Hive::CurrentUser, SettingsKey, "a", "1");
    registry.RegWrite(Hive::CurrentUser, SettingsKey, "b", "2");
    // RegDelete returns true only when a value was there to remove; the second call finds none.
    EXPECT_TRUE(registry.RegDelete(Hive::CurrentUser, SettingsKey, "a"));
    EXPECT_FALSE(registry.RegDelete(Hive::CurrentUser, SettingsKey, "a"));
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "a"), "");
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "b"), "2");
}

TEST_F(FileRegistryTest, FailuresAreSilent) {
    // A configuration folder that is a file: nothing can be created below it.
    WriteFile(tree.root / "config", "not a folder");
    EXPECT_FALSE(registry.RegWrite(Hive::CurrentUser, SettingsKey, "a", "1"));
    EXPECT_FALSE(registry.RegDelete(Hive::CurrentUser, SettingsKey, "a"));
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "a"), "");
    // The autostart entry also lives below config, so writing it fails too.
    EXPECT_FALSE(registry.RegWrite(Hive::CurrentUser, RunKey, "Ombrix", "x"));

    // With an empty environment there is no store path at all, and every call fails without
    // throwing.
    SettingsEnvironment none;
    FileRegistry nowhere(none);
    EXPECT_EQ(nowhere.StoreFile(Hive::CurrentUser), "");
    EXPECT_FALSE(nowhere.RegWrite(Hive::CurrentUser, SettingsKey, "a", "1"));
    EXPECT_EQ(nowhere.RegRead(Hive::CurrentUser, SettingsKey, "a"), "");
}

TEST_F(FileRegistryTest, DamagedStoreReadsWhatCanBeRecoveredAndIsKeptAside) {
    registry.RegWrite(Hive::CurrentUser, SettingsKey, "kept", "yes");
    registry.RegWrite(Hive::CurrentUser, SettingsKey, "lost", "the tail is damaged");
    const std::string store = registry.StoreFile(Hive::CurrentUser);
    const std::string whole = ReadFile(store);
    // Cutting 5 bytes breaks only the last record, "lost".
    WriteFile(store, whole.substr(0, whole.size() - 5));

    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "kept"), "yes");
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "lost"), "");
    // A write after damage succeeds, keeps the recovered value, and moves the damaged file aside
    // once with its bytes unchanged.
    ASSERT_TRUE(registry.RegWrite(Hive::CurrentUser, SettingsKey, "new", "1"));
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "kept"), "yes");
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, SettingsKey, "new"), "1");
    const auto aside =
        FilesStartingWith(tree.root / "config/Quillfen/Quavomat", "settings.store.damaged");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(tree.root / "config/Quillfen/Quavomat" / aside[0]),
              whole.substr(0, whole.size() - 5));
}

TEST_F(FileRegistryTest, PerUserStoreIsPrivate) {
    registry.RegWrite(Hive::CurrentUser, SettingsKey, "a", "1");
    struct stat info {};
    ASSERT_EQ(::stat(registry.StoreFile(Hive::CurrentUser).c_str(), &info), 0);
    // The mask 077 covers the group and other permission bits; none may be set.
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(FileRegistryTest, RunValueIsTheAutostartEntry) {
    // The RunKey value "Ombrix" maps to the autostart desktop file, not to the store.
    const std::string command = "/opt/quavomat/ombrixgo /tray";
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, RunKey, "Ombrix"), "");
    ASSERT_TRUE(registry.RegWrite(Hive::CurrentUser, RunKey, "Ombrix", command));
    const std::string entry = ReadFile(registry.AutostartFile());
    EXPECT_NE(entry.find("\nExec=" + command + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, RunKey, "Ombrix"), command);
    // The name compares with letter case here as well.
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, RunKey, "ombrix"), "");
    // Not in the settings store.
    EXPECT_EQ(ReadFile(registry.StoreFile(Hive::CurrentUser)).find("ombrixgo /tray"),
              std::string::npos);

    // Deleting removes the entry file; a second delete finds nothing and returns false.
    EXPECT_TRUE(registry.RegDelete(Hive::CurrentUser, RunKey, "Ombrix"));
    EXPECT_FALSE(std::filesystem::exists(registry.AutostartFile()));
    EXPECT_EQ(registry.RegRead(Hive::CurrentUser, RunKey, "Ombrix"), "");
    EXPECT_FALSE(registry.RegDelete(Hive::CurrentUser, RunKey, "Ombrix"));
}

TEST(AutostartEntry, CommandsReadBackUnchanged) {
    // Leading and trailing spaces, a backslash, a newline and tab, and high bytes must all survive
    // the Exec line's escaping.
    for (const std::string& command :
         std::vector<std::string>{"/opt/q/ombrixgo /tray", " leading and trailing ", "back\\slash",
                                  "two\nlines\ttab", "\x80\xe9"}) {
        EXPECT_EQ(AutostartCommand(MakeAutostartEntry(command)), command) << command;
    }
}

// The entry names the program it starts, so the desktop skips it once the
// program is uninstalled; a quoted path is named without its quotes.
TEST(AutostartEntry, TryExecNamesTheProgramTheCommandStarts) {
    const struct {
        std::string command;
        // Three cases show the rules: a quoted path loses its quotes and escapes, % stays literal,
        // and a bare program name with no folder gets no TryExec line.
        std::string tryExec; // empty: no such line
    } cases[] = {
        {"/opt/q/ombrixgo /tray", "/opt/q/ombrixgo"},
        {"\"/opt/my \\\"q\\\"/ombrixgo\" /tray", "/opt/my \"q\"/ombrixgo"},
        {"/opt/100%/ombrixgo /tray", "/opt/100%/ombrixgo"},
        {"ombrixgo /tray", ""},
    };
    for (const auto& c : cases) {
        const std::string entry = MakeAutostartEntry(c.command);
        const std::size_t at = entry.find("\nTryExec=");
        if (c.tryExec.empty()) {
            EXPECT_EQ(at, std::string::npos) << entry;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << entry;
        // 9 is the length of "\nTryExec=".
        const std::size_t start = at + 9;
        EXPECT_EQ(entry.substr(start, entry.find('\n', start) - start), c.tryExec);
        EXPECT_EQ(AutostartCommand(entry), c.command);
    }
}

TEST(AutostartEntry, SwitchedOffOrMissingExecReadsAsAbsent) {
    const std::string entry = MakeAutostartEntry("/x /tray");
    // Hidden=true, no Exec line, an Exec in another group, and enabled=false all read as no entry.
    EXPECT_EQ(AutostartCommand(entry + "Hidden=true\n"), std::nullopt);
    EXPECT_EQ(AutostartCommand("[Desktop Entry]\nType=Application\n"), std::nullopt);
    EXPECT_EQ(AutostartCommand("[Other]\nExec=/y\n"), std::nullopt);
    std::string disabled = entry;
    // 12 is the length of "enabled=true".
    disabled.replace(disabled.find("enabled=true"), 12, "enabled=false");
    EXPECT_EQ(AutostartCommand(disabled), std::nullopt);
    // Spaces around "=" and CRLF line endings are accepted.
    EXPECT_EQ(AutostartCommand("[Desktop Entry]\r\nExec = /z /tray\r\n"), "/z /tray");
}

struct DamageCase {
    std::string name;
    std::string bytes;
    // damaged is the flag ParseStore is expected to set.
    std::vector<std::string> names; // what the damaged store still yields
    bool damaged;
};

class StoreFormatDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(StoreFormatDamage, RecoversTheIntactValues) {
    const DamageCase& c = GetParam();
    const ParsedStore parsed = ParseStore(c.bytes);
    std::vector<std::string> names;
    for (const StoredValue& value : parsed.values)
        names.push_back(value.name);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(parsed.damaged, c.damaged);
}

// Two records under key "K": a is "1" and b is "22".
const std::string TwoValues = SerializeStore({{"K", "a", "1"}, {"K", "b", "22"}});

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreFormatDamage,
    ::testing::Values(
        DamageCase{"Intact", TwoValues, {"a", "b"}, false}, DamageCase{"Empty", "", {}, false},
        DamageCase{"Truncated", TwoValues.substr(0, TwoValues.size() - 2), {"a"}, true},
        DamageCase{"NoHeader", TwoValues.substr(StoreHeader.size()), {"a", "b"}, true},
        DamageCase{"HugeCount", std::string(StoreHeader) + "1 1 99999999999\nKa1\n", {}, true},
        DamageCase{"NotACount", std::string(StoreHeader) + "1 x 1\nKa1\n", {}, true},
        DamageCase{
            "MissingTerminator", std::string(StoreHeader) + "1 1 1\nKa1X1 1 1\nKb2\n", {}, true},
        DamageCase{"LaterDuplicateWins",
                   SerializeStore({{"K", "a", "1"}, {"k\\", "a", "2"}, {"K", "b", "3"}}),
                   {"a", "b"},
                   false}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(StoreFormat, LaterDuplicateReplacesTheEarlierText) {
    const ParsedStore parsed = ParseStore(SerializeStore({{"K", "a", "1"}, {"k\\", "a", "2"}}));
    ASSERT_EQ(parsed.values.size(), 1u);
    EXPECT_EQ(parsed.values[0].text, "2");
}

} // namespace
} // namespace ombrix

namespace ombrix {
namespace {

// Stores this version must not replace: each write is refused, the file
// stays byte for byte, and the user is told once.
TEST(FileRegistryRefusal, NewerOrOversizedStoresAreKeptAndReportedOnce) {
    // One record as the store writes it: a line of the key, name and text lengths, then the three
    // strings and a newline.
    const std::string record = std::to_string(KeyWithoutSlash.size()) + " 4 3\n" +
                               std::string(KeyWithoutSlash) + "Name" + "abc\n";
    const struct {
        const char* what;
        std::string bytes;
        const char* readBack; // the value this version still reads
        const char* reason;
    } cases[] = {
        {"newer version", "QUAVOMAT-SETTINGS 2\n" + record + "a record of a later form\n", "abc",
         "newer version"},
        {"over 16 MB", std::string(StoreHeader) + record + std::string(MaxTextFileSize, 'x'), "",
         "16 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree;
        testing::RecordingSink sink;
        FileRegistry registry{tree.env, &sink};
        const std::string store = registry.StoreFile(Hive::CurrentUser);
        WriteFile(store, c.bytes);
        EXPECT_EQ(registry.RegRead(Hive::CurrentUser, KeyWithoutSlash, "Name"), c.readBack);
        EXPECT_FALSE(registry.RegWrite(Hive::CurrentUser, KeyWithoutSlash, "Name", "new"));
        EXPECT_FALSE(registry.RegWrite(Hive::CurrentUser, KeyWithoutSlash, "Other", "1"));
        EXPECT_FALSE(registry.RegDelete(Hive::CurrentUser, KeyWithoutSlash, "Name"));
        // EXPECT_TRUE on == keeps a failure from printing the whole 16 MB file.
        EXPECT_TRUE(ReadFile(store) == c.bytes);
        // A refused store is not damaged, so no copy is set aside.
        EXPECT_TRUE(
            FilesStartingWith(std::filesystem::path(store).parent_path(), "settings.store.damaged")
                .empty());
        // Three refused changes produce a single message naming the file and the reason.
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_NE(sink.messages[0].text.find(store), std::string::npos) << sink.messages[0].text;
        EXPECT_NE(sink.messages[0].text.find(c.reason), std::string::npos) << sink.messages[0].text;
    }
}

// A store that cannot be written: the change is refused, the old file is
// intact, and the user hears of it with the file and the reason: once for a
// burst of changes, and again for a change a minute later, so no change is
// lost without a word.
TEST(FileRegistryRefusal, WriteFailuresAreSaidOnceAMinutePerFile) {
    const struct {
        const char* what;
        // block makes the store unwritable in one way; diskFull marks the case whose writes must
        // run under FullDisk.
        std::function<void(const std::filesystem::path& store)> block;
        const char* reason;
        bool diskFull = false;
    } cases[] = {
        {"folder blocked by a file",
         [](const std::filesystem::path& store) {
             // A file takes the place of config/Quillfen, so the store's folders cannot be made.
             WriteFile(store.parent_path().parent_path(), "not a folder");
         },
         "folder could not be made"},
        {"the store is a folder",
         [](const std::filesystem::path& store) { std::filesystem::create_directories(store); },
         ": it is a folder, not a file."},
        {"the store is a named pipe",
         [](const std::filesystem::path& store) {
             std::filesystem::create_directories(store.parent_path());
             // A named pipe takes the store's place.
             ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
         },
         ": it is a named pipe, not a file."},
        {"full disk",
         [](const std::filesystem::path& store) { WriteFile(store, std::string(StoreHeader)); },
         "File too large", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree;
        testing::RecordingSink sink;
        FileRegistry registry{tree.env, &sink};
        // The registry reads the time through this clock, so the test moves time by hand.
        auto now = std::chrono::steady_clock::time_point{};
        registry.SetReportClock([&now] { return now; });
        const std::filesystem::path store = registry.StoreFile(Hive::CurrentUser);
        // The program's folders are removed so each case builds its obstacle from nothing.
        std::filesystem::remove_all(store.parent_path().parent_path());
        std::filesystem::create_directories(store.parent_path().parent_path().parent_path());
        c.block(store);
        const auto kind = std::filesystem::status(store).type();
        // Only a regular file has contents to compare before and after.
        const std::string before =
            kind == std::filesystem::file_type::regular ? ReadFile(store) : std::string();
        {
            // FullDisk exists only inside these braces, so the reads of the store afterwards run
            // without it.
            std::optional<testing::FullDisk> full;
            if (c.diskFull)
                full.emplace();
            EXPECT_FALSE(registry.RegWrite(Hive::CurrentUser, KeyWithoutSlash, "Name", "1"));
            // 59 seconds after the first failure is still inside the minute, so there is no second
            // message.
            now += std::chrono::seconds(59);
            EXPECT_FALSE(registry.RegWrite(Hive::CurrentUser, KeyWithoutSlash, "Name", "2"));
            EXPECT_EQ(sink.messages.size(), 1u);
            // 61 seconds in total passes the minute, so the third failure gives the second
            // message.
            now += std::chrono::seconds(2);
            EXPECT_FALSE(registry.RegWrite(Hive::CurrentUser, KeyWithoutSlash, "Name", "3"));
        }
        // The obstacle must be left as it was, of the same file type.
        EXPECT_EQ(std::filesystem::status(store).type(), kind);
        if (kind == std::filesystem::file_type::regular) {
            EXPECT_EQ(ReadFile(store), before);
        }
        ASSERT_EQ(sink.messages.size(), 2u);
        for (const auto& message : sink.messages) {
            EXPECT_NE(message.text.find(store.string()), std::string::npos) << message.text;
            EXPECT_NE(message.text.find(c.reason), std::string::npos) << message.text;
        }
    }
}

// A named pipe or a folder where the store or the autostart entry belongs is
// read as nothing, at once, and told by name; before, the read waited on
// the pipe forever and the program never showed a window.
TEST(FileRegistryRefusal, ReadsRefuseWhatIsNoFileAndSaySo) {
    for (const bool autostart : {false, true}) {
        SCOPED_TRACE(autostart ? "autostart entry" : "settings store");
        TempTree tree;
        testing::RecordingSink sink;
        FileRegistry registry{tree.env, &sink};
        const std::string file =
            autostart ? registry.AutostartFile() : registry.StoreFile(Hive::CurrentUser);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        const std::string key = autostart ? std::string(RunKey) : std::string(KeyWithoutSlash);
        const std::string name = autostart ? std::string(StartAtLoginValue) : "Ontop";
        EXPECT_EQ(registry.RegRead(Hive::CurrentUser, key, name), "");
        // The second read is refused too but adds no message.
        EXPECT_EQ(registry.RegRead(Hive::CurrentUser, key, name), "");
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_NE(
            sink.messages[0].text.find(file + " were not read: it is a named pipe, not a file"),
            std::string::npos)
            << sink.messages[0].text;
    }
}

// Temporary files left by saves killed in an earlier run go at start-up.
TEST(FileRegistryRefusal, StaleTemporariesGoAtStartUp) {
    TempTree tree;
    FileRegistry registry{tree.env};
    ASSERT_TRUE(registry.RegWrite(Hive::CurrentUser, KeyWithoutSlash, "Ontop", "1"));
    const std::string left =
        registry.StoreFile(Hive::CurrentUser) + std::string(TemporaryInfix) + "k1lled";
    WriteFile(left, "half");
    // Setting the time back 300 seconds makes the file old enough to count as stale.
    const std::time_t old = std::time(nullptr) - 300;
    const utimbuf times{old, old};
    ASSERT_EQ(::utime(left.c_str(), &times), 0);
    // Exactly one file goes: the temporary, not the store itself.
    EXPECT_EQ(registry.RemoveStaleTemporaries(), 1);
    EXPECT_FALSE(std::filesystem::exists(left));
}

} // namespace
} // namespace ombrix
