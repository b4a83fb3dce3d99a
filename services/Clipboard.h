// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The desktop's clipboard as text (Windows-1252).

#include <functional>
#include <string>

namespace ombrix {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void Clear() = 0;
    // Whether the desktop tells the program when another program changes the
    // clipboard; where it does not, a window that follows the clipboard polls it.
    virtual bool NotifiesChanges() const { return false; }
    // The one handler called on every change of the clipboard, or none (an
    // empty function). A later call replaces the earlier handler.
    virtual void SetChangeHandler(std::function<void()> /*handler*/) {}
    // Whether the clipboard holds text this program put there, so reading it
    // is instant. Text of another program is read from that program, which
    // may be slow to answer or never answer.
    virtual bool HoldsOwnText() const { return true; }
};

} // namespace ombrix
