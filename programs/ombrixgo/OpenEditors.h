// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The editors opened from the properties dialog, as the main program asks
// them about unsaved work before it ends.

#include "mainwindow/rules/UnsavedWork.h"

#include <QPointer>

#include <vector>

namespace ombrix {

class Editor;

class OpenEditors : public UnsavedWork {
public:
    void Add(Editor& editor);

    std::size_t Count() const override { return editors_.size(); }
    bool HasUnsavedWork(std::size_t index) const override;
    bool AskToClose(std::size_t index) override;

private:
    // An editor deletes itself when it closes; its entry then reads null.
    std::vector<QPointer<Editor>> editors_;
};

} // namespace ombrix
