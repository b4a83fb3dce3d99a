// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/ConfigMenu.h"

#include "settings/SettingNames.h"

namespace ombrix {

void ConfigMenu::Altop_Click() {
    // The new state is the opposite of the menu's check mark, so the mark decides. It is stored,
    // applied to the main window and every open tool window, then mirrored in the mark and the
    // session.
    const bool on = !s_.view.MenuChecked(MenuItem::AlwaysOnTop);
    WriteSetting(s_.registry, OnTopSetting, OnOff(on));
    s_.view.SetTopmost(on);
    ForEachOpenToolWindow(s_.session, s_.tools,
                          [on](ToolWindow& window) { window.SetTopmost(on); });
    s_.view.SetMenuChecked(MenuItem::AlwaysOnTop, on);
    s_.session.SetAlwaysOnTop(on);
}

void ConfigMenu::Indo_Click() {
    // Toggles from the Intro check mark the same way; the session, the stored setting and the mark
    // all take the new value.
    const bool on = !s_.view.MenuChecked(MenuItem::Intro);
    s_.session.SetIntroEnabled(on);
    WriteSetting(s_.registry, IntroSetting, OnOff(on));
    s_.view.SetMenuChecked(MenuItem::Intro, on);
}

void ConfigMenu::startup_Click() {
    // A checked item means the Run value is written: deleting it and clearing the mark is all that
    // turning it off does.
    if (s_.view.MenuChecked(MenuItem::Startup)) {
        s_.registry.RegDelete(Hive::CurrentUser, RunKey, StartAtLoginValue);
        s_.view.SetMenuChecked(MenuItem::Startup, false);
        return;
    }
    // Starting with the session means waiting in the notification area, when
    // the desktop has one; without one the window must stay reachable.
    s_.session.SetTrayActive(s_.tray.Available());
    s_.registry.RegWrite(Hive::CurrentUser, RunKey, StartAtLoginValue, s_.runCommand);
    s_.view.SetMenuChecked(MenuItem::Startup, true);
}

void EnableMainWindows(const Session& session, MainWindowView& view, const ToolWindows& tools,
                       bool on) {
    view.ClearDrawing();
    // Topmost is changed only when always on top is set, since otherwise no window was made
    // topmost. Enabling applies to each open tool window either way.
    if (session.AlwaysOnTop()) {
        view.SetTopmost(on);
        ForEachOpenToolWindow(session, tools, [on](ToolWindow& window) { window.SetTopmost(on); });
    }
    ForEachOpenToolWindow(session, tools, [on](ToolWindow& window) { window.SetEnabled(on); });
}

} // namespace ombrix
