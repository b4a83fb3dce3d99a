// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The state every window of the main program shares for the run: the current
// conversion's texts, the start-up phase and the window flags. Windows read
// it and listen to it; none learns another window's state from that window.

#include "session/SessionEvent.h"
#include "session/StartupPhase.h"
#include "settings/ConversionLabels.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace ombrix {

class Session {
public:
    using Listener = std::function<void(SessionEvent)>;

    // Ends a listener's subscription when it goes, so a window that is
    // destroyed is never called back.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Session& session, std::size_t id) : session_(&session), id_(id) {}
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Cancel(); }
        void Cancel();
        bool Active() const { return session_ != nullptr; }

    private:
        Session* session_ = nullptr;
        std::size_t id_ = 0;
    };

    static constexpr const char* ProgramTitle = "Quavomat Euro Edition";

    explicit Session(std::string startTitle = ProgramTitle) : startTitle_(std::move(startTitle)) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    [[nodiscard]] Subscription Listen(Listener listener);

    // The conversion the engine holds, as the windows show it.
    const ConversionTexts& Conversion() const { return conversion_; }
    // The main window's title and the tray's tip: the conversion's name once
    // one was loaded, the program's title before.
    const std::string& Title() const { return loaded_ ? conversion_.name : startTitle_; }
    // A conversion was loaded: announced to every listener.
    void ConversionLoaded(ConversionTexts texts);

    ombrix::StartupPhase StartupPhase() const { return phase_; }
    void SetStartupPhase(ombrix::StartupPhase phase) { phase_ = phase; }
    // The language file changed: the main window and its open tool windows
    // reload their texts at the main window's next activation.
    void LanguageChanged();
    // Marks the texts reloaded: the run is back to its normal phase.
    void TextsReloaded() { phase_ = StartupPhase::Running; }

    // The catalogue was edited elsewhere: the main window reads it again at
    // its next activation.
    bool NeedsRefresh() const { return needsRefresh_; }
    void RequestRefresh();
    void RefreshDone() { needsRefresh_ = false; }

    bool OptionsOpen() const { return optionsOpen_; }
    void SetOptionsOpen(bool open) { SetWindowFlag(optionsOpen_, open); }
    // The intro dialog and the about box hold the main window while open.
    bool IntroOpen() const { return introOpen_; }
    void SetIntroOpen(bool open) { introOpen_ = open; }
    bool AboutOpen() const { return aboutOpen_; }
    void SetAboutOpen(bool open) { aboutOpen_ = open; }
    // A dialog that is answered first is open: the main window stays disabled
    // and out of the always-on-top band until the last such dialog closes.
    bool MainWindowHeld() const { return optionsOpen_ || introOpen_ || aboutOpen_; }
    bool WizardOpen() const { return wizardOpen_; }
    void SetWizardOpen(bool open) { SetWindowFlag(wizardOpen_, open); }
    bool CalculatorOpen() const { return calculatorOpen_; }
    void SetCalculatorOpen(bool open) { SetWindowFlag(calculatorOpen_, open); }

    bool TrayActive() const { return trayActive_; }
    void SetTrayActive(bool on) { trayActive_ = on; }
    bool AlwaysOnTop() const { return alwaysOnTop_; }
    void SetAlwaysOnTop(bool on) { alwaysOnTop_ = on; }
    bool IntroEnabled() const { return introEnabled_; }
    void SetIntroEnabled(bool on) { introEnabled_ = on; }
    bool SwitchSides() const { return switchSides_; }
    void SetSwitchSides(bool on) { switchSides_ = on; }
    bool PrecisionOn() const { return precisionOn_; }
    void SetPrecisionOn(bool on) { precisionOn_ = on; }
    // A value field was typed in while the calculator is open; the calculator clears it.
    bool MainWindowEdited() const { return mainWindowEdited_; }
    void SetMainWindowEdited(bool on) { mainWindowEdited_ = on; }
    // Forwarded command lines are received (the hand-over channel is open for them).
    bool Hooked() const { return hooked_; }
    void SetHooked(bool on) { hooked_ = on; }

private:
    void Announce(SessionEvent event);
    void SetWindowFlag(bool& flag, bool open);

    std::map<std::size_t, Listener> listeners_;
    std::size_t nextId_ = 1;

    std::string startTitle_;
    ConversionTexts conversion_;
    bool loaded_ = false;
    ombrix::StartupPhase phase_ = StartupPhase::Loading;
    bool needsRefresh_ = false;
    bool optionsOpen_ = false;
    bool introOpen_ = false;
    bool aboutOpen_ = false;
    bool wizardOpen_ = false;
    bool calculatorOpen_ = false;
    bool trayActive_ = false;
    bool alwaysOnTop_ = false;
    bool introEnabled_ = false;
    bool switchSides_ = false;
    bool precisionOn_ = false;
    bool mainWindowEdited_ = false;
    bool hooked_ = false;
};

} // namespace ombrix
