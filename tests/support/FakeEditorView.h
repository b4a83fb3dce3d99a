// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The editor window as its rules see it, over a plain string, and a
// properties dialog standing in as the editor's host.

#include "editor/rules/EditorHost.h"
#include "editor/rules/EditorSession.h"
#include "editor/rules/EditorView.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ombrix::testing {

class FakeEditorView : public EditorView {
public:
    std::string text;
    std::string caption;
    bool undoRedo = false;
    std::map<int, std::string> recent;       // slot -> caption
    std::function<void(TextChange)> changed; // the session's TextChanged
    // A character the file's code page lacks, at this line; 0 for none.
    int badLine = 0;
    std::string newline = "\r\n"; // the break a new line gets
    int line = 0;                 // where GoToLine put the insertion point

    // Typing: the text changes and the window reports it.
    void Type(const std::string& more) { Put(static_cast<int>(text.size()), 0, more); }
    // Any edit: `length` characters at `position` replaced by `insert`.
    void Put(int position, int length, const std::string& insert) {
        const std::size_t at = static_cast<std::size_t>(position);
        const std::size_t count = static_cast<std::size_t>(length);
        TextChange change{position, text.substr(at, count), insert};
        text.replace(at, count, insert);
        if (changed) {
            changed(std::move(change));
        }
    }
    void LoadText(const std::string& bytes) override { Type(bytes); }
    void ClearText() override {
        if (!text.empty()) {
            Put(0, static_cast<int>(text.size()), {});
        }
    }
    void Replace(int position, const std::string& current,
                 const std::string& replacement) override {
        EXPECT_EQ(text.substr(static_cast<std::size_t>(position), current.size()), current);
        Put(position, static_cast<int>(current.size()), replacement);
    }
    FileText TextForFile() const override {
        if (badLine != 0) {
            return FileText{{}, false, badLine, "U+1F600", 7};
        }
        return FileText{text, true, 0, {}, 0, newline};
    }
    void SetCaption(const std::string& c) override { caption = c; }
    void GoToLine(int l) override { line = l; }
    void SetUndoRedoEnabled(bool on) override { undoRedo = on; }
    void ShowRecent(int slot, const std::string& c) override { recent[slot] = c; }
};

class FakeEditorHost : public EditorHost {
public:
    std::string fileField;
    std::string nameField;
    bool editButton = true;
    std::vector<bool> enabled;
    std::string FileField() const override { return fileField; }
    void SetFileField(const std::string& p) override { fileField = p; }
    void SetNameField(const std::string& t) override { nameField = t; }
    void DisableEditButton() override { editButton = false; }
    void SetHostEnabled(bool on) override { enabled.push_back(on); }
};

} // namespace ombrix::testing
