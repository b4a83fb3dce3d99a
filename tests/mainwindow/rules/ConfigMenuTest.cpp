// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/ConfigMenu.h"
#include "PanelFixture.h"
#include "mainwindow/rules/CommandLine.h"
#include "mainwindow/rules/MainLifecycle.h"

namespace ombrix::testing {
namespace {

class ConfigMenuTest : public PanelFixture {
protected:
    const std::string run = "/opt/quavomat/ombrixgo /tray";
    // run is the command that the startup item writes under RunKey.
    ConfigMenu menu{{session, registry, view, windows.Tools(), tray, run}};
};

TEST_F(ConfigMenuTest, AlwaysOnTopTakesTheOpenWindowsAlong) {
    session.SetWizardOpen(true);
    session.SetCalculatorOpen(true);
    // The first click turns the option on, stores "1" and passes true to the main window, the
    // wizard and the calculator.
    menu.Altop_Click();
    EXPECT_EQ(registry.Get("Ontop"), "1");
    EXPECT_TRUE(session.AlwaysOnTop());
    EXPECT_TRUE(view.MenuChecked(MenuItem::AlwaysOnTop));
    EXPECT_EQ(view.topmostCalls, std::vector<bool>{true});
    EXPECT_EQ(windows.wizard.topmost, std::vector<bool>{true});
    EXPECT_EQ(windows.calculator.topmost, std::vector<bool>{true});

    session.SetWizardOpen(false);
    // With the wizard closed, false reaches only the main window and the calculator.
    menu.Altop_Click();
    EXPECT_EQ(registry.Get("Ontop"), "0");
    EXPECT_FALSE(session.AlwaysOnTop());
    EXPECT_FALSE(view.MenuChecked(MenuItem::AlwaysOnTop));
    EXPECT_EQ(view.topmostCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(windows.wizard.topmost, std::vector<bool>{true}); // closed meanwhile
    EXPECT_EQ(windows.calculator.topmost, (std::vector<bool>{true, false}));
}

TEST_F(ConfigMenuTest, IntroOptionToggles) {
    // The item starts checked.
    menu.Indo_Click();
    EXPECT_FALSE(session.IntroEnabled());
    EXPECT_EQ(registry.Get("Intro"), "0");
    EXPECT_FALSE(view.MenuChecked(MenuItem::Intro));
    menu.Indo_Click();
    EXPECT_TRUE(session.IntroEnabled());
    EXPECT_EQ(registry.Get("Intro"), "1");
}

TEST_F(ConfigMenuTest, StartupOnMakesCloseHideAndAnEmptyHandOverShowAgain) {
    FakeTrayHost host;
    // Startup on writes run under RunKey, checks the item and turns tray mode on, but shows no
    // icon and stores no Tray value.
    menu.startup_Click();
    EXPECT_EQ(registry.Get("Ombrix", RunKey), run);
    EXPECT_TRUE(view.MenuChecked(MenuItem::Startup));
    EXPECT_TRUE(session.TrayActive());
    EXPECT_FALSE(tray.shown); // no icon for it
    EXPECT_FALSE(registry.Has("Tray"));

    // The settings make no folders, answer "0" from the startup rule and report the language as
    // loaded, so only the close and hand-over behaviour is exercised.
    struct NoSettings : SettingsOps {
        void MakeDirPath(const std::string&) override {}
        std::string ApplyStartupRule(const std::string&, const FirstRunWindowSteps&) override {
            return "0";
        }
        bool LoadLanguage(const std::string&, std::int16_t) override { return true; }
    } settings;
    FakeChannel channel;
    MainLifecycle life{{registry, settings, catalogue, panel, session, view, windows.dialogs,
                        windows.Tools(), tray, host, channel, windows.unsaved, run, dataFolder}};
    view.visible = true;
    // With tray mode on, a close request hides the window instead of ending the program.
    EXPECT_EQ(life.CloseRequested(false), CloseDecision::Hide);
    EXPECT_FALSE(view.visible);
    life.SUBCOMMAND(""); // what a second start hands over
    EXPECT_TRUE(view.visible);

    menu.startup_Click();
    EXPECT_FALSE(view.MenuChecked(MenuItem::Startup));
    // Turning startup off removes the Ombrix value under RunKey entirely instead of leaving it
    // empty.
    EXPECT_EQ(registry.values.count({{Hive::CurrentUser, FakeRegistry::Normal(RunKey)}, "Ombrix"}),
              0u);
}

TEST_F(ConfigMenuTest, StartupWithoutNotificationAreaLeavesTrayModeOff) {
    tray.available = false;
    // Without a notification area, startup still stores run and checks the item, but tray mode
    // stays off.
    menu.startup_Click();
    EXPECT_EQ(registry.Get("Ombrix", RunKey), run);
    EXPECT_TRUE(view.MenuChecked(MenuItem::Startup));
    EXPECT_FALSE(session.TrayActive());
}

TEST(EnableMainWindows, MovesOnlyOpenWindowsAndTheTopmostBandOnlyWhenOnTop) {
    struct Case {
        bool onTop, wizard, calculator, on;
        std::vector<bool> mainTopmost, wizardTopmost, wizardEnabled, calcTopmost, calcEnabled;
    };
    // Each case clears the drawings once; topmost calls go out only when on top, passing the on
    // value, and enabled calls go only to open windows; the first case, on top with both open and
    // off, therefore sends false to every list.
    const Case cases[] = {
        {true, true, true, false, {false}, {false}, {false}, {false}, {false}},
        {true, false, true, true, {true}, {}, {}, {true}, {true}},
        {false, true, true, false, {}, {}, {false}, {}, {false}},
        {false, false, false, true, {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        Session session;
        session.SetAlwaysOnTop(c.onTop);
        session.SetWizardOpen(c.wizard);
        session.SetCalculatorOpen(c.calculator);
        FakeView view;
        FakeWindows windows;
        EnableMainWindows(session, view, windows.Tools(), c.on);
        SCOPED_TRACE(::testing::Message() << c.onTop << c.wizard << c.calculator << c.on);
        EXPECT_EQ(view.drawingsCleared, 1);
        EXPECT_EQ(view.topmostCalls, c.mainTopmost);
        EXPECT_EQ(windows.wizard.topmost, c.wizardTopmost);
        EXPECT_EQ(windows.wizard.enabled, c.wizardEnabled);
        EXPECT_EQ(windows.calculator.topmost, c.calcTopmost);
        EXPECT_EQ(windows.calculator.enabled, c.calcEnabled);
    }
}

} // namespace
} // namespace ombrix::testing

namespace ombrix::testing {
namespace {

TEST(StartAtLoginCommand, PlainPathsAsTheyAreOthersQuoted) {
    const struct {
        const char* folder;
        const char* command;
    } cases[] = {
        {"/opt/quavomat", "/opt/quavomat/ombrixgo /tray"},
        {"/home/an/My Programs", "\"/home/an/My Programs/ombrixgo\" /tray"},
        {"/home/an/$HOME`x`", "\"/home/an/\\$HOME\\`x\\`/ombrixgo\" /tray"},
        {"/home/an/say \"hi\"", "\"/home/an/say \\\"hi\\\"/ombrixgo\" /tray"},
        {"/home/an/a\\b", "\"/home/an/a\\\\b/ombrixgo\" /tray"},
        {"/home/an/R&D", "\"/home/an/R&D/ombrixgo\" /tray"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartAtLoginCommand(c.folder, "ombrixgo"), c.command) << c.folder;
    }
}

} // namespace
} // namespace ombrix::testing
