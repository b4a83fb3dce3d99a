// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The editor's undo and redo: the last 50 changes of the text (so 51 states
// a user can step through), each kept as the ranges it replaced rather than
// as a copy of the whole text, so a key press in a large file costs what it
// changed. Whether the text changed since it was last opened or saved.
// The texts of a range are opaque bytes: the window decides their form.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace ombrix {

// One replacement of the text: at `position`, `removed` gave way to `inserted`.
struct TextChange {
    int position = 0;
    std::string removed;
    std::string inserted;
};

// What one Undo takes back: the changes in the order they were made.
using HistoryStep = std::vector<TextChange>;

class EditHistory {
public:
    // Steps kept; one state more can be shown (the text before the oldest).
    static constexpr int Steps = 50;

    // Every change of the text box, typed or made by a command. A change made
    // while restoring only marks the text changed. A change made after an
    // Undo drops the steps that were undone.
    void Record(TextChange change);
    // Marks the text changed without a step (a change while restoring).
    void MarkDirty() { IsDirty = 1; }

    // Changes recorded between these two are one step (Replace All).
    void BeginGroup();
    void EndGroup();

    // The step to take back or to make again, or nullopt when there is none.
    std::optional<HistoryStep> Undo();
    std::optional<HistoryStep> Redo();

    // Drops every step; Undo and Redo are disabled.
    void ResetHistory();

    // Steps between the oldest state kept and the one shown (0 to 50).
    int HistoryPos() const { return pos_; }
    int NewestPos() const { return static_cast<int>(steps_.size()); }
    // Enabled by the first recorded change after a reset, never disabled
    // again except by ResetHistory.
    bool UndoRedoEnabled() const { return enabled_; }
    // The bytes the kept steps hold.
    std::size_t Bytes() const;

    std::int16_t IsDirty = 0;
    bool IsRestoring = false;

private:
    std::deque<HistoryStep> steps_;
    int pos_ = 0;
    bool grouping_ = false;
    bool groupStarted_ = false;
    bool enabled_ = false;
};

} // namespace ombrix
