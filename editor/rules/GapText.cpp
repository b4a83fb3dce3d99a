// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/GapText.h"

#include <algorithm>

namespace ombrix {

namespace {

// Room kept beyond a change, so that most key presses need no new buffer.
constexpr std::size_t MinimumRoom = 4096;

} // namespace

void GapText::Assign(std::u16string_view text) {
    buffer_.assign(text.begin(), text.end());
    // The text is followed by MinimumRoom free characters, so the room starts at the end of the
    // text.
    buffer_.resize(text.size() + MinimumRoom);
    gapStart_ = text.size();
    gapEnd_ = buffer_.size();
}

void GapText::MoveGap(std::size_t position) {
    // Example: room 10..20 and position 7. The characters at 7..9 move to 17..19 and the room
    // becomes 7..17. copy_backward is used because the target lies to the right of the source and
    // may overlap it.
    if (position < gapStart_) {
        const std::size_t count = gapStart_ - position;
        std::copy_backward(buffer_.begin() + static_cast<std::ptrdiff_t>(position),
                           buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
                           buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_));
        gapStart_ -= count;
        gapEnd_ -= count;
    } else if (position > gapStart_) {
        const std::size_t count = position - gapStart_;
        // The characters just after the room move down to its start; copying forward is correct
        // because the target lies to the left.
        std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_ + count),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
        gapStart_ += count;
        gapEnd_ += count;
    }
}

void GapText::MakeRoom(std::size_t needed) {
    if (gapEnd_ - gapStart_ >= needed) {
        return;
    }
    // Grows by half the text at least, so that a run of insertions copies
    // the whole text only now and then.
    const std::size_t after = buffer_.size() - gapEnd_;
    // Example: Size 100000 and needed 5 give room max(5, 4096, 50000) = 50000.
    const std::size_t room = std::max({needed, MinimumRoom, Size() / 2});
    // The new buffer is laid out as the text before the room, then the room, then the text after
    // it.
    std::vector<char16_t> grown(gapStart_ + room + after);
    std::copy(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
              grown.begin());
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_), buffer_.end(),
              grown.begin() + static_cast<std::ptrdiff_t>(gapStart_ + room));
    buffer_ = std::move(grown);
    gapEnd_ = gapStart_ + room;
}

std::u16string GapText::Replace(std::size_t position, std::size_t removed,
                                std::u16string_view inserted) {
    // Example: Size 10, position 12 and removed 3 become position 10 and removed 0.
    position = std::min(position, Size());
    removed = std::min(removed, Size() - position);
    MoveGap(position);
    // With the room at `position`, the characters to remove are the ones just after it.
    std::u16string was(buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_),
                       buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_ + removed));
    // Widening the room removes them. Because this happens before MakeRoom, the space they held
    // counts toward the insertion.
    gapEnd_ += removed;
    MakeRoom(inserted.size());
    std::copy(inserted.begin(), inserted.end(),
              buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
    gapStart_ += inserted.size();
    return was;
}

std::array<std::u16string_view, 2> GapText::Parts() const {
    // The views point into buffer_ and become invalid after the next Assign or Replace.
    return {std::u16string_view(buffer_.data(), gapStart_),
            std::u16string_view(buffer_.data() + gapEnd_, buffer_.size() - gapEnd_)};
}

} // namespace ombrix
