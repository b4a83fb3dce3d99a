// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Finding a conversion by what a user remembers of it: a word of its name,
// of a field caption or a unit symbol.

#include "engine/ConversionDefinition.h"

#include <string_view>

namespace ombrix {

// Whether the definition's name, one of its two captions or one of its four
// symbols contains `text`, letter case ignored (Windows-1252). The empty text
// is in every definition.
bool DefinitionMentions(const ConversionDefinition& definition, std::string_view text);

} // namespace ombrix
