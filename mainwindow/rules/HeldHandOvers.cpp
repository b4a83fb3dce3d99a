// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "mainwindow/rules/HeldHandOvers.h"

#include "platform/ipc/HandOver.h"
#include "platform/posix/FileIo.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace ombrix {

namespace {

// The file holds the lines as they came over the channel, one message
// after another; a damaged tail (a write cut by a crash cannot leave one,
// a hand-edited file can) ends the list.
std::vector<std::string> Decode(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty() && lines.size() < MaxHeldHandOvers) {
        HandOverDecoder decoder;
        while (decoder.Current() == HandOverDecoder::State::NeedMore && !bytes.empty()) {
            const std::size_t take = std::min(decoder.Needed(), bytes.size());
            decoder.Feed(bytes.substr(0, take));
            bytes.remove_prefix(take);
        }
        if (decoder.Current() != HandOverDecoder::State::Complete) {
            break;
        }
        lines.push_back(decoder.Text());
    }
    return lines;
}

} // namespace

HeldHandOvers::HeldHandOvers(std::string file) : file_(std::move(file)) {}

bool HeldHandOvers::Hold(const std::string& text) {
    if (lines_.size() >= MaxHeldHandOvers) {
        return false;
    }
    lines_.push_back(text);
    Write();
    return true;
}

void HeldHandOvers::LoadLeftOver() {
    if (file_.empty()) {
        return;
    }
    const FileContents contents = ReadFile(file_, MaxHeldHandOvers * (HandOverLimit + 4));
    if (!contents.Ok()) {
        return;
    }
    for (std::string& line : Decode(contents.bytes)) {
        if (lines_.size() < MaxHeldHandOvers) {
            lines_.push_back(std::move(line));
        }
    }
}

std::vector<std::string> HeldHandOvers::Take() {
    std::vector<std::string> taken;
    taken.swap(lines_);
    return taken;
}

void HeldHandOvers::Settle() {
    Write();
}

void HeldHandOvers::Write() const {
    if (file_.empty()) {
        return;
    }
    if (lines_.empty()) {
        ::unlink(file_.c_str());
        return;
    }
    std::string bytes;
    for (const std::string& line : lines_) {
        bytes += EncodeHandOver(line).value_or(std::string());
    }
    // Paths the user opened are nobody else's business. When the write
    // fails the lines are still applied from memory when the dialog closes.
    ReplaceFileContents(file_, bytes, 0600);
}

} // namespace ombrix
