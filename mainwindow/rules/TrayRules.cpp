// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/TrayRules.h"
#include "mainwindow/rules/ToolWindows.h"
#include "settings/SettingNames.h"

namespace ombrix {

// Cuts by char, not by character: a 70-char caption gives its first 64 chars, and a shorter or
// empty one comes back whole.
std::string TrayTip(const std::string& caption) {
    return caption.substr(0, TrayTipLength);
}

// The Available check comes first, so without a notification area the session flag, the setting,
// the menu check and the timer are all left as they were.
bool TrayRules::EnterTrayMode(bool writeSetting) {
    if (!s_.icon.Available()) {
        return false;
    }
    s_.session.SetTrayActive(true);
    if (writeSetting) {
        WriteSetting(s_.registry, TraySetting, OnOff(true));
    }
    s_.view.SetMenuChecked(MenuItem::Tray, true);
    // The icon starts with the current caption; from here on the timer started below keeps its tip
    // up to date.
    s_.icon.Add(TrayTip(s_.session.Title()));
    s_.view.SetOnTaskBar(false);
    host_.StartTimer();
    return true;
}

// Writes the setting off every time, unlike EnterTrayMode, and does not ask whether an icon was
// ever added.
void TrayRules::LeaveTrayMode() {
    s_.session.SetTrayActive(false);
    WriteSetting(s_.registry, TraySetting, OnOff(false));
    s_.view.SetMenuChecked(MenuItem::Tray, false);
    host_.StopTimer();
    s_.icon.Remove();
    s_.view.SetOnTaskBar(true);
}

// Chooses by the menu's check mark, not the session flag, so Enter and Leave must both keep that
// mark in step. When entering fails, the mark stays off.
void TrayRules::Mtray_Click() {
    if (s_.view.MenuChecked(MenuItem::Tray)) {
        LeaveTrayMode();
    } else {
        EnterTrayMode(true);
    }
}

void TrayRules::DisableItemWithoutTray() {
    if (!s_.icon.Available()) {
        s_.view.SetMenuEnabled(MenuItem::Tray, false);
    }
}

// Runs each timer tick while tray mode is on. The tip is re-read from the title each time, so a
// caption change shows within one tick.
void TrayRules::Timer1_Timer() {
    const std::string tip = TrayTip(s_.session.Title());
    // A restarted tray host has forgotten the icon: add it again.
    if (!s_.icon.Modify(tip)) {
        s_.icon.Add(tip);
    }
}

// Any pointer message, even one ignored below, moves the start-up phase to Running.
void TrayRules::PointerEvent(TrayPointer message) {
    s_.session.SetStartupPhase(StartupPhase::Running);
    const bool enabled = s_.view.WindowEnabled();
    const bool visible = s_.view.WindowVisible();
    // Show only when the window is hidden, Hide only when it is shown, Exit whenever it is
    // enabled. For example, enabled and visible gives (false, true, true). A disabled window turns
    // all three off.
    host_.SetItemsEnabled(enabled && !visible, enabled && visible, enabled);
    // With the options window open the items are still updated, but the click does nothing.
    if (s_.session.OptionsOpen()) {
        return;
    }
    switch (message) {
    case TrayPointer::LeftDoubleClick:
        mnuShow_Click();
        break;
    case TrayPointer::RightButtonUp:
        host_.PopUpMenu();
        break;
    case TrayPointer::Other:
        break;
    }
}

void TrayRules::mnuShow_Click() {
    if (!host_.Enabled()) {
        return;
    }
    // The items are set before the window shows, so the menu already offers Hide.
    host_.SetItemsEnabled(false, true, true);
    s_.view.ShowWindow();
    ShowOpenToolWindows(s_.session, s_.tools);
}

void TrayRules::mnuHide_Click() {
    if (!host_.Enabled()) {
        return;
    }
    s_.view.HideWindow();
    host_.SetItemsEnabled(true, false, true);
    HideOpenToolWindows(s_.session, s_.tools);
}

void TrayRules::mnuExit_Click() {
    if (!host_.Enabled()) {
        return;
    }
    // Asked first, while every window is still where the user left it.
    if (!AskWindowsWithUnsavedWork(s_.unsavedWork)) {
        return;
    }
    // With tray mode still on this only hides the main window.
    host_.CloseMainWindow();
    // The tool windows hide before Unload turns tray mode off. After that, CloseAllAndEnd's close
    // request really closes the main window.
    HideOpenToolWindows(s_.session, s_.tools);
    Unload();
    host_.CloseAllAndEnd();
}

// Also reached from the icon window's close event. It sets the flags and removes the icon without
// checking their earlier state.
void TrayRules::Unload() {
    s_.session.SetHooked(false);
    s_.icon.Remove();
    s_.session.SetTrayActive(false);
    host_.StopTimer();
}

} // namespace ombrix
