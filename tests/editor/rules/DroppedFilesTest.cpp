// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/DroppedFiles.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

using Kind = DropVerdict::Kind;

// Each row passes a list of dropped items to JudgeDrop and checks both the verdict kind and the
// path. Only a lone file on this machine gives OpenFile with its path, and every other verdict has
// an empty path.
TEST(DroppedFilesTest, OnlyASingleFileOfThisMachineOpens) {
    const DroppedItem file{true, false, "/d/a.nod"};
    const DroppedItem other{true, false, "/d/b.nod"};
    const DroppedItem folder{true, true, "/d"};
    // An item with both flags false and no path stands for the web address. On its own it gives
    // NotFiles, but next to a file it makes the whole drop Refused.
    const DroppedItem web{false, false, ""};
    struct Row {
        const char* what;
        std::vector<DroppedItem> items;
        Kind kind;
        const char* path;
    };
    const Row rows[] = {
        {"nothing named", {}, Kind::NotFiles, ""},
        {"one file", {file}, Kind::OpenFile, "/d/a.nod"},
        {"two files", {file, other}, Kind::Refused, ""},
        {"a folder", {folder}, Kind::Refused, ""},
        {"a web address", {web}, Kind::NotFiles, ""},
        {"a file beside a web address", {web, file}, Kind::Refused, ""},
    };
    for (const Row& row : rows) {
        const DropVerdict verdict = JudgeDrop(row.items);
        EXPECT_EQ(verdict.kind, row.kind) << row.what;
        EXPECT_EQ(verdict.path, row.path) << row.what;
    }
}

} // namespace
} // namespace ombrix
