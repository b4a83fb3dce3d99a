// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "FakeDialogPorts.h"
#include "RecordingSink.h"
#include "TestFolder.h"
#include "dialogs/rules/IntroRules.h"
#include "engine/ConversionPath.h"
#include "platform/posix/FileIo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ombrix {
namespace {

namespace fs = std::filesystem;
using testing::FakeOptionsHost;
using testing::FakeOptionsView;
using testing::FakePropertiesView;

// A program folder with three conversions and a data folder whose catalogue
// lists them, DEM the default; the options dialog loaded on it.
class DialogRules : public ::testing::Test {
protected:
    // Four conversion files go into the program folder; NEW is not in the catalogue, so tests can
    // add it.
    void SetUp() override {
        fs::create_directories(root / "program" / "euro");
        fs::create_directories(root / "data");
        for (const char* name : {"ATS", "BEF", "DEM", "NEW"}) {
            // Each file has a NAME line and a URLN title line, with CRLF line ends.
            std::ofstream(root / "program" / "euro" / (std::string(name) + ".nod"))
                << "NAME " << name << "\r\nURLN Title " << name << "\r\n";
        }
        WriteCatalogue(
            {{"ATS", "euro\\ATS", false}, {"BEF", "euro\\BEF", false}, {"DEM", "euro\\DEM", true}});
        // The message texts the rules look up by number get readable values, so tests can compare
        // messages with texts.Get.
        texts.Set(100, "Quavomat");
        texts.Set(101, " is not found");
        texts.Set(102, "The catalogue could not be read or written");
        texts.Set(103, "Delete?");
        texts.Set(104, "The name is in use");
        texts.Set(105, "Give a name");
    }
    void TearDown() override { fs::remove_all(root); }

    void WriteCatalogue(const std::vector<CatalogueEntry>& entries) {
        std::ofstream(root / "data" / "ombrixgo.cfg", std::ios::binary)
            << FormatCatalogue("eng.lng", entries);
    }
    std::string File() const {
        return ReadWholeFile((root / "data" / "ombrixgo.cfg").string()).value_or("<missing>");
    }
    std::string Program(const std::string& name) const {
        return (root / "program" / name).string();
    }
    // Starts the program's side (catalogue read, main list filled) and opens the dialog.
    void Open() {
        // The program side reads the catalogue first, as at startup, and its main list and
        // selection are what the dialog compares against; an empty catalogue gives selection -1.
        const std::int16_t selected = catalogue.ReadCatalogue(CatalogueAtStartup);
        host.mainList = catalogue.Names();
        host.mainSelection = catalogue.Count() > 0 ? selected : std::int16_t{-1};
        // Load returns false only when the language cannot be loaded, which ends the program.
        ASSERT_TRUE(options.Load());
    }
    // Opens the properties dialog as Add or Porperty does.
    PropertiesRules& Properties(bool adding, std::int16_t entry = 0) {
        // Add clears the selection state in the options rules; editing sets the entry and the
        // adding flag first, as the rules expect.
        if (adding) {
            options.Command5_Click();
        } else {
            options.AddingEntry = false; // an earlier dialog was cancelled
            options.SelectedEntry = entry;
            options.Command6_Click();
        }
        // A new properties rules object for each opening; the view is reset to a fresh record, and
        // Load then fills it from the options rules' state.
        properties = std::make_unique<PropertiesRules>(
            PropertiesServices{options, sink, texts, dialogs, folders}, propertiesView);
        propertiesView = FakePropertiesView();
        properties->Load();
        return *properties;
    }
    void Accept(const std::string& name, const std::string& file) {
        // Fills the view's name and file and presses OK, which runs the rules' checks.
        propertiesView.name = name;
        propertiesView.file = file;
        properties->Command2_Click();
    }

