// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Scripted stand-ins for the main window's own ports: the conversion, the
// catalogue, the window's controls, the tray window, the dialogs and the
// tool windows.

#include "FakeServices.h"
#include "mainwindow/rules/CataloguePort.h"
#include "mainwindow/rules/ConversionPort.h"
#include "mainwindow/rules/MainDialogs.h"
#include "mainwindow/rules/ToolWindows.h"
#include "mainwindow/rules/UnsavedWork.h"
#include "mainwindow/rules/WindowPorts.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ombrix::testing {

// Conversions by path: a path not in `files` fails to load.
class FakeConversion : public ConversionPort {
public:
    // The scripted content of one conversion file. LoadConversion copies the texts and both flags
    // into the current state. ReadConversionTitle uses only urln and the path.
    struct File {
        ConversionTexts texts;
        bool changeTable = false;
        bool resultFormat = false;
        // When not empty, ReadConversionTitle returns it as the title. When empty, the title is
        // the key's file name minus its last four characters.
        std::string urln = ""; // the catalogue title; empty: the file's base name
    };
    // Keyed by the exact path. LoadConversion looks a path up as given, but ReadConversionTitle
    // first appends ".nod" when the path lacks it, so a key needs the extension to be found by
    // both.
    std::map<std::string, File> files;
    // Every path LoadConversion was asked for, in order, whether it was found or not.
    std::vector<std::string> loads;
    std::vector<std::pair<std::string, bool>> evaluations; // text, forward
    int quietEvaluations = 0; // of those, how many were asked to show no error
    // Returned by every evaluation, whatever the text or direction, so a test sets the answer
    // before it acts.
    std::string result = "1,00";
    std::optional<bool> exact; // what LastResultExact answers
    // The state of the last file that loaded. A failed load leaves it and both flags below
    // untouched, so Texts keeps reporting the previous file.
    ConversionTexts current;
    bool currentChange = false;
    bool currentFormat = false;
    // Stays -1 until SetDecimalPlaces is called, so a test can tell "never set" apart from zero
    // places.
    std::int16_t decimalPlaces = -1;
    bool grouping = false;
    // Counts ClearGroupingSeen calls; nothing else is reset by them.
    int groupingCleared = 0;

    // Records the path before the lookup, so failed loads show up in `loads` too.
    bool LoadConversion(std::string path) override {
        loads.push_back(path);
        auto it = files.find(path);
        if (it == files.end()) {
            return false;
        }
        current = it->second.texts;
        currentChange = it->second.changeTable;
        currentFormat = it->second.resultFormat;
        return true;
    }
    // Changes the caller's path through the reference whenever it lacks ".nod" or ".NOD", even
    // when no file is then found. Example: "euro\\DEM" becomes "euro\\DEM.nod". Only those two
    // spellings count, so "x.Nod" becomes "x.Nod.nod".
    std::optional<std::string> ReadConversionTitle(std::string& path) override {
        std::string key = path;
        if (key.size() < 4 ||
            (key.substr(key.size() - 4) != ".nod" && key.substr(key.size() - 4) != ".NOD")) {
            path += ".nod";
            key = path;
        }
        auto it = files.find(key);
        if (it == files.end()) {
            return std::nullopt;
        }
        if (!it->second.urln.empty()) {
            return it->second.urln;
        }
        // Cuts after the last '/' or '\\'. When there is neither, find_last_of gives npos, and
        // npos + 1 wraps to 0, so the whole key is kept. Example: "euro\\DEM.nod" gives "DEM.nod"
        // and then the title "DEM".
        std::string base = key.substr(key.find_last_of("/\\") + 1);
        return base.substr(0, base.size() - 4);
    }
    ConversionTexts Texts() const override { return current; }
    bool HasChangeTable() const override { return currentChange; }
    bool HasResultFormat() const override { return currentFormat; }
    // Logs the text and direction of every call, including those made through EvaluateQuietly.
    std::string EvaluateConversion(std::string text, bool forward) override {
        evaluations.emplace_back(text, forward);
        return result;
    }
    // Counts the call and then delegates, so a quiet evaluation appears both here and in
    // `evaluations`; quietEvaluations is a subset of that log.
    std::string EvaluateQuietly(std::string text, bool forward) override {
        ++quietEvaluations;
        return EvaluateConversion(std::move(text), forward);
    }
    // Answers nullopt until a test sets `exact`.
    std::optional<bool> LastResultExact() override { return exact; }
    // Wraps the text in brackets so a test can tell displayed text from the raw result; it never
    // fails.
    std::optional<std::string> FormatForDisplay(std::string text) override {
        return "[" + text + "]";
    }
    void SetDecimalPlaces(std::int16_t places) override { decimalPlaces = places; }
    void SetDigitGrouping(bool on) override { grouping = on; }
    void ClearGroupingSeen() override { ++groupingCleared; }
};

