// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/DialogHostAdapter.h"

#include "mainwindow/rules/ConfigMenu.h"
#include "settings/SettingNames.h"

namespace ombrix {

void DialogHostAdapter::ShowMainWindow() {
    s_.view.ShowWindow();
    // A start that found no conversion ends its start-up here: command lines
    // handed over from now on are taken as usual.
    s_.session.SetStartupPhase(StartupPhase::Running);
    s_.session.SetHooked(true);
}

void DialogHostAdapter::EnableMainWindows(bool on) {
    ombrix::EnableMainWindows(s_.session, s_.view, s_.tools, on);
}

void DialogHostAdapter::SetIntroEnabled(bool on) {
    s_.session.SetIntroEnabled(on);
    s_.view.SetMenuChecked(MenuItem::Intro, on);
    WriteSetting(s_.registry, IntroSetting, OnOff(on));
}

} // namespace ombrix
