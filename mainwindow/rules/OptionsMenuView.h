// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The check items of the main window's Options menu.

namespace ombrix {

enum class MenuItem { AlwaysOnTop, Intro, Tray, Startup };

class OptionsMenuView {
public:
    virtual ~OptionsMenuView() = default;
    virtual bool MenuChecked(MenuItem item) const = 0;
    virtual void SetMenuChecked(MenuItem item, bool checked) = 0;
    virtual void SetMenuEnabled(MenuItem item, bool enabled) = 0;
};

} // namespace ombrix
