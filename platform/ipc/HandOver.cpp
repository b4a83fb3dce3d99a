// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/ipc/HandOver.h"

#include <algorithm>

namespace ombrix {

// Bound is checked before anything is built. The length goes out in four bytes, shifting 24, 16, 8
// and 0. A 300-byte text gives 00 00 01 2C and then the text; an empty text gives four zero bytes.
std::optional<std::string> EncodeHandOver(std::string_view text) {
    if (text.size() > HandOverLimit) {
        return std::nullopt;
    }
    std::string message;
    const auto length = static_cast<unsigned long>(text.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        message.push_back(static_cast<char>((length >> shift) & 0xFFu));
    }
    message.append(text);
    return message;
}

std::size_t HandOverDecoder::Needed() const {
    if (state_ != State::NeedMore) {
        return 0;
    }
    // Counts header bytes first: after two bytes of header it answers 2. Once the header is read,
    // it answers the announced length minus the text so far.
    return header_.size() < 4 ? 4 - header_.size() : length_ - text_.size();
}

HandOverDecoder::State HandOverDecoder::Feed(std::string_view bytes) {
    if (state_ != State::NeedMore) {
        return state_;
    }
    // The header may arrive split over several calls; leftover bytes of this call fall through to
    // the text.
    if (header_.size() < 4) {
        const std::size_t take = std::min<std::size_t>(4 - header_.size(), bytes.size());
        header_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (header_.size() < 4) {
            return state_;
        }
        length_ = 0;
        for (char c : header_) {
            length_ = (length_ << 8) | static_cast<unsigned char>(c);
        }
        // Checked before reserve, so an announced length above the bound never allocates.
        if (length_ > HandOverLimit) {
            state_ = State::Invalid;
            return state_;
        }
        text_.reserve(length_);
    }
    const std::size_t take = std::min(length_ - text_.size(), bytes.size());
    text_.append(bytes.substr(0, take));
    // A zero length completes here at once, even when no text bytes came.
    if (text_.size() == length_) {
        state_ = State::Complete;
    }
    return state_;
}

} // namespace ombrix