    fs::path root;
    platform::ProgramFolders folders{
        (root = testing::TestFolderPath("dialog_rules_"), (root / "program").string()),
        (root / "data").string()};
    Catalogue catalogue{folders};
    MessageTexts texts;
    testing::RecordingSink sink;
    testing::FakeFileDialogs dialogs;
    FakeOptionsHost host{catalogue};
    FakeOptionsView view;
    // The options rules read and write the real catalogue in the temporary folder and report
    // through the host and view records.
    OptionsRules options{{catalogue, host, sink, texts, dialogs}, view};
    FakePropertiesView propertiesView;
    std::unique_ptr<PropertiesRules> properties;
};

TEST_F(DialogRules, LoadShowsTheFileAndTheMainSelectionAndHoldsTheOtherWindows) {
    // DEM, the default at index 2, is selected; Apply stays off until something changes, and the
    // other windows are held.
    Open();
    EXPECT_EQ(view.list, (std::vector<std::string>{"ATS", "BEF", "DEM"}));
    EXPECT_EQ(view.language, "eng.lng");
    EXPECT_EQ(options.SelectedEntry, 2);
    EXPECT_EQ(view.selected, 2);
    EXPECT_FALSE(view.applyEnabled);
    EXPECT_TRUE(view.propertiesEnabled);
    EXPECT_FALSE(host.mainEnabled);
    EXPECT_FALSE(host.othersEnabled);
    EXPECT_TRUE(host.optionsOpen);
    EXPECT_EQ(host.languages, std::vector<std::int16_t>{6});
}

TEST_F(DialogRules, AnUnreadableFileIsReportedAndTheListKeepsWhatMemoryHolds) {
    // The program reads the whole file before it is cut.
    catalogue.ReadCatalogue(CatalogueAtStartup);
    host.mainList = catalogue.Names();
    host.mainSelection = 0;
    // Cut inside its last record after the program read it.
    const std::string whole = File();
    // Dropping the last 8 bytes cuts off the end of the last record.
    std::ofstream(root / "data" / "ombrixgo.cfg", std::ios::binary)
        << whole.substr(0, whole.size() - 8);
    ASSERT_TRUE(options.Load());
    // Exactly one critical message, with text 102, reports the failed read.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(sink.messages[0].title, "Quavomat");
    EXPECT_EQ(sink.messages[0].text, texts.Get(102));
    // The list shows what memory holds, and the program's catalogue keeps its three entries.
    EXPECT_EQ(view.list, (std::vector<std::string>{"ATS", "BEF", "DEM"}));
    EXPECT_EQ(catalogue.Count(), 3);
}

TEST_F(DialogRules, SortingMovesNamesPathsAndMarkTogetherWithoutEnablingApply) {
    // DEM comes first and ATS is the default, so sorting must move the default mark along with
    // ATS.
    WriteCatalogue(
        {{"DEM", "euro\\DEM", false}, {"ATS", "euro\\ATS", true}, {"BEF", "euro\\BEF", false}});
    Open();
    const std::string before = File();
    // Command7 sorts only the dialog's draft copy; the default goes to index 0 and DEM to index 2.
    options.Command7_Click();
    EXPECT_EQ(view.list, (std::vector<std::string>{"ATS", "BEF", "DEM"}));
    EXPECT_EQ(options.Draft().File(2), "euro\\DEM");
    EXPECT_EQ(options.Draft().DefaultIndex(), 0);
    // Sorting alone does not count as a change for Apply.
    EXPECT_FALSE(view.applyEnabled);

    // Cancel drops the new order: the file and the main list keep the old one.
    options.Command3_Click();
    EXPECT_EQ(File(), before);
    EXPECT_EQ(host.mainList, (std::vector<std::string>{"DEM", "ATS", "BEF"}));
    EXPECT_EQ(catalogue.File(0), "euro\\DEM");
    EXPECT_EQ(catalogue.DefaultIndex(), 1);
    EXPECT_EQ(view.closed, 1);
}

// The dialog edits a copy: the program's catalogue changes only with the
// file, and Cancel leaves it exactly as it was.
TEST_F(DialogRules, EditsReachTheProgramsCatalogueOnlyWhenApplied) {
    // The draft is changed in four ways: NEW is added as the default, entry 0 (ATS) is deleted,
    // entry 0 (now BEF) is renamed to "First", and the language is changed.
    Open();
    const std::vector<CatalogueEntry> before = catalogue.Entries();
    Properties(true).Check1_Click(true);
    Accept("NEW", Program("euro/NEW.nod"));
    sink.answers = {MessageAnswer::Yes};
    Properties(false, 0).Command4_Click();
    Properties(false, 0);
    Accept("First", "euro\\BEF");
    view.language = "deu.lng";
    options.LanguageEdited();
    // ATS, BEF, DEM, NEW minus ATS, with BEF renamed, gives First, DEM, NEW.
    ASSERT_EQ(view.list, (std::vector<std::string>{"First", "DEM", "NEW"}));
    EXPECT_EQ(catalogue.Entries(), before);
    EXPECT_EQ(catalogue.LanguageFile(), "eng.lng");

    // Command4 (Apply) copies the draft to the program's catalogue and file; NEW, chosen outside
    // the data folder, keeps its full path without the extension.
    options.Command4_Click();
    const std::vector<CatalogueEntry> applied = {{"First", "euro\\BEF", false},
                                                 {"DEM", "euro\\DEM", false},
                                                 {"NEW", Program("euro/NEW"), true}};
    EXPECT_EQ(catalogue.Entries(), applied);
    EXPECT_EQ(catalogue.LanguageFile(), "deu.lng");

    sink.answers = {MessageAnswer::Yes};
    // Deleting entry 2 and then cancelling must leave both the catalogue and the file as they were
    // after Apply.
    Properties(false, 2).Command4_Click();
    options.Command3_Click();
    EXPECT_EQ(catalogue.Entries(), applied);
    EXPECT_EQ(File(), FormatCatalogue("deu.lng", applied));
}

// Apply after a sort keeps the conversion the main window shows, found by
// its entry wherever the sort moved it; Ok after a further sort too.
TEST_F(DialogRules, ApplyAfterSortingKeepsTheMainWindowsConversion) {
    // DEM is the main window's conversion at index 0; the sort moves it to index 2.
    WriteCatalogue(
        {{"DEM", "euro\\DEM", false}, {"ATS", "euro\\ATS", true}, {"BEF", "euro\\BEF", false}});
    catalogue.ReadCatalogue(CatalogueAtStartup);
    host.mainList = catalogue.Names();
    host.mainSelection = 0; // DEM
    ASSERT_TRUE(options.Load());
    options.Command7_Click();
    // Apply gives the main window the sorted list and moves its selection to DEM's new index.
    options.Command4_Click();
    ASSERT_EQ(host.mainList, (std::vector<std::string>{"ATS", "BEF", "DEM"}));
    EXPECT_EQ(host.mainSelection, 2);
    EXPECT_EQ(view.selected, 2);

    // Renamed and then moved by another sort: still found by its file.
    host.mainSelection = 0; // the user chose ATS meanwhile
    ASSERT_TRUE(options.Load());
    options.SetEntry(0, "ZAR", "euro\\ATS");
    options.Command7_Click();
    options.Command2_Click();
    ASSERT_EQ(host.mainList, (std::vector<std::string>{"BEF", "DEM", "ZAR"}));
    EXPECT_EQ(host.mainSelection, 2);
}

TEST_F(DialogRules, ApplyWritesTheDialogsListAndBringsEveryWindowUpToDate) {
    // With the wizard open, Apply has one more window to refresh.
    host.wizardOpen = true;
    Open();
    options.Command7_Click();
    // A language chosen by its full path inside the data folder.
    view.language = (root / "data" / "de.lng").string();
    options.LanguageEdited();
    ASSERT_TRUE(view.applyEnabled);
    options.Command4_Click();
    // The language inside the data folder is recorded by its bare name.
    EXPECT_EQ(File(), FormatCatalogue("de.lng", {{"ATS", "euro\\ATS", false},
                                                 {"BEF", "euro\\BEF", false},
                                                 {"DEM", "euro\\DEM", true}}));
    EXPECT_EQ(view.language, "de.lng");
    EXPECT_EQ(catalogue.LanguageFile(), "de.lng");
    EXPECT_FALSE(view.applyEnabled);
    // Apply refreshes the main window once and passes through the TextsChanged and Running phases
    // in that order.
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(host.languages, (std::vector<std::int16_t>{6, 6, 1, 4}));
    EXPECT_EQ(host.phases,
              (std::vector<StartupPhase>{StartupPhase::TextsChanged, StartupPhase::Running}));
    // The dialog comes to the front once and stays open after Apply.
    EXPECT_EQ(view.fronts, 1);
    EXPECT_EQ(view.closed, 0);
}

TEST_F(DialogRules, AFailedSaveKeepsTheEditsTheLanguageAndTheDialog) {
    Open();
    Properties(true);
    Accept("NEW", Program("euro/NEW.nod"));
    view.language = "deu.lng";
    // Something that is not a file now stands where the catalogue must go.
    fs::remove(root / "data" / "ombrixgo.cfg");
    fs::create_directory(root / "data" / "ombrixgo.cfg");
    options.Command2_Click();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(sink.messages[0].text, texts.Get(102));
    // The failure keeps the draft with NEW, the typed language and the enabled Apply; the
    // program's language is not changed.
    EXPECT_EQ(view.list, (std::vector<std::string>{"ATS", "BEF", "DEM", "NEW"}));
    EXPECT_EQ(view.language, "deu.lng");
    EXPECT_EQ(catalogue.LanguageFile(), "eng.lng");
    EXPECT_TRUE(view.applyEnabled);
    EXPECT_EQ(view.closed, 0);
    // Ok does not close the dialog or end the program when the write fails.
    EXPECT_EQ(host.ended, 0);
}

// A language file that does not load is never recorded: Apply and Ok keep
// the dialog open with the name, write nothing and leave the language and
// the program as they were.
TEST_F(DialogRules, ALanguageThatDoesNotLoadIsNotRecordedAndTheDialogStays) {
    // The host refuses this path when asked to load it.
    const std::string broken = (root / "nosuch" / "fr.lng").string();
    host.brokenLanguage = broken;
    WriteCatalogue(
        {{"DEM", "euro\\DEM", false}, {"ATS", "euro\\ATS", true}, {"BEF", "euro\\BEF", false}});
    Open();
    const std::string before = File();
    // The sort is a draft edit made before the language is changed; it reaches the file only with
    // the corrected language.
    options.Command7_Click();
    view.language = broken;
    options.LanguageEdited();
    // Apply is tried first, then Ok; each makes exactly one load attempt with the broken path and
    // changes nothing else.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ok" : "Apply");
        host.languages.clear();
        host.languagesTried.clear();
        ok ? options.Command2_Click() : options.Command4_Click();
        EXPECT_EQ(host.languagesTried, std::vector<std::string>{broken});
        EXPECT_EQ(File(), before);
        EXPECT_EQ(catalogue.LanguageFile(), "eng.lng");
        EXPECT_EQ(view.language, broken);
        EXPECT_TRUE(view.applyEnabled);
        EXPECT_TRUE(host.languages.empty()); // no window took other texts
        EXPECT_EQ(view.closed, 0);
        EXPECT_EQ(host.ended, 0);
    }
    // Corrected, the same dialog applies.
    view.language = "eng.lng";
    // Ok now writes the sorted draft, ATS first as the default, and closes the dialog.
    options.Command2_Click();
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(File(), FormatCatalogue("eng.lng", {{"ATS", "euro\\ATS", true},
                                                  {"BEF", "euro\\BEF", false},
                                                  {"DEM", "euro\\DEM", false}}));
}

