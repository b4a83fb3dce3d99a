// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/MainLifecycle.h"
#include "CaseName.h"
#include "PanelFixture.h"
#include "TestFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace ombrix::testing {
namespace {

namespace fs = std::filesystem;

// The start-up rule as the settings store decides it, scripted: `firstRun`
// writes the options of a first start, else `first` is what applies.
class FakeSettings : public SettingsOps {
public:
    explicit FakeSettings(FakeRegistry& registry) : registry_(registry) {}
    // When set, ApplyStartupRule acts as a first start: it runs the window steps and writes the
    // default options.
    bool firstRun = false;
    // The rule's answer when firstRun is false; "1" means a first start.
    std::string first = "0";
    // Each command line the rule was given, in call order.
    std::vector<std::string> rules; // the command lines the rule ran with
    // Each language file asked for, with the window number it was loaded for.
    std::vector<std::pair<std::string, std::int16_t>> languages;
    bool languageWorks = true;
    // Files listed here fail to load one by one, while the rest succeed.
    std::set<std::string> missingLanguages;

    void MakeDirPath(const std::string& path) override { fs::create_directories(path); }
    // On a first run the rule unchecks the startup item, centres the window, writes the defaults
    // below and answers "1".
    std::string ApplyStartupRule(const std::string& commandLine,
                                 const FirstRunWindowSteps& window) override {
        rules.push_back(commandLine);
        if (!firstRun) {
            return first;
        }
        window.UncheckStartupItem();
        window.CentreMainWindow();
        // The defaults a first start gives: Ontop and Tray on, the other switches off, two
        // decimals.
        for (auto [name, text] : {std::pair{"Switch", "0"},
                                  {"Ontop", "1"},
                                  {"Intro", "0"},
                                  {"Digit", "0"},
                                  {"precision", "0"},
                                  {"symbool", "0"},
                                  {"decnum", "2"},
                                  {"Tray", "1"},
                                  {"first", "0"},
                                  {"Migration", "0"}}) {
            registry_.Set(Hive::CurrentUser, name, text);
        }
        return "1";
    }
    // A load succeeds only if loading works at all and this file is not listed as missing.
    bool LoadLanguage(const std::string& file, std::int16_t window) override {
        languages.emplace_back(file, window);
        return languageWorks && !missingLanguages.contains(file);
    }

private:
    FakeRegistry& registry_;
};

// Lifecycle tests reuse the panel fixture and add the settings, the hand-over channel and the
// folders a start needs, all under a folder removed afterwards.
class LifecycleTest : public PanelFixture {
protected:
    fs::path root = TestFolderPath("ombrix-lifecycle-");
    FakeSettings settings{registry};
    FakeChannel channel;
    std::string programFolder = (root / "program").string();
    FakeTrayHost trayHost;
    std::string appData = (root / "appdata/Quavomat").string();
    // Bundles the fixture's fakes; each MainLifecycle built from it shares them, which is how the
    // tests simulate a later run.
    LifecycleServices Services() {
        return {registry,
                settings,
                catalogue,
                panel,
                session,
                view,
                windows.dialogs,
                windows.Tools(),
                tray,
                trayHost,
                channel,
                windows.unsaved,
                programFolder + "/ombrixgo /tray",
                appData};
    }
    // Declared after every member Services() reads, so all of them are constructed before life is
    // built.
    MainLifecycle life{Services()};

    // The catalogue file lists ATS and DEM with DEM as default, and each file's name text is
    // "Euro-" plus its symbol.
    LifecycleTest() {
        fs::create_directories(root / "program");
        catalogue.fileEntries = {{"ATS", "euro\\ATS"}, {"DEM", "euro\\DEM"}};
        catalogue.fileDefault = 1;
        for (const char* name : {"ATS", "DEM"}) {
            conversion.files[std::string("euro\\") + name + ".nod"].texts.name =
                std::string("Euro-") + name;
        }
    }
    ~LifecycleTest() override { fs::remove_all(root); }

