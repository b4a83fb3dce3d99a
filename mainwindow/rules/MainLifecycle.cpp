// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/MainLifecycle.h"

#include "mainwindow/rules/CommandLine.h"
#include "mainwindow/rules/EmptyCatalogue.h"
#include "mainwindow/rules/ToolWindows.h"
#include "mainwindow/rules/TrayRules.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStartup.h"
#include "settings/WindowTextTables.h"

namespace ombrix {

namespace {

// Shipped beside the program; the language of a first start.
constexpr const char* FallbackLanguage = "eng.lng";
// In the data folder: hand-overs not applied yet.
constexpr const char* HeldHandOversFile = "/handed-over.held";

} // namespace

MainLifecycle::MainLifecycle(LifecycleServices services)
    : s_(std::move(services)),
      heldWhileOptionsOpen_(s_.dataFolder.empty() ? std::string()
                                                  : s_.dataFolder + HeldHandOversFile),
      conversionNews_(s_.session.Listen([this](SessionEvent event) {
          if (event == SessionEvent::ConversionChanged) {
              ConversionChanged();
          }
      })) {}

void MainLifecycle::ConversionChanged() {
    s_.view.SetCaption(s_.session.Title());
    if (s_.session.TrayActive()) {
        s_.tray.Modify(TrayTip(s_.session.Title()));
    }
}

StartupOutcome MainLifecycle::Startup(const std::string& commandLine) {
    if (s_.channel.HandOverToRunningCopy(
            commandLine, [this](const std::string& text) { CommandLineReceived(text); })) {
        return StartupOutcome::SecondCopy;
    }

    s_.settings.MakeDirPath(s_.dataFolder);
    const std::string first = s_.settings.ApplyStartupRule(
        commandLine, {[this] { s_.view.SetMenuChecked(MenuItem::Startup, false); },
                      [this] { s_.view.CentreWindow(); }});

    const DisplayOptions options = ReadDisplayOptions(s_.registry, s_.runCommand);
    s_.session.SetSwitchSides(options.switchSides);
    const std::int16_t selected = s_.catalogue.ReadCatalogue(CatalogueAtStartup, -1);
    s_.panel.ReloadList();
    if (s_.catalogue.Count() > 0) {
        s_.panel.SelectEntry(selected);
    }

    const bool languageSwitch = StartsWithLanguageSwitch(commandLine);
    const bool firstRun = first != OnOff(false);
    if (!LoadStartupLanguage(!firstRun && languageSwitch ? LanguageFromCommandLine(commandLine)
                                                         : std::string(),
                             firstRun && languageSwitch)) {
        return StartupOutcome::LanguageFailed;
    }
    s_.session.RefreshDone();

    ApplyStoredOptions(options);

    bool hidden = false;
    TrayRules trayMode({s_.session, s_.registry, s_.view, s_.tools, s_.tray, s_.unsavedWork},
                       s_.trayHost);
    trayMode.DisableItemWithoutTray();
    if (options.trayIcon && trayMode.EnterTrayMode(false)) {
        if (IsTraySwitch(commandLine)) {
            s_.session.SetStartupPhase(StartupPhase::Running);
            hidden = true;
        }
    }
    if (s_.catalogue.Count() == 0) {
        OfferOptionsForEmptyCatalogue(s_.view, s_.dialogs);
        return s_.view.WindowVisible() ? StartupOutcome::Shown : StartupOutcome::Hidden;
    }
    // "/tray" names no file: without a notification area (or with the icon
    // off) the program starts as usual, shown and silent.
    if (s_.session.StartupPhase() == StartupPhase::Loading && !commandLine.empty() &&
        !StartsWithLanguageSwitchExact(commandLine) && !IsTraySwitch(commandLine)) {
        SUBCOMMAND(commandLine);
    }
    // Files handed over to a run that ended before it could apply them; an
    // empty line only asked that run to show itself.
    heldWhileOptionsOpen_.LoadLeftOver();
    if (!s_.session.OptionsOpen()) {
        for (const std::string& text : heldWhileOptionsOpen_.Take()) {
            if (!text.empty()) {
                SUBCOMMAND(text);
            }
        }
        heldWhileOptionsOpen_.Settle();
    }
    s_.session.SetStartupPhase(StartupPhase::Running);
    if (s_.view.MenuChecked(MenuItem::AlwaysOnTop)) {
        s_.view.SetTopmost(true);
    }
    s_.session.SetHooked(true);
    return hidden ? StartupOutcome::Hidden : StartupOutcome::Shown;
}

bool MainLifecycle::LoadStartupLanguage(const std::string& named, bool recordedUnloaded) {
    // A named language is recorded only once it has loaded, so a mistyped
    // name cannot keep every later start from showing a window.
    if (!named.empty() && s_.settings.LoadLanguage(named, MainWindow)) {
        // When the catalogue cannot be written the named language still applies to this run.
        s_.catalogue.SetLanguageFile(s_.catalogue.SaveCatalogue(named, true).value_or(named));
        s_.view.LanguageApplied();
        return true;
    }
    if (s_.catalogue.LanguageFile().empty()) {
        s_.catalogue.SetLanguageFile(FallbackLanguage);
    }
    if (LoadMainWindowTexts()) {
        return true;
    }
    // The recorded file is gone: its message has been shown, and this run goes
    // on in the language shipped beside the program rather than ending. A file
    // that once loaded keeps its record (it may come back); one recorded on a
    // first start before it was ever loaded gives way to the shipped one, so
    // the message does not greet every later start.
    if (s_.catalogue.LanguageFile() == FallbackLanguage) {
        return false;
    }
    if (recordedUnloaded) {
        // Nothing to tell when it cannot be written: the next start tries again.
        (void)s_.catalogue.SaveCatalogue(FallbackLanguage, true);
    }
    s_.catalogue.SetLanguageFile(FallbackLanguage);
    return LoadMainWindowTexts();
}

bool MainLifecycle::LoadMainWindowTexts() {
    if (!s_.settings.LoadLanguage(s_.catalogue.LanguageFile(), MainWindow)) {
        return false;
    }
    s_.view.LanguageApplied();
    return true;
}

void MainLifecycle::ApplyStoredOptions(const DisplayOptions& options) {
    if (options.alwaysOnTop) {
        s_.session.SetAlwaysOnTop(true);
        s_.view.SetTopmost(true);
        s_.view.SetMenuChecked(MenuItem::AlwaysOnTop, true);
    }
    s_.session.SetIntroEnabled(options.introEnabled);
    s_.view.SetMenuChecked(MenuItem::Intro, options.introEnabled);
    s_.view.SetMenuChecked(MenuItem::Startup, options.startAtLogin);

    // Checking a box runs its handler, which stores the setting and applies it;
    // grouping starts off in the engine.
    s_.view.SetDigitChecked(options.digitGrouping);
    if (options.digitGrouping) {
        s_.panel.Digitchek_Click(true);
    }
    // OptionsOpen is left alone: a start whose conversions failed to load
    // may have opened the dialog already.
    s_.session.SetWizardOpen(false);

    s_.view.SelectDecimals(options.decimalsIndex);
    s_.panel.Combo2_Click(options.decimalsIndex);

    if (options.fixedDecimals) {
        s_.view.SetPrecisionChecked(true);
        s_.panel.Check1_Click(true);
    } else {
        s_.session.SetPrecisionOn(false);
        s_.view.SetPrecisionChecked(false);
    }
}

void MainLifecycle::SUBCOMMAND(std::string text) {
    if (text.empty() || IsTraySwitch(text)) {
        // An empty command line names no file, nor does the switch of a start
        // at login handed over: they only bring the windows back.
        if (s_.session.TrayActive()) {
            ShowAllWindows();
        }
        return;
    }
    const AddResult result = s_.panel.addconfig(text);
    s_.session.SetStartupPhase(StartupPhase::Running);
    if (result == AddResult::Added) {
        s_.panel.SelectEntry(static_cast<std::int16_t>(s_.catalogue.Count() - 1));
        ShowAllWindows();
    }
}

void MainLifecycle::CommandLineReceived(const std::string& text) {
    if (!s_.session.Hooked()) {
        // Forwarded lines are not taken in this state. A copy that is ending
        // ignores them; one that never finished starting (no conversion to
        // show) gives the user its window back, so the start that sent the
        // line does not vanish into a copy nobody can see.
        if (s_.session.StartupPhase() == StartupPhase::Loading) {
            OfferOptionsForEmptyCatalogue(s_.view, s_.dialogs);
        }
        return;
    }
    if (s_.session.OptionsOpen()) {
        // The options dialog's list is the catalogue until it closes; a file
        // added behind it would be lost or misplaced by its Apply. It waits
        // for the dialog, and the user is shown where the catalogue is edited.
        heldWhileOptionsOpen_.Hold(text);
        s_.dialogs.ShowOptions();
        return;
    }
    // The sender's copy would restore and activate this window first.
    s_.view.ShowWindow();
    SUBCOMMAND(text);
}

void MainLifecycle::OptionsClosed() {
    for (const std::string& text : heldWhileOptionsOpen_.Take()) {
        CommandLineReceived(text);
    }
    heldWhileOptionsOpen_.Settle();
}

void MainLifecycle::ShowAllWindows() {
    ShowOpenToolWindows(s_.session, s_.tools);
    s_.view.ShowWindow();
}

void MainLifecycle::Activated() {
    // An open dialog keeps the window out of the band, or it would cover the dialog.
    if (s_.view.MenuChecked(MenuItem::AlwaysOnTop) &&
        s_.session.StartupPhase() != StartupPhase::TextsChanged && !s_.session.MainWindowHeld()) {
        s_.view.SetTopmost(true);
    }
    if (s_.session.StartupPhase() == StartupPhase::TextsChanged) {
        LoadMainWindowTexts();
        ForEachOpenToolWindow(s_.session, s_.tools,
                              [](ToolWindow& window) { window.ReloadTexts(); });
        s_.session.SetStartupPhase(StartupPhase::Running);
    }
    if (s_.session.NeedsRefresh()) {
        s_.panel.RefreshFromCatalogue();
        if (s_.session.TrayActive()) {
            s_.tray.Modify(TrayTip(s_.session.Title()));
        }
        s_.session.RefreshDone();
    }
}

CloseDecision MainLifecycle::CloseRequested(bool sessionEnds) {
    // Without a notification area a hidden window could never be reached
    // again, nor the program ended: closing then closes, whatever set tray mode.
    if (sessionEnds || !s_.tray.Available()) {
        s_.session.SetTrayActive(false);
    }
    if (s_.session.TrayActive()) {
        HideOpenToolWindows(s_.session, s_.tools);
        s_.view.HideWindow();
        return CloseDecision::Hide;
    }
    if (!AskWindowsWithUnsavedWork(s_.unsavedWork)) {
        return CloseDecision::Keep;
    }
    s_.session.SetHooked(false);
    return CloseDecision::Close;
}

} // namespace ombrix
