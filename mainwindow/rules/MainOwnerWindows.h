// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The converter's windows as a box opened from the main window owns them:
// the main window and the open tool windows, all out of the way together.

#include "mainwindow/rules/ConfigMenu.h"
#include "services/OwnerWindows.h"

namespace ombrix {

class MainOwnerWindows : public OwnerWindows {
public:
    MainOwnerWindows(Session& session, MainWindowView& view, ToolWindows tools)
        : session_(session), view_(view), tools_(tools) {}

    void SetOwnersEnabled(bool enabled) override {
        session_.SetAboutOpen(!enabled);
        // Another dialog still open brings the windows back when it closes.
        if (enabled && session_.MainWindowHeld()) {
            return;
        }
        view_.SetWindowEnabled(enabled);
        EnableMainWindows(session_, view_, tools_, enabled);
    }

private:
    Session& session_;
    MainWindowView& view_;
    ToolWindows tools_;
};

} // namespace ombrix
