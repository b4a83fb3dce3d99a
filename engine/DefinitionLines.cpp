// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/DefinitionLines.h"

#include "platform/posix/FileIo.h"
#include "platform/posix/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

namespace ombrix {

namespace {
constexpr std::size_t ChunkBytes = 64 * 1024;
}

// Every field is reset before opening, so a reader can be reused; after a failed Open file_ is
// empty, Refill returns false and Next reports End, not Unreadable.
bool DefinitionLines::Open(std::string_view path) {
    file_.reset();
    buffer_.clear();
    position_ = 0;
    totalRead_ = 0;
    skipLineFeed_ = false;
    failed_ = false;

    // Opened without blocking and examined through the open file: a named
    // pipe or a folder put where a definition belongs is refused, never waited on.
    const int fd = OpenRegularFile(platform::ToFileSystemPath(path));
    if (fd < 0)
        return false;
    struct stat info {};
    // The size is taken from the open descriptor, so the file checked is the one that gets read.
    if (::fstat(fd, &info) != 0 || static_cast<std::uintmax_t>(info.st_size) > MaxFileBytes) {
        ::close(fd);
        return false;
    }
    file_.reset(::fdopen(fd, "rb"));
    // Until fdopen succeeds the descriptor belongs to this code and is closed here; afterwards the
    // FILE owns it, and Closer's fclose releases both.
    if (!file_)
        ::close(fd);
    return file_ != nullptr;
}

bool DefinitionLines::Refill() {
    if (!file_ || failed_)
        return false;
    buffer_.resize(ChunkBytes);
    const std::size_t got = std::fread(buffer_.data(), 1, ChunkBytes, file_.get());
    buffer_.resize(got);
    position_ = 0;
    totalRead_ += got;
    // The file may have grown since it was opened.
    if (std::ferror(file_.get()) || totalRead_ > MaxFileBytes)
        failed_ = true;
    // False at end of file as well as on failure; Next tells the two apart through failed_.
    return got > 0 && !failed_;
}

DefinitionLines::Status DefinitionLines::Next(std::string& line) {
    line.clear();
    for (;;) {
        if (position_ == buffer_.size() && !Refill())
            break;
        // A carriage return may be the last byte of one chunk and its line feed the first byte of
        // the next; the flag carries over, so that pair still ends one line, not two.
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (buffer_[position_] == '\n') {
                ++position_;
                continue;
            }
        }
        const std::size_t end = buffer_.find_first_of("\r\n", position_);
        const std::size_t stop = end == std::string::npos ? buffer_.size() : end;
        // The limit also counts bytes gathered from earlier chunks, since one line may span
        // several refills.
        if (line.size() + (stop - position_) > MaxLineBytes) {
            failed_ = true;
            return Status::Unreadable;
        }
        line.append(buffer_, position_, stop - position_);
        if (end != std::string::npos) {
            position_ = end + 1;
            skipLineFeed_ = buffer_[end] == '\r';
            return Status::Line;
        }
        position_ = buffer_.size();
    }
    if (failed_)
        return Status::Unreadable;
    // A last line without its line end still counts, but nothing follows
    // the final line end.
    return line.empty() ? Status::End : Status::Line;
}

DefinitionLines::Status DefinitionTextLines::Next(std::string& line) {
    line.clear();
    if (failed_ || position_ >= text_.size())
        return failed_ ? DefinitionLines::Status::Unreadable : DefinitionLines::Status::End;
    const std::size_t end = text_.find_first_of("\r\n", position_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    if (stop - position_ > DefinitionLines::MaxLineBytes) {
        failed_ = true;
        return DefinitionLines::Status::Unreadable;
    }
    line.assign(text_.substr(position_, stop - position_));
    position_ = stop;
    if (end != std::string_view::npos) {
        ++position_;
        // The whole text is at hand, so a carriage return and line feed pair is consumed at once,
        // with no flag as in DefinitionLines.
        if (text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n')
            ++position_;
    }
    return DefinitionLines::Status::Line;
}

} // namespace ombrix
