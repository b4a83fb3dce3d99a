// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "programs/ombrixconv/TextBoundary.h"

#include "base/TextCase.h"
#include "programs/ombrixconv/StdinBlocks.h"

#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace ombrixconv {

namespace {

bool Same(std::string_view a, std::string_view b) {
    return ombrix::EqualsIgnoreCase1252(std::string(a), std::string(b));
}

// Runs `text` through iconv from `from` to `to`; nothing when iconv stops at
// a byte sequence it cannot convert or at an incomplete one at the end.
// iconv_open's failure value, which is a pointer made from -1.
bool Failed(iconv_t cd) {
    return cd == reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)
}

std::optional<std::string> Iconv(const std::string& to, const std::string& from,
                                 std::string_view text) {
    iconv_t cd = ::iconv_open(to.c_str(), from.c_str());
    if (Failed(cd))
        return std::nullopt;
    std::string out;
    std::vector<char> block(4096);
    char* in = const_cast<char*>(text.data()); // iconv's signature; the text is not written
    std::size_t inLeft = text.size();
    bool ok = true;
    while (inLeft > 0) {
        char* to_ = block.data();
        std::size_t outLeft = block.size();
        const std::size_t done = ::iconv(cd, &in, &inLeft, &to_, &outLeft);
        out.append(block.data(), block.size() - outLeft);
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    ::iconv_close(cd);
    return ok ? std::optional<std::string>(std::move(out)) : std::nullopt;
}

} // namespace

std::optional<TextBoundary> TextBoundary::Named(std::string_view name) {
    if (Same(name, "UTF-8") || Same(name, "UTF8"))
        return TextBoundary(Kind::Utf8, {});
    if (Same(name, "windows-1252") || Same(name, "cp1252"))
        return TextBoundary(Kind::Raw, {});
    const std::string iconvName(name);
    iconv_t cd = ::iconv_open("UTF-8", iconvName.c_str());
    if (Failed(cd))
        return std::nullopt;
    ::iconv_close(cd);
    return TextBoundary(Kind::Other, iconvName);
}

TextBoundary TextBoundary::FromLocale() {
    const std::string_view codeset = ::nl_langinfo(CODESET);
    if (codeset.empty() || Same(codeset, "ANSI_X3.4-1968") || Same(codeset, "ASCII"))
        return TextBoundary(Kind::Utf8, {});
    return Named(codeset).value_or(TextBoundary(Kind::Utf8, {}));
}

std::optional<std::string> TextBoundary::ToUtf8(std::string_view outside) const {
    if (kind_ != Kind::Other)
        return std::string(outside);
    return Iconv("UTF-8", name_, outside);
}

std::string TextBoundary::FromUtf8(std::string_view utf8) const {
    if (kind_ != Kind::Other)
        return std::string(utf8);
    return Iconv(name_ + "//TRANSLIT", "UTF-8", utf8).value_or(std::string(utf8));
}

ombrix::platform::CodePageText TextBoundary::In(std::string_view outside) const {
    if (kind_ == Kind::Raw)
        return {std::string(outside), {}, 0};
    const std::optional<std::string> utf8 = ToUtf8(outside);
    if (!utf8)
        return {{}, "byte sequence that is not " + name_, 0};
    return ombrix::platform::Utf8ToCodePage(*utf8);
}

std::string TextBoundary::Out(std::string_view internal) const {
    if (kind_ == Kind::Raw)
        return std::string(internal);
    return FromUtf8(ombrix::platform::CodePageToUtf8(internal));
}

std::size_t TextBoundary::CompletePrefix(std::string_view outside) const {
    if (kind_ == Kind::Raw)
        return outside.size();
    if (kind_ == Kind::Other) {
        // Cut at the last line end: no character set of a terminal splits one.
        const std::size_t end = outside.find_last_of('\n');
        return end == std::string_view::npos ? 0 : end + 1;
    }
    // UTF-8: a lead byte near the end whose sequence is not yet complete waits.
    const std::size_t size = outside.size();
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(outside[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

std::string TextBoundary::Describe(const ombrix::platform::CodePageText& refused) const {
    if (refused.character == 0)
        return "a " + refused.refused + (kind_ == Kind::Utf8 ? " that is not UTF-8" : "");
    return "the character \"" + refused.refused + "\" (" +
           ombrix::platform::CodePointName(refused.character) +
           "), which Windows-1252, the character set of conversion definitions, cannot hold";
}

void BoundaryStdin::Convert(std::string_view outside) {
    // Line by line, so a refusal can say where it stopped.
    while (!outside.empty()) {
        const std::size_t end = std::min(outside.find('\n'), outside.size() - 1) + 1;
        const ombrix::platform::CodePageText line = boundary_.In(outside.substr(0, end));
        if (!line.Ok()) {
            refusal_ = "line " + std::to_string(lines_ + 1) + " holds " + boundary_.Describe(line);
            return;
        }
        ready_ += line.text;
        if (outside[end - 1] == '\n')
            ++lines_;
        outside.remove_prefix(end);
    }
}

std::optional<std::size_t> BoundaryStdin::Read(char* buffer, std::size_t size) {
    if (boundary_.Raw())
        return ReadStdin(buffer, size);
    // After a refusal the lines before it are still handed out, then reading fails.
    while (readyAt_ == ready_.size() && !ended_ && refusal_.empty()) {
        ready_.clear();
        readyAt_ = 0;
        std::string block(std::max<std::size_t>(size, 4096), '\0');
        const std::optional<std::size_t> got = ReadStdin(block.data(), block.size());
        if (!got)
            return std::nullopt;
        if (*got == 0) {
            ended_ = true;
            // What waited for its rest never got it: converted now, refused as
            // an incomplete character when it is one.
            Convert(pending_);
            pending_.clear();
            break;
        }
        pending_.append(block.data(), *got);
        const std::size_t complete = boundary_.CompletePrefix(pending_);
        Convert(std::string_view(pending_).substr(0, complete));
        pending_.erase(0, complete);
    }
    if (readyAt_ == ready_.size() && !refusal_.empty())
        return std::nullopt;
    const std::size_t given = std::min(size, ready_.size() - readyAt_);
    ready_.copy(buffer, given, readyAt_);
    readyAt_ += given;
    return given;
}

} // namespace ombrixconv
