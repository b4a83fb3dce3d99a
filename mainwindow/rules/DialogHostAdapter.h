// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The main window as the options and intro dialogs see it: its list, its
// session, its tool windows, its language texts and the end of the program.

#include "base/Registry.h"
#include "dialogs/rules/DialogHosts.h"
#include "guikit/rules/WindowLanguage.h"
#include "mainwindow/rules/ConversionPanel.h"
#include "mainwindow/rules/ToolWindows.h"
#include "mainwindow/rules/WindowPorts.h"
#include "session/Session.h"

#include <functional>

namespace ombrix {

struct DialogHostServices {
    MainView& view;
    ConversionPanel& panel;
    ConversionPort& conversion;
    Session& session;
    ToolWindows tools;
    WindowLanguage& language;
    Registry& registry;
    MainDialogs& dialogs;
    // Closes every window and ends the run.
    std::function<void()> endProgram;
    // Runs the command lines handed over while the options dialog was open.
    std::function<void()> optionsClosed;
    // The command line was exactly "/Once".
    bool startedOnce = false;
    // Whether a language file loads; its message is shown when it does not.
    std::function<bool(const std::string&)> languageLoads;
};

class DialogHostAdapter : public OptionsHost, public IntroHost {
public:
    explicit DialogHostAdapter(DialogHostServices services) : s_(std::move(services)) {}

    // OptionsHost.
    std::int16_t MainListSelection() const override { return s_.view.ListSelection(); }
    void RefreshMainWindow(std::int16_t keep) override { s_.panel.RefreshFromCatalogue(keep); }
    bool MainWindowVisible() const override { return s_.view.WindowVisible(); }
    void ShowMainWindow() override;
    void SetMainWindowEnabled(bool enabled) override { s_.view.SetWindowEnabled(enabled); }
    void EnableMainWindows(bool on) override;
    bool LoadLanguage(std::int16_t window) override { return s_.language.ApplyTexts(window); }
    bool LanguageLoads(const std::string& file) override {
        return !s_.languageLoads || s_.languageLoads(file);
    }
    void EndProgram() override { s_.endProgram(); }
    void ShowIntro() override { s_.dialogs.ShowIntro(); }
    bool StartedOnce() const override { return s_.startedOnce; }
    bool IntroEnabled() const override { return s_.session.IntroEnabled(); }
    bool WizardOpen() const override { return s_.session.WizardOpen(); }
    bool CalculatorOpen() const override { return s_.session.CalculatorOpen(); }
    void LanguageChanging() override { s_.session.LanguageChanged(); }
    void ResumeRunning() override { s_.session.SetStartupPhase(StartupPhase::Running); }
    void RequestRefresh() override { s_.session.RequestRefresh(); }
    void SetOptionsOpen(bool open) override { s_.session.SetOptionsOpen(open); }
    bool MainWindowHeld() const override { return s_.session.MainWindowHeld(); }
    void OptionsClosed() override { s_.optionsClosed(); }

    // IntroHost.
    bool AlwaysOnTop() const override { return s_.session.AlwaysOnTop(); }
    void SetMainWindowTopmost(bool on) override { s_.view.SetTopmost(on); }
    ToolWindow& Wizard() override { return s_.tools.wizard; }
    ToolWindow& Calculator() override { return s_.tools.calculator; }
    std::string ConversionName() const override { return s_.conversion.Texts().name; }
    std::string IntroText() const override { return s_.conversion.Texts().intro; }
    void SetIntroEnabled(bool on) override;
    void SetIntroOpen(bool open) override { s_.session.SetIntroOpen(open); }

private:
    DialogHostServices s_;
};

} // namespace ombrix
