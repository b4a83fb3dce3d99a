// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/DefinitionSearch.h"

#include "base/TextCase.h"

#include <string>

namespace ombrix {

bool DefinitionMentions(const ConversionDefinition& definition, std::string_view text) {
    // The text and each field are lower-cased with the same Windows-1252 mapping, so "KM" finds a
    // symbol "km"; an empty text is found at position 0 of the first field.
    const std::string wanted = ToLower1252(text);
    for (const std::string* field :
         {&definition.Name, &definition.Input1, &definition.Input2, &definition.Symbol1,
          &definition.Symbol2, &definition.Symbol3, &definition.Symbol4}) {
        if (ToLower1252(*field).find(wanted) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace ombrix