    // The scripted rule then answers "0", so no first-start defaults are written.
    void NotFirstRun() { settings.first = "0"; }
};

// A first start makes the data folder, centres the window, writes defaults and applies them, loads
// eng.lng for window 1 and selects the catalogue's default, DEM.
TEST_F(LifecycleTest, FirstRunAppliesDefaults) {
    settings.firstRun = true;
    EXPECT_EQ(life.Startup(""), StartupOutcome::Shown);
    EXPECT_TRUE(fs::is_directory(appData));
    EXPECT_EQ(view.centred, 1);
    EXPECT_EQ(view.languagesApplied, 1);
    EXPECT_EQ(settings.rules, std::vector<std::string>{""});
    EXPECT_TRUE(session.AlwaysOnTop());
    EXPECT_TRUE(view.MenuChecked(MenuItem::AlwaysOnTop));
    EXPECT_TRUE(session.TrayActive());
    EXPECT_TRUE(view.MenuChecked(MenuItem::Tray));
    EXPECT_FALSE(session.IntroEnabled());
    EXPECT_FALSE(view.MenuChecked(MenuItem::Intro));
    EXPECT_FALSE(session.SwitchSides());
    EXPECT_FALSE(session.PrecisionOn());
    EXPECT_FALSE(view.precision);
    EXPECT_FALSE(view.digit);
    EXPECT_EQ(view.decimals, 2);
    EXPECT_EQ(view.caption, "Euro-DEM");
    EXPECT_EQ(view.selection, 1);
    EXPECT_EQ(session.StartupPhase(), StartupPhase::Running);
    EXPECT_TRUE(session.Hooked());
    EXPECT_EQ(settings.languages,
              (std::vector<std::pair<std::string, std::int16_t>>{{"eng.lng", 1}}));
    // The last band call puts the window back on top, as Ontop "1" asks.
    EXPECT_EQ(view.topmostCalls.back(), true);
}

// With no options stored, Switch, Intro, Digit and precision read as on, Ontop and Tray read as
// off, and decimals read as 2.
TEST_F(LifecycleTest, NoStoredOptionsGiveAbsentValueReadings) {
    settings.first = "0"; // as a machine-wide "first" of "0" alone makes the rule answer
    EXPECT_EQ(life.Startup(""), StartupOutcome::Shown);
    EXPECT_TRUE(session.SwitchSides());
    EXPECT_TRUE(session.IntroEnabled());
    EXPECT_TRUE(view.MenuChecked(MenuItem::Intro));
    EXPECT_TRUE(view.digit);
    EXPECT_TRUE(conversion.grouping);
    // The grouping and precision readings are written back as "1".
    EXPECT_EQ(registry.Get("Digit"), "1");
    EXPECT_TRUE(session.PrecisionOn());
    EXPECT_TRUE(view.precision);
    EXPECT_EQ(registry.Get("precision"), "1");
    EXPECT_EQ(view.decimals, 2);
    EXPECT_EQ(conversion.decimalPlaces, 2);
    EXPECT_FALSE(session.AlwaysOnTop());
    EXPECT_FALSE(view.MenuChecked(MenuItem::AlwaysOnTop));
    EXPECT_FALSE(session.TrayActive());
    EXPECT_FALSE(tray.shown);
}

// A stored decimals value is used only if it lies in the list, otherwise 2 is selected.
TEST_F(LifecycleTest, StoredDecimalsOutsideTheListSelectTwo) {
    NotFirstRun();
    // Trace: "7" and "11" are kept; "12", "x" and "-1" each give 2.
    for (auto [stored, index] : {std::pair{"7", 7}, {"11", 11}, {"12", 2}, {"x", 2}, {"-1", 2}}) {
        registry.Set(Hive::CurrentUser, "decnum", stored);
        // Each start as from a fresh session.
        session.SetStartupPhase(StartupPhase::Loading);
        session.SetHooked(false);
        session.SetPrecisionOn(false);
        session.SetTrayActive(false);
        life.Startup("");
        EXPECT_EQ(view.decimals, index) << stored;
    }
}

// One command line for a start, with whether it is a first run, the stored Tray value, and the
// outcome, language and message count expected.
struct CommandCase {
    const char* what;
    bool firstRun;
    bool trayOn;
    std::string commandLine;
    StartupOutcome outcome;
    std::string language;
    int messages; // the command line reached addconfig as a file name that cannot be read
};

// Runs the command-line check once for each CommandCase given below.
class CommandLineTest : public LifecycleTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandLineTest, SwitchesTakeEffect) {
    const CommandCase& c = GetParam();
    // The scripted rule answers this value; firstRun stays false, so no defaults are written.
    settings.first = c.firstRun ? "1" : "0";
    registry.Set(Hive::CurrentUser, "Tray", c.trayOn ? "1" : "0");
    EXPECT_EQ(life.Startup(c.commandLine), c.outcome);
    EXPECT_EQ(settings.languages.back().first, c.language);
    EXPECT_EQ(static_cast<int>(sink.messages.size()), c.messages);
    // A language other than eng.lng from the command line is saved in the catalogue, but only on a
    // start that is not the first.
    if (!c.firstRun && c.language != "eng.lng") {
        ASSERT_EQ(catalogue.saves.size(), 1u);
        EXPECT_EQ(catalogue.saves[0].language, c.language);
    } else {
        EXPECT_TRUE(catalogue.saves.empty());
    }
}