class FakeCatalogue : public CataloguePort {
public:
    // A snapshot taken at each successful save. Later changes to the live lists do not alter it.
    struct Saved {
        std::string language;
        std::vector<std::string> names;
        std::vector<std::string> files;
        std::int16_t defaultIndex;
    };
    std::vector<std::string> names;
    std::vector<std::string> files;
    std::int16_t defaultIndex = 0;
    std::string language;
    bool saveWorks = true;
    // One entry per successful SaveCatalogue, in order; failed saves add nothing.
    std::vector<Saved> saves;
    // The number of saves there had been when a copy before the next one was asked for.
    std::vector<std::size_t> copiesBeforeSave;
    // What ReadCatalogue puts into memory, and the mode and selection it was given.
    std::vector<std::pair<std::string, std::string>> fileEntries;
    // What ReadCatalogue installs as the default index and language file, next to fileEntries.
    std::int16_t fileDefault = 0;
    std::string fileLanguage = "eng.lng";
    // Each ReadCatalogue call's mode and the selection it was given, in order.
    std::vector<std::pair<CatalogueRead, std::int16_t>> reads;

    // Appends with no limit. AppendEntry enforces MaxCatalogueEntries, so tests use Add to set up
    // lists of any length.
    void Add(std::string name, std::string file) {
        names.push_back(std::move(name));
        files.push_back(std::move(file));
    }
    std::vector<std::string> Names() const override { return names; }
    // Uses at, so an index outside the list throws instead of reading past the end.
    std::string File(std::int16_t index) const override { return files.at(index); }
    int Count() const override { return static_cast<int>(names.size()); }
    std::int16_t DefaultIndex() const override { return defaultIndex; }
    void SetDefaultIndex(std::int16_t index) override { defaultIndex = index; }
    std::string LanguageFile() const override { return language; }
    void SetLanguageFile(const std::string& file) override { language = file; }
    // Erases from both lists so that names and files stay index-aligned.
    void RemoveEntry(std::int16_t index) override {
        names.erase(names.begin() + index);
        files.erase(files.begin() + index);
    }
    // Refuses once the list holds MaxCatalogueEntries or more, leaving both lists unchanged and
    // returning false.
    bool AppendEntry(const std::string& name, const std::string& file) override {
        if (names.size() >= MaxCatalogueEntries) {
            return false;
        }
        Add(name, file);
        return true;
    }
    // Replaces the whole in-memory catalogue with fileEntries, fileDefault and fileLanguage. The
    // given selection is only logged. The return value is the file's default: with fileDefault 2
    // it returns 2, whatever selection was passed.
    std::int16_t ReadCatalogue(CatalogueRead mode, std::int16_t currentSelection) override {
        reads.emplace_back(mode, currentSelection);
        names.clear();
        files.clear();
        for (auto& [n, f] : fileEntries) {
            Add(n, f);
        }
        defaultIndex = fileDefault;
        language = fileLanguage;
        return defaultIndex;
    }
    // Records how many saves had happened; a test compares this with an index into `saves` to
    // check the copy was asked for before that save.
    void KeepCopyOnNextSave() override { copiesBeforeSave.push_back(saves.size()); }
    // The second argument is ignored. When saveWorks is false nothing is recorded and nullopt
    // comes back; otherwise it returns the language it was given.
    std::optional<std::string> SaveCatalogue(const std::string& lang, bool) override {
        if (!saveWorks) {
            return std::nullopt;
        }
        saves.push_back({lang, names, files, defaultIndex});
        return lang;
    }
};

