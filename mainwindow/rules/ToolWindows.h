// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The main window's tool windows, the wizard and the calculator. They follow
// the main window out of and back into view, but only those of them that are open.

#include "guikit/rules/ToolWindow.h"
#include "session/Session.h"

namespace ombrix {

struct ToolWindows {
    ToolWindow& wizard;
    ToolWindow& calculator;
};

// Calls `action` on each tool window that is open, the wizard first.
template <typename Action>
void ForEachOpenToolWindow(const Session& session, const ToolWindows& tools, Action action) {
    if (session.WizardOpen()) {
        action(tools.wizard);
    }
    if (session.CalculatorOpen()) {
        action(tools.calculator);
    }
}

inline void ShowOpenToolWindows(const Session& session, const ToolWindows& tools) {
    ForEachOpenToolWindow(session, tools, [](ToolWindow& window) { window.Show(); });
}

inline void HideOpenToolWindows(const Session& session, const ToolWindows& tools) {
    ForEachOpenToolWindow(session, tools, [](ToolWindow& window) { window.Hide(); });
}

} // namespace ombrix