// In capitals the switch still picks de.lng, yet the line also reaches addconfig and raises one
// message; on a first run the /lng file is not used, and /tray hides the window only with Tray on.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, CommandLineTest,
    ::testing::Values(CommandCase{"lng", false, false, "/lng de.lng", StartupOutcome::Shown,
                                  "de.lng", 0},
                      CommandCase{"LNG in capitals", false, false, "/LNG de.lng",
                                  StartupOutcome::Shown, "de.lng", 1},
                      CommandCase{"lng on first run", true, false, "/lng de.lng",
                                  StartupOutcome::Shown, "eng.lng", 0},
                      CommandCase{"tray with tray on", false, true, "/tray", StartupOutcome::Hidden,
                                  "eng.lng", 0},
                      // The switch names no file: nothing to report.
                      CommandCase{"tray with tray off", false, false, "/tray",
                                  StartupOutcome::Shown, "eng.lng", 0}),
    [](const auto& testCase) { return CaseName(testCase.param.what); });

// A file given on the command line is appended under its file name and selected, and the window
// title uses the file's name text.
TEST_F(LifecycleTest, FileOnCommandLineIsAddedAndSelected) {
    NotFirstRun();
    conversion.files["/tmp/Miles.nod"].texts.name = "Miles to km";
    EXPECT_EQ(life.Startup("/tmp/Miles.nod"), StartupOutcome::Shown);
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "DEM", "Miles"}));
    EXPECT_EQ(view.selection, 2);
    EXPECT_EQ(view.caption, "Miles to km");
    EXPECT_TRUE(view.visible);
}

// With an empty catalogue the options dialog opens, and the window is hidden only if that dialog
// is shown; the channel is not hooked.
TEST_F(LifecycleTest, EmptyCatalogueOpensOptionsAndNeverRunsUnseen) {
    for (const bool optionsOpen : {true, false}) {
        SCOPED_TRACE(optionsOpen);
        NotFirstRun();
        catalogue.fileEntries.clear();
        windows.dialogs = FakeMainDialogs();
        windows.dialogs.optionsShown = optionsOpen;
        view.visible = true;
        // Without an options dialog the main window stays, its panel empty.
        EXPECT_EQ(life.Startup(""), optionsOpen ? StartupOutcome::Hidden : StartupOutcome::Shown);
        EXPECT_EQ(windows.dialogs.options, 1);
        EXPECT_EQ(view.visible, !optionsOpen);
        EXPECT_FALSE(session.Hooked());

        // A later start's hand-over is not taken, but shows this copy again.
        ASSERT_TRUE(channel.receive);
        view.visible = false;
        channel.receive("/tmp/x.nod");
        EXPECT_EQ(windows.dialogs.options, 2);
        EXPECT_EQ(view.visible, !optionsOpen);
        EXPECT_TRUE(view.items.empty());
    }
}

// When another copy is running, the line is handed to it and the start returns before writing
// folders, settings, registry values or languages.
TEST_F(LifecycleTest, SecondCopyHandsOverAndTouchesNothing) {
    channel.otherCopy = true;
    EXPECT_EQ(life.Startup("/tmp/x.nod"), StartupOutcome::SecondCopy);
    EXPECT_EQ(channel.handed, std::vector<std::string>{"/tmp/x.nod"});
    EXPECT_FALSE(fs::exists(root / "appdata"));
    EXPECT_TRUE(settings.rules.empty());
    EXPECT_TRUE(registry.values.empty());
    EXPECT_TRUE(settings.languages.empty());
}

