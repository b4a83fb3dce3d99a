// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "dialogs/rules/OptionsRules.h"

#include "engine/ListOrdering.h"
#include "platform/posix/FileIo.h"
#include "settings/CatalogueFile.h"
#include "settings/WindowTextTables.h"

namespace ombrix {

OptionsRules::OptionsRules(OptionsServices services, OptionsView& view)
    : s_(services), view_(view), draft_(services.catalogue) {}

bool OptionsRules::Load() {
    draft_ = s_.catalogue;
    savedCount_ = draft_.Count();
    s_.host.SetOptionsOpen(true);
    if (!s_.host.LoadLanguage(OptionsWindow)) {
        EndProgram();
        return false;
    }
    if (draft_.Count() == 0) {
        view_.SetPropertiesEnabled(false);
    }
    s_.host.SetMainWindowEnabled(false);
    s_.host.EnableMainWindows(false);
    ReadIntoList();
    view_.SetApplyEnabled(false);
    SelectedEntry = s_.host.MainListSelection();
    SelectItem(SelectedEntry);
    RememberMainEntry();
    return true;
}

void OptionsRules::RememberMainEntry() {
    const std::int16_t shown = s_.host.MainListSelection();
    const std::vector<std::string>& names = draft_.Names();
    const bool listed =
        shown >= 0 && shown < draft_.Count() && static_cast<std::size_t>(shown) < names.size();
    mainFile_ = listed ? draft_.File(shown) : std::string();
    mainName_ = listed ? names[static_cast<std::size_t>(shown)] : std::string();
}

std::int16_t OptionsRules::MainEntryNow() const {
    // Found by its file, wherever sorting, additions or removals moved it;
    // of two entries on one file, the one that kept its name.
    const std::vector<std::string>& names = draft_.Names();
    std::int16_t found = -1;
    for (std::int16_t i = 0; i < draft_.Count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (mainFile_.empty() || draft_.File(i) != mainFile_) {
            continue;
        }
        if (at < names.size() && names[at] == mainName_) {
            return i;
        }
        if (found < 0) {
            found = i;
        }
    }
    return found;
}

void OptionsRules::ReadIntoList() {
    // Half a file would leave the list and the paths out of step, and Apply
    // would write that back: the copy keeps what it holds.
    if (!draft_.ReadDataFile()) {
        s_.sink.Show(
            {MessageIcon::Critical, MessageButtons::Ok, s_.texts.Get(100), s_.texts.Get(102)});
    }
    view_.SetLanguageText(draft_.LanguageFile());
    view_.ShowList(draft_.Names());
}

void OptionsRules::ListClicked(int index) {
    SelectedEntry = static_cast<std::int16_t>(index);
}

void OptionsRules::LanguageEdited() {
    view_.SetApplyEnabled(true);
}

void OptionsRules::Command1_Click() {
    const std::string chosen = s_.dialogs.ShowOpenDialog("Open", "lng files|*.lng", "*.lng", "");
    if (!chosen.empty()) {
        view_.SetLanguageText(chosen);
    }
    view_.SetApplyEnabled(true);
}

void OptionsRules::Command5_Click() {
    if (draft_.Count() == 1) {
        draft_.SetDefaultIndex(0);
    }
    AddingEntry = true;
    view_.OpenProperties();
}

void OptionsRules::Command6_Click() {
    if (SelectedEntry < 0 || SelectedEntry >= draft_.Count()) {
        return;
    }
    view_.OpenProperties();
}

void OptionsRules::Command7_Click() {
    const std::size_t count = static_cast<std::size_t>(draft_.Count());
    // An entry without a name has no item to sort by.
    if (count < 2 || draft_.Names().size() < count) {
        return;
    }
    CatalogueList list;
    for (const CatalogueEntry& entry : draft_.Entries()) {
        list.names.push_back(entry.name);
        list.paths.push_back(entry.path);
    }
    list.defaultIndex = draft_.DefaultIndex();
    SortCatalogueList(list);
    std::vector<CatalogueEntry> sorted;
    for (std::size_t i = 0; i < count; ++i) {
        sorted.push_back({list.names[i], list.paths[i], false});
    }
    draft_.SetEntries(sorted);
    draft_.SetDefaultIndex(static_cast<std::int16_t>(list.defaultIndex));
    view_.ShowList(draft_.Names());
    // The list shows the default entry, as after a fresh read.
    SelectItem(draft_.DefaultIndex());
}

void OptionsRules::Command4_Click() {
    if (ApplySteps()) {
        view_.BringToFront();
    }
}

bool OptionsRules::Save() {
    // A language file is recorded only once it is known to load: a recorded
    // file that cannot load would greet every later start with its message.
    // The dialog stays open with the name, for the user to correct.
    if (!s_.host.LanguageLoads(view_.LanguageText())) {
        return false;
    }
    // The list the user edited here is the whole truth: additions or removals
    // the main window could not save yet must not be laid over it.
    draft_.SaveWholeListNext();
    const std::optional<std::string> recorded = draft_.SaveCatalogue(view_.LanguageText(), true);
    if (!recorded) {
        // The edits stay in the dialog, and the language with them, for another try.
        s_.sink.Show(
            {MessageIcon::Critical, MessageButtons::Ok, s_.texts.Get(100), s_.texts.Get(102)});
        return false;
    }
    // Only what reached the file becomes the program's catalogue.
    s_.catalogue.Commit(draft_);
    view_.SetLanguageText(*recorded);
    return true;
}

bool OptionsRules::ApplySteps() {
    if (!Save()) {
        return false;
    }
    savedCount_ = draft_.Count();
    const std::int16_t keep = MainEntryNow();
    view_.ShowList({});
    if (draft_.Count() > 0) {
        ReadIntoList();
    }
    view_.SetApplyEnabled(false);
    s_.host.LanguageChanging();
    if (draft_.Count() > 0) {
        s_.host.RefreshMainWindow(keep);
    }
    if (!s_.host.LoadLanguage(OptionsWindow) || !s_.host.LoadLanguage(MainWindow)) {
        EndProgram();
        return false;
    }
    if (draft_.Count() > 0) {
        SelectedEntry = s_.host.MainListSelection();
        SelectItem(SelectedEntry);
        RememberMainEntry();
    }
    if (s_.host.WizardOpen()) {
        s_.host.LoadLanguage(WizardWindow);
    }
    if (s_.host.CalculatorOpen()) {
        s_.host.LoadLanguage(CalculatorWindow);
    }
    s_.host.ResumeRunning();
    return true;
}

void OptionsRules::Command2_Click() {
    if (draft_.Count() == 0) {
        if (savedCount_ > 0 && !Save()) {
            return;
        }
        EndProgram();
        return;
    }
    // The edits are written before the main window reads the file, so
    // showing a hidden main window cannot drop them.
    savedCount_ = draft_.Count();
    if (!ApplySteps()) {
        return;
    }
    if (!s_.host.MainWindowVisible()) {
        s_.host.ShowMainWindow();
    }
    view_.CloseWindow();
}

void OptionsRules::Command3_Click() {
    // The copy is dropped; with unapplied changes the catalogue is as at the
    // last load or Apply.
    if (!view_.ApplyEnabled()) {
        savedCount_ = draft_.Count();
    }
    if (savedCount_ == 0) {
        EndProgram();
        return;
    }
    // The file is as at the last Apply, the main window's list with it.
    s_.host.RefreshMainWindow(s_.host.MainListSelection());
    s_.host.ResumeRunning();
    view_.CloseWindow();
}

void OptionsRules::Closed() {
    if (ending_) {
        return;
    }
    if (s_.host.StartedOnce() && s_.host.IntroEnabled()) {
        s_.host.ShowIntro();
        s_.host.ResumeRunning();
    }
    s_.host.SetOptionsOpen(false);
    // An intro opened meanwhile keeps the windows until it closes.
    if (!s_.host.MainWindowHeld()) {
        if (s_.catalogue.Count() > 0) {
            s_.host.SetMainWindowEnabled(true);
        }
        s_.host.EnableMainWindows(true);
    }
    s_.host.RequestRefresh();
    s_.host.OptionsClosed();
}

void OptionsRules::EndProgram() {
    ending_ = true;
    s_.host.SetOptionsOpen(false);
    s_.host.EndProgram();
}

void OptionsRules::SetEntry(int index, const std::string& name, const std::string& file) {
    draft_.SetEntry(index, name, file);
    view_.ShowList(draft_.Names());
}

void OptionsRules::AppendEntry(const std::string& name, const std::string& file) {
    draft_.AppendEntry(name, file);
    view_.ShowList(draft_.Names());
}

void OptionsRules::RemoveEntry(int index) {
    draft_.RemoveEntry(static_cast<std::int16_t>(index));
    view_.ShowList(draft_.Names());
}

void OptionsRules::SelectItem(int index) {
    const bool listed = index >= 0 && static_cast<std::size_t>(index) < draft_.Names().size();
    view_.SelectListItem(listed ? index : -1);
}

} // namespace ombrix
