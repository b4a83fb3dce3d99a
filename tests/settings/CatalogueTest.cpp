// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/Catalogue.h"

#include "SettingsTestSupport.h"
#include "ShippedData.h"
#include "platform/posix/FileIo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ombrix {
namespace {

using testing::FilesStartingWith;
using testing::FullDisk;
using testing::ReadFile;
using testing::RecordingSink;
using testing::TempTree;
using testing::WriteFile;

// Builds one catalogue line as saves are expected to write it: three double-quoted fields joined
// by commas and ended by CR LF, e.g. Record("A", "a", "*") gives "A","a","*" and then CR LF.
std::string Record(const std::string& a, const std::string& b, const std::string& c) {
    return "\"" + a + "\",\"" + b + "\",\"" + c + "\"\r\n";
}

std::string Entries(const std::vector<std::string>& names) {
    std::string out = Record("[lang]", "eng.lng", "");
    for (const std::string& name : names)
        out += Record(name, "conv\\" + name, "");
    return out;
}

// Each test gets its own temporary tree and a catalogue bound to its folders; tree is declared
// before catalogue, so it is constructed first and its folders exist when the catalogue is built.
class CatalogueTest : public ::testing::Test {
protected:
    std::filesystem::path Data(const std::string& name) const { return tree.root / "data" / name; }
    std::filesystem::path Program(const std::string& name) const {
        return tree.root / "program" / name;
    }
    // Checks that a read fell back to the built-in list: the returned index equals the expected
    // selection, and count, default, language, default name and default file match the values the
    // test support declares.
    void ExpectBuiltin(std::int16_t result,
                       std::int16_t selected = testing::CatalogueDefaultIndex) const {
        ExpectBuiltinOf(catalogue, result, selected);
    }
    static void ExpectBuiltinOf(const Catalogue& catalogue, std::int16_t result,
                                std::int16_t selected = testing::CatalogueDefaultIndex) {
        EXPECT_EQ(result, selected);
        EXPECT_EQ(catalogue.Count(), testing::CatalogueEntryCount);
        EXPECT_EQ(catalogue.DefaultIndex(), testing::CatalogueDefaultIndex);
        EXPECT_EQ(catalogue.LanguageFile(), "eng.lng");
        // ASSERT rather than EXPECT, so the indexing on the next line never runs past a shorter
        // list.
        ASSERT_EQ(catalogue.Names().size(), std::size_t{testing::CatalogueEntryCount});
        EXPECT_EQ(catalogue.Names()[testing::CatalogueDefaultIndex], testing::CatalogueDefaultName);
        EXPECT_EQ(catalogue.File(testing::CatalogueDefaultIndex), testing::CatalogueDefaultFile);
        EXPECT_EQ(catalogue.SelectedIndex(), selected);
    }

