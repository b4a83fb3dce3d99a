// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The main window's ports beside its controls: the tray window and the
// settings operations of the start-up. The controls are in MainView.h.

#include "mainwindow/rules/MainView.h"
#include "settings/SettingsStartup.h"

#include <cstdint>
#include <string>

namespace ombrix {

// The never-shown window that owns the icon: its timer and its popup menu.
class TrayHost {
public:
    virtual ~TrayHost() = default;
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
    // False while a window that must be answered first is open.
    virtual bool Enabled() const = 0;
    virtual void SetItemsEnabled(bool show, bool hide, bool exit) = 0;
    virtual void PopUpMenu() = 0;
    // The main window's close request, as its close box makes it.
    virtual void CloseMainWindow() = 0;
    // Closes every window, the last opened first, and ends the process with 0.
    virtual void CloseAllAndEnd() = 0;
};

// The settings operations the start-up runs.
class SettingsOps {
public:
    virtual ~SettingsOps() = default;
    virtual void MakeDirPath(const std::string& path) = 0;
    // Chooses between migration and first-run defaults, runs the chosen one and
    // makes sure the data folder holds a catalogue file. Returns the value of
    // "first" that applies to the rest of the start-up ("0" when an earlier
    // start's options apply).
    virtual std::string ApplyStartupRule(const std::string& commandLine,
                                         const FirstRunWindowSteps& window) = 0;
    // Reads the language file and applies its texts for the window; false when
    // it failed (its message is shown) and the program must end.
    virtual bool LoadLanguage(const std::string& file, std::int16_t window) = 0;
};

} // namespace ombrix
