// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The session every window of the main program shares: what it announces, to
// whom, and what a window reads back afterwards.

#include "session/Session.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ombrix {
namespace {

// Builds conversion texts with only the name set, the one field these tests read back; every other
// field keeps its default.
ConversionTexts Texts(const std::string& name) {
    ConversionTexts texts;
    texts.name = name;
    return texts;
}

// Every event a listener heard, in order.
struct Heard {
    // Events in the order the session delivered them, compared as a whole vector so that an extra
    // or repeated announcement fails the test.
    std::vector<SessionEvent> events;
    // The lambda captures this Heard by pointer, so the Heard must outlive any subscription
    // holding the listener; each test declares its Heard objects before the subscriptions that use
    // them.
    Session::Listener Listener() {
        return [this](SessionEvent event) { events.push_back(event); };
    }
};

TEST(SessionTest, TheTitleIsTheProgramsUntilAConversionIsLoaded) {
    Session session;
    EXPECT_EQ(session.Title(), Session::ProgramTitle);
    session.ConversionLoaded(Texts("Dutch guilder - Euro"));
    EXPECT_EQ(session.Title(), "Dutch guilder - Euro");
    EXPECT_EQ(session.Conversion().name, "Dutch guilder - Euro");
}

// One row of the table: a label shown on failure, the change applied to a fresh session, and the
// single event expected, or nullopt when nothing may be heard.
struct ChangeCase {
    const char* what;
    std::function<void(Session&)> change;
    std::optional<SessionEvent> announced;
};

TEST(SessionTest, EachChangeIsAnnouncedOnceAndOnlyWhenSomethingChanged) {
    const std::vector<ChangeCase> cases = {
        {"a conversion loaded", [](Session& s) { s.ConversionLoaded(Texts("A")); },
         SessionEvent::ConversionChanged},
        {"the language changed", [](Session& s) { s.LanguageChanged(); },
         SessionEvent::TextsChanged},
        {"the catalogue edited elsewhere", [](Session& s) { s.RequestRefresh(); },
         SessionEvent::RefreshRequested},
        {"the options dialog opened", [](Session& s) { s.SetOptionsOpen(true); },
         SessionEvent::WindowsChanged},
        {"the wizard opened", [](Session& s) { s.SetWizardOpen(true); },
         SessionEvent::WindowsChanged},
        {"the calculator opened", [](Session& s) { s.SetCalculatorOpen(true); },
         SessionEvent::WindowsChanged},
        {"a closed window closed again", [](Session& s) { s.SetCalculatorOpen(false); },
         std::nullopt},
        {"a flag no window waits for", [](Session& s) { s.SetAlwaysOnTop(true); }, std::nullopt},
    };
    // Each case gets its own session and listener, so an event from one case cannot be counted in
    // the next.
    for (const ChangeCase& c : cases) {
        Session session;
        Heard heard;
        // Kept in a named local through the change, because a listener stops hearing once its
        // subscription is destroyed, as the test further down shows.
        const Session::Subscription subscription = session.Listen(heard.Listener());
        c.change(session);
        std::vector<SessionEvent> expected;
        if (c.announced) {
            expected.push_back(*c.announced);
        }
        // For the nullopt rows the expected vector stays empty: closing a calculator that was
        // never opened, and setting always-on-top, must produce no event at all.
        EXPECT_EQ(heard.events, expected) << c.what;
    }
}

// LanguageChanged moves the phase from Running to TextsChanged, and only TextsReloaded brings
// Running back; the refresh flag works the same way between RequestRefresh and RefreshDone.
TEST(SessionTest, TheLanguagePhaseLastsUntilTheTextsAreReloaded) {
    Session session;
    session.SetStartupPhase(StartupPhase::Running);
    session.LanguageChanged();
    EXPECT_EQ(session.StartupPhase(), StartupPhase::TextsChanged);
    session.TextsReloaded();
    EXPECT_EQ(session.StartupPhase(), StartupPhase::Running);

    session.RequestRefresh();
    EXPECT_TRUE(session.NeedsRefresh());
    session.RefreshDone();
    EXPECT_FALSE(session.NeedsRefresh());
}

TEST(SessionTest, AListenerHearsNothingOnceItsSubscriptionIsGone) {
    Session session;
    Heard kept;
    Heard dropped;
    Heard cancelled;
    Session::Subscription keep = session.Listen(kept.Listener());
    Session::Subscription cancel = session.Listen(cancelled.Listener());
    { const Session::Subscription gone = session.Listen(dropped.Listener()); }
    cancel.Cancel();
    EXPECT_FALSE(cancel.Active());

    // A subscription moved into a window's member still holds.
    Session::Subscription moved = std::move(keep);
    EXPECT_FALSE(keep.Active()); // NOLINT(bugprone-use-after-move): the move empties it
    EXPECT_TRUE(moved.Active());

    // One event after the three ways a subscription can end: only the listener whose subscription
    // was moved, not destroyed or cancelled, still hears it.
    session.ConversionLoaded(Texts("A"));
    EXPECT_EQ(kept.events, std::vector<SessionEvent>{SessionEvent::ConversionChanged});
    EXPECT_TRUE(dropped.events.empty());
    EXPECT_TRUE(cancelled.events.empty());
}

TEST(SessionTest, AListenerMayCancelOthersOrSubscribeWhileHearingTheNews) {
    Session session;
    Heard closed;
    Heard added;
    Session::Subscription closing;
    Session::Subscription late;
    // The first listener is a window that closes another and opens a third
    // when the conversion changes.
    const Session::Subscription first = session.Listen([&](SessionEvent) {
        // Cancelling from inside another listener's call takes effect for the event being
        // delivered: the closed listener never hears this first event.
        closing.Cancel();
        if (!late.Active()) {
            // A listener added during delivery does not hear the event under way but does hear the
            // next one; the Active check keeps the second event from adding it twice.
            late = session.Listen(added.Listener());
        }
    });
    closing = session.Listen(closed.Listener());

    session.ConversionLoaded(Texts("A"));
    EXPECT_TRUE(closed.events.empty());
    EXPECT_TRUE(added.events.empty()) << "subscribed after the news went out";

    // The first listener runs again here, finds the late subscription active and adds nothing, so
    // exactly one TextsChanged reaches the added listener.
    session.LanguageChanged();
    EXPECT_EQ(added.events, std::vector<SessionEvent>{SessionEvent::TextsChanged});
}

} // namespace
} // namespace ombrix