    TempTree tree;
    Catalogue catalogue{tree.folders};
};

// A file holding only a language record is a valid, empty catalogue: the read returns 0, takes the
// language, and selects nothing (-1).
TEST_F(CatalogueTest, LanguageRecordAloneGivesAnEmptyCatalogue) {
    WriteFile(Data("ombrixgo.cfg"), Record("[lang]", "de.lng", ""));
    EXPECT_EQ(catalogue.ReadCatalogue(CatalogueAtStartup), 0);
    EXPECT_EQ(catalogue.Count(), 0);
    EXPECT_TRUE(catalogue.Names().empty());
    EXPECT_EQ(catalogue.LanguageFile(), "de.lng");
    EXPECT_EQ(catalogue.SelectedIndex(), -1);
}

// Six records, but the one starting with ' and both [lang] records take no index, so A, B and C
// get 0 to 2; the mark on C makes 2 both the default and the selection.
TEST_F(CatalogueTest, CommentsAndLanguageRecordsTakeNoIndex) {
    WriteFile(Data("ombrixgo.cfg"), Record("A", "a", "") + Record("B", "b", "") +
                                        Record("' a comment", "x", "y") +
                                        Record("[lang]", "one.lng", "") + Record("C", "c", "*") +
                                        Record("[lang]", "two.lng", ""));
    EXPECT_EQ(catalogue.ReadCatalogue(CatalogueAtStartup), 2);
    EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(catalogue.File(2), "c");
    EXPECT_EQ(catalogue.Count(), 3);
    EXPECT_EQ(catalogue.DefaultIndex(), 2);
    EXPECT_EQ(catalogue.LanguageFile(), "two.lng"); // the last language record wins
    EXPECT_EQ(catalogue.SelectedIndex(), 2);
}

// LF-only and CR LF endings are both accepted, and the mark on B makes the returned default 1.
TEST_F(CatalogueTest, LinesEndingInLoneLineFeedsOrMixedGiveTheSameEntries) {
    // The last entry's closing quote is lost: its field ends with its line.
    WriteFile(Data("ombrixgo.cfg"), "\"[lang]\",\"eng.lng\",\"\"\n\"A\",\"a\",\"\"\r\n"
                                    "\"B\",\"b\",\"*\"\n\"C\",\"c\",\"\n");
    EXPECT_EQ(catalogue.ReadCatalogue(CatalogueAtStartup), 1);
    EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(catalogue.File(2), "c");
    EXPECT_EQ(catalogue.LanguageFile(), "eng.lng");
}

// With marks on A and C the later one wins, giving 2. The unmarked file read next keeps the
// default 2 left by the first read, since index 2 exists among its four entries.
TEST_F(CatalogueTest, LaterDefaultMarkWinsAndNoMarkKeepsTheEarlierDefault) {
    WriteFile(Data("ombrixgo.cfg"),
              Record("A", "a", "*") + Record("B", "b", "") + Record("C", "c", "*"));
    EXPECT_EQ(catalogue.ReadCatalogue(CatalogueAtStartup), 2);
    EXPECT_EQ(catalogue.DefaultIndex(), 2);

    WriteFile(Data("ombrixgo.cfg"), Entries({"P", "Q", "R", "S"}));
    EXPECT_EQ(catalogue.ReadCatalogue(CatalogueAtStartup), 2);
    EXPECT_EQ(catalogue.DefaultIndex(), 2);

    // A fresh catalogue reads the same unmarked file with no earlier default to keep, so it starts
    // at 0.
    Catalogue fresh(tree.folders);
    EXPECT_EQ(fresh.ReadCatalogue(CatalogueAtStartup), 0);
    EXPECT_EQ(fresh.DefaultIndex(), 0);
}

// The entries set beforehand show what a read overwrites. The record with an empty name is left
// out of Names() yet still holds index 1 with path b, so C's record is index 2, where the empty
// path leaves the old "stale" path in place.
TEST_F(CatalogueTest, EntryWithoutNameOrPathStillTakesItsIndex) {
    catalogue.SetEntries({{"x", "", false}, {"y", "", false}, {"z", "stale", false}});
    WriteFile(Data("ombrixgo.cfg"),
              Record("A", "a", "*") + Record("", "b", "") + Record("C", "", ""));
    EXPECT_EQ(catalogue.ReadCatalogue(CatalogueAtStartup), 0);
    EXPECT_EQ(catalogue.Count(), 3);
    EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(catalogue.File(1), "b");
    EXPECT_EQ(catalogue.File(2), "stale"); // an empty path stores nothing
}

struct BrokenCase {
    std::string name;
    std::string bytes;
};

class CatalogueBrokenFile : public CatalogueTest,
                            public ::testing::WithParamInterface<BrokenCase> {};

// Whatever the broken bytes, the built-in list replaces the file's contents; slot 30 of the 31
// preset entries keeps its path through the fallback.
TEST_P(CatalogueBrokenFile, BuiltinCatalogueTakesItsPlace) {
    WriteFile(Data("ombrixgo.cfg"), GetParam().bytes);
    std::vector<CatalogueEntry> many(31, {"x", "", false});
    many[30].path = "untouched";
    catalogue.SetEntries(many);
    ExpectBuiltin(catalogue.ReadCatalogue(CatalogueAtStartup));
    EXPECT_EQ(catalogue.File(30), "untouched");
}

// Records N0 to N(count-1) with paths p0 onwards, with no language record and no default mark,
// e.g. ManyEntries(2) gives N0/p0 and N1/p1.
std::string ManyEntries(int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += Record("N" + std::to_string(i), "p" + std::to_string(i), "");
    return out;
}

// Four files that must not be used: a last line with two fields, a name whose quote never closes,
// 257 entries (one more than fits), and a default mark on an entry with an empty name, which has
// no place in Names().
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueBrokenFile,
    ::testing::Values(BrokenCase{"LastLineWithTwoFields", Entries({"A", "B"}) + "\"C\",\"c\"\r\n"},
                      BrokenCase{"UnclosedQuote", Entries({"A"}) + "\"B,\"b\",\"\"\r\n"},
                      BrokenCase{"TooManyEntries", ManyEntries(257)},
                      BrokenCase{"DefaultNotInTheList",
                                 Record("A", "a", "") + Record("", "b", "*")}),
    [](const auto& testCase) { return testCase.param.name; });

// 256 entries is the most a catalogue holds; the last one is index 255.
TEST_F(CatalogueTest, TwoHundredFiftySixEntriesFit) {
    WriteFile(Data("ombrixgo.cfg"), ManyEntries(256));
    EXPECT_EQ(catalogue.ReadCatalogue(CatalogueAtStartup), 0);
    EXPECT_EQ(catalogue.Count(), 256);
    EXPECT_EQ(catalogue.File(255), "p255");
}

// Removing index 1 of three moves C up to index 1 and leaves index 2 without a path; an index past
// the end is ignored. A full list refuses AppendEntry until one entry is removed, and then the new
// entry takes index 255.
TEST_F(CatalogueTest, RemovedEntryLetsLaterOnesMoveUpAndAFullCatalogueTakesNoMore) {
    WriteFile(Data("ombrixgo.cfg"), Entries({"A", "B", "C"}));
    catalogue.ReadCatalogue(CatalogueAtStartup);
    catalogue.RemoveEntry(1);
    EXPECT_EQ(catalogue.Count(), 2);
    EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(catalogue.File(1), "conv\\C");
    EXPECT_EQ(catalogue.File(2), "");
    catalogue.RemoveEntry(5); // no such entry
    EXPECT_EQ(catalogue.Count(), 2);

    WriteFile(Data("ombrixgo.cfg"), ManyEntries(256));
    catalogue.ReadCatalogue(CatalogueAtStartup);
    EXPECT_FALSE(catalogue.AppendEntry("Z", "z"));
    catalogue.RemoveEntry(255);
    EXPECT_TRUE(catalogue.AppendEntry("Z", "z"));
    EXPECT_EQ(catalogue.Count(), 256);
    EXPECT_EQ(catalogue.Names().back(), "Z");
    EXPECT_EQ(catalogue.File(255), "z");
}