TEST_F(DialogRules, ApplyWritesTheListTheDialogShowsOverAnUnsavedAddition) {
    Open();
    // The main window added NEW, but its save did not reach the file; the
    // dialog, opened again, shows the file.
    ASSERT_TRUE(catalogue.AppendEntry("NEW", "euro\\NEW"));
    // Loading again shows the file, not memory, so NEW is not in the dialog.
    ASSERT_TRUE(options.Load());
    sink.answers = {MessageAnswer::Yes};
    // Entry 1 is BEF; Apply writes ATS and DEM, with nothing of NEW.
    Properties(false, 1).Command4_Click();
    options.Command4_Click();
    EXPECT_EQ(view.list, (std::vector<std::string>{"ATS", "DEM"}));
    EXPECT_EQ(File(), FormatCatalogue("eng.lng",
                                      {{"ATS", "euro\\ATS", false}, {"DEM", "euro\\DEM", true}}));
}

TEST_F(DialogRules, OkWithNoEntriesLeftWritesOnlyTheLanguageAndEndsTheProgram) {
    Open();
    // Each Yes answers one delete question; entry 0 is deleted three times.
    for (int i = 0; i < 3; ++i) {
        sink.answers.push_back(MessageAnswer::Yes);
        Properties(false, 0).Command4_Click();
    }
    ASSERT_EQ(options.Draft().Count(), 0);
    // With no entries left, Property is disabled.
    EXPECT_FALSE(view.propertiesEnabled);
    options.Command2_Click();
    EXPECT_EQ(File(), FormatCatalogue("eng.lng", {}));
    // Ok with no entries writes only the language and ends the program once.
    EXPECT_EQ(host.ended, 1);
    // The windows going away at the end run no closing steps.
    options.Closed();
    EXPECT_EQ(host.intros, 0);
    EXPECT_FALSE(host.needsRefresh);
}

