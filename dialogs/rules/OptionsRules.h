// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The options dialog without the window: the language file, the dialog's
// own list of the catalogue entries, Add, Properties, Sort, Apply, Ok,
// Cancel and closing. The dialog edits a copy of the shared catalogue, whose
// names are the dialog's list; Apply and Ok save the copy and commit it to
// the shared one, Cancel drops it, so the shared catalogue only ever holds
// what the file holds.

#include "base/MessageSink.h"
#include "base/MessageTexts.h"
#include "dialogs/rules/DialogHosts.h"
#include "services/FileDialogs.h"
#include "settings/Catalogue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ombrix {

// The options dialog's controls as the rules see them. Setting a control
// here never runs its handler.
class OptionsView {
public:
    virtual ~OptionsView() = default;
    // Combo1: its items, its selection (-1 for none) and its edit text.
    virtual void ShowList(const std::vector<std::string>& items) = 0;
    virtual void SelectListItem(int index) = 0;
    virtual void SetListText(const std::string& text) = 0;
    // Text1, the language file.
    virtual std::string LanguageText() const = 0;
    virtual void SetLanguageText(const std::string& text) = 0;
    // Command4 (Apply): enabled while there are unapplied changes.
    virtual bool ApplyEnabled() const = 0;
    virtual void SetApplyEnabled(bool enabled) = 0;
    // Command6 (Porperty).
    virtual void SetPropertiesEnabled(bool enabled) = 0;
    virtual void BringToFront() = 0;
    // Opens the properties dialog for the rules' SelectedEntry and AddingEntry.
    virtual void OpenProperties() = 0;
    // Closes the window; its closing steps run.
    virtual void CloseWindow() = 0;
};

struct OptionsServices {
    Catalogue& catalogue;
    OptionsHost& host;
    MessageSink& sink;
    const MessageTexts& texts;
    FileDialogs& dialogs;
};

class OptionsRules {
public:
    OptionsRules(OptionsServices services, OptionsView& view);

    // The dialog's load. False when the program is ending instead.
    bool Load();

    void ListClicked(int index);
    void LanguageEdited(); // Text1 changed by the user
    void Command1_Click(); // browse for a language file
    void Command5_Click(); // Add
    void Command6_Click(); // Porperty
    void Command7_Click(); // sort
    void Command4_Click(); // Apply
    void Command2_Click(); // Ok
    void Command3_Click(); // Cancel
    // The window closes, whichever way; nothing happens once the program ends.
    void Closed();

    // What the properties dialog works on.
    std::int16_t SelectedEntry = -1;
    bool AddingEntry = false;
    // The copy being edited; its names are the dialog's list.
    const Catalogue& Draft() const { return draft_; }
    void SetDefaultIndex(std::int16_t index) { draft_.SetDefaultIndex(index); }
    // Entry edits of the copy, shown in the list at once.
    void SetEntry(int index, const std::string& name, const std::string& file);
    void AppendEntry(const std::string& name, const std::string& file);
    // Entry `index` goes; later entries move up by one.
    void RemoveEntry(int index);
    void SelectItem(int index);
    void SetListText(const std::string& text) { view_.SetListText(text); }
    void EnableApply() { view_.SetApplyEnabled(true); }
    void SetPropertiesEnabled(bool enabled) { view_.SetPropertiesEnabled(enabled); }

    // The number of entries at the dialog's load or its last Apply, so that
    // Cancel can tell whether the catalogue ends up empty.
    int SavedCount() const { return savedCount_; }
    bool Ending() const { return ending_; }

private:
    // The dialog's catalogue reader: the data folder's file into the copy
    // and the list. When the file cannot be read its message is shown and
    // the copy and the list stay as they were.
    void ReadIntoList();
    // Writes the catalogue and brings every window up to date with it. False
    // when the save failed (its message is shown; the edits stay) or the
    // program is ending.
    bool ApplySteps();
    bool Save();
    void EndProgram();
    // The entry the main window shows, remembered by its file and name when
    // the dialog's list and the main window's agree (at the load and after
    // Apply), and where it stands in the dialog's list now (-1: gone).
    void RememberMainEntry();
    std::int16_t MainEntryNow() const;

    OptionsServices s_;
    OptionsView& view_;
    Catalogue draft_;
    int savedCount_ = 0;
    bool ending_ = false;
    std::string mainFile_;
    std::string mainName_;
};

} // namespace ombrix
