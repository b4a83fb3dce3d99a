// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// ombrixconv --find: the shipped and the user's conversion definitions whose
// name, captions or symbols mention a text.

#include "settings/Catalogue.h"

#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

struct FoundDefinition {
    std::string pass; // what to give ombrixconv as DEFINITION
    std::string name; // the definition's NAME
};

// The catalogue's entries (passed by their display names), the definition
// files below the program folder (by their relative names, "Units/..."), and
// the definition files below the user's data folder (by their full paths),
// each file once, in that order and sorted within each group. `text` and all
// results are Windows-1252. A file that does not load is passed over.
std::vector<FoundDefinition> FindDefinitions(std::string_view text, const Catalogue& catalogue);

// The shipped definitions below `programFolder` whose file's base name is
// `baseName` (letter case ignored), by their relative names ("euro/NLG"),
// sorted; Windows-1252 like the name.
std::vector<std::string> ShippedByBaseName(std::string_view baseName,
                                           const std::string& programFolder);

} // namespace ombrix