// Order of lookup: the current file name in the data folder, then the legacy name there, then the
// same two in the program folder; the program-folder mode skips the data folder. Each file's
// single entry is named after the file's own path, so the name read back tells which file was
// read.
TEST_F(CatalogueTest, ChoosesTheFirstFileThatExists) {
    struct Case {
        std::vector<std::string> present; // "data/..." or "program/..."
        CatalogueRead mode;
        std::string read; // the name of the single entry of the file that is read
    };
    const std::vector<Case> cases = {
        {{"data/ombrixgo.cfg", "data/ombrixg.cfg", "program/ombrixgo.cfg"},
         CatalogueAtStartup,
         "data/ombrixgo.cfg"},
        {{"data/ombrixg.cfg", "program/ombrixgo.cfg"}, CatalogueAtStartup, "data/ombrixg.cfg"},
        {{"program/ombrixgo.cfg", "program/ombrixg.cfg"}, CatalogueRefresh, "program/ombrixgo.cfg"},
        {{"program/ombrixg.cfg"}, CatalogueAtStartup, "program/ombrixg.cfg"},
        {{"data/ombrixgo.cfg", "program/ombrixgo.cfg"},
         CatalogueProgramFolder,
         "program/ombrixgo.cfg"},
        {{"data/ombrixgo.cfg", "program/ombrixg.cfg"},
         CatalogueProgramFolder,
         "program/ombrixg.cfg"},
    };
    for (const Case& c : cases) {
        // All four candidates are removed first, so each case sees only the files it lists.
        for (const char* name : {"data/ombrixgo.cfg", "data/ombrixg.cfg", "program/ombrixgo.cfg",
                                 "program/ombrixg.cfg"})
            std::filesystem::remove(tree.root / name);
        for (const std::string& name : c.present)
            WriteFile(tree.root / name, Record(name, "p", "*"));
        // A new catalogue per case, so no default or selection carries over from the previous
        // case.
        Catalogue fresh(tree.folders);
        fresh.ReadCatalogue(c.mode);
        ASSERT_EQ(fresh.Names().size(), 1u) << c.read;
        EXPECT_EQ(fresh.Names()[0], c.read);
    }
}

// With no file in either folder, both the startup and the program-folder mode end with the
// built-in list.
TEST_F(CatalogueTest, NoFileAnywhereGivesTheBuiltinCatalogue) {
    ExpectBuiltin(catalogue.ReadCatalogue(CatalogueAtStartup));
    ExpectBuiltin(catalogue.ReadCatalogue(CatalogueProgramFolder));
}

TEST_F(CatalogueTest, UnopenableDataFileFallsBackToTheProgramFolderOnce) {
    // Larger than any catalogue may be: the reader refuses to open it.
    WriteFile(Data("ombrixgo.cfg"), std::string(MaxTextFileSize + 1, ' '));
    // The data file cannot be opened, so the startup read takes the program folder's file; once
    // that file is removed as well, the built-in list is used.
    WriteFile(Program("ombrixgo.cfg"), Entries({"FromProgram"}));
    EXPECT_EQ(catalogue.ReadCatalogue(CatalogueAtStartup), 0);
    EXPECT_EQ(catalogue.Names(), std::vector<std::string>{"FromProgram"});

    std::filesystem::remove(Program("ombrixgo.cfg"));
    ExpectBuiltin(catalogue.ReadCatalogue(CatalogueAtStartup));
}

// A catalogue read from the legacy name is saved under the current name, and the legacy file keeps
// its bytes; the next read finds the current name first and sees both entries.
TEST_F(CatalogueTest, LegacyFileIsReadAndTheNextSaveWritesTheCurrentName) {
    WriteFile(Data("ombrixg.cfg"), Entries({"Old"}));
    catalogue.ReadCatalogue(CatalogueAtStartup);
    EXPECT_EQ(catalogue.Names(), std::vector<std::string>{"Old"});
    ASSERT_TRUE(catalogue.AppendEntry("New", "conv\\New"));
    catalogue.SaveCatalogue("eng.lng", false);
    EXPECT_TRUE(std::filesystem::exists(Data("ombrixgo.cfg")));
    EXPECT_EQ(ReadFile(Data("ombrixg.cfg")), Entries({"Old"}));

    Catalogue again(tree.folders);
    again.ReadCatalogue(CatalogueAtStartup);
    EXPECT_EQ(again.Names(), (std::vector<std::string>{"Old", "New"}));
}