// An empty catalogue at start: the dialog is the only way on.
TEST_F(DialogRules, WithAnEmptyCatalogueOkOrCancelWithoutEntriesEndsWithoutWriting) {
    // The host is reset each time, so ended counts only this pass.
    for (bool ok : {true, false}) {
        WriteCatalogue({});
        host.Reset();
        Open();
        // An empty catalogue leaves nothing to edit.
        EXPECT_FALSE(view.propertiesEnabled);
        const std::string before = File();
        ok ? options.Command2_Click() : options.Command3_Click();
        EXPECT_EQ(host.ended, 1) << ok;
        // Ending with no entries does not write the file.
        EXPECT_EQ(File(), before) << ok;
    }
}

TEST_F(DialogRules, OkAfterAddingToAnEmptyCatalogueWritesItAndShowsTheMainWindow) {
    WriteCatalogue({});
    Open();
    // The main window starts hidden, so the count of shows proves Ok shows it.
    host.mainVisible = false;
    PropertiesRules& add = Properties(true);
    // The first entry of an empty catalogue is always the default, so its box is checked and
    // locked.
    EXPECT_TRUE(propertiesView.boxChecked);
    EXPECT_FALSE(propertiesView.boxEnabled);
    (void)add;
    Accept("NEW", Program("euro/NEW.nod"));
    // After the add, Property is enabled and the list text shows the new name.
    EXPECT_TRUE(view.propertiesEnabled);
    EXPECT_EQ(view.listText, "NEW");
    options.Command2_Click();
    EXPECT_EQ(File(), FormatCatalogue("eng.lng", {{"NEW", Program("euro/NEW"), true}}));
    // Ok shows the main window once, with NEW as its only and selected entry, and closes the
    // dialog.
    EXPECT_EQ(host.mainShown, 1);
    EXPECT_EQ(host.mainList, std::vector<std::string>{"NEW"});
    EXPECT_EQ(host.mainSelection, 0);
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(host.ended, 0);
}

