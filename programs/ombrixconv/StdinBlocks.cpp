// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "programs/ombrixconv/StdinBlocks.h"

#include "engine/TableConversion.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace ombrixconv {

// Retries when a signal interrupts the read; any other failure returns nullopt and leaves errno
// for the caller to report.
std::optional<std::size_t> ReadStdin(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            return std::nullopt;
    }
}

LinesRead ForEachStdinLine(const std::function<bool(std::string_view)>& line, std::size_t maxLine,
                           const std::function<bool()>& tooLong) {
    std::vector<char> block(std::size_t{1} << 16);
    // The start of a line that runs past the block waits here for its rest.
    std::string pending;
    // The line read now has run past maxLine: its bytes are passed over.
    bool overlong = false;
    bool carriageReturnEnded = false; // a line feed right after it ends nothing
    for (;;) {
        const std::optional<std::size_t> n = ReadStdin(block.data(), block.size());
        if (!n)
            return LinesRead::ReadFailed;
        if (*n == 0)
            break;
        std::string_view text(block.data(), *n);
        // A carriage return that ended the previous block may be the first half of a CRLF split
        // across two reads, so a line feed here is dropped rather than read as an empty line.
        if (carriageReturnEnded && text.front() == '\n')
            text.remove_prefix(1);
        carriageReturnEnded = false;
        for (std::size_t end = ombrix::FindLineEnd(text, 0); end != std::string_view::npos;
             end = ombrix::FindLineEnd(text, 0)) {
            bool more;
            // The limit counts the held start plus this piece. For example, with maxLine 10, 8
            // bytes pending and end 3, the line is 11 bytes and goes to tooLong.
            if (overlong || pending.size() + end > maxLine) {
                more = tooLong();
                overlong = false;
                pending.clear();
            } else if (pending.empty()) {
                // A line that lies wholly inside the block is handed out without being copied.
                more = line(text.substr(0, end));
            } else {
                pending.append(text.substr(0, end));
                more = line(pending);
                pending.clear();
            }
            if (!more)
                return LinesRead::Stopped;
            // A carriage return at the block's very end cannot yet tell whether a line feed
            // follows, so it is remembered for the next block.
            if (text[end] == '\r') {
                if (end + 1 == text.size())
                    carriageReturnEnded = true;
                else if (text[end + 1] == '\n')
                    ++end;
            }
            text.remove_prefix(end + 1);
        }
        // A tail with no line end is kept only while it fits within maxLine; past that its bytes
        // are dropped, so memory never holds more than maxLine.
        if (overlong || pending.size() + text.size() > maxLine) {
            overlong = true;
            pending.clear();
        } else {
            pending.append(text);
        }
    }
    // At end of input, an overlong tail still gets its tooLong call, and a held tail is the last
    // line, which had no line end.
    if (overlong ? !tooLong() : (!pending.empty() && !line(pending)))
        return LinesRead::Stopped;
    return LinesRead::All;
}

} // namespace ombrixconv
