// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The main window's conversion list as the rules see it. Setting it here
// never runs its handler.

#include <cstdint>
#include <string>

namespace ombrix {

class MainListView {
public:
    virtual ~MainListView() = default;
    virtual void ClearList() = 0;
    virtual void AddListItem(const std::string& name) = 0;
    virtual void RemoveListItem(std::int16_t index) = 0;
    // Marks an item whose entry the catalogue file does not hold, because
    // saving it failed, or takes the mark away.
    virtual void MarkListItemUnsaved(std::int16_t index, bool unsaved) = 0;
    virtual void SelectListItem(std::int16_t index) = 0; // -1 clears the selection
    virtual std::int16_t ListSelection() const = 0;
    virtual void SetListText(const std::string& text) = 0;
};

} // namespace ombrix