TEST_F(DialogRules, CancelWithAnAddedButUnappliedFirstEntryEndsTheProgram) {
    WriteCatalogue({});
    Open();
    Properties(true);
    Accept("NEW", Program("euro/NEW.nod"));
    // The added entry is only in the draft, so Cancel leaves the catalogue empty and the program
    // ends.
    options.Command3_Click();
    options.Closed(); // as the ending closes the window
    EXPECT_EQ(host.ended, 1);
    // An ending program runs nothing that waited for the dialog.
    EXPECT_EQ(host.closedNotices, 0);
    EXPECT_EQ(File(), FormatCatalogue("eng.lng", {}));
}

TEST_F(DialogRules, ClosingShowsTheIntroOnlyForOnceWithTheIntroOptionOn) {
    struct Case {
        bool once, intro;
        int shown;
    };
    // The intro is shown only when both once and the intro option are set; the other closing steps
    // happen in every case.
    for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        host.Reset();
        host.once = c.once;
        host.introEnabled = c.intro;
        Open();
        options.Closed();
        EXPECT_EQ(host.intros, c.shown) << c.once << c.intro;
        EXPECT_FALSE(host.optionsOpen);
        EXPECT_TRUE(host.mainEnabled);
        EXPECT_TRUE(host.othersEnabled);
        EXPECT_TRUE(host.needsRefresh);
        EXPECT_EQ(host.closedNotices, 1);
    }
}

TEST_F(DialogRules, ClosingWithAnEmptyCatalogueLeavesTheMainWindowDisabled) {
    // There is no conversion to show, so the main window stays disabled while the others get their
    // input back.
    WriteCatalogue({});
    Open();
    options.Closed();
    EXPECT_FALSE(host.mainEnabled);
    EXPECT_TRUE(host.othersEnabled);
}

TEST_F(DialogRules, ALanguageThatFailsToLoadEndsTheProgram) {
    // The host refuses any language, so Load fails, ends the program and marks the rules as
    // ending.
    host.languageWorks = false;
    catalogue.ReadCatalogue(CatalogueAtStartup);
    EXPECT_FALSE(options.Load());
    EXPECT_EQ(host.ended, 1);
    EXPECT_TRUE(options.Ending());
}

TEST_F(DialogRules, BrowsingForALanguageEnablesApplyEvenWhenCancelled) {
    Open();
    // The first browse is cancelled with an empty answer, and the second picks a path.
    dialogs.openAnswers = {"", "/x/deu.lng"};
    options.Command1_Click();
    // Apply turns on even though the cancelled browse kept the language.
    EXPECT_TRUE(view.applyEnabled);
    EXPECT_EQ(view.language, "eng.lng");
    options.Command1_Click();
    EXPECT_EQ(view.language, "/x/deu.lng");
    // The file dialog is asked with its title, filter description, pattern and extension in this
    // order, and with no starting folder.
    EXPECT_EQ(dialogs.opened[0], "Open|lng files|*.lng|*.lng");
    EXPECT_EQ(dialogs.openedIn[0], "");
}

// The properties dialog.

TEST_F(DialogRules, EditingLoadsTheEntryAndLocksTheBoxOfTheDefault) {
    // Editing the default shows its box checked and disabled, so the default cannot be cleared
    // from its own dialog.
    Open();
    Properties(false, 2);
    EXPECT_EQ(propertiesView.file, "euro\\DEM");
    EXPECT_EQ(propertiesView.name, "DEM");
    EXPECT_TRUE(propertiesView.boxChecked);
    EXPECT_FALSE(propertiesView.boxEnabled);
    EXPECT_TRUE(propertiesView.editEnabled);
    // A non-default entry has its box enabled.
    Properties(false, 0);
    EXPECT_FALSE(propertiesView.boxChecked);
    EXPECT_TRUE(propertiesView.boxEnabled);
}

