// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The all-or-nothing replacement of the rate folder.

#include "rates/RateFolder.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ombrix::rates {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

class RateFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testing::TestFolderPath("ombrix_ratefolder_");
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(RateFolderTest, ReplacesTheWholeSetOrNothing) {
    const std::string folder = (root_ / "Rates").string();
    std::string error;
    const std::map<std::string, std::string> first{{"USD.nod", "1"}, {"JPY.nod", "2"}};
    ASSERT_TRUE(ReplaceFolder(folder, first, error)) << error;
    EXPECT_EQ(Contents(folder), first);

    // A file of the old set that the new one lacks goes with the old set.
    const std::map<std::string, std::string> second{{"USD.nod", "3"}};
    ASSERT_TRUE(ReplaceFolder(folder, second, error)) << error;
    EXPECT_EQ(Contents(folder), second);

    // A set that cannot be written whole leaves the old one and no leftovers.
    const std::map<std::string, std::string> broken{{"GBP.nod", "4"}, {"no/such/folder", "5"}};
    EXPECT_FALSE(ReplaceFolder(folder, broken, error));
    EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
    EXPECT_EQ(Contents(folder), second);
    EXPECT_FALSE(fs::exists(folder + ".new"));
}

TEST_F(RateFolderTest, CleansUpAfterAnUpdateCutOff) {
    const std::string folder = (root_ / "Rates").string();
    // Cut off while writing the new set: the half-written folder is dropped.
    fs::create_directories(folder + ".new");
    std::ofstream(folder + ".new/USD.nod") << "half";
    std::string error;
    ASSERT_TRUE(ReplaceFolder(folder, {{"USD.nod", "whole"}}, error)) << error;
    EXPECT_EQ(Contents(folder), (std::map<std::string, std::string>{{"USD.nod", "whole"}}));

    // Cut off between the two renames of the fallback: the old set comes back.
    fs::rename(folder, folder + ".old");
    RecoverFolder(folder);
    EXPECT_EQ(Contents(folder), (std::map<std::string, std::string>{{"USD.nod", "whole"}}));
}

} // namespace
} // namespace ombrix::rates