// A language that does not load ends the start before the channel is hooked.
TEST_F(LifecycleTest, FailedLanguageEndsStartup) {
    settings.languageWorks = false;
    EXPECT_EQ(life.Startup(""), StartupOutcome::LanguageFailed);
    EXPECT_FALSE(session.Hooked());
}

// A language that fails to load falls back to the recorded one, then to eng.lng; the start fails
// only when none loads, and the catalogue is never saved.
TEST_F(LifecycleTest, MissingLanguageFallsBackAndIsNeverRecorded) {
    const struct {
        const char* what;
        std::string recorded;
        std::string commandLine;
        std::set<std::string> missing;
        std::vector<std::string> tried;
        StartupOutcome outcome;
    } cases[] = {
        {"mistyped /lng",
         "",
         "/lng typo.lng",
         {"typo.lng"},
         {"typo.lng", "eng.lng"},
         StartupOutcome::Shown},
        {"mistyped /lng, recorded one kept",
         "nld.lng",
         "/lng typo.lng",
         {"typo.lng"},
         {"typo.lng", "nld.lng"},
         StartupOutcome::Shown},
        {"recorded file gone",
         "nld.lng",
         "",
         {"nld.lng"},
         {"nld.lng", "eng.lng"},
         StartupOutcome::Shown},
        {"recorded and shipped gone",
         "nld.lng",
         "",
         {"nld.lng", "eng.lng"},
         {"nld.lng", "eng.lng"},
         StartupOutcome::LanguageFailed},
        {"shipped gone", "", "", {"eng.lng"}, {"eng.lng"}, StartupOutcome::LanguageFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NotFirstRun();
        settings.languages.clear();
        settings.missingLanguages = c.missing;
        catalogue.saves.clear();
        catalogue.fileLanguage = c.recorded;
        EXPECT_EQ(life.Startup(c.commandLine), c.outcome);
        std::vector<std::string> tried;
        // Only the file names are compared; the window numbers are dropped.
        for (const auto& [file, window] : settings.languages) {
            tried.push_back(file);
        }
        EXPECT_EQ(tried, c.tried);
        EXPECT_TRUE(catalogue.saves.empty()); // nothing recorded
    }
}

// A first start writes the language of "/lng" into the new catalogue before
// anything loaded it: when it does not load, the shipped file takes its place
// in the catalogue, so later starts do not repeat the message. Once it
// loaded, the record stays.
TEST_F(LifecycleTest, FirstStartLanguageThatFailsIsReplacedInTheCatalogue) {
    for (const bool loads : {false, true}) {
        SCOPED_TRACE(loads ? "loads" : "fails");
        settings.firstRun = true;
        settings.languages.clear();
        settings.missingLanguages =
            loads ? std::set<std::string>{} : std::set<std::string>{"typo.lng"};
        catalogue.saves.clear();
        catalogue.fileLanguage = "typo.lng"; // as the default catalogue records it
        EXPECT_EQ(life.Startup("/lng typo.lng"), StartupOutcome::Shown);
        EXPECT_EQ(catalogue.LanguageFile(), loads ? "typo.lng" : "eng.lng");
        if (loads) {
            EXPECT_TRUE(catalogue.saves.empty());
        } else {
            ASSERT_EQ(catalogue.saves.size(), 1u);
            EXPECT_EQ(catalogue.saves[0].language, "eng.lng");
        }
    }
}

// The startup menu item is checked only when the stored run command equals the program path plus "
// /tray" exactly; a difference in letter case leaves it unchecked.
TEST_F(LifecycleTest, StartupItemCheckedOnlyForExactRunCommand) {
    NotFirstRun();
    for (auto [run, checked] : {std::pair<std::string, bool>{"", false},
                                {programFolder + "/ombrixgo /tray", true},
                                {programFolder + "/OMBRIXGO /tray", false}}) {
        registry.Set(Hive::CurrentUser, "Ombrix", run, RunKey);
        life.Startup("");
        EXPECT_EQ(view.MenuChecked(MenuItem::Startup), checked) << run;
    }
}

// An empty subcommand shows the main window and the open wizard only in tray mode; outside it
// nothing shows and no message appears.
TEST_F(LifecycleTest, SubcommandEmptyShowsWindowsOnlyInTrayMode) {
    session.SetWizardOpen(true);
    life.SUBCOMMAND("");
    EXPECT_FALSE(view.visible);
    EXPECT_TRUE(sink.messages.empty());
    session.SetTrayActive(true);
    life.SUBCOMMAND("");
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(windows.wizard.shown, 1);
}

// A subcommand naming a file whose entry is listed adds no third entry and selects index 0.
TEST_F(LifecycleTest, SubcommandOfListedTitleSelectsIt) {
    NotFirstRun();
    life.Startup("");
    conversion.files["/tmp/ats.nod"] = {};
    life.SUBCOMMAND("/tmp/ats.nod");
    EXPECT_EQ(view.items.size(), 2u);
    EXPECT_EQ(view.selection, 0);
}

// Closing hides the windows only in tray mode, when the desktop session is not ending and a
// notification area exists; every other case closes.
TEST_F(LifecycleTest, CloseInTrayModeHidesWindows) {
    struct Case {
        bool tray;
        bool sessionEnds;
        bool notificationArea;
        CloseDecision decision;
    };
    for (const Case& c : {Case{true, false, true, CloseDecision::Hide},
                          Case{true, true, true, CloseDecision::Close},
                          Case{false, false, true, CloseDecision::Close},
                          // Tray mode set by any path while the desktop has
                          // no notification area: nothing could show the window again.
                          Case{true, false, false, CloseDecision::Close}}) {
        session.SetTrayActive(c.tray);
        tray.available = c.notificationArea;
        session.SetWizardOpen(true);
        session.SetCalculatorOpen(true);
        // The window fakes are reset so each case counts its own hide calls.
        windows = FakeWindows();
        view.visible = true;
        EXPECT_EQ(life.CloseRequested(c.sessionEnds), c.decision);
        const bool hidden = c.decision == CloseDecision::Hide;
        EXPECT_EQ(view.visible, !hidden);
        EXPECT_EQ(windows.wizard.hidden, hidden ? 1 : 0);
        EXPECT_EQ(windows.calculator.hidden, hidden ? 1 : 0);
    }
}

// Closing asks only windows with unsaved work, in order; a window answered is closed, and a cancel
// stops the asking and keeps the program running.
TEST_F(LifecycleTest, ClosingAsksEachWindowWithUnsavedWorkAndStopsAtCancel) {
    using W = FakeUnsavedWork::Window;
    struct Case {
        const char* name;
        std::vector<W> open;
        CloseDecision decision;
        std::vector<std::string> asked;
        std::vector<std::string> stillOpen;
    };
    // In each window entry the second value marks unsaved work and a false third value answers
    // cancel.
    const Case cases[] = {
        {"nothing open", {}, CloseDecision::Close, {}, {}},
        {"saved windows are not asked", {{"a"}, {"b"}}, CloseDecision::Close, {}, {"a", "b"}},
        {"yes or no to each",
         {{"a", true}, {"b"}, {"c", true}},
         CloseDecision::Close,
         {"a", "c"},
         {"b"}},
        {"cancel keeps the rest unasked",
         {{"a", true, false}, {"b", true}},
         CloseDecision::Keep,
         {"a"},
         {"a", "b"}},
        {"cancel on a later window",
         {{"a", true}, {"b", true, false}, {"c", true}},
         CloseDecision::Keep,
         {"a", "b"},
         {"b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.SetTrayActive(false);
        session.SetHooked(true);
        windows.unsaved = FakeUnsavedWork();
        windows.unsaved.windows = c.open;
        view.visible = true;
        EXPECT_EQ(life.CloseRequested(false), c.decision);
        EXPECT_EQ(windows.unsaved.asked, c.asked);
        EXPECT_EQ(windows.unsaved.Open(), c.stillOpen);
        // Kept: the program runs on as it was, still taking handed-over lines.
        EXPECT_EQ(session.Hooked(), c.decision == CloseDecision::Keep);
        EXPECT_TRUE(view.visible);
    }
}

// Hiding in tray mode asks nothing; an ending session closes for real, so the window is asked and
// its cancel keeps the program.
TEST_F(LifecycleTest, HidingInTrayModeAsksNothing) {
    session.SetTrayActive(true);
    windows.unsaved.windows = {{"a", true, false}};
    EXPECT_EQ(life.CloseRequested(false), CloseDecision::Hide);
    EXPECT_TRUE(windows.unsaved.asked.empty());
    // The desktop session ending closes for real, so it asks.
    EXPECT_EQ(life.CloseRequested(true), CloseDecision::Keep);
    EXPECT_EQ(windows.unsaved.asked, std::vector<std::string>{"a"});
}

// While hooked, an empty handed-over line shows the window; once unhooked, lines are ignored.
TEST_F(LifecycleTest, HandedOverLinesArriveThroughTheChannelWhileHooked) {
    NotFirstRun();
    life.Startup("");
    ASSERT_TRUE(channel.receive);
    view.visible = false;
    channel.receive("");
    EXPECT_TRUE(view.visible);
    // A closing window no longer takes them.
    session.SetHooked(false);
    view.visible = false;
    channel.receive("");
    EXPECT_FALSE(view.visible);
}

// A file handed over while options are open is held and added when OptionsClosed runs; a second
// call adds it no more.
TEST_F(LifecycleTest, AFileHandedOverWhileTheOptionsDialogIsOpenWaitsForItToClose) {
    NotFirstRun();
    conversion.files["/tmp/Miles.nod"].texts.name = "Miles to km";
    life.Startup("");
    ASSERT_TRUE(channel.receive);
    session.SetOptionsOpen(true);
    channel.receive("/tmp/Miles.nod");
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "DEM"}));
    EXPECT_EQ(windows.dialogs.options, 1);
    session.SetOptionsOpen(false);
    life.OptionsClosed();
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "DEM", "Miles"}));
    // Each waiting line runs once.
    life.OptionsClosed();
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "DEM", "Miles"}));
}