TEST_F(DialogRules, AcceptTestsTheNameAndTheFile) {
    struct Case {
        const char* what;
        bool adding;
        std::string name, file;
        std::string notice; // empty: accepted
    };
    // A name is compared with the other entries' names regardless of case; only the entry's own
    // name may differ by case alone.
    const std::vector<Case> cases = {
        {"empty name", true, "", Program("euro/NEW.nod"), "Give a name"},
        {"name of another entry in other case", true, "dem", Program("euro/NEW.nod"),
         "The name is in use"},
        {"rename to another entry's name", false, "bef", "euro\\ATS", "The name is in use"},
        {"rename to its own name in other case", false, "ats", "euro\\ATS", ""},
        {"missing file", true, "NEW", Program("euro/GONE.nod"),
         Program("euro/GONE.nod") + " is not found"},
        {"new name and file", true, "NEW", Program("euro/NEW.nod"), ""},
    };
    // The catalogue is written again for each case, so every case starts from the same three
    // entries.
    for (const Case& c : cases) {
        WriteCatalogue(
            {{"ATS", "euro\\ATS", false}, {"BEF", "euro\\BEF", false}, {"DEM", "euro\\DEM", true}});
        Open();
        Properties(c.adding, 0);
        Accept(c.name, c.file);
        if (c.notice.empty()) {
            EXPECT_EQ(propertiesView.notices, std::vector<std::string>{}) << c.what;
            EXPECT_EQ(propertiesView.closed, 1) << c.what;
        } else {
            EXPECT_EQ(propertiesView.notices, std::vector<std::string>{c.notice}) << c.what;
            EXPECT_EQ(propertiesView.closed, 0) << c.what;
            // A refused case leaves the draft and the list unchanged and the dialog open.
            EXPECT_EQ(options.Draft().Count(), 3) << c.what;
            EXPECT_EQ(view.list, (std::vector<std::string>{"ATS", "BEF", "DEM"})) << c.what;
        }
        // Every accepted or refused entry but an unnamed one counts as a change.
        EXPECT_EQ(view.applyEnabled, c.name != "") << c.what;
    }
}

// A name typed with a character the catalogue cannot hold ("ł") is
// refused, neither added nor renamed to a "?" in its place; browsing does not
// take the field for empty and overwrite it with the file's title.
TEST_F(DialogRules, ANameTheCatalogueCannotHoldIsRefusedNotAltered) {
    // Both adding and editing entry 0 are checked; each pass starts from the same catalogue.
    for (const bool adding : {true, false}) {
        WriteCatalogue(
            {{"ATS", "euro\\ATS", false}, {"BEF", "euro\\BEF", false}, {"DEM", "euro\\DEM", true}});
        Open();
        Properties(adding, 0);
        propertiesView.nameRefused = "\xc5\x82";
        propertiesView.nameCharacter = 0x142;
        // A browse that succeeds must not replace the refused name with the file's title.
        dialogs.openAnswers = {Program("euro/NEW.nod")};
        properties->Command1_Click();
        // Adding leaves the field as it was, and editing keeps ATS.
        EXPECT_EQ(propertiesView.name, adding ? "" : "ATS") << adding;
        Accept("Z", Program("euro/NEW.nod"));
        EXPECT_EQ(propertiesView.notices,
                  std::vector<std::string>{"The character U+0142 in the name cannot be stored in "
                                           "the catalogue's character set (Windows-1252)."})
            << adding;
        EXPECT_EQ(propertiesView.closed, 0) << adding;
        // The refusal leaves the draft with its three entries and the dialog open.
        EXPECT_EQ(view.list, (std::vector<std::string>{"ATS", "BEF", "DEM"})) << adding;
        EXPECT_EQ(options.Draft().Count(), 3) << adding;
    }
}

TEST_F(DialogRules, AChosenFileIsStoredWithoutItsExtensionAndRelativeToTheDataFolder) {
    // One file in the data folder and one with an upper-case extension in the program folder.
    std::ofstream(root / "data" / "mine.nod") << "URLN Mine\r\n";
    std::ofstream(root / "program" / "euro" / "UP.NOD") << "URLN Up\r\n";
    struct Case {
        std::string chosen, stored;
    };
    // The extension is dropped in either case; a file in the data folder is stored by its bare
    // name.
    for (const Case& c : {Case{Program("euro/UP.NOD"), Program("euro/UP")},
                          Case{(root / "data" / "mine.nod").string(), "mine"}}) {
        Open();
        Properties(true);
        dialogs.openAnswers = {c.chosen};
        properties->Command1_Click();
        EXPECT_TRUE(propertiesView.editEnabled);
        properties->Command2_Click();
        EXPECT_EQ(options.Draft().File(3), c.stored) << c.chosen;
        // The list shows the URLN title read from the file, not the file name.
        EXPECT_EQ(view.list.back(), c.stored == "mine" ? "Mine" : "Up");
        // The stored name finds the file again.
        std::string path = options.Draft().File(3);
        // The stored path, resolved against the program and data folders, finds the same file
        // again.
        EXPECT_TRUE(fs::exists(ResolveConversionPath(path, folders))) << c.chosen;
    }
}

TEST_F(DialogRules, BrowsingAnUnreadableFileLeavesTheNameEmptyAndEditDisabled) {
    Open();
    Properties(true);
    // The browsed file does not exist, so no title can be read.
    dialogs.openAnswers = {Program("euro/GONE.nod")};
    properties->Command1_Click();
    // The file field still takes the path, but the name stays empty and Edit stays off.
    EXPECT_EQ(propertiesView.file, Program("euro/GONE.nod"));
    EXPECT_EQ(propertiesView.name, "");
    EXPECT_FALSE(propertiesView.editEnabled);
    EXPECT_EQ(dialogs.opened[0], "Open|nod files|*.nod|*.nod");
    EXPECT_EQ(dialogs.openedIn[0], "");
}

