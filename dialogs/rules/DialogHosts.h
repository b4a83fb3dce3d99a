// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// What the options and intro dialogs need of the program around them: the
// main window, the session's flags and its tool windows. The main window implements
// these; the dialogs never see it directly.

#include "guikit/rules/ToolWindow.h"

#include <cstdint>
#include <string>

namespace ombrix {

class OptionsHost {
public:
    virtual ~OptionsHost() = default;
    // The index the main window's conversion list selects; -1 for none.
    virtual std::int16_t MainListSelection() const = 0;
    // Re-reads the catalogue into the main window's list, selecting entry
    // `keep` when it exists (else the default), and loads the selected conversion.
    virtual void RefreshMainWindow(std::int16_t keep) = 0;
    virtual bool MainWindowVisible() const = 0;
    // Shows the main window; from then on the program runs as after a normal start.
    virtual void ShowMainWindow() = 0;
    virtual void SetMainWindowEnabled(bool enabled) = 0;
    // The always-on-top band and the open wizard and calculator windows.
    virtual void EnableMainWindows(bool on) = 0;
    // Applies the catalogue's language file to window `window`; false when it
    // failed (its message has been shown).
    virtual bool LoadLanguage(std::int16_t window) = 0;
    // Whether the language file `file` loads, without applying it; when it
    // does not, its message has been shown.
    virtual bool LanguageLoads(const std::string& file) = 0;
    // Closes every window and ends the program.
    virtual void EndProgram() = 0;
    virtual void ShowIntro() = 0;
    // The program was started with the command line "/Once".
    virtual bool StartedOnce() const = 0;
    virtual bool IntroEnabled() const = 0;
    virtual bool WizardOpen() const = 0;
    virtual bool CalculatorOpen() const = 0;
    // The language is about to change: the windows reload their texts.
    virtual void LanguageChanging() = 0;
    // The run goes on as after a normal start (texts current, hand-overs taken).
    virtual void ResumeRunning() = 0;
    // The main window refreshes itself from the catalogue at its next activation.
    virtual void RequestRefresh() = 0;
    virtual void SetOptionsOpen(bool open) = 0;
    // Another dialog that is answered first (the intro, the about box) is open.
    virtual bool MainWindowHeld() const = 0;
    // The dialog closed and the program goes on: what waited for it may run.
    virtual void OptionsClosed() = 0;
};

class IntroHost {
public:
    virtual ~IntroHost() = default;
    virtual bool AlwaysOnTop() const = 0;
    virtual bool WizardOpen() const = 0;
    virtual bool CalculatorOpen() const = 0;
    virtual void SetMainWindowTopmost(bool on) = 0;
    virtual void SetMainWindowEnabled(bool enabled) = 0;
    virtual ToolWindow& Wizard() = 0;
    virtual ToolWindow& Calculator() = 0;
    // The loaded conversion's name and intro text.
    virtual std::string ConversionName() const = 0;
    virtual std::string IntroText() const = 0;
    // The intro option: the flag, the main window's menu item and the stored setting.
    virtual void SetIntroEnabled(bool on) = 0;
    virtual void SetIntroOpen(bool open) = 0;
    // A dialog that is answered first (the options dialog, the intro itself,
    // the about box) is open.
    virtual bool MainWindowHeld() const = 0;
};

} // namespace ombrix
