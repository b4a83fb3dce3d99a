// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/posix/Paths.h"

#include "platform/posix/NameEscape.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ombrix::platform {
namespace {

// A stored name (Windows-1252) and the same name as the file system spells it (UTF-8).
struct NameCase {
    const char* what;
    std::string stored;
    std::string native;
};

TEST(FileNames, StoredNamesMeetTheFileSystemInUtf8) {
    const NameCase cases[] = {
        {"ASCII", "/tmp/peso.nod", "/tmp/peso.nod"},
        {"e acute", "/home/jos\xe9/peso.nod", "/home/jos\xc3\xa9/peso.nod"},
        {"euro sign, code 0x80", "/data/\x80-rates.nod", "/data/\xe2\x82\xac-rates.nod"},
        {"y diaeresis, code 0x9F", "\x9f", "\xc5\xb8"},
        {"last code", "\xff", "\xc3\xbf"},
        {"empty", "", ""},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(ToFileSystemPath(c.stored), c.native) << c.what;
        EXPECT_EQ(FromFileSystemPath(c.native), c.stored) << c.what;
    }
    // A stored backslash is a separator to the file system, and only then.
    EXPECT_EQ(ToFileSystemPath("euro\\caf\xe9.nod"), "euro/caf\xc3\xa9.nod");
}

TEST(FileNames, EveryStoredCharacterComesBackUnchanged) {
    std::string all;
    // The escape's own code comes back as its escape, which names the same
    // file (see the table below).
    for (int c = 1; c < 256; ++c) {
        if (c != '\\' && c != static_cast<unsigned char>(NameEscape))
            all.push_back(static_cast<char>(c));
    }
    EXPECT_EQ(FromFileSystemPath(ToFileSystemPath(all)), all);
}

// Names Windows-1252 cannot hold: each byte of such a character is escaped
// in the stored name, and the file system gets the very same bytes back.
TEST(FileNames, NamesWindows1252CannotHoldAreKeptByteForByte) {
    const NameCase cases[] = {
        {"o double acute",
         "/home/\x81"
         "C5\x81"
         "91z/peso.nod",
         "/home/\xc5\x91z/peso.nod"},
        {"Cyrillic folder",
         "~/\x81"
         "D0\x81"
         "97\x81"
         "D0\x81"
         "B0",
         "~/\xd0\x97\xd0\xb0"},
        {"CJK",
         "/data/\x81"
         "E6\x81"
         "9D\x81"
         "B1.nod",
         "/data/\xe6\x9d\xb1.nod"},
        {"outside the basic plane",
         "\x81"
         "F0\x81"
         "9F\x81"
         "98\x81"
         "80",
         "\xf0\x9f\x98\x80"},
        {"held and escaped characters mixed",
         "\xe9\x81"
         "C5\x81"
         "91",
         "\xc3\xa9\xc5\x91"},
        {"a Latin-1 byte, no UTF-8",
         "/home/jos\x81"
         "E9/x",
         "/home/jos\xe9/x"},
        {"overlong slash stays two bytes",
         "a\x81"
         "C0\x81"
         "AF",
         "a\xc0\xaf"},
        {"surrogate",
         "\x81"
         "ED\x81"
         "A0\x81"
         "80",
         "\xed\xa0\x80"},
        {"cut off at the end",
         "caf\x81"
         "C3",
         "caf\xc3"},
        {"a continuation byte alone",
         "\x81"
         "80",
         "\x80"},
        // The escape's own code, as a character of the name, is escaped too.
        {"the undefined code 0x81",
         "a\x81"
         "C2\x81"
         "81z",
         "a\xc2\x81z"},
    };
    for (const NameCase& c : cases) {
        const std::string stored = FromFileSystemPath(c.native);
        EXPECT_EQ(stored, c.stored) << c.what;
        EXPECT_EQ(ToFileSystemPath(stored), c.native) << c.what;
    }
    // Stored names written before, and text that only looks like an escape,
    // read as they always did.
    EXPECT_EQ(ToFileSystemPath("a\x81z"), "a\xc2\x81z");
    EXPECT_EQ(ToFileSystemPath("\x81"
                               "2F"),
              "\xc2\x81"
              "2F"); // never an ASCII byte
    EXPECT_EQ(ToFileSystemPath("\x81"
                               "C"),
              "\xc2\x81"
              "C");
    // Lower-case digits, as a case change would leave them, still name the byte.
    EXPECT_EQ(ToFileSystemPath("\x81"
                               "c5\x81"
                               "91"),
              "\xc5\x91");
}

TEST(FileNames, EveryByteSequenceComesBackUnchanged) {
    std::string all;
    for (int c = 1; c < 256; ++c) {
        if (c != '\\')
            all.push_back(static_cast<char>(c));
    }
    // Every byte alone, every pair after a lead byte: valid or not.
    for (int lead = 0xC0; lead < 256; ++lead) {
        for (int next = 0x70; next < 0xC8; ++next) {
            all += {static_cast<char>(lead), static_cast<char>(next), '/'};
        }
    }
    EXPECT_EQ(ToFileSystemPath(FromFileSystemPath(all)), all);
}

TEST(FileNames, StoredNamesFindFilesOnDisk) {
    const std::filesystem::path root = testing::TestFolderPath("filenames_");
    const std::filesystem::path folder = root / "jos\xc3\xa9";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "\xe2\x82\xac.nod") << "NAME x\r\n";
    const std::string stored = FromFileSystemPath(root.string()) + "/jos\xe9";
    EXPECT_TRUE(FileExists(stored + "/\x80.nod"));
    EXPECT_TRUE(FileExists(stored + "\\\x80.nod"));
    EXPECT_FALSE(FileExists(stored + "/E.nod"));
    // A folder Windows-1252 cannot name is found all the same.
    const std::filesystem::path polish = root / "\xc5\x81\xc3\xb3"
                                                "d\xc5\xba";
    std::filesystem::create_directories(polish);
    std::ofstream(polish / "\xd0\x97.nod") << "NAME x\r\n";
    const std::string storedPolish = FromFileSystemPath(polish.string());
    EXPECT_TRUE(FileExists(storedPolish + "/" + FromFileSystemPath("\xd0\x97.nod")));
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace ombrix::platform