TEST_F(DialogRules, DeletingMovesTheDefaultMarkWithItsConversion) {
    struct Case {
        std::int16_t deleted, defaultBefore, defaultAfter;
    };
    // Before the default, the default itself, the first entry while it is the default.
    for (const Case c : {Case{1, 2, 1}, Case{2, 2, 1}, Case{0, 0, 0}, Case{2, 0, 0}}) {
        // Three entries with the default set by the case, so the mark can be followed through the
        // delete.
        std::vector<CatalogueEntry> entries = {
            {"ATS", "euro\\ATS", false}, {"BEF", "euro\\BEF", false}, {"DEM", "euro\\DEM", false}};
        entries[static_cast<std::size_t>(c.defaultBefore)].isDefault = true;
        WriteCatalogue(entries);
        Open();
        // When the default itself is deleted there is no name to find, so the name check is
        // skipped.
        const std::string marked = c.deleted == c.defaultBefore
                                       ? std::string()
                                       : entries[static_cast<std::size_t>(c.defaultBefore)].name;
        sink.answers = {MessageAnswer::Yes};
        Properties(false, c.deleted).Command4_Click();
        EXPECT_EQ(options.Draft().DefaultIndex(), c.defaultAfter) << c.deleted << c.defaultBefore;
        if (!marked.empty()) {
            EXPECT_EQ(view.list[static_cast<std::size_t>(c.defaultAfter)], marked);
        }
        EXPECT_EQ(options.Draft().Count(), 2);
        EXPECT_EQ(view.list.size(), 2u);
        // Only two entries remain, so index 2 gives an empty path.
        EXPECT_EQ(options.Draft().File(2), "");
        // After a delete the selection goes to the first entry, and Apply turns on.
        EXPECT_EQ(view.selected, 0);
        EXPECT_TRUE(view.applyEnabled);
    }
    // The delete asks a Yes/No question with the question icon and text 103.
    EXPECT_EQ(sink.messages.back().buttons, MessageButtons::YesNo);
    EXPECT_EQ(sink.messages.back().icon, MessageIcon::Question);
    EXPECT_EQ(sink.messages.back().text, "Delete?");
}

TEST_F(DialogRules, DeletingAnsweredNoChangesNothing) {
    Open();
    // Answering No leaves the draft, the list, Apply and the open properties dialog as they were.
    sink.answers = {MessageAnswer::No};
    Properties(false, 1).Command4_Click();
    EXPECT_EQ(options.Draft().Count(), 3);
    EXPECT_EQ(view.list.size(), 3u);
    EXPECT_FALSE(view.applyEnabled);
    EXPECT_EQ(propertiesView.closed, 0);
}

TEST_F(DialogRules, CancelAfterCheckingTheDefaultBoxRestoresTheDefault) {
    Open();
    // Checking the box on entry 0 moves the default in the draft at once and locks the box.
    Properties(false, 0).Check1_Click(true);
    EXPECT_EQ(options.Draft().DefaultIndex(), 0);
    EXPECT_FALSE(propertiesView.boxEnabled);
    // Cancel moves the default back to DEM at index 2 and clears the adding state.
    properties->Command3_Click();
    EXPECT_EQ(options.Draft().DefaultIndex(), 2);
    EXPECT_FALSE(options.AddingEntry);
}

TEST_F(DialogRules, WhileAddingTheDefaultBoxMarksTheEntryBeingAdded) {
    Open();
    // While adding, the box marks index 3, the entry being appended.
    Properties(true).Check1_Click(true);
    Accept("NEW", Program("euro/NEW.nod"));
    EXPECT_EQ(options.Draft().DefaultIndex(), 3);
    options.Command4_Click();
    // In the written file the default entry's record ends with a "*" field after its name and
    // path.
    EXPECT_NE(File().find("\"NEW\",\"" + Program("euro/NEW") + "\",\"*\""), std::string::npos);
}

TEST_F(DialogRules, AFullCatalogueRefusesAnotherEntry) {
    // 256 entries, the first as default, fill the catalogue.
    std::vector<CatalogueEntry> entries;
    entries.reserve(256);
    for (int i = 0; i < 256; ++i) {
        entries.push_back({"E" + std::to_string(i), "euro\\ATS", i == 0});
    }
    WriteCatalogue(entries);
    Open();
    Properties(true);
    Accept("NEW", Program("euro/NEW.nod"));
    EXPECT_EQ(propertiesView.notices,
              std::vector<std::string>{Program("euro/NEW.nod") + " is not found"});
    // The add is refused and the draft keeps all 256 entries.
    EXPECT_EQ(options.Draft().Count(), 256);
}