// A catalogue written before names in any script reads as it always did;
// a name the file system holds in any script is saved and read back exactly.
TEST_F(CatalogueTest, FilesWrittenBeforeStillLoadAndNamesInAnyScriptComeBackExactly) {
    // The fixture's bytes are taken as they are: names and paths read back byte for byte, and
    // ToFileSystemPath turns a stored path into the form the file system uses.
    const std::string before =
        ReadFile(std::filesystem::path(OMBRIX_FIXTURES) / "catalogue" / "ombrixgo-1252.cfg");
    WriteFile(Data("ombrixgo.cfg"), before);
    EXPECT_EQ(catalogue.ReadCatalogue(CatalogueAtStartup), 0);
    EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"Peso \x80 - Euro", "Z\xfcrich"}));
    EXPECT_EQ(catalogue.File(0), "jos\xe9\\\x80");
    EXPECT_EQ(platform::ToFileSystemPath(catalogue.File(1)), "/srv/Z\xc3\xbcrich/CHF");

    const std::string native = "/home/u/\xd0\x97\xd0\xb0\xd0\xb3\xd1\x80\xd1\x83\xd0\xb7\xd0\xba"
                               "\xd0\xb8/\xc5\x81\xc3\xb3\x64\xc5\xba";
    // FromFileSystemPath gives the stored form of a file-system path; after a save and a fresh
    // read, ToFileSystemPath must give the original path back unchanged.
    const std::string stored = platform::FromFileSystemPath(native);
    ASSERT_TRUE(catalogue.AppendEntry("Zloty \x80 - Euro", stored));
    ASSERT_TRUE(catalogue.SaveCatalogue(catalogue.LanguageFile(), false));
    // The entries read before are written byte for byte as they were.
    const std::string after = ReadFile(Data("ombrixgo.cfg"));
    // The first entry keeps its default mark in the saved line.
    EXPECT_NE(after.find(Record("Peso \x80 - Euro", "jos\xe9\\\x80", "*") +
                         Record("Z\xfcrich", "/srv/Z\xfcrich/CHF", "")),
              std::string::npos);

    Catalogue again(tree.folders);
    again.ReadCatalogue(CatalogueAtStartup);
    ASSERT_EQ(again.Count(), 3);
    EXPECT_EQ(again.Names()[2], "Zloty \x80 - Euro");
    EXPECT_EQ(platform::ToFileSystemPath(again.File(2)), native);
}

// A selection that no longer exists (5, or -1 for none) falls back to the file's default 1; a
// selection that exists (0 or 2) survives the refresh, and the read returns the new selection.
TEST_F(CatalogueTest, RefreshKeepsTheSelectionOnlyWhileItExists) {
    struct Case {
        int selected;
        std::int16_t expected;
    };
    WriteFile(Data("ombrixgo.cfg"),
              Record("A", "a", "") + Record("B", "b", "*") + Record("C", "c", ""));
    for (const Case& c : std::vector<Case>{{5, 1}, {-1, 1}, {0, 0}, {2, 2}}) {
        catalogue.SetSelectedIndex(c.selected);
        EXPECT_EQ(catalogue.ReadCatalogue(CatalogueRefresh), c.expected) << c.selected;
        EXPECT_EQ(catalogue.SelectedIndex(), c.expected);
    }
}

// A refresh that finds no entries drops the old selection 3 to -1 instead of keeping an index past
// the end.
TEST_F(CatalogueTest, RefreshOfAnEmptyCatalogueSelectsNothing) {
    WriteFile(Data("ombrixgo.cfg"), Record("[lang]", "eng.lng", ""));
    catalogue.SetSelectedIndex(3);
    catalogue.ReadCatalogue(CatalogueRefresh);
    EXPECT_EQ(catalogue.Count(), 0);
    EXPECT_TRUE(catalogue.Names().empty());
    EXPECT_EQ(catalogue.SelectedIndex(), -1);
}

// Only a refresh keeps the previous index, and only inside 0 to count-1 of the built-in list; last
// + 1 and -1 fall back to the default, and the startup and program-folder modes use the default
// even for a valid index 4.
TEST_F(CatalogueTest, BuiltinCatalogueKeepsABuiltinPreviousSelectionOnRefresh) {
    struct Case {
        CatalogueRead mode;
        std::int16_t previous, expected;
    };
    constexpr std::int16_t last = testing::CatalogueEntryCount - 1;
    constexpr std::int16_t guilder = testing::CatalogueDefaultIndex;
    for (const Case& c : std::vector<Case>{{CatalogueRefresh, 4, 4},
                                           {CatalogueRefresh, last, last},
                                           {CatalogueRefresh, last + 1, guilder},
                                           {CatalogueRefresh, -1, guilder},
                                           {CatalogueAtStartup, 4, guilder},
                                           {CatalogueProgramFolder, 4, guilder}}) {
        ExpectBuiltin(catalogue.LoadDefaultCatalogue(c.mode, c.previous), c.expected);
    }
}

// The language record comes first, then each entry in order with * on the default; a comma inside
// a quoted name stays part of the name. No temporary ".new" file may be left behind.
TEST_F(CatalogueTest, SaveWritesTheLanguageRecordAndEveryEntryQuoted) {
    catalogue.SetEntries({{"A", "conv\\A", false}, {"B, with comma", "/abs/b", true}});
    EXPECT_EQ(catalogue.SaveCatalogue("eng.lng", false), "eng.lng");
    EXPECT_EQ(ReadFile(Data("ombrixgo.cfg")), Record("[lang]", "eng.lng", "") +
                                                  Record("A", "conv\\A", "") +
                                                  Record("B, with comma", "/abs/b", "*"));
    EXPECT_TRUE(FilesStartingWith(tree.root / "data", "ombrixgo.cfg.new").empty());
}

