// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// What the main window asks of the shared in-memory catalogue and its file.
// It holds at most MaxCatalogueEntries entries.

#include "settings/Catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrix {

class CataloguePort {
public:
    virtual ~CataloguePort() = default;
    // The display names, one per entry (the items of the conversion list).
    virtual std::vector<std::string> Names() const = 0;
    virtual std::string File(std::int16_t index) const = 0;
    // The number of entries; 0 when the catalogue is empty.
    virtual int Count() const = 0;
    virtual std::int16_t DefaultIndex() const = 0;
    virtual void SetDefaultIndex(std::int16_t index) = 0;
    virtual std::string LanguageFile() const = 0;
    virtual void SetLanguageFile(const std::string& file) = 0;

    // Later entries move up by one; the last slot is emptied.
    virtual void RemoveEntry(std::int16_t index) = 0;
    // Adds a last entry; false when the catalogue is full.
    virtual bool AppendEntry(const std::string& name, const std::string& file) = 0;

    // Reads the catalogue file (at start-up, or to refresh, keeping the
    // list's current selection when it still exists); the index to select.
    virtual std::int16_t ReadCatalogue(CatalogueRead mode, std::int16_t currentSelection) = 0;
    // Writes the data folder's catalogue file; nothing when it could not be
    // written, else the language name as recorded (with relative, relative
    // to the data folder).
    virtual std::optional<std::string> SaveCatalogue(const std::string& language,
                                                     bool relative) = 0;
    // The next save first keeps the file as it is under a new name.
    virtual void KeepCopyOnNextSave() = 0;
};

} // namespace ombrix
