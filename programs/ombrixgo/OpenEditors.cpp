// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "programs/ombrixgo/OpenEditors.h"

#include "editor/Editor.h"

#include <algorithm>

namespace ombrix {

void OpenEditors::Add(Editor& editor) {
    std::erase_if(editors_, [](const QPointer<Editor>& open) { return open.isNull(); });
    editors_.emplace_back(&editor);
}

bool OpenEditors::HasUnsavedWork(std::size_t index) const {
    const Editor* editor = index < editors_.size() ? editors_[index].data() : nullptr;
    // A closed editor waits to be deleted: whatever it held was answered for.
    return editor != nullptr && editor->isVisible() && editor->Session().HasUnsavedWork();
}

bool OpenEditors::AskToClose(std::size_t index) {
    Editor* editor = index < editors_.size() ? editors_[index].data() : nullptr;
    return editor == nullptr || editor->AskToClose();
}

} // namespace ombrix