// The data folder is given in upper case: a language file inside it is still recorded by its bare
// name. With true, the bare name is returned and becomes LanguageFile; with false, the path is
// written and returned as given and LanguageFile stays. A path outside the data folder comes back
// whole.
TEST_F(CatalogueTest, SaveRecordsALanguageFileInTheDataFolderByItsName) {
    catalogue.SetEntries({{"A", "", false}});
    std::string upper = tree.folders.data;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string inData = upper + "/de.lng";

    EXPECT_EQ(catalogue.SaveCatalogue(inData, true), "de.lng");
    EXPECT_EQ(catalogue.LanguageFile(), "de.lng");
    EXPECT_TRUE(ReadFile(Data("ombrixgo.cfg")).starts_with(Record("[lang]", "de.lng", "")));

    catalogue.SetLanguageFile("kept");
    EXPECT_EQ(catalogue.SaveCatalogue(inData, false), inData);
    EXPECT_EQ(catalogue.LanguageFile(), "kept");
    EXPECT_TRUE(ReadFile(Data("ombrixgo.cfg")).starts_with(Record("[lang]", inData, "")));

    EXPECT_EQ(catalogue.SaveCatalogue("/elsewhere/de.lng", true), "/elsewhere/de.lng");
}

// The optional tells the two apart: a successful save of an empty language name returns an empty
// string, and a write that fails because the data folder is gone returns nullopt.
TEST_F(CatalogueTest, CheckedSaveTellsAFailedWriteFromAnEmptyLanguageName) {
    catalogue.SetEntries({{"A", "", false}});
    EXPECT_EQ(catalogue.SaveCatalogue("", true), std::optional<std::string>(""));
    const std::string inData = tree.folders.data + "/de.lng";
    catalogue.SetLanguageFile("kept");
    EXPECT_EQ(catalogue.SaveCatalogue(inData, false), std::optional<std::string>(inData));
    EXPECT_EQ(catalogue.LanguageFile(), "kept");
    std::filesystem::remove_all(tree.root / "data");
    EXPECT_EQ(catalogue.SaveCatalogue("de.lng", true), std::nullopt);
}

// A failed save leaves LanguageFile as it was, and writing the default catalogue file fails too
// without the data folder.
TEST_F(CatalogueTest, FailedSaveReturnsEmptyAndKeepsTheLanguage) {
    std::filesystem::remove_all(tree.root / "data");
    catalogue.SetLanguageFile("before.lng");
    EXPECT_EQ(catalogue.SaveCatalogue("after.lng", true), std::nullopt);
    EXPECT_EQ(catalogue.LanguageFile(), "before.lng");
    EXPECT_FALSE(catalogue.WriteDefaultCatalogueFile(""));
}

// A file that did not read is copied to a name beginning ombrixgo.cfg.unreadable before the save
// replaces it. The second save finds new broken bytes on disk without any new read, so the save
// checks the file it is about to replace, and the copy gets its own name.
TEST_F(CatalogueTest, UnreadableFileIsCopiedAsideBeforeASaveReplacesIt) {
    const std::string broken = Entries({"Mine", "Yours"}) + "\"Half\",\"h\"";
    WriteFile(Data("ombrixgo.cfg"), broken);
    catalogue.ReadCatalogue(CatalogueAtStartup); // the built-in catalogue takes over
    ASSERT_EQ(catalogue.SaveCatalogue("eng.lng", true), "eng.lng");
    const auto aside = FilesStartingWith(tree.root / "data", "ombrixgo.cfg.unreadable");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(tree.root / "data" / aside[0]), broken);

    // A second broken file gets a name of its own; the first copy stays.
    WriteFile(Data("ombrixgo.cfg"), broken + "2");
    catalogue.SaveCatalogue("eng.lng", true);
    EXPECT_EQ(FilesStartingWith(tree.root / "data", "ombrixgo.cfg.unreadable").size(), 2u);
    EXPECT_EQ(ReadFile(tree.root / "data" / aside[0]), broken);

    // A readable file is simply replaced.
    catalogue.SaveCatalogue("eng.lng", true);
    EXPECT_EQ(FilesStartingWith(tree.root / "data", "ombrixgo.cfg.unreadable").size(), 2u);
}

// KeepCopyOnNextSave makes the following save copy the file as it stood before the removal to a
// name beginning ombrixgo.cfg.before-removal; only that one save makes a copy.
TEST_F(CatalogueTest, ListBeforeRemovalsIsKeptForTheNextSaveOnly) {
    const std::string before = Entries({"Mine", "Yours"});
    WriteFile(Data("ombrixgo.cfg"), before);
    catalogue.ReadCatalogue(CatalogueAtStartup);
    catalogue.KeepCopyOnNextSave();
    catalogue.RemoveEntry(1);
    ASSERT_TRUE(catalogue.SaveCatalogue("eng.lng", true));
    const auto aside = FilesStartingWith(tree.root / "data", "ombrixgo.cfg.before-removal");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(tree.root / "data" / aside[0]), before);
    catalogue.SaveCatalogue("eng.lng", true); // later saves replace the file only
    EXPECT_EQ(FilesStartingWith(tree.root / "data", "ombrixgo.cfg.before-removal").size(), 1u);
}

