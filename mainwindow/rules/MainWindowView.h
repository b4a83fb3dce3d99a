// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The main window as a window: its title, whether and how it is shown, and
// its place among the desktop's windows.

#include <string>

namespace ombrix {

class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void ShowWindow() = 0; // shown, restored and raised
    virtual void HideWindow() = 0;
    virtual bool WindowVisible() const = 0;
    // False while a window that must be answered first is open.
    virtual bool WindowEnabled() const = 0;
    virtual void SetWindowEnabled(bool enabled) = 0;
    virtual void SetTopmost(bool on) = 0;
    // Listed on the desktop's task bar; off while the program waits in the
    // notification area.
    virtual void SetOnTaskBar(bool on) = 0;
    // Erases what was drawn on the window (the image buttons' frames).
    virtual void ClearDrawing() = 0;
    // Centres the window as a first start does.
    virtual void CentreWindow() = 0;
    // The language file's texts were applied: the layout makes room for them.
    virtual void LanguageApplied() = 0;
};

} // namespace ombrix