// The main window's controls held as plain fields, so a test can set what the rules read and check
// what they wrote.
class FakeView : public MainView {
public:
    std::string caption = "Quavomat Euro Edition";
    PanelLabels labels;
    // Reset to 0 by SetLabels, so new labels always start without a result mark.
    int resultMark = 0; // as the window shows it: cleared by new labels
    bool check1Enabled = true, digitEnabled = true, combo2Enabled = true;
    std::vector<std::string> items;
    // Kept the same length as `items`; every call that adds or removes an item updates both.
    std::vector<bool> unsavedItems; // one per item: marked as not saved
    std::int16_t selection = -1;
    std::string listText;
    std::string text1, text2;
    int activeOption = 1;
    bool precision = false, digit = false;
    int decimals = -1;
    // Starts with Intro checked. MenuChecked treats any item missing from the map as unchecked.
    std::map<MenuItem, bool> menu{{MenuItem::Intro, true}};
    std::map<MenuItem, bool> menuEnabled;
    bool visible = false;
    bool enabled = true;
    int drawingsCleared = 0;
    int centred = 0;
    int languagesApplied = 0;
    bool onTaskBar = true;
    std::vector<bool> topmostCalls;

    void SetCaption(const std::string& c) override { caption = c; }
    void SetLabels(const PanelLabels& l) override {
        labels = l;
        resultMark = 0;
    }
    void SetResultMark(int field) override { resultMark = field; }
    // Also drops the selection to -1, since no item is left to select.
    void ClearList() override {
        items.clear();
        unsavedItems.clear();
        selection = -1;
    }
    // A new item starts marked as saved.
    void AddListItem(const std::string& name) override {
        items.push_back(name);
        unsavedItems.push_back(false);
    }
    void MarkListItemUnsaved(std::int16_t index, bool unsaved) override {
        // Uses at, so marking an index outside the list throws.
        unsavedItems.at(static_cast<std::size_t>(index)) = unsaved;
    }
    // Removes the item and its flag together. The selection is reset to -1 only when it now points
    // past the end; otherwise its number is left as it was.
    void RemoveListItem(std::int16_t index) override {
        items.erase(items.begin() + index);
        unsavedItems.erase(unsavedItems.begin() + index);
        if (selection >= static_cast<int>(items.size())) {
            selection = -1;
        }
    }
    void SelectListItem(std::int16_t index) override { selection = index; }
    std::int16_t ListSelection() const override { return selection; }
    void SetListText(const std::string& text) override { listText = text; }
    // Any field number other than 1 reads and writes text2.
    std::string FieldText(int field) const override { return field == 1 ? text1 : text2; }
    void SetFieldText(int field, const std::string& text) override {
        (field == 1 ? text1 : text2) = text;
    }
    void SetActiveOption(int field) override { activeOption = field; }
    int ActiveOption() const override { return activeOption; }
    // SetDecimalsEnabled writes the same combo2Enabled flag, so whichever of the two is called
    // last decides it.
    void SetFormatControlsEnabled(bool c1, bool d, bool c2) override {
        check1Enabled = c1;
        digitEnabled = d;
        combo2Enabled = c2;
    }
    void SetDecimalsEnabled(bool on) override { combo2Enabled = on; }
    bool PrecisionChecked() const override { return precision; }
    void SetPrecisionChecked(bool checked) override { precision = checked; }
    void SetDigitChecked(bool checked) override { digit = checked; }
    void SelectDecimals(int index) override { decimals = index; }
    int SelectedDecimals() const override { return decimals; }
    bool MenuChecked(MenuItem item) const override {
        auto it = menu.find(item);
        return it != menu.end() && it->second;
    }
    void SetMenuChecked(MenuItem item, bool checked) override { menu[item] = checked; }
    void SetMenuEnabled(MenuItem item, bool on) override { menuEnabled[item] = on; }
    void ShowWindow() override { visible = true; }
    void HideWindow() override { visible = false; }
    bool WindowVisible() const override { return visible; }
    bool WindowEnabled() const override { return enabled; }
    void SetWindowEnabled(bool on) override { enabled = on; }
    // Logs each call instead of keeping one state, so a test can check the order of on and off.
    void SetTopmost(bool on) override { topmostCalls.push_back(on); }
    void ClearDrawing() override { ++drawingsCleared; }
    void SetOnTaskBar(bool on) override { onTaskBar = on; }
    void CentreWindow() override { ++centred; }
    void LanguageApplied() override { ++languagesApplied; }
};

