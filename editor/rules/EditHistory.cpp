// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/EditHistory.h"

#include <utility>

namespace ombrix {

void EditHistory::Record(TextChange change) {
    // Set before the restoring test, so a change made while Undo or Redo replays still marks the
    // text changed but adds no step.
    IsDirty = 1;
    if (IsRestoring) {
        return;
    }
    enabled_ = true;
    // Only the first change after BeginGroup opens a step; each later one joins that step until
    // EndGroup.
    if (grouping_ && groupStarted_) {
        steps_.back().push_back(std::move(change));
        return;
    }
    // Steps above the one shown belong to a line of changes that was undone.
    steps_.resize(static_cast<std::size_t>(pos_));
    steps_.push_back(HistoryStep{std::move(change)});
    // The 51st step pushes out the oldest, so pos_ never exceeds 50.
    if (static_cast<int>(steps_.size()) > Steps) {
        steps_.pop_front();
    }
    pos_ = static_cast<int>(steps_.size());
    // Outside a group this is false, so the next change opens a step of its own.
    groupStarted_ = grouping_;
}

void EditHistory::BeginGroup() {
    grouping_ = true;
    groupStarted_ = false;
}

void EditHistory::EndGroup() {
    grouping_ = false;
    groupStarted_ = false;
}

std::optional<HistoryStep> EditHistory::Undo() {
    if (pos_ == 0) {
        return std::nullopt;
    }
    --pos_;
    // pos_ now indexes the step being taken back; Redo reads the same index as pos_ - 1 after
    // stepping forward.
    return steps_[static_cast<std::size_t>(pos_)];
}

std::optional<HistoryStep> EditHistory::Redo() {
    if (pos_ >= NewestPos()) {
        return std::nullopt;
    }
    ++pos_;
    return steps_[static_cast<std::size_t>(pos_ - 1)];
}

void EditHistory::ResetHistory() {
    steps_.clear();
    steps_.shrink_to_fit();
    pos_ = 0;
    grouping_ = false;
    groupStarted_ = false;
    enabled_ = false;
}

std::size_t EditHistory::Bytes() const {
    std::size_t bytes = 0;
    for (const HistoryStep& step : steps_) {
        for (const TextChange& change : step) {
            bytes += change.removed.size() + change.inserted.size();
        }
    }
    return bytes;
}

} // namespace ombrix
