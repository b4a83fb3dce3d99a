// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Reads a conversion definition file into a ConversionDefinition (load) or
// checks that it would load and that every line of it is recognised
// (validate).

#include "base/MessageSink.h"
#include "base/MessageTexts.h"
#include "engine/ConversionDefinition.h"
#include "platform/posix/Paths.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

class Registry;

// What a read of a definition file is for; the numbers are the design's codes.
enum class LoaderMode : std::int16_t {
    Load = 1,     // fill the current conversion
    Validate = 3, // check every line, store nothing
};
inline constexpr LoaderMode LoadMode = LoaderMode::Load;
inline constexpr LoaderMode ValidateMode = LoaderMode::Validate;

// Why a line stops a load or a validation.
enum class LineFaultKind {
    None,                 // no line is to blame (the file cannot be opened or read)
    Unrecognised,         // no keyword begins the line (a validation stops there)
    MissingComma,         // CHG, TRANS or LDNR without the comma between its two texts
    ShortTranslationSide, // a TRANS side of fewer than two characters
    TooManySteps,         // a MATH line after the 21st
    TooManyPairs,         // a CHG or TRANS line after the 25566th
    BadCharacterCode,     // a SYMBA value that is no character code
    BadNumber,            // a PHCODE value that is no number fitting 16 bits
    LineTooLong,          // a line longer than any definition line can be
};

// A line a load or a validation stops at; line and column counted from 1.
struct LineFault {
    int line = 0;
    int column = 1;
    LineFaultKind kind = LineFaultKind::None;
};

struct LoaderContext {
    MessageSink& sink;            // the failure message boxes
    const MessageTexts& texts;    // 100 title, 101 load failure, 107 unrecognised line
    Registry* registry = nullptr; // receives each NAME value as "Name"; may be null
    platform::ProgramFolders folders;
    LineFault* fault = nullptr; // when set: where a failing load or validation stopped
};

// ValidateMode validates, LoadMode loads. Both first clear
// the intro text and the four symbols; a load clears everything else too and
// then fills the definition in file order. `path` is resolved with
// ResolveConversionPath, which may append ".nod" to it. False, after one
// critical message box, when the file cannot be read, a line's value is
// malformed or a list overflows (load and validate) or a line is not
// recognised (validate); what was loaded before the failing line stays
// loaded. A validation stores nothing.
bool LoadConversion(ConversionDefinition& def, std::string& path, LoaderMode mode,
                    const LoaderContext& ctx);

// The same for a definition held in memory (lines ending as in a file);
// `shownName` stands for the file in the failure message.
bool LoadConversionText(ConversionDefinition& def, std::string_view text,
                        const std::string& shownName, LoaderMode mode, const LoaderContext& ctx);

// Every line of `text` at which a validation would stop, not only the first,
// up to `limit` of them; shows nothing.
std::vector<LineFault> FindLineFaults(std::string_view text, std::size_t limit);

} // namespace ombrix
