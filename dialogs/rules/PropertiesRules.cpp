// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "dialogs/rules/PropertiesRules.h"

#include "base/TextCase.h"
#include "engine/ConversionPath.h"
#include "platform/posix/FileIo.h"
#include "settings/CatalogueEdits.h"
#include "settings/CatalogueFile.h"

#include <utility>

namespace ombrix {

PropertiesRules::PropertiesRules(PropertiesServices services, PropertiesView& view)
    : s_(std::move(services)), view_(view) {}

void PropertiesRules::Load() {
    OptionsRules& o = s_.options;
    const Catalogue& c = o.Draft();
    // Load and Check1_Click change the copy's default at once, so Cancel needs this value to put
    // it back.
    savedDefaultIndex_ = c.DefaultIndex();
    bool checked = false;
    bool locked = false;
    if (c.Count() == 0) {
        // The entry being added will be the first, and so the default.
        o.SetDefaultIndex(0);
        checked = locked = true;
    }
    // An index outside the copy is treated like an addition: empty fields, and Edit and Delete
    // disabled.
    const bool known = o.SelectedEntry >= 0 && o.SelectedEntry < c.Count();
    if (o.AddingEntry || !known) {
        view_.SetEditEnabled(false);
        view_.SetDeleteEnabled(false);
        view_.SetNameText("");
        view_.SetFileText("");
    } else {
        const auto at = static_cast<std::size_t>(o.SelectedEntry);
        view_.SetFileText(c.File(o.SelectedEntry));
        view_.SetNameText(at < c.Names().size() ? c.Names()[at] : std::string());
        view_.SetEditEnabled(true);
        view_.SetDeleteEnabled(true);
        // The current default's box is checked and disabled: the mark cannot be taken off, only
        // moved by checking it on another entry.
        if (o.SelectedEntry == c.DefaultIndex()) {
            checked = locked = true;
        }
    }
    view_.SetDefaultBox(checked, !locked);
}

void PropertiesRules::Check1_Click(bool checked) {
    // Unchecking is ignored; once checked, the box is locked.
    if (!checked) {
        return;
    }
    view_.SetDefaultBox(true, false);
    // While adding, the mark goes to the entry being added: it will be the next index.
    OptionsRules& o = s_.options;
    o.SetDefaultIndex(o.AddingEntry ? static_cast<std::int16_t>(o.Draft().Count())
                                    : o.SelectedEntry);
}

void PropertiesRules::Command1_Click() {
    const std::string chosen = s_.dialogs.ShowOpenDialog("Open", "nod files|*.nod", "*.nod", "");
    if (chosen.empty()) {
        return;
    }
    view_.SetFileText(chosen);
    // The name is filled from the file's title only while the name box is empty and readable. If
    // the title cannot be read, the method returns before Edit is enabled.
    if (const platform::CodePageText typed = view_.NameText(); typed.Ok() && typed.text.empty()) {
        std::string path = chosen;
        const std::optional<std::string> title = ReadConversionTitle(path, s_.folders);
        if (!title) {
            return;
        }
        view_.SetNameText(*title);
    }
    view_.SetEditEnabled(true);
}

bool PropertiesRules::NameTaken(const std::string& name, int except) const {
    const Catalogue& c = s_.options.Draft();
    const std::vector<std::string>& items = c.Names();
    // The loop is bounded by both Count and the names list. Skipping `except` lets an edited entry
    // keep its own name. Names are compared without regard to case, in Windows-1252.
    for (int i = 0; i < c.Count() && static_cast<std::size_t>(i) < items.size(); ++i) {
        if (i != except && EqualsIgnoreCase1252(items[static_cast<std::size_t>(i)], name)) {
            return true;
        }
    }
    return false;
}

void PropertiesRules::Command2_Click() {
    OptionsRules& o = s_.options;
    const platform::CodePageText typed = view_.NameText();
    if (!typed.Ok()) {
        view_.Notice("The character " + platform::CodePointName(typed.character) +
                     " in the name cannot be stored in the catalogue's character set "
                     "(Windows-1252).");
        return;
    }
    const std::string& name = typed.text;
    if (name.empty()) {
        view_.Notice(s_.texts.Get(105));
        return;
    }
    // Apply is enabled before the checks below, so it stays enabled even when one of them refuses
    // the entry.
    o.EnableApply();
    const std::string file = view_.FileText();
    std::string path = file;
    const std::string resolved = ResolveConversionPath(path, s_.folders);
    const int count = o.Draft().Count();
    // A full catalogue counts only when adding, and it gets the same message as an empty or
    // unreadable file: the file name followed by text 101.
    const bool full = o.AddingEntry && static_cast<std::size_t>(count) >= MaxCatalogueEntries;
    if (file.empty() || full || !ReadWholeFile(platform::ToFileSystemPath(resolved))) {
        view_.Notice(file + s_.texts.Get(101));
        return;
    }
    // For the first entry, the selection, the list text and Properties are set up before the
    // duplicate-name check runs.
    if (count == 0) {
        o.SelectedEntry = 0;
        o.SetListText(name);
        o.SetPropertiesEnabled(true);
    }
    // The path is kept in the form worked out against the data folder. The file box then shows
    // that stored form.
    const std::string stored = StoredConversionPath(file, s_.folders.data);
    if (o.AddingEntry) {
        if (NameTaken(name, -1)) {
            view_.Notice(s_.texts.Get(104));
            return;
        }
        o.AppendEntry(name, stored);
        view_.SetFileText(stored);
        o.AddingEntry = false;
        o.EnableApply();
        view_.CloseWindow();
        return;
    }
    if (NameTaken(name, o.SelectedEntry)) {
        view_.Notice(s_.texts.Get(104));
        return;
    }
    o.SetEntry(o.SelectedEntry, name, stored);
    view_.SetFileText(stored);
    o.SelectItem(o.SelectedEntry);
    o.SetPropertiesEnabled(true);
    view_.CloseWindow();
}

void PropertiesRules::Command4_Click() {
    OptionsRules& o = s_.options;
    const std::int16_t at = o.SelectedEntry;
    if (at < 0 || at >= o.Draft().Count()) {
        return;
    }
    const MessageAnswer answer =
        s_.sink.Show({MessageIcon::Question, MessageButtons::YesNo, "", s_.texts.Get(103)});
    if (answer != MessageAnswer::Yes) {
        return;
    }
    o.EnableApply();
    // The new default is worked out from the removed index and the old default before the removal,
    // because RemoveEntry moves later entries up by one.
    o.SetDefaultIndex(DefaultAfterRemoval(at, o.Draft().DefaultIndex()));
    o.RemoveEntry(at);
    // Afterwards the first entry is selected, or with the list empty the selection becomes -1 and
    // Properties is disabled.
    if (o.Draft().Count() > 0) {
        o.SelectedEntry = 0;
        o.SelectItem(0);
    } else {
        o.SelectedEntry = -1;
        o.SetPropertiesEnabled(false);
    }
    view_.CloseWindow();
}

void PropertiesRules::Command3_Click() {
    s_.options.AddingEntry = false;
    // Entries change only on accept or delete, so restoring the default mark set at Load is enough
    // to undo this dialog.
    s_.options.SetDefaultIndex(savedDefaultIndex_);
    view_.CloseWindow();
}

} // namespace ombrix
