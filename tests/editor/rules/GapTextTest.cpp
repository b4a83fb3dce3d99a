// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/GapText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace ombrix {
namespace {

// Parts returns the text before and after the gap; joined, they are the whole content, whatever
// the gap's position.
std::u16string Whole(const GapText& text) {
    const auto [before, after] = text.Parts();
    return std::u16string(before) + std::u16string(after);
}

// One Replace call: expectedRemoved is the text Replace must return, and expectedText is the whole
// content afterwards.
struct Edit {
    const char* what;
    std::size_t position;
    std::size_t removed;
    std::u16string inserted;
    std::u16string expectedRemoved;
    std::u16string expectedText;
};

TEST(GapText, EditsInTurnAgreeWithAPlainString) {
    // Each edit starts where the one before left the text, so the room moves
    // back and forth and grows past its first size.
    const std::u16string big(5000, u'b');
    // Positions and counts past the end are clamped. In the "whole" row, ">LINE " (6) plus big
    // (5000) plus "!" (1) is 5007 characters, so removing 5008 removes them all. Position 99 in
    // "x" acts as the end and removes nothing.
    const Edit edits[] = {
        {"typed at the end", 9, 0, u"!", u"", u"line one\n!"},
        {"typed at the start, the room moves back", 0, 0, u">", u"", u">line one\n!"},
        {"replaced in the middle", 1, 4, u"LINE", u"line", u">LINE one\n!"},
        {"removed after the room", 6, 4, u"", u"one\n", u">LINE !"},
        {"more than the room holds", 6, 0, big, u"", u">LINE " + big + u"!"},
        {"removed across the whole", 0, 5008, u"x", u">LINE " + big + u"!", u"x"},
        {"beyond the end is the end", 99, 7, u"y", u"", u"xy"},
        {"a removal past the end stops there", 1, 50, u"", u"y", u"x"},
    };
    GapText text;
    text.Assign(u"line one\n");
    for (const Edit& e : edits) {
        EXPECT_EQ(text.Replace(e.position, e.removed, e.inserted), e.expectedRemoved) << e.what;
        EXPECT_EQ(Whole(text), e.expectedText) << e.what;
        EXPECT_EQ(text.Size(), e.expectedText.size()) << e.what;
    }
}

// The fixed seed makes any failure repeat exactly. position reaches model.size() inclusive, so
// inserts at the very end are covered. Removals of up to three may run past the end; substr clamps
// them too, so `was` is what Replace must return. ASSERT stops at the first disagreement so later
// edits don't pile up failures.
TEST(GapText, ManyScatteredEditsKeepTheText) {
    std::mt19937 random(7);
    std::u16string model = u"The quick brown fox\njumps over the lazy dog\n";
    GapText text;
    text.Assign(model);
    for (int i = 0; i < 2000; ++i) {
        const std::size_t position = random() % (model.size() + 1);
        const std::size_t removed = random() % 4;
        const std::u16string inserted(random() % 5, static_cast<char16_t>(u'a' + i % 26));
        const std::u16string was = model.substr(position, removed);
        model.replace(position, std::min(removed, model.size() - position), inserted);
        ASSERT_EQ(text.Replace(position, removed, inserted), was) << "edit " << i;
        ASSERT_EQ(Whole(text), model) << "edit " << i;
    }
}

} // namespace
} // namespace ombrix
