// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/posix/CodePage.h"

#include "platform/posix/NameEscape.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace ombrix::platform {

namespace {

// The characters of codes 0x80 to 0x9F.
constexpr std::array<char32_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// One code point goes out as one to four bytes, chosen by range. For example, 0xE9 gives C3 A9:
// 0xC0|(0xE9>>6) and 0x80|(0xE9&0x3F).
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The character at the front of `utf8` and its length in bytes; a length of
// 0 when the bytes there are no well-formed UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view utf8) {
    // Precondition: utf8 is not empty; every caller here loops only while it holds bytes.
    const auto lead = static_cast<unsigned char>(utf8[0]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    // Lead bytes C0, C1, 80–BF and F5 upward match no branch and are refused.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return {0, 0};
    }
    if (utf8.size() < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[i]);
        if ((next & 0xC0) != 0x80)
            return {0, 0};
        // For C3 A9: c starts at 3, then (3<<6)|0x29 gives 0xE9, with length 2.
        c = (c << 6) | (next & 0x3F);
    }
    // least refuses overlong forms: E0 80 80 decodes to 0, which is below 0x800.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
    return {c, length};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The byte an escape's two digits name, or -1 when they are no escape. Only
// bytes past ASCII are ever escaped, so a separator or a quote can never be
// smuggled into a name this way.
int EscapedByte(char high, char low) {
    const int h = HexDigit(high);
    const int l = HexDigit(low);
    // h >= 8 admits only bytes 0x80 to 0xFF. Digits "E9" give 14*16+9 = 233, while "41" gives -1
    // and the text stays literal.
    return h >= 8 && l >= 0 ? h * 16 + l : -1;
}

} // namespace

char32_t FromCodePage(unsigned char byte) {
    // Only 0x80 to 0x9F go through the table; every other byte is its own code point.
    return byte >= 0x80 && byte <= 0x9F ? High[byte - 0x80] : char32_t(byte);
}

std::optional<unsigned char> ToCodePage(char32_t character) {
    // The reverse search covers the table's 32 entries. A code point from 0x80 to 0x9F converts
    // only if the table holds it.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    for (std::size_t i = 0; i < High.size(); ++i) {
        if (High[i] == character)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string CodePageToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs both digits present; one in the last two positions is copied literally.
        const int escaped = i + 2 < text.size() && text[i] == NameEscape
                                ? EscapedByte(text[i + 1], text[i + 2])
                                : -1;
        if (escaped >= 0) {
            // An escaped byte is copied raw, not converted, so the bytes of a native name come
            // back unchanged.
            out.push_back(static_cast<char>(escaped));
            i += 2;
            continue;
        }
        AppendUtf8(out, FromCodePage(static_cast<unsigned char>(text[i])));
    }
    return out;
}

// Each well-formed character the code page holds becomes its one byte. Anything else becomes
// escapes, one per byte. A byte escaped for being malformed is always 0x80 or higher, since
// DecodeUtf8 accepts every byte below 0x80.
std::string NativeNameToStored(std::string_view native) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(native.size());
    while (!native.empty()) {
        const auto [character, length] = DecodeUtf8(native);
        const std::optional<unsigned char> byte =
            length == 0 ? std::nullopt : ToCodePage(character);
        // The escape's own code is escaped too, so it never reads as one.
        if (byte && *byte != static_cast<unsigned char>(NameEscape)) {
            out.push_back(static_cast<char>(*byte));
            native.remove_prefix(length);
            continue;
        }
        // A malformed byte gives length 0; max(length, 1) still consumes one byte, so the loop
        // advances.
        for (std::size_t i = 0; i < std::max<std::size_t>(length, 1); ++i) {
            const auto raw = static_cast<unsigned char>(native[i]);
            out += {NameEscape, Hex[raw >> 4], Hex[raw & 15]};
        }
        native.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return out;
}

// Stops at the first failure with text cleared. For a malformed byte, refused holds, for example,
// "byte 0xFF". For a well-formed character the code page lacks, refused holds its UTF-8 bytes and
// character holds its code point.
CodePageText Utf8ToCodePage(std::string_view utf8) {
    CodePageText result;
    result.text.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto [character, length] = DecodeUtf8(utf8);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(utf8[0]);
            static constexpr char Hex[] = "0123456789ABCDEF";
            result.refused = std::string("byte 0x") + Hex[byte >> 4] + Hex[byte & 15];
            result.text.clear();
            return result;
        }
        const std::optional<unsigned char> byte = ToCodePage(character);
        if (!byte) {
            result.character = character;
            result.refused = std::string(utf8.substr(0, length));
            result.text.clear();
            return result;
        }
        result.text.push_back(static_cast<char>(*byte));
        utf8.remove_prefix(length);
    }
    return result;
}

std::string CodePointName(char32_t character) {
    char code[16];
    // At least four digits: 0xE9 gives "U+00E9" and 0x1F600 gives "U+1F600"; 16 chars hold any
    // 32-bit value.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    return code;
}

std::string ShownUtf8(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        const std::size_t length = DecodeUtf8(utf8).second;
        // Each malformed byte shows as one "?": the bytes 41 FF 42 give "A?B".
        out += length == 0 ? std::string_view("?") : utf8.substr(0, length);
        utf8.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

} // namespace ombrix::platform