// The intro dialog.

class FakeIntroHost : public IntroHost {
public:
    // Records what the intro rules set; the wizard and calculator always report open, so every
    // test covers both.
    bool onTop = false;
    bool mainTopmost = false, mainEnabled = true;
    testing::FakeToolWindow wizard, calculator;
    std::vector<bool> introSettings;
    bool AlwaysOnTop() const override { return onTop; }
    bool WizardOpen() const override { return true; }
    bool CalculatorOpen() const override { return true; }
    void SetMainWindowTopmost(bool on) override { mainTopmost = on; }
    void SetMainWindowEnabled(bool enabled) override { mainEnabled = enabled; }
    ToolWindow& Wizard() override { return wizard; }
    ToolWindow& Calculator() override { return calculator; }
    std::string ConversionName() const override { return "Dutch guilder - Euro"; }
    std::string IntroText() const override { return "One\rTwo\r\nThree"; }
    void SetIntroEnabled(bool on) override { introSettings.push_back(on); }
    bool introOpen = false, optionsOpen = false;
    void SetIntroOpen(bool open) override { introOpen = open; }
    // The main window counts as held while the intro or the options dialog is open; both flags are
    // set by the tests or by SetIntroOpen.
    bool MainWindowHeld() const override { return introOpen || optionsOpen; }
};

// Enabled unless the window was last told otherwise.
bool Enabled(const testing::FakeToolWindow& window) {
    return window.enabled.empty() || window.enabled.back();
}

TEST(IntroRules, CaptionIsTheLanguageCaptionThenTheName) {
    // The caption is the language's caption with the conversion name appended, with nothing in
    // between.
    FakeIntroHost host;
    IntroRules rules(host);
    EXPECT_EQ(rules.Caption("Introduction: "), "Introduction: Dutch guilder - Euro");
    EXPECT_EQ(rules.Caption("Form2"), "Form2Dutch guilder - Euro");
    // Text turns both lone CR and CRLF into LF.
    EXPECT_EQ(rules.Text(), "One\nTwo\nThree");
    // Each box click is passed on as the new intro setting, in order.
    rules.Check1_Click(false);
    rules.Check1_Click(true);
    EXPECT_EQ(host.introSettings, (std::vector<bool>{false, true}));
}

TEST(IntroRules, OnlyAlwaysOnTopTakesTheToolWindowsOutOfReach) {
    for (bool onTop : {false, true}) {
        FakeIntroHost host;
        host.onTop = onTop;
        // A main window that is already on top starts topmost, so Closed must restore exactly
        // that.
        host.mainTopmost = onTop;
        IntroRules rules(host);
        rules.Opened();
        EXPECT_FALSE(host.mainEnabled);
        // Opening disables the main window and clears its topmost flag, but holds the tool windows
        // only when always on top.
        EXPECT_EQ(Enabled(host.wizard), !onTop) << onTop;
        EXPECT_EQ(Enabled(host.calculator), !onTop) << onTop;
        EXPECT_FALSE(host.mainTopmost);
        rules.Closed();
        EXPECT_TRUE(host.mainEnabled);
        EXPECT_TRUE(Enabled(host.wizard));
        EXPECT_TRUE(Enabled(host.calculator));
        EXPECT_EQ(host.mainTopmost, onTop);
        // Only in always-on-top mode does the calculator leave the topmost band on opening and
        // come back on closing.
        const std::vector<bool> calculatorTopmost =
            onTop ? std::vector<bool>{false, true} : std::vector<bool>{};
        EXPECT_EQ(host.calculator.topmost, calculatorTopmost);
    }
}

// Opened by the options dialog's Apply, the intro gives the windows back
// only when the options dialog closes too, and that one not before the intro.
TEST(IntroRules, ClosingUnderAnotherDialogLeavesTheWindowsHeld) {
    FakeIntroHost host;
    host.onTop = true;
    // The options dialog counts as open, so closing the intro must not release the windows.
    host.optionsOpen = true;
    IntroRules rules(host);
    rules.Opened();
    EXPECT_TRUE(host.introOpen);
    rules.Closed();
    EXPECT_FALSE(host.introOpen);
    EXPECT_FALSE(host.mainEnabled);
    EXPECT_FALSE(host.mainTopmost);
    EXPECT_FALSE(Enabled(host.calculator));
}

TEST_F(DialogRules, ClosingWhileTheIntroIsOpenLeavesTheWindowsHeld) {
    Open();
    // Another dialog still holds the windows, so closing the options dialog re-enables neither the
    // main window nor the others.
    host.heldByOthers = true;
    options.Closed();
    EXPECT_FALSE(host.optionsOpen);
    EXPECT_FALSE(host.mainEnabled);
    EXPECT_FALSE(host.othersEnabled);
}

} // namespace
} // namespace ombrix