TEST_F(CatalogueTest, FileWhoseSelectionFailedIsKeptAsideToo) {
    // Readable, but its default is not an item of the list: the built-in
    // catalogue replaces it in memory, and a save must not lose the file.
    const std::string bytes = Record("A", "a", "") + Record("", "b", "*");
    WriteFile(Data("ombrixgo.cfg"), bytes);
    catalogue.ReadCatalogue(CatalogueAtStartup);
    catalogue.SaveCatalogue("eng.lng", true);
    const auto aside = FilesStartingWith(tree.root / "data", "ombrixgo.cfg.unreadable");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(tree.root / "data" / aside[0]), bytes);
}

// WriteDefaultCatalogueFile writes the built-in list to the data file, with the language taken
// from a /lng switch followed by a space or =, in either case; /lng with no name gives an empty
// language, and any other switch keeps eng.lng. LanguageFile is updated, the entries are not.
TEST_F(CatalogueTest, DefaultFileListsTheBuiltinCatalogueWithTheCommandLineLanguage) {
    struct Case {
        std::string commandLine, language;
    };
    for (const Case& c : std::vector<Case>{{"", "eng.lng"},
                                           {"/lng de.lng", "de.lng"},
                                           {"/LNG=fr.lng", "fr.lng"},
                                           {"/lng", ""},
                                           {"/tray", "eng.lng"}}) {
        ASSERT_TRUE(catalogue.WriteDefaultCatalogueFile(c.commandLine));
        EXPECT_EQ(catalogue.LanguageFile(), c.language);
        const std::string bytes = ReadFile(Data("ombrixgo.cfg"));
        EXPECT_TRUE(bytes.starts_with(Record("[lang]", c.language, ""))) << c.commandLine;
    }
    EXPECT_TRUE(catalogue.Names().empty()); // memory is not touched
    const std::string bytes = ReadFile(Data("ombrixgo.cfg"));
    // Three neighbouring built-in records in saved order, with the default mark on the middle one.
    EXPECT_NE(bytes.find(Record("PTE", "euro\\PTE", "") + Record("Euro-NLG", "euro\\NLG", "*") +
                         Record("BGN", "euro\\BGN", "")),
              std::string::npos);
}

// The first [lang] record wins, after a skipped ' comment and even when a broken line follows it;
// a readable file with no language record gives an empty string, while a broken file without one,
// or a missing file, gives nullopt.
TEST(CatalogueLanguage, ReadsTheFirstLanguageRecordOnly) {
    TempTree tree;
    const auto file = tree.root / "data" / "ombrixgo.cfg";
    struct Case {
        std::string bytes;
        std::optional<std::string> language;
    };
    const std::vector<Case> cases = {
        {Record("'", "x", "") + Record("[lang]", "de.lng", "") + Record("[lang]", "fr.lng", ""),
         "de.lng"},
        {Record("A", "a", "") + Record("[lang]", "nl.lng", "") + "\"broken", "nl.lng"},
        {Record("A", "a", ""), ""},
        {"\"A\",\"a\"", std::nullopt},
    };
    for (const Case& c : cases) {
        WriteFile(file, c.bytes);
        EXPECT_EQ(ReadCatalogueLanguage(file.string()), c.language) << c.bytes;
    }
    std::filesystem::remove(file);
    EXPECT_EQ(ReadCatalogueLanguage(file.string()), std::nullopt);
}

