// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The conversion panel of the main window without the window: choosing a
// catalogue entry, converting a field, the swap and the number-format
// options, and adding a definition file to the catalogue.

#include "base/MessageSink.h"
#include "base/MessageTexts.h"
#include "base/Registry.h"
#include "mainwindow/rules/CataloguePort.h"
#include "mainwindow/rules/ConversionPort.h"
#include "mainwindow/rules/MainDialogs.h"
#include "mainwindow/rules/ToolWindows.h"
#include "mainwindow/rules/WindowPorts.h"
#include "platform/posix/Paths.h"
#include "services/TrayIcon.h"
#include "session/Session.h"

#include <cstdint>
#include <string>

namespace ombrix {

// What addconfig did; the design's codes are "", "-2" and "-1".
enum class AddResult {
    Added,         // the new last entry
    AlreadyListed, // an entry of that title is listed: it was selected
    NotAdded,      // nothing names a readable definition, or it could not be stored
};

struct PanelServices {
    ConversionPort& conversion;
    CataloguePort& catalogue;
    Registry& registry;
    Session& session;
    MainView& view;
    MainDialogs& dialogs;
    ToolWindows tools;
    TrayIcon& tray;
    MessageSink& sink;
    const MessageTexts& texts;
    platform::ProgramFolders folders;
};

class ConversionPanel {
public:
    explicit ConversionPanel(PanelServices services);

    // Fills the conversion list from the catalogue.
    void ReloadList();
    // Selects entry `index` in the list and runs the selection procedure.
    // False when no entry could be loaded (the options dialog was asked for).
    bool SelectEntry(std::int16_t index);
    // The selection procedure for the entry the list shows selected.
    bool Combo1_Click(std::int16_t index);
    void ApplyLabels();

    // A key pressed in a value field (1 or 2); Enter converts.
    void FieldKey(int field);
    // The user changed a value field's text, by whatever means; the
    // program's own writes are no edit.
    void FieldEdited(int field);
    // Converts the field's text into the other field; false when nothing was
    // converted. Enter empties the other field then; the calculator keeps both.
    // An empty field converts to an empty field without a message.
    enum class WhenNothingConverted { EmptyOtherField, KeepFields };
    bool ConvertField(int field,
                      WhenNothingConverted nothing = WhenNothingConverted::EmptyOtherField);

    void Switchclick();
    void Check1_Click(bool checked);
    void Combo2_Click(int index);
    void Digitchek_Click(bool checked);

    // Adds a definition file to the list and the catalogue. F loses its extension.
    AddResult addconfig(std::string& F);

    // Re-reads the catalogue and the current conversion (after the options dialog).
    void RefreshFromCatalogue();
    // The same, selecting entry `keep` when it exists (else the default).
    void RefreshFromCatalogue(std::int16_t keep);

    bool TextConversion() const { return textConversion_; }

private:
    // Says which folder's conversion files could not be read, entry `index` being one.
    void ReportUnreadableFolder(std::int16_t index);
    void AfterLoad();
    // The typed field's value with the conversion just loaded; a value that
    // does not convert empties the other field without a message.
    void ConvertTypedFieldAgain();
    // Puts a conversion's result beside the typed field, and the typed value
    // in display form when the conversion has a FORMAT line.
    void ShowResult(int field, const std::string& typed, const std::string& result,
                    WhenNothingConverted nothing);
    void RemoveFailedEntry(std::int16_t index);
    // After a save of the list: one that worked wrote every addition kept
    // back by an earlier failure too, so no item stays marked.
    void ListSaved(bool saved);

    PanelServices s_;
    // The catalogue file was kept aside before the first removal of this run.
    bool copyKept_ = false;
    // The files of entries added to the list whose save failed: the list
    // marks them until a save succeeds, as the next start would not show them.
    std::vector<std::string> unsavedFiles_;
    bool textConversion_ = false;
    // The field that shows a rounded result, 0 when none does.
    int roundedField_ = 0;
    // The field the user last typed into or converted from, 0 when none.
    int typedField_ = 0;
};

} // namespace ombrix