// The copy that handed the file over has already ended reporting success,
// so the file must reach the list even when this run ends before the
// dialog closes.
TEST_F(LifecycleTest, AFileHeldForTheOptionsDialogIsAddedAtTheNextStartWhenTheRunDies) {
    NotFirstRun();
    conversion.files["/tmp/Miles.nod"].texts.name = "Miles to km";
    conversion.files["/tmp/Feet.nod"].texts.name = "Feet to m";
    life.Startup("");
    session.SetOptionsOpen(true);
    channel.receive("/tmp/Miles.nod");
    channel.receive("");
    channel.receive("/tmp/Feet.nod");
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "DEM"}));
    // Killed here: the dialog never closes. The next run starts afresh.
    session.SetOptionsOpen(false);
    session.SetHooked(false);
    MainLifecycle next{Services()};
    ASSERT_EQ(next.Startup(""), StartupOutcome::Shown);
    // The next start adds the held files in the order they arrived.
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "DEM", "Miles", "Feet"}));
    // Applied once: a later run finds nothing left over.
    MainLifecycle later{Services()};
    later.Startup("");
    // The reread catalogue still holds only the fixture's two entries, and no held file is left
    // over to add a second time.
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "DEM"}));
}

// Held files added when the dialog closed are not kept for the next start.
TEST_F(LifecycleTest, HeldFilesAppliedWhenTheDialogClosesAreNotAppliedAgainAtTheNextStart) {
    NotFirstRun();
    conversion.files["/tmp/Miles.nod"].texts.name = "Miles to km";
    life.Startup("");
    session.SetOptionsOpen(true);
    channel.receive("/tmp/Miles.nod");
    session.SetOptionsOpen(false);
    life.OptionsClosed();
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "DEM", "Miles"}));
    MainLifecycle next{Services()};
    next.Startup("");
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "DEM"}));
}

