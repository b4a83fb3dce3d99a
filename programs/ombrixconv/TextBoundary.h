// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Where ombrixconv's text meets the terminal, scripts and pipes: arguments,
// standard input and output are in the locale's character set (UTF-8 on
// every current desktop), the engine's text is Windows-1252. Converting at
// this one place keeps the engine byte-for-byte what the GUI uses, and a
// character Windows-1252 cannot hold is refused with its name rather than
// turned into another.

#include "platform/posix/CodePage.h"

#include <iconv.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ombrixconv {

class TextBoundary {
public:
    // The named character set ("UTF-8", "windows-1252", or any name iconv
    // knows); nothing when it is unknown.
    static std::optional<TextBoundary> Named(std::string_view name);
    // The locale's character set (LC_CTYPE, so setlocale ran first). The
    // plain C locale counts as UTF-8: it promises only ASCII, which UTF-8
    // holds unchanged, and its terminals are UTF-8 in practice.
    static TextBoundary FromLocale();

    // Outside text as the engine's, or the character that cannot be.
    ombrix::platform::CodePageText In(std::string_view outside) const;
    // The engine's text as outside text. Text a non-Unicode set cannot show
    // comes out as "?" (iconv's transliteration), since output cannot be refused.
    std::string Out(std::string_view internal) const;
    // True when bytes pass unchanged (--encoding windows-1252).
    bool Raw() const { return kind_ == Kind::Raw; }
    // The outside bytes of `outside` that end in a complete character: the
    // rest waits for more input. Always all of them for a one-byte set.
    std::size_t CompletePrefix(std::string_view outside) const;

    // What a refusal of In names: the character, or the bytes that are no text.
    std::string Describe(const ombrix::platform::CodePageText& refused) const;

private:
    enum class Kind { Utf8, Raw, Other };
    TextBoundary(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    // Through UTF-8, which the table of Windows-1252 speaks.
    std::optional<std::string> ToUtf8(std::string_view outside) const;
    std::string FromUtf8(std::string_view utf8) const;

    Kind kind_;
    std::string name_; // the iconv name for Kind::Other
};

// Standard input as the engine's text, block by block, for a table: a
// character split between two reads waits for its rest, and reading stops at
// the first character the engine cannot hold.
class BoundaryStdin {
public:
    explicit BoundaryStdin(const TextBoundary& boundary) : boundary_(boundary) {}
    // As ReadStdin: bytes given, 0 at the end, nothing on failure; a refused
    // character is a failure too, which Refusal() then describes.
    std::optional<std::size_t> Read(char* buffer, std::size_t size);
    // "line N holds ..." once a character was refused; empty otherwise.
    const std::string& Refusal() const { return refusal_; }

private:
    // Converts line by line up to the first refused one, which sets refusal_.
    void Convert(std::string_view outside);

    const TextBoundary& boundary_;
    std::string pending_; // outside bytes of an incomplete character
    std::string ready_;   // converted text not yet handed out
    std::size_t readyAt_ = 0;
    long lines_ = 0;
    bool ended_ = false;
    std::string refusal_;
};

} // namespace ombrixconv