// Two running copies of one user share the data folder; each saves after its
// own change to the list it read at start.
TEST_F(CatalogueTest, TwoCopiesSharingTheFileKeepEachOthersAdditionsAndRemovals) {
    struct Case {
        const char* what;
        std::function<void(Catalogue&)> first;
        std::function<void(Catalogue&)> second;
        std::vector<std::string> names;
        std::int16_t defaultIndex;
    };
    // The ASSERT sits inside a lambda returning void, since gtest's ASSERT macros can only be used
    // in functions returning void.
    const auto add = [](const std::string& name) {
        return [name](Catalogue& c) { ASSERT_TRUE(c.AppendEntry(name, "conv\\" + name)); };
    };
    const auto remove = [](std::int16_t index) {
        return [index](Catalogue& c) { c.RemoveEntry(index); };
    };
    const Case cases[] = {
        {"both add", add("X"), add("Y"), {"A", "B", "C", "X", "Y"}, 1},
        {"one removes, the other adds", remove(0), add("Y"), {"B", "C", "Y"}, 0},
        {"one adds, the other removes", add("X"), remove(2), {"A", "B", "X"}, 1},
        {"both remove the same entry", remove(2), remove(2), {"A", "B"}, 1},
        {"the default entry goes, the one before takes the mark",
         add("X"),
         remove(1),
         {"A", "C", "X"},
         0},
        {"several changes in one copy",
         [](Catalogue& c) {
             c.RemoveEntry(0);
             ASSERT_TRUE(c.AppendEntry("X", "conv\\X"));
             ASSERT_TRUE(c.AppendEntry("Z", "conv\\Z"));
             c.RemoveEntry(2); // X again
         },
         add("Y"),
         {"B", "C", "Z", "Y"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Data("ombrixgo.cfg"),
                  Record("[lang]", "eng.lng", "") + Record("A", "conv\\A", "") +
                      Record("B", "conv\\B", "*") + Record("C", "conv\\C", ""));
        Catalogue one{tree.folders};
        Catalogue two{tree.folders};
        one.ReadCatalogue(CatalogueAtStartup);
        two.ReadCatalogue(CatalogueAtStartup);
        c.first(one);
        // The first copy saves before the second makes its change, so the second save must pick up
        // the first one's change from the file.
        ASSERT_TRUE(one.SaveCatalogue(one.LanguageFile(), false));
        c.second(two);
        ASSERT_TRUE(two.SaveCatalogue(two.LanguageFile(), false));

        Catalogue after{tree.folders};
        after.ReadCatalogue(CatalogueAtStartup);
        EXPECT_EQ(after.Names(), c.names);
        EXPECT_EQ(after.DefaultIndex(), c.defaultIndex);
        // Each path still matches its name, so the merge did not pair entries with the wrong
        // paths.
        for (std::size_t i = 0; i < after.Names().size(); ++i)
            EXPECT_EQ(after.File(static_cast<int>(i)), "conv\\" + after.Names()[i]);
    }
}

// A whole list set with SetEntries and saved with a new language replaces the file outright,
// dropping X. The later addition in the other copy passes eng.lng, yet the file keeps de.lng and
// the list B, adding only Y.
TEST_F(CatalogueTest, AnExplicitWholeListSaveOrALanguageChangeStillWinsOverTheFile) {
    WriteFile(Data("ombrixgo.cfg"), Entries({"A", "B"}));
    Catalogue one{tree.folders};
    one.ReadCatalogue(CatalogueAtStartup);
    catalogue.ReadCatalogue(CatalogueAtStartup);
    ASSERT_TRUE(catalogue.AppendEntry("X", "conv\\X"));
    ASSERT_TRUE(catalogue.SaveCatalogue(catalogue.LanguageFile(), false));

    // The other copy's explicit edit of the whole list, in a new language.
    one.SetEntries({{"B", "conv\\B", false}});
    ASSERT_TRUE(one.SaveCatalogue("de.lng", false));
    EXPECT_EQ(ReadFile(Data("ombrixgo.cfg")),
              Record("[lang]", "de.lng", "") + Record("B", "conv\\B", "*"));

    // An addition after a language change elsewhere keeps that language.
    ASSERT_TRUE(catalogue.AppendEntry("Y", "conv\\Y"));
    ASSERT_TRUE(catalogue.SaveCatalogue(catalogue.LanguageFile(), false));
    EXPECT_EQ(ReadFile(Data("ombrixgo.cfg")), Record("[lang]", "de.lng", "") +
                                                  Record("B", "conv\\B", "*") +
                                                  Record("Y", "conv\\Y", ""));
}

// Each case makes a save fail for its own reason. A failure is reported at most once a minute,
// measured on an injected clock; every message names the full path of the data file and contains
// the reason, and the file on disk keeps its bytes.
TEST_F(CatalogueTest, FailedSavesSayOnceAMinuteWhichFileAndWhyAndKeepTheOldFile) {
    struct Case {
        const char* what;
        std::string before;                   // the file as the run finds it
        std::function<void()> elsewhere;      // what another copy writes meanwhile
        std::function<bool(Catalogue&)> save; // the failing change and save
        std::string why;
    };
    // Because of &&, an append that is refused returns false without trying the save.
    const auto addAndSave = [](Catalogue& c) {
        return c.AppendEntry("New", "conv\\New") &&
               c.SaveCatalogue(c.LanguageFile(), false).has_value();
    };
    const Case cases[] = {
        {"full disk", Entries({"A", "B"}), [] {},
         [&](Catalogue& c) {
             FullDisk full;
             return addAndSave(c);
         },
         "File too large"},
        {"257th entry", Record("[lang]", "eng.lng", "") + ManyEntries(256), [] {}, addAndSave,
         "256 entries"},
        {"257th entry once another copy filled the list",
         Record("[lang]", "eng.lng", "") + ManyEntries(255),
         [&] {
             Catalogue other{tree.folders};
             other.ReadCatalogue(CatalogueAtStartup);
             ASSERT_TRUE(other.AppendEntry("Other", "other"));
             ASSERT_TRUE(other.SaveCatalogue(other.LanguageFile(), false));
         },
         addAndSave, "256 entries"},
        {"data folder taken by a file", Entries({"A"}),
         [&] {
             std::filesystem::remove_all(tree.root / "data");
             WriteFile(tree.root / "data", "not a folder");
         },
         addAndSave, "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(tree.root / "data");
        WriteFile(Data("ombrixgo.cfg"), c.before);
        RecordingSink sink;
        Catalogue run{tree.folders, &sink};
        // A clock the test moves by hand, starting at the default time point.
        auto now = std::chrono::steady_clock::time_point{};
        run.SetReportClock([&now] { return now; });
        run.ReadCatalogue(CatalogueAtStartup);
        c.elsewhere();
        // The file as it stands after the other copy's write, to show below that the failed saves
        // left it alone; empty when the data path is no longer a folder.
        const std::string onDisk = std::filesystem::is_directory(tree.root / "data")
                                       ? ReadFile(Data("ombrixgo.cfg"))
                                       : std::string();
        const std::vector<std::string> names = run.Names();

        EXPECT_FALSE(c.save(run));
        // 59 seconds after the first report: still inside the minute.
        now += std::chrono::seconds(59);
        EXPECT_FALSE(c.save(run)); // fails again, but is not said again so soon
        EXPECT_EQ(sink.messages.size(), 1u);
        // 61 seconds in total: the minute is over.
        now += std::chrono::seconds(2);
        EXPECT_FALSE(c.save(run)); // a minute on, it is said again
        ASSERT_EQ(sink.messages.size(), 2u);
        for (const auto& message : sink.messages) {
            EXPECT_NE(message.text.find(tree.folders.data + "/ombrixgo.cfg"), std::string::npos)
                << message.text;
            EXPECT_NE(message.text.find(c.why), std::string::npos) << message.text;
        }
        if (!onDisk.empty()) {
            EXPECT_EQ(ReadFile(Data("ombrixgo.cfg")), onDisk);
        }
        // The run goes on with what it had, the addition included when it fitted.
        EXPECT_GE(run.Names().size(), names.size());
        EXPECT_TRUE(std::equal(names.begin(), names.end(), run.Names().begin()));
    }
    // The last case left a plain file at the data path; a folder is put back in its place.
    std::filesystem::remove(tree.root / "data");
    std::filesystem::create_directories(tree.root / "data");
}

// A named pipe or a folder where the catalogue file belongs is passed over
// at once and told by name, and a save leaves it as it is and says why.
TEST_F(CatalogueTest, ACatalogueThatIsNoFileIsToldAndLeftAlone) {
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "named pipe" : "folder");
        std::filesystem::remove_all(Data("ombrixgo.cfg"));
        if (pipe) {
            // mkfifo returns 0 on success; 0600 gives the owner read and write access only.
            ASSERT_EQ(::mkfifo(Data("ombrixgo.cfg").c_str(), 0600), 0);
        } else {
            std::filesystem::create_directories(Data("ombrixgo.cfg"));
        }
        const std::string kind = pipe ? "a named pipe" : "a folder";
        RecordingSink sink;
        Catalogue run{tree.folders, &sink};
        // The read falls back to the built-in list and sends the first message; the save fails and
        // sends the second, and a pipe is still a pipe afterwards.
        ExpectBuiltinOf(run, run.ReadCatalogue(CatalogueAtStartup));
        EXPECT_FALSE(run.SaveCatalogue(run.LanguageFile(), false).has_value());
        ASSERT_EQ(sink.messages.size(), 2u);
        EXPECT_EQ(sink.messages[0].text, "The conversion list " + tree.folders.data +
                                             "/ombrixgo.cfg was not read: it is " + kind +
                                             ", not a file.");
        EXPECT_NE(sink.messages[1].text.find("it is " + kind + ", not a file."), std::string::npos)
            << sink.messages[1].text;
        EXPECT_EQ(std::filesystem::is_fifo(Data("ombrixgo.cfg")), pipe);
    }
}

