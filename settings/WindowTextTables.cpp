// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/WindowTextTables.h"

#include <array>

namespace ombrix {

namespace {

using P = TextProperty;
using F = RecordField;

// Serves as the design caption of record 402's link menu item in both the main window's table and
// the editor's, so both items start with the same text. In each table, a Target entry on index 402
// takes the record's extra field into WebLinkTargetName.
constexpr std::string_view WebAddress = "www.quavomat.example";

// The main window's table includes the tray window's menu.
constexpr std::array<WindowTextEntry, 46> Main{{
    {100, "Form1", "File", P::Caption, F::Text, "&File"},
    {101, "Form1", "Exit", P::Caption, F::Text, "&Exit"},
    {102, "Form1", "Label7", P::Caption, F::Text, "Location:"},
    {103, "Form1", "Digitchek", P::Caption, F::Text, "Digit"},
    {104, "Form1", "openconv", P::Caption, F::Text, "Open &Conversion"},
    {105, "Form1", "Check1", P::Caption, F::Text, "Check1"},
    {200, "Form1", "Config", P::Caption, F::Text, "Config"},
    {201, "Form1", "Altop", P::Caption, F::Text, "Always on Top"},
    {202, "Form1", "Indo", P::Caption, F::Text, "Introducation Option"},
    {203, "Form1", "Mtray", P::Caption, F::Text, "Tray"},
    {204, "Form1", "startup", P::Caption, F::Text, "Startup"},
    {205, "Form1", "Switchclick", P::Caption, F::Text, "Switch"},
    {300, "Form1", "Tool", P::Caption, F::Text, "&Tool"},
    {301, "Form1", "Wizard", P::Caption, F::Text, "WizardExpress"},
    {301, "Form1", "Image1", P::ToolTip, F::Text, "WizardExpress"},
    {302, "Form1", "cal", P::Caption, F::Text, "Calculcator"},
    {302, "Form1", "Image2", P::ToolTip, F::Text, "Calculcator"},
    {303, "Form1", "Opties", P::Caption, F::Text, "Opties"},
    {303, "Form1", "Image3", P::ToolTip, F::Text, "Opties"},
    {400, "Form1", "Help", P::Caption, F::Text, "&Help"},
    {401, "Form1", "help1", P::Caption, F::Text, "&Bugreports"},
    {401, "Form1", BugReportTargetName, P::Target, F::Extra, ""},
    {402, "Form1", "urllaunch", P::Caption, F::Text, WebAddress},
    {402, "Form1", WebLinkTargetName, P::Target, F::Extra, ""},
    {403, "Form1", "Help2", P::Caption, F::Text, "&Help"},
    {403, "Form1", HelpTargetName, P::Target, F::Extra, ""},
    {404, "Form1", "About", P::Caption, F::Text, "&About"},
    {405, "Form1", "Donate", P::Caption, F::Text, "Donate us"},
    {405, "Form1", DonateTargetName, P::Target, F::Extra, ""},
    {499, "Form1", "Help", P::Caption, F::Text, "&Help"},
    {500, "Form1", "edit", P::Caption, F::Text, "&Edit"},
    {501, "Form1", "ecopy", P::Caption, F::Text, "copy"},
    {502, "Form1", "epaste", P::Caption, F::Text, "paste"},
    {503, "Form1", "ecut", P::Caption, F::Text, "cut"},
    {504, "Form1", "Delete", P::Caption, F::Text, "Delete"},
    {505, "Form1", "delall", P::Caption, F::Text, "Delete All "},
    {506, "Form1", "eselect", P::Caption, F::Text, "Select All"},
    {601, "tray1", "mnuShow", P::Caption, F::Text, "Show"},
    {602, "tray1", "mnuHide", P::Caption, F::Text, "Hide"},
    {603, "tray1", "mnuExit", P::Caption, F::Text, "Exit"},
    {304, "Form1", "Rates", P::Caption, F::Text, "&Exchange Rates..."},
    // Read by screen readers, and the reasons an item is unavailable on a desktop.
    {700, "Form1", "ActiveFieldText", P::Text, F::Text, "Active field"},
    {701, "Form1", "Combo2", P::AccessibleName, F::Text, "Number of decimals"},
    {702, "Form1", "OnTopUnavailableText", P::Text, F::Text,
     "Not available on this desktop: it does not let a program keep its window on top"},
    {703, "Form1", "TrayUnavailableText", P::Text, F::Text,
     "Not available: this desktop shows no notification area"},
    {704, "Form1", "TaskBarStaysText", P::Text, F::Text,
     "On this desktop the window stays on the task bar"},
}};

// Each std::array's size must equal its entry count. More initializers do not compile, and fewer
// leave trailing value-initialized entries with index 0 and an empty owner, target and caption.
// Here record 100 captions the window itself with the blank-suffixed field, and record 200
// captions its check box.
constexpr std::array<WindowTextEntry, 3> Intro{{
    {100, "Form2", "Form2", P::Caption, F::TextAndBlank, "Form2"},
    {101, "Form2", "Command1", P::Caption, F::Text, "OK"},
    {200, "Form2", "Check1", P::Caption, F::Text, "Enable Introducation Option"},
}};

// Window 3. Record 103 starts the block of lines given to lblDisclaimer. Record 104 names
// DescriptionLine, a kept text with no design caption. Records 100 to 105 appear once each, in
// index order.
constexpr std::array<WindowTextEntry, 6> About{{
    {100, "frmAbout", "frmAbout", P::Caption, F::TextAndBlank, "About MyApp"},
    {101, "frmAbout", "lblVersion", P::Caption, F::Text, "Version"},
    {102, "frmAbout", "lblDescription", P::Caption, F::Text,
     "A conversion calculator with exact decimal arithmetic"},
    {103, "frmAbout", "lblDisclaimer", P::Caption, F::Block,
     "This program is provided as it is, without any warranty."},
    {104, "frmAbout", "DescriptionLine", P::Text, F::Text, ""},
    {105, "frmAbout", "cmdSysInfo", P::Caption, F::Text, "&System Info..."},
}};

// Window 4. Records 501 to 504 are texts the window keeps, named by target. None of them has a
// design caption, so the table gives them nothing to show before a language file is applied.
constexpr std::array<WindowTextEntry, 11> Wizard{{
    {100, "WizardExpress", "WizardExpress", P::Caption, F::Text, "Wizard"},
    {101, "WizardExpress", "OK", P::Caption, F::Text, "OK"},
    {200, "WizardExpress", "exit", P::Caption, F::Text, "&Exit"},
    {201, "WizardExpress", "file", P::Caption, F::Text, "File"},
    {300, "WizardExpress", "tool", P::Caption, F::Text, "Tool"},
    {301, "WizardExpress", "symbool", P::Caption, F::Text, "Symbool"},
    {500, "WizardExpress", "Status", P::Caption, F::Text, "Status"},
    {501, "WizardExpress", "PendingStatusText", P::Text, F::Text, ""},
    {502, "WizardExpress", "ConvertedStatusText", P::Text, F::Text, ""},
    {503, "WizardExpress", "StartStatusText", P::Text, F::Text, ""},
    {504, "WizardExpress", "AlreadyConvertedStatusText", P::Text, F::Text, ""},
}};

// The keys are named by what they do: their captions are glyphs.
constexpr std::array<WindowTextEntry, 22> Calculator{{
    {100, "standard", "standard", P::Caption, F::Text, "Calculcator"},
    {101, "standard", "edit", P::Caption, F::Text, "&Edit"},
    {102, "standard", "eexit", P::Caption, F::Text, "&Exit"},
    {103, "standard", "Convert", P::Caption, F::Text, "Convert"},
    {104, "standard", "Memory", P::Caption, F::Text, "Mem:"},
    {700, "standard", "Command2_0", P::AccessibleName, F::Text, "plus"},
    {701, "standard", "Command2_1", P::AccessibleName, F::Text, "minus"},
    {702, "standard", "Command2_2", P::AccessibleName, F::Text, "divide by"},
    {703, "standard", "Command2_3", P::AccessibleName, F::Text, "multiply by"},
    {704, "standard", "Command2_4", P::AccessibleName, F::Text, "equals"},
    {705, "standard", "Command2_5", P::AccessibleName, F::Text, "percent"},
    {706, "standard", "Command2_6", P::AccessibleName, F::Text, "change sign"},
    {707, "standard", "Command2_7", P::AccessibleName, F::Text, "reciprocal"},
    {708, "standard", "Command2_8", P::AccessibleName, F::Text, "square root"},
    {709, "standard", "Command1_10", P::AccessibleName, F::Text, "decimal separator"},
    {710, "standard", "Command7_5", P::AccessibleName, F::Text, "clear memory"},
    {711, "standard", "Command7_4", P::AccessibleName, F::Text, "recall memory"},
    {712, "standard", "Command7_1", P::AccessibleName, F::Text, "store in memory"},
    {713, "standard", "Command7_0", P::AccessibleName, F::Text, "add to memory"},
    {714, "standard", "Command3", P::AccessibleName, F::Text, "clear"},
    {715, "standard", "Command4", P::AccessibleName, F::Text, "clear entry"},
    {716, "standard", "Memorystatus", P::AccessibleName, F::Text, "memory"},
}};

// Window 6. Every entry is a caption on Form3: the window and its labels sit in the 100s, the
// buttons Command1 to Command7 in the 200s, and the frame at 300.
constexpr std::array<WindowTextEntry, 11> Options{{
    {100, "Form3", "Form3", P::Caption, F::Text, "Form3"},
    {101, "Form3", "Label1", P::Caption, F::Text, "Label1"},
    {102, "Form3", "Label2", P::Caption, F::Text, "Label2"},
    {200, "Form3", "Command1", P::Caption, F::Text, "Command1"},
    {201, "Form3", "Command2", P::Caption, F::Text, "Ok"},
    {202, "Form3", "Command3", P::Caption, F::Text, "Cancel"},
    {203, "Form3", "Command4", P::Caption, F::Text, "Apply"},
    {204, "Form3", "Command5", P::Caption, F::Text, "Add"},
    {205, "Form3", "Command6", P::Caption, F::Text, "Porperty"},
    {206, "Form3", "Command7", P::Caption, F::Text, "Command7"},
    {300, "Form3", "Frame1", P::Caption, F::Text, "Frame1"},
}};

// Window 7 is laid out like window 6: the window and labels in the 100s, the buttons and check box
// in the 200s and the frame at 300. All ten entries are captions.
constexpr std::array<WindowTextEntry, 10> Properties{{
    {100, "Form4", "Form4", P::Caption, F::Text, "Form4"},
    {101, "Form4", "Label1", P::Caption, F::Text, "Label1"},
    {102, "Form4", "Label2", P::Caption, F::Text, "Label2"},
    {200, "Form4", "Command1", P::Caption, F::Text, "Command1"},
    {201, "Form4", "Command2", P::Caption, F::Text, "Command2"},
    {202, "Form4", "Command3", P::Caption, F::Text, "Command3"},
    {203, "Form4", "Command4", P::Caption, F::Text, "Command4"},
    {204, "Form4", "Check1", P::Caption, F::Text, "Check1"},
    {205, "Form4", "Command5", P::Caption, F::Text, "Command5"},
    {300, "Form4", "Frame1", P::Caption, F::Text, "Frame1"},
}};

// Window 8. Index 100 sets two things: the window caption, whose design text ends in a blank after
// the dash, and the kept text EditorTitle. Records 401 to 403 pair a menu caption with a Target
// entry, as in the main window's table, and 400 and 499 both caption a help item. Records 510
// onward name the workbench's kept texts, all without design captions.
constexpr std::array<WindowTextEntry, 55> Editor{{
    {100, "Editor", "Editor", P::Caption, F::Text, "Editor - "},
    {100, "Editor", "EditorTitle", P::Text, F::Text, ""},
    {101, "Editor", "new", P::Caption, F::Text, "New"},
    {102, "Editor", "open", P::Caption, F::Text, "Open"},
    {103, "Editor", "save", P::Caption, F::Text, "Save"},
    {104, "Editor", "SaveAs", P::Caption, F::Text, "Save As"},
    {105, "Editor", "close", P::Caption, F::Text, "Exit"},
    {200, "Editor", "edit", P::Caption, F::Text, "Edit"},
    {201, "Editor", "paste", P::Caption, F::Text, "Paste"},
    {202, "Editor", "cut", P::Caption, F::Text, "Cut"},
    {203, "Editor", "copy", P::Caption, F::Text, "Copy"},
    {204, "Editor", "eselect", P::Caption, F::Text, "Select &All"},
    {205, "Editor", "mnufind", P::Caption, F::Text, "Find"},
    {206, "Editor", "mnureplace", P::Caption, F::Text, "Replace"},
    {207, "Editor", "Delete", P::Caption, F::Text, "Delete"},
    {208, "Editor", "UndoClick", P::Caption, F::Text, "Undo"},
    {209, "Editor", "Redoclick", P::Caption, F::Text, "Redo"},
    {300, "Editor", "file", P::Caption, F::Text, "File"},
    {400, "Editor", "help", P::Caption, F::Text, "Help"},
    {401, "Editor", "help1", P::Caption, F::Text, "Bugreports"},
    {401, "Editor", BugReportTargetName, P::Target, F::Extra, ""},
    {402, "Editor", "help0", P::Caption, F::Text, WebAddress},
    {402, "Editor", WebLinkTargetName, P::Target, F::Extra, ""},
    {403, "Editor", "help2", P::Caption, F::Text, "Help"},
    {403, "Editor", HelpTargetName, P::Target, F::Extra, ""},
    {404, "Editor", "about", P::Caption, F::Text, "About"},
    {499, "Editor", "help", P::Caption, F::Text, "Help"},
    {700, "Editor", "Text1", P::AccessibleName, F::Text, "Definition text"},
    // The workbench: its menu items, then the texts it fills in.
    {500, "Editor", "tools", P::Caption, F::Text, "&Tools"},
    {501, "Editor", "runchecks", P::Caption, F::Text, "&Run Checks"},
    {502, "Editor", "nextproblem", P::Caption, F::Text, "&Next Problem"},
    {503, "Editor", "gotoline", P::Caption, F::Text, "&Go to Line..."},
    {504, "Editor", "showproblems", P::Caption, F::Text, "&Problems"},
    {505, "Editor", "showtry", P::Caption, F::Text, "&Try"},
    {510, "Editor", "Position", P::Text, F::Text, ""},
    {511, "Editor", "ChecksSummary", P::Text, F::Text, ""},
    {512, "Editor", "NoChecks", P::Text, F::Text, ""},
    {513, "Editor", "CheckFailed", P::Text, F::Text, ""},
    {514, "Editor", "CheckNotRun", P::Text, F::Text, ""},
    {515, "Editor", "LineColumn", P::Text, F::Text, ""},
    {516, "Editor", "GoToLineTitle", P::Text, F::Text, ""},
    {517, "Editor", "GoToLineLabel", P::Text, F::Text, ""},
    {518, "Editor", "TryNoResult", P::Text, F::Text, ""},
    {520, "Editor", "Unrecognised", P::Text, F::Text, ""},
    {521, "Editor", "MissingComma", P::Text, F::Text, ""},
    {522, "Editor", "ShortTranslationSide", P::Text, F::Text, ""},
    {523, "Editor", "TooManySteps", P::Text, F::Text, ""},
    {524, "Editor", "TooManyPairs", P::Text, F::Text, ""},
    {525, "Editor", "BadCharacterCode", P::Text, F::Text, ""},
    {526, "Editor", "BadNumber", P::Text, F::Text, ""},
    {527, "Editor", "LineTooLong", P::Text, F::Text, ""},
    {528, "Editor", "BadOperator", P::Text, F::Text, ""},
    {529, "Editor", "BadOperand", P::Text, F::Text, ""},
    {530, "Editor", "UnusableFormat", P::Text, F::Text, ""},
    {531, "Editor", "CheckMalformed", P::Text, F::Text, ""},
}};

// The exchange-rate dialog: its captions, then the status texts it fills in.
constexpr std::array<WindowTextEntry, 30> Rates{{
    {100, "RatesDialog", "RatesDialog", P::Caption, F::Text, "Exchange Rates"},
    {101, "RatesDialog", "OfferText", P::Caption, F::Text,
     "Update the rates automatically, at most once a day when the program starts?"},
    {102, "RatesDialog", "OfferYes", P::Caption, F::Text, "&Yes"},
    {103, "RatesDialog", "OfferNo", P::Caption, F::Text, "&No"},
    {104, "RatesDialog", "UpdateNow", P::Caption, F::Text, "&Update now"},
    {105, "RatesDialog", "CancelUpdate", P::Caption, F::Text, "&Cancel"},
    {106, "RatesDialog", "AutoUpdate", P::Caption, F::Text,
     "Update &automatically at start-up, at most once a day"},
    {107, "RatesDialog", "ListBox", P::Caption, F::Text, "Conversion list"},
    {108, "RatesDialog", "AddCurrency", P::Caption, F::Text, "A&dd to the list"},
    {109, "RatesDialog", "PairToLabel", P::Caption, F::Text, "to"},
    {110, "RatesDialog", "MakePair", P::Caption, F::Text, "Make &pair"},
    {111, "RatesDialog", "PastBox", P::Caption, F::Text, "Rates of a past date"},
    {112, "RatesDialog", "PastLabel", P::Caption, F::Text, "The selected currency at"},
    {113, "RatesDialog", "UsePastDate", P::Caption, F::Text, "Con&vert at this date"},
    {200, "RatesDialog", "BusyTitle", P::Text, F::Text, "Exchange Rates - updating"},
    {201, "RatesDialog", "Cancelling", P::Text, F::Text, "Cancelling..."},
    {202, "RatesDialog", "Fetching", P::Text, F::Text, "Fetching the reference rates from %1..."},
    {203, "RatesDialog", "FetchingDate", P::Text, F::Text, "Fetching the reference rates of %1..."},
    {204, "RatesDialog", "PairMade", P::Text, F::Text, "Pair %1 made."},
    {205, "RatesDialog", "NoPair", P::Text, F::Text, "No pair made: %1"},
    {206, "RatesDialog", "StartupRunning", P::Text, F::Text,
     "An update started with the program is running."},
    {207, "RatesDialog", "StartupEnded", P::Text, F::Text,
     "The update started with the program has ended."},
    {208, "RatesDialog", "NoNames", P::Text, F::Text, "%1 (the iso-codes package provides them)"},
    {300, "RatesDialog", "NoRates", P::Text, F::Text,
     "No exchange rates yet. Update now fetches the reference rates."},
    {301, "RatesDialog", "InUse", P::Text, F::Text,
     "Reference rates of %1 from %2, %3 currencies."},
    {302, "RatesDialog", "RatesAge", P::Text, F::Text, "They are %1 days old."},
    {303, "RatesDialog", "NotUpdated", P::Text, F::Text,
     "The rates were not updated: %1. The rates in use stay as they were."},
    {304, "RatesDialog", "Updated", P::Text, F::Text,
     "Updated: reference rates of %1, %2 currencies."},
    {305, "RatesDialog", "DroppedPair", P::Text, F::Text,
     "No longer published, so removed: 1 pair."},
    {306, "RatesDialog", "DroppedPairs", P::Text, F::Text,
     "No longer published, so removed: %1 pairs."},
}};

} // namespace

// Maps a window number to its static table. Each std::array converts to a span over constant
// storage, so the span stays valid for the whole run. The main table is not in index order, since
// 304 follows the tray entries. It also repeats indices 301 to 303, 401 to 403 and 405, so a
// reader can assume neither sorted order nor one entry per index.
std::span<const WindowTextEntry> WindowTextTable(std::int16_t window) {
    switch (window) {
    // The main window's 46 entries include the tray window's three menu items, whose owner is
    // tray1 and not Form1. The entries of one table therefore need not all share the window's
    // object name.
    case MainWindow:
        return Main;
    case IntroWindow:
        return Intro;
    case AboutWindow:
        return About;
    case WizardWindow:
        return Wizard;
    case CalculatorWindow:
        // The calculator's records 700 to 716 set only accessible names, because those keys show
        // glyphs. Their targets carry an underscore and a number, such as Command2_0, and each
        // design caption is the spoken name.
        return Calculator;
    case OptionsWindow:
        return Options;
    case PropertiesWindow:
        return Properties;
    case EditorWindow:
        return Editor;
    case RatesWindow:
        // The rates table holds captions at 100 to 113 and kept texts from 200 onward. Several of
        // the kept texts contain markers such as %1, %2 and %3, stored here as plain text.
        return Rates;
    default:
        // Window 0, negative numbers and numbers above LastWindow land here. For example,
        // WindowTextTable(10) returns a span of size 0.
        return {};
    }
}

// Names is indexed directly by window number, so its order must follow MainWindow through
// RatesWindow, with slot 0 empty for the message window. The size is LastWindow + 1, so raising
// LastWindow without appending a name leaves the new slot an empty string.
std::string_view WindowObjectName(std::int16_t window) {
    constexpr std::array<std::string_view, LastWindow + 1> Names{
        "",         "Form1", "Form2", "frmAbout", "WizardExpress",
        "standard", "Form3", "Form4", "Editor",   "RatesDialog"};
    // The range test comes first because window is signed: -1 or 10 return an empty name instead
    // of indexing outside the array. WindowObjectName(3) gives frmAbout, the owner of every entry
    // in the about table.
    return window >= 1 && window <= LastWindow ? Names[static_cast<std::size_t>(window)] : "";
}

// For windows 2 to 9, each caption here equals the designCaption of the table entry whose target
// is the window object itself; for 8 that is the index-100 entry targeting Editor. Window 1 has no
// such entry, so this is the only place its design caption is given.
std::string_view WindowDesignCaption(std::int16_t window) {
    constexpr std::array<std::string_view, LastWindow + 1> Captions{
        "",          "Quavomat Euro Edition", "Form2", "About MyApp",
        "Wizard",    "Calculcator",           "Form3", "Form4",
        "Editor - ", "Exchange Rates"};
    // Same bounds rule as WindowObjectName: any number outside 1 to LastWindow yields an empty
    // caption.
    return window >= 1 && window <= LastWindow ? Captions[static_cast<std::size_t>(window)] : "";
}

// True for 100 to 107, 109 to 114 and 201 to 204, eighteen numbers in all. Traces: 108 fails the
// first test and lies outside 201 to 204, so it is false. 115 and 200 fall in the gap and are
// false, 204 is true, and 300 is false. SaveQuestionMessage, 109, is among the stored numbers.
bool IsStoredMessageNumber(int number) {
    return (number >= 100 && number <= 114 && number != 108) || (number >= 201 && number <= 204);
}

} // namespace ombrix