TEST_F(LifecycleTest, AnOptionsDialogOpenedDuringStartupStillHoldsHandOvers) {
    NotFirstRun();
    // Both conversion files are gone: the start stops removing and asks for the dialog.
    conversion.files.clear();
    conversion.files["/tmp/Miles.nod"].texts.name = "Miles to km";
    // The fake dialog sets the session's options flag, so the hand-over below must be held.
    windows.dialogs.session = &session;
    life.Startup("");
    ASSERT_EQ(windows.dialogs.options, 1);
    EXPECT_TRUE(session.OptionsOpen());
    ASSERT_TRUE(channel.receive);
    channel.receive("/tmp/Miles.nod");
    EXPECT_EQ(std::count(view.items.begin(), view.items.end(), "Miles"), 0);
}

// The title follows each loaded conversion; the tray tip is set only while tray mode is on.
TEST_F(LifecycleTest, TitleAndTrayTipNameTheConversionJustLoaded) {
    NotFirstRun();
    life.Startup("");
    EXPECT_EQ(view.caption, "Euro-DEM");
    session.SetTrayActive(true);
    tray.tips.clear();
    panel.SelectEntry(0);
    EXPECT_EQ(view.caption, "Euro-ATS");
    EXPECT_EQ(tray.tips, std::vector<std::string>{"Euro-ATS"});
    session.SetTrayActive(false);
    panel.SelectEntry(1);
    EXPECT_EQ(tray.tips.size(), 1u) << "no tip outside tray mode";
}