// Without a per-user data folder nothing is read from or written to the
// root of the file system in its place, and a save says why it failed.
TEST_F(CatalogueTest, WithoutADataFolderSavesSayWhy) {
    // If a file already sat at the root, the check at the end would prove nothing.
    ASSERT_FALSE(std::filesystem::exists("/ombrixgo.cfg"));
    WriteFile(Program("ombrixgo.cfg"), Entries({"A"}));
    platform::ProgramFolders folders = tree.folders;
    folders.data.clear();
    RecordingSink sink;
    Catalogue run{folders, &sink};
    // The reason given here is the text the failed save reports.
    run.SetDataFolderProblem("the folder's name cannot be held");
    // With no data folder, the read takes the program folder's file.
    run.ReadCatalogue(CatalogueAtStartup);
    EXPECT_EQ(run.Names(), std::vector<std::string>{"A"});
    EXPECT_FALSE(run.SaveCatalogue(run.LanguageFile(), false).has_value());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
              "The conversion list was not saved: the folder's name cannot be held.");
    EXPECT_FALSE(std::filesystem::exists("/ombrixgo.cfg"));
    // No data folder means no temporaries to look for, so none are removed.
    EXPECT_EQ(run.RemoveStaleTemporaries(), 0);
}

TEST_F(CatalogueTest, StaleTemporariesGoAtStartUp) {
    WriteFile(Data("ombrixgo.cfg"), Entries({"A"}));
    const std::filesystem::path left =
        Data("ombrixgo.cfg" + std::string(TemporaryInfix) + "k1lled");
    WriteFile(left, "half");
    // Dated five minutes back, old enough to count as stale here; the call returns how many files
    // it removed.
    std::filesystem::last_write_time(left, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::minutes(5));
    EXPECT_EQ(catalogue.RemoveStaleTemporaries(), 1);
    EXPECT_FALSE(std::filesystem::exists(left));
}

TEST_F(CatalogueTest, AnAdditionThatFailedToSaveIsSavedByTheNextSave) {
    WriteFile(Data("ombrixgo.cfg"), Entries({"A"}));
    RecordingSink sink;
    Catalogue run{tree.folders, &sink};
    run.ReadCatalogue(CatalogueAtStartup);
    // The addition stays in memory through the failed save, so the next save writes A and X.
    ASSERT_TRUE(run.AppendEntry("X", "conv\\X"));
    {
        FullDisk full;
        EXPECT_FALSE(run.SaveCatalogue(run.LanguageFile(), false));
    }
    ASSERT_TRUE(run.SaveCatalogue(run.LanguageFile(), false));
    EXPECT_EQ(ReadFile(Data("ombrixgo.cfg")), Entries({"A", "X"}));
    // Only one message: the second save succeeded and reported nothing.
    EXPECT_EQ(sink.messages.size(), 1u); // the failure was said
}

} // namespace
} // namespace ombrix
