// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The windows that may hold work the user has not saved (the open editors),
// and the question put to them before the main program ends.

#include <cstddef>

namespace ombrix {

class UnsavedWork {
public:
    virtual ~UnsavedWork() = default;
    // The windows open now; the indices below count in this order. A window
    // closed meanwhile keeps its index and holds no unsaved work.
    virtual std::size_t Count() const = 0;
    virtual bool HasUnsavedWork(std::size_t index) const = 0;
    // Puts the window's own save question, in front of it: Yes saves, No
    // drops. False when the user keeps it open (Cancel, or a failed save).
    virtual bool AskToClose(std::size_t index) = 0;
};

// Asks each window with unsaved work in turn and stops at the first the
// user keeps: false then, and the program goes on with every window still
// open that was not answered yet. Windows without unsaved work are not asked.
bool AskWindowsWithUnsavedWork(UnsavedWork& windows);

} // namespace ombrix
