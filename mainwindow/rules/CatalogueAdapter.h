// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The shared catalogue as the conversion list's rules see it.

#include "mainwindow/rules/CataloguePort.h"
#include "settings/Catalogue.h"

namespace ombrix {

// Passes each CataloguePort call on to the wrapped Catalogue unchanged; only ReadCatalogue does a
// step of its own.
class CatalogueAdapter : public CataloguePort {
public:
    // Holds a reference, not a copy, so the Catalogue must outlive the adapter, and every user of
    // that Catalogue sees the same entries.
    explicit CatalogueAdapter(Catalogue& catalogue) : c_(catalogue) {}
    std::vector<std::string> Names() const override { return c_.Names(); }
    std::string File(std::int16_t index) const override { return c_.File(index); }
    int Count() const override { return c_.Count(); }
    std::int16_t DefaultIndex() const override { return c_.DefaultIndex(); }
    void SetDefaultIndex(std::int16_t index) override { c_.SetDefaultIndex(index); }
    std::string LanguageFile() const override { return c_.LanguageFile(); }
    void SetLanguageFile(const std::string& file) override { c_.SetLanguageFile(file); }
    void RemoveEntry(std::int16_t index) override { c_.RemoveEntry(index); }
    bool AppendEntry(const std::string& name, const std::string& file) override {
        return c_.AppendEntry(name, file);
    }
    // The port hands over the list's selection as an argument, but Catalogue takes it through
    // SetSelectedIndex, so it is set just before the read; the returned index is the one the list
    // should select.
    std::int16_t ReadCatalogue(CatalogueRead mode, std::int16_t currentSelection) override {
        c_.SetSelectedIndex(currentSelection);
        return c_.ReadCatalogue(mode);
    }
    std::optional<std::string> SaveCatalogue(const std::string& language, bool relative) override {
        return c_.SaveCatalogue(language, relative);
    }
    void KeepCopyOnNextSave() override { c_.KeepCopyOnNextSave(); }

private:
    Catalogue& c_;
};

} // namespace ombrix
