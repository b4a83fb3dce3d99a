// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "dialogs/DialogWindows.h"

#include "dialogs/Form2.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "guikit/OwnedWindow.h"

namespace ombrix {

namespace {

// Shows the window, puts it above its siblings and gives it keyboard focus. It is used both for a
// new dialog and to bring an open one forward.
void Raise(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

// The dialogs are built with no parent widget, so they are deleted here. A QPointer is null once
// its dialog has closed and deleted itself, and delete on null does nothing.
DialogWindows::~DialogWindows() {
    delete intro_.data();
    delete options_.data();
}

// A Form3 that still exists but is hidden counts as not open.
Form3* DialogWindows::Options() const {
    return options_ != nullptr && options_->isVisible() ? options_.data() : nullptr;
}

Form2* DialogWindows::Intro() const {
    return intro_.data();
}

bool DialogWindows::ShowOptions() {
    // While the properties dialog is open it blocks the options dialog, so the properties dialog
    // is the one raised.
    if (Form3* open = Options()) {
        Raise(open->Properties() != nullptr ? static_cast<QWidget&>(*open->Properties())
                                            : static_cast<QWidget&>(*open));
        return true;
    }
    // The constructor already runs the rules' load. When that load ends the program, the window is
    // deleted unshown and the caller gets false.
    auto* form = new Form3(s_);
    if (form->Ending()) {
        delete form;
        return false;
    }
    options_ = form;
    OwnBy(*form, s_.owner);
    Raise(*form);
    return true;
}

void DialogWindows::ShowIntro() {
    if (intro_ != nullptr) {
        // Closing runs the old dialog's closed rule and deletes it, because of delete-on-close,
        // before a new one takes its place.
        intro_->close();
    }
    intro_ = new Form2(s_);
    OwnBy(*intro_, s_.owner);
    Raise(*intro_);
}

} // namespace ombrix
