// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "session/Session.h"

#include <utility>
#include <vector>

namespace ombrix {

// Cancels this object's own listener first, so assigning over a live subscription never leaves its
// old listener registered. It then leaves `other` empty, so `other`'s destructor removes nothing.
// The self-check keeps a self-assignment from cancelling the subscription it would keep.
Session::Subscription& Session::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Cancel();
        session_ = std::exchange(other.session_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// Setting `session_` to null makes a second Cancel, or the destructor after an explicit Cancel, do
// nothing.
void Session::Subscription::Cancel() {
    if (session_ != nullptr) {
        session_->listeners_.erase(id_);
        session_ = nullptr;
    }
}

// Ids start at 1 and only grow, so a cancelled id is not handed out again and a stale Subscription
// cannot erase a newer listener.
Session::Subscription Session::Listen(Listener listener) {
    const std::size_t id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return Subscription(*this, id);
}

void Session::ConversionLoaded(ConversionTexts texts) {
    conversion_ = std::move(texts);
    loaded_ = true;
    Announce(SessionEvent::ConversionChanged);
}

void Session::LanguageChanged() {
    phase_ = StartupPhase::TextsChanged;
    Announce(SessionEvent::TextsChanged);
}

void Session::RequestRefresh() {
    needsRefresh_ = true;
    Announce(SessionEvent::RefreshRequested);
}

// Announces only a real change: setting a flag to the value it already has tells no one.
void Session::SetWindowFlag(bool& flag, bool open) {
    if (flag == open) {
        return;
    }
    flag = open;
    Announce(SessionEvent::WindowsChanged);
}

void Session::Announce(SessionEvent event) {
    // A listener may subscribe or cancel while hearing the news (a window
    // that closes on it): those still subscribed when their turn comes hear it.
    std::vector<std::size_t> ids;
    // The ids are copied first because a listener may erase entries while the loop runs.
    ids.reserve(listeners_.size());
    for (const auto& entry : listeners_) {
        ids.push_back(entry.first);
    }
    for (const std::size_t id : ids) {
        const auto found = listeners_.find(id);
        if (found != listeners_.end()) {
            // A copy, because a listener that cancels its own subscription erases the map entry
            // and would destroy the function while it runs.
            Listener listener = found->second;
            listener(event);
        }
    }
}

} // namespace ombrix