// After a language change and a refresh request, activation reloads the language once, reloads the
// open wizard, and refreshes the list from the catalogue.
TEST_F(LifecycleTest, ActivationReloadsTextsAndRefreshes) {
    NotFirstRun();
    life.Startup("");
    settings.languages.clear();
    session.LanguageChanged();
    session.SetWizardOpen(true);
    session.RequestRefresh();
    catalogue.fileEntries = {{"DEM", "euro\\DEM"}};
    catalogue.fileDefault = 0;
    life.Activated();
    EXPECT_EQ(settings.languages,
              (std::vector<std::pair<std::string, std::int16_t>>{{"eng.lng", 1}}));
    EXPECT_EQ(windows.wizard.reloads, 1);
    EXPECT_EQ(windows.calculator.reloads, 0); // not open
    EXPECT_EQ(session.StartupPhase(), StartupPhase::Running);
    EXPECT_FALSE(session.NeedsRefresh());
    EXPECT_EQ(view.items, std::vector<std::string>{"DEM"});
    EXPECT_EQ(view.caption, "Euro-DEM");
}

// Activated while a dialog that is answered first is open, an always-on-top
// main window stays out of the band, or it would cover that dialog.
TEST_F(LifecycleTest, ActivationLeavesTheBandAloneWhileADialogHoldsTheWindow) {
    NotFirstRun();
    registry.Set(Hive::CurrentUser, "Ontop", "1");
    life.Startup("");
    // A null member pointer is the case with no dialog open; each other entry opens one dialog,
    // which must stop all band calls.
    for (auto [hold, expected] : {std::pair<void (Session::*)(bool), bool>{nullptr, true},
                                  {&Session::SetIntroOpen, false},
                                  {&Session::SetOptionsOpen, false},
                                  {&Session::SetAboutOpen, false}}) {
        if (hold != nullptr) {
            (session.*hold)(true);
        }
        view.topmostCalls.clear();
        life.Activated();
        EXPECT_EQ(!view.topmostCalls.empty(), expected);
        if (hold != nullptr) {
            (session.*hold)(false);
        }
    }
}

} // namespace
} // namespace ombrix::testing

namespace ombrix::testing {
namespace {

// With Tray stored as "1" but no tray available, tray mode stays off, its menu item is disabled,
// no timer starts and the stored value stays; closing then closes.
TEST_F(LifecycleTest, StoredTrayOnADesktopWithoutTrayKeepsTheProgramClosable) {
    NotFirstRun();
    registry.Set(Hive::CurrentUser, "Tray", "1");
    tray.available = false;
    EXPECT_EQ(life.Startup("/tray"), StartupOutcome::Shown);
    // "/tray" is taken as a switch, not a file name, so no unreadable-file message appears.
    EXPECT_TRUE(sink.messages.empty()); // "/tray" is not taken for a file name
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "DEM"}));
    EXPECT_FALSE(session.TrayActive());
    EXPECT_FALSE(view.MenuChecked(MenuItem::Tray));
    EXPECT_FALSE(view.menuEnabled.at(MenuItem::Tray));
    EXPECT_FALSE(trayHost.timer);
    EXPECT_EQ(registry.Get("Tray"), "1");
    EXPECT_EQ(life.CloseRequested(false), CloseDecision::Close);
}

// With Tray stored and a tray available, the start shows the icon and starts the tray timer.
TEST_F(LifecycleTest, StoredTrayStartsTheIconAndItsTimer) {
    NotFirstRun();
    registry.Set(Hive::CurrentUser, "Tray", "1");
    life.Startup("");
    EXPECT_TRUE(session.TrayActive());
    EXPECT_TRUE(tray.shown);
    EXPECT_TRUE(trayHost.timer);
    // The tray item's enabled state is never set, so it has no entry in menuEnabled.
    EXPECT_EQ(view.menuEnabled.count(MenuItem::Tray), 0u); // left as it was
}

} // namespace
} // namespace ombrix::testing
