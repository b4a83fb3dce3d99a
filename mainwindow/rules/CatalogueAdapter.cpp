// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/CatalogueAdapter.h"

namespace ombrix {

std::string CatalogueAdapter::File(std::int16_t index) const {
    // The bound is the table size MaxCatalogueEntries, not the number of entries in use. Any index
    // outside it gives an empty string.
    return index >= 0 && static_cast<std::size_t>(index) < MaxCatalogueEntries
               ? c_.CatalogueFiles[static_cast<std::size_t>(index)]
               : std::string();
}

std::int16_t CatalogueAdapter::ReadCatalogue(CatalogueRead mode, std::int16_t currentSelection) {
    // The selection is stored first so the read can see it.
    c_.SelectedIndex = currentSelection;
    return c_.ReadCatalogue(mode);
}

bool CatalogueAdapter::SaveCatalogue(const std::string& language, bool relative,
                                     std::string& written) {
    const std::optional<std::string> recorded = c_.WriteCatalogue(language, c_.Names, relative);
    // When writing fails, written is left as it was.
    if (!recorded) {
        return false;
    }
    written = *recorded;
    return true;
}

} // namespace ombrix