// The tray window's host. Flags and counters record what it was told; `enabled` is what it
// reports.
class FakeTrayHost : public TrayHost {
public:
    bool timer = false;
    bool enabled = true;
    bool show = true, hide = true, exit = true;
    int popups = 0, mainCloses = 0, ends = 0;
    void StartTimer() override { timer = true; }
    void StopTimer() override { timer = false; }
    bool Enabled() const override { return enabled; }
    // Records the enabled state of the show, hide and exit menu items, in that order.
    void SetItemsEnabled(bool s, bool h, bool e) override {
        show = s;
        hide = h;
        exit = e;
    }
    void PopUpMenu() override { ++popups; }
    void CloseMainWindow() override { ++mainCloses; }
    void CloseAllAndEnd() override { ++ends; }
};

class FakeMainDialogs : public MainDialogs {
public:
    int options = 0, intro = 0;
    // Also the value ShowOptions returns to its caller.
    bool optionsShown = true;   // false: as where no options dialog can be shown
    Session* session = nullptr; // told on showing, as the real dialog does
    // Counts every call. The session is told the dialog is open only when one is set and
    // optionsShown is true, as a dialog that actually appeared would tell it.
    bool ShowOptions() override {
        ++options;
        if (session != nullptr && optionsShown) {
            session->SetOptionsOpen(true);
        }
        return optionsShown;
    }
    void ShowIntro() override { ++intro; }
};

// The wizard and the calculator with the dialogs, as the main window's rules get them.
// Windows that may hold unsaved work, each with the answer its user gives;
// one the user lets go closes and keeps its place, as a closed editor does.
struct FakeUnsavedWork : UnsavedWork {
    // One window and the answer its user will give. `closed` is set only by AskToClose.
    struct Window {
        std::string name;
        bool unsaved = false;
        bool letsGo = true; // Yes or No; false is Cancel
        bool closed = false;
    };
    std::vector<Window> windows;
    std::vector<std::string> asked;

    // Counts closed windows too, so indexes stay valid after a window closes.
    std::size_t Count() const override { return windows.size(); }
    bool HasUnsavedWork(std::size_t index) const override {
        // A closed window never reports unsaved work, even if `unsaved` is still true.
        return !windows.at(index).closed && windows.at(index).unsaved;
    }
    // Logs the window's name, closes it when the user lets go, and leaves it open on Cancel. The
    // return value says whether the caller may go on.
    bool AskToClose(std::size_t index) override {
        Window& window = windows.at(index);
        asked.push_back(window.name);
        window.closed = window.letsGo;
        return window.letsGo;
    }
    // The names of the windows still open, in their original order.
    std::vector<std::string> Open() const {
        std::vector<std::string> names;
        for (const Window& window : windows) {
            if (!window.closed) {
                names.push_back(window.name);
            }
        }
        return names;
    }
};

// The wizard, calculator, dialogs and unsaved-work fakes grouped so that a fixture can own them
// together.
struct FakeWindows {
    FakeToolWindow wizard;
    FakeToolWindow calculator;
    FakeMainDialogs dialogs;
    FakeUnsavedWork unsaved;
    // Built from this object's wizard and calculator members.
    ToolWindows Tools() { return {wizard, calculator}; }
};

} // namespace ombrix::testing
