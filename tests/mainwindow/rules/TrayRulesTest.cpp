// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/TrayRules.h"
#include "FakeMainWindowPorts.h"
#include "FakeRegistry.h"
#include "mainwindow/rules/MainLifecycle.h"

#include <gtest/gtest.h>

namespace ombrix::testing {
namespace {

// Only the name is set; the tray tests use it as the text that ends up in the tray tip.
ConversionTexts Named(const std::string& name) {
    ConversionTexts texts;
    texts.name = name;
    return texts;
}

class TrayTest : public ::testing::Test {
protected:
    Session session;
    FakeRegistry registry;
    FakeView view;
    FakeWindows windows;
    FakeTray tray;
    FakeTrayHost host;
    // The rules are built from the same fakes the tests inspect, with host recording timer, menu,
    // close and end requests.
    TrayRules rules{{session, registry, view, windows.Tools(), tray, windows.unsaved}, host};

    // ASSERT here stops only this helper on failure, not the calling test; marking the session
    // hooked lets exit tests check that the hook is cleared.
    void InTrayMode() {
        ASSERT_TRUE(rules.EnterTrayMode(false));
        session.SetHooked(true);
    }
};

TEST_F(TrayTest, TrayItemTurnsTrayModeOnAndOff) {
    session.ConversionLoaded(Named("Euro-DEM"));
    // The first click turns tray mode on (registry "Tray" = "1", item checked, icon shown with the
    // loaded name as tip, timer on, off the task bar); the second click reverses each of these.
    rules.Mtray_Click();
    EXPECT_TRUE(session.TrayActive());
    EXPECT_EQ(registry.Get("Tray"), "1");
    EXPECT_TRUE(view.MenuChecked(MenuItem::Tray));
    EXPECT_TRUE(tray.shown);
    EXPECT_EQ(tray.tips, std::vector<std::string>{"Euro-DEM"});
    EXPECT_TRUE(host.timer);
    EXPECT_FALSE(view.onTaskBar);

    rules.Mtray_Click();
    EXPECT_FALSE(session.TrayActive());
    EXPECT_EQ(registry.Get("Tray"), "0");
    EXPECT_FALSE(view.MenuChecked(MenuItem::Tray));
    EXPECT_FALSE(tray.shown);
    EXPECT_FALSE(host.timer);
    EXPECT_TRUE(view.onTaskBar);
}

TEST_F(TrayTest, WithoutANotificationAreaTheItemIsDisabledAndChangesNothing) {
    tray.available = false;
    // With no notification area the item is disabled, and a click then changes nothing, not even
    // writing a "Tray" key.
    rules.DisableItemWithoutTray();
    EXPECT_FALSE(view.menuEnabled.at(MenuItem::Tray));
    rules.Mtray_Click();
    EXPECT_FALSE(session.TrayActive());
    EXPECT_TRUE(view.onTaskBar);
    EXPECT_FALSE(registry.Has("Tray"));
    EXPECT_FALSE(view.MenuChecked(MenuItem::Tray));
    EXPECT_FALSE(host.timer);
}

TEST_F(TrayTest, TimerKeepsTheTipCurrentAndPutsALostIconBack) {
    InTrayMode();
    // 70 x's plus "!" is cut to 64 characters in the tip, so the "!" never shows.
    const std::string longCaption(70, 'x');
    session.ConversionLoaded(Named(longCaption + "!"));
    rules.Timer1_Timer();
    // adds stays 1, the one from entering tray mode, because the icon was still present and only
    // its tip changed.
    EXPECT_EQ(tray.adds, 1); // the icon was there: changed only
    EXPECT_EQ(tray.tips.back(), std::string(64, 'x'));

    tray.shown = false; // the tray host restarted
    session.ConversionLoaded(Named("Short"));
    rules.Timer1_Timer();
    // Once the icon is reported lost, the next tick adds it again, bringing adds to 2 with the new
    // tip.
    EXPECT_EQ(tray.adds, 2);
    EXPECT_TRUE(tray.shown);
    EXPECT_EQ(tray.tips.back(), "Short");
}

TEST_F(TrayTest, MenuItemStatesFollowTheMainWindow) {
    struct Case {
        bool enabled, visible;
        bool show, hide, exit;
    };
    // Show is offered only to an enabled hidden window, Hide only to an enabled visible one, Exit
    // to any enabled one; a disabled window gets none of the three.
    for (const Case& c :
         {Case{true, true, false, true, true}, Case{true, false, true, false, true},
          Case{false, true, false, false, false}, Case{false, false, false, false, false}}) {
        view.enabled = c.enabled;
        view.visible = c.visible;
        // Reset each round so every right-button-up is seen moving the phase from Loading to
        // Running.
        session.SetStartupPhase(StartupPhase::Loading);
        rules.PointerEvent(TrayPointer::RightButtonUp);
        EXPECT_EQ(host.show, c.show) << c.enabled << c.visible;
        EXPECT_EQ(host.hide, c.hide) << c.enabled << c.visible;
        EXPECT_EQ(host.exit, c.exit) << c.enabled << c.visible;
        EXPECT_EQ(session.StartupPhase(), StartupPhase::Running);
    }
    // One popup per case, four in all.
    EXPECT_EQ(host.popups, 4);
}

TEST_F(TrayTest, DoubleClickShowsTheHiddenWindowsUnlessTheOptionsDialogIsOpen) {
    InTrayMode();
    session.SetWizardOpen(true);
    session.SetCalculatorOpen(true);
    session.SetOptionsOpen(true);
    // While the options dialog is open, neither a double click nor a right button up has any
    // effect: the window stays hidden and no menu pops up.
    rules.PointerEvent(TrayPointer::LeftDoubleClick);
    rules.PointerEvent(TrayPointer::RightButtonUp);
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(host.popups, 0);

    session.SetOptionsOpen(false);
    // Pointer events other than the two handled ones are ignored.
    rules.PointerEvent(TrayPointer::Other);
    EXPECT_FALSE(view.visible);
    rules.PointerEvent(TrayPointer::LeftDoubleClick);
    // The double click shows the main window and each open child window once, and the menu then
    // offers Hide instead of Show.
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(windows.wizard.shown, 1);
    EXPECT_EQ(windows.calculator.shown, 1);
    EXPECT_FALSE(host.show);
    EXPECT_TRUE(host.hide);
}

TEST_F(TrayTest, HideAndShowTakeTheOpenWindowsAlong) {
    session.SetWizardOpen(true);
    view.visible = true;
    rules.mnuHide_Click();
    EXPECT_FALSE(view.visible);
    // Only open windows are taken along: the wizard is open and hidden once, the calculator is not
    // and is left alone.
    EXPECT_EQ(windows.wizard.hidden, 1);
    EXPECT_EQ(windows.calculator.hidden, 0);
    EXPECT_TRUE(host.show);
    EXPECT_FALSE(host.hide);

    host.enabled = false; // a dialog must be answered first
    rules.mnuShow_Click();
    EXPECT_FALSE(view.visible);
    host.enabled = true;
    rules.mnuShow_Click();
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(windows.wizard.shown, 1);
}

TEST_F(TrayTest, ExitEndsTheProgramEvenWhenTheMainWindowOnlyHides) {
    InTrayMode();
    session.SetCalculatorOpen(true);
    rules.mnuExit_Click();
    // Exit closes the main window, hides open children, removes the icon, leaves tray mode, clears
    // the hook, stops the timer and ends the program once.
    EXPECT_EQ(host.mainCloses, 1);
    EXPECT_EQ(windows.calculator.hidden, 1);
    EXPECT_FALSE(tray.shown);
    EXPECT_FALSE(session.TrayActive());
    EXPECT_FALSE(session.Hooked());
    EXPECT_FALSE(host.timer);
    EXPECT_EQ(host.ends, 1);
}

TEST_F(TrayTest, ExitAsksWindowsWithUnsavedWorkFirst) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "no");
        // Host and unsaved-work fakes are reset each round so counts from the first round do not
        // carry into the second.
        host = FakeTrayHost();
        InTrayMode();
        windows.unsaved = FakeUnsavedWork();
        // The third field is false in the cancel round, which stops exit before anything is
        // hidden, closed or ended.
        windows.unsaved.windows = {{"editor", true, !cancel}};
        rules.mnuExit_Click();
        EXPECT_EQ(windows.unsaved.asked, std::vector<std::string>{"editor"});
        // Cancel: asked before anything hid or closed, so all stays as it was.
        EXPECT_EQ(host.mainCloses, cancel ? 0 : 1);
        EXPECT_EQ(host.ends, cancel ? 0 : 1);
        EXPECT_EQ(session.TrayActive(), cancel);
        EXPECT_EQ(tray.shown, cancel);
    }
}

TEST_F(TrayTest, ExitDoesNothingWhileADialogMustBeAnswered) {
    InTrayMode();
    // A disabled host means a dialog is pending, so exit is ignored entirely and tray mode stays
    // as it was.
    host.enabled = false;
    rules.mnuExit_Click();
    EXPECT_EQ(host.ends, 0);
    EXPECT_TRUE(tray.shown);
    EXPECT_TRUE(session.TrayActive());
}

} // namespace
} // namespace ombrix::testing
