// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "wizard/rules/MessageGate.h"

namespace ombrix {

MessageAnswer MessageGate::Show(const Message& message) {
    // While a OneMessage lives, every message after the first is answered Ok and never reaches
    // next_.
    if (limited_ && shown_) {
        return MessageAnswer::Ok;
    }
    shown_ = true;
    return next_.Show(message);
}

// Resetting shown_ lets each new table show its own first error box.
MessageGate::OneMessage::OneMessage(MessageGate& gate) : gate_(gate) {
    gate_.limited_ = true;
    gate_.shown_ = false;
}

// Only limited_ is cleared; a stale shown_ is harmless because Show ignores it once limited_ is
// false.
MessageGate::OneMessage::~OneMessage() {
    gate_.limited_ = false;
}

} // namespace ombrix
