// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// A long text that is changed mostly where it was last changed, as typing
// does: the free room sits at the last change, so a key press moves the few
// characters between two changes, not the text after it. Positions and
// lengths beyond the text are taken as its end.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

class GapText {
public:
    void Assign(std::u16string_view text);
    std::size_t Size() const { return buffer_.size() - (gapEnd_ - gapStart_); }

    // `removed` characters at `position` give way to `inserted`; returns
    // the characters that were there.
    std::u16string Replace(std::size_t position, std::size_t removed, std::u16string_view inserted);
    // The whole text as it lies, in two parts: before the room and after it.
    std::array<std::u16string_view, 2> Parts() const;

private:
    void MoveGap(std::size_t position);
    void MakeRoom(std::size_t needed);

    std::vector<char16_t> buffer_;
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
};

} // namespace ombrix
