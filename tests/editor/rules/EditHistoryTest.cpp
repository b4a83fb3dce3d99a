// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/EditHistory.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrix {
namespace {

// A text edited through the history, as the editor window does it.
struct Text {
    std::string text;
    EditHistory history;

    void Put(int position, int length, const std::string& insert) {
        const auto at = static_cast<std::size_t>(position);
        // The removed part is cut from the text before the replace, because afterwards the text
        // holds the insert, and undo needs the old characters back.
        TextChange change{position, text.substr(at, static_cast<std::size_t>(length)), insert};
        text.replace(at, static_cast<std::size_t>(length), insert);
        history.Record(std::move(change));
    }
    // This replays a recorded change. It first asserts that the text at position still reads
    // current, then writes with IsRestoring set so the replay is not recorded as a new step.
    void Apply(int position, const std::string& current, const std::string& replacement) {
        ASSERT_EQ(text.substr(static_cast<std::size_t>(position), current.size()), current);
        history.IsRestoring = true;
        Put(position, static_cast<int>(current.size()), replacement);
        history.IsRestoring = false;
    }
    bool Undo() {
        const auto step = history.Undo();
        // The changes of a step are undone newest first, so each change meets the text as it left
        // it. This matters in the group test, where every replacement shifts the positions after
        // it.
        for (auto it = step ? step->rbegin() : HistoryStep::reverse_iterator{};
             step && it != step->rend(); ++it) {
            Apply(it->position, it->inserted, it->removed);
        }
        return step.has_value();
    }
    bool Redo() {
        const auto step = history.Redo();
        for (const TextChange& c : step ? *step : HistoryStep{}) {
            Apply(c.position, c.removed, c.inserted);
        }
        return step.has_value();
    }
};

// Change 1 inserts 'B', and each later change i replaces that one character with 'A' + i % 26.
// Only 50 steps are kept, so undoing all of them reaches the text after change 10, 'K'. Redoing
// all of them returns to 60 % 26 = 8, 'I'.
TEST(EditHistory, SixtyChangesKeepFiftyStepsBackToTheTextAfterTheTenth) {
    Text t;
    for (int i = 1; i <= 60; ++i) {
        t.Put(0, i == 1 ? 0 : 1, std::string(1, static_cast<char>('A' + i % 26)));
    }
    int undone = 0;
    while (t.Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, 50);
    EXPECT_EQ(t.text, std::string(1, static_cast<char>('A' + 10)));
    EXPECT_EQ(t.history.HistoryPos(), 0);
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(t.Redo()) << i;
    }
    EXPECT_FALSE(t.Redo()); // the newest state: never a step beyond it
    EXPECT_EQ(t.text, std::string(1, static_cast<char>('A' + 60 % 26)));
}

// After two undos the text is "a". Typing X then drops the steps for b and c, so redo has nothing
// to do.
TEST(EditHistory, AChangeAfterUndoDropsTheStepsAbove) {
    Text t;
    t.Put(0, 0, "a");
    t.Put(1, 0, "b");
    t.Put(2, 0, "c");
    t.Undo();
    t.Undo();
    t.Put(1, 0, "X");
    EXPECT_FALSE(t.Redo());
    EXPECT_TRUE(t.Undo());
    EXPECT_EQ(t.text, "a");
    EXPECT_TRUE(t.Redo());
    EXPECT_EQ(t.text, "aX");
}

// Replacement i lands at 6 + 2i because every earlier a has already become bb. Together with the
// inserts of "start " and "!", the history holds three steps, so NewestPos is 3.
TEST(EditHistory, AGroupIsOneStepHoweverManyChangesItHolds) {
    Text t;
    t.text = std::string(200, 'a');
    t.Put(0, 0, "start ");
    t.history.BeginGroup();
    for (int i = 0; i < 200; ++i) {
        t.Put(6 + i * 2, 1, "bb"); // Replace All of a by bb
    }
    t.history.EndGroup();
    t.Put(0, 0, "!");
    const std::string all = t.text;
    t.Undo();
    EXPECT_TRUE(t.Undo());
    EXPECT_EQ(t.text, "start " + std::string(200, 'a'));
    EXPECT_TRUE(t.Undo());
    EXPECT_EQ(t.text, std::string(200, 'a'));
    t.Redo();
    t.Redo();
    t.Redo();
    EXPECT_EQ(t.text, all);
    EXPECT_EQ(t.history.NewestPos(), 3);
}

// A history that copied the 10 MiB text per step would hold millions of bytes, so staying under
// 100 shows each step keeps only its change.
TEST(EditHistory, StepsHoldWhatChangedNotTheWholeText) {
    Text t;
    t.text = std::string(10 * 1024 * 1024, 'x');
    for (int i = 0; i < 60; ++i) {
        t.Put(5 * 1024 * 1024, 0, "k");
    }
    EXPECT_LT(t.history.Bytes(), 100u);
}

// A restoring Record marks the text dirty but adds no undo step, and ResetHistory empties both
// directions.
TEST(EditHistory, RestoringMarksDirtyWithoutRecordingAndResetDisablesUndo) {
    EditHistory h;
    EXPECT_FALSE(h.UndoRedoEnabled());
    h.IsRestoring = true;
    h.Record({0, {}, "x"});
    EXPECT_EQ(h.IsDirty, 1);
    EXPECT_EQ(h.HistoryPos(), 0);
    EXPECT_FALSE(h.UndoRedoEnabled());
    h.IsRestoring = false;
    h.Record({0, {}, "y"});
    EXPECT_TRUE(h.UndoRedoEnabled());
    h.ResetHistory();
    EXPECT_FALSE(h.UndoRedoEnabled());
    EXPECT_EQ(h.HistoryPos(), 0);
    EXPECT_FALSE(h.Undo());
    EXPECT_FALSE(h.Redo());
}

} // namespace
} // namespace ombrix
