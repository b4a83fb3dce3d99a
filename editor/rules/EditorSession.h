// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The editor's file commands and its history: New, Open, Save, Save As, a
// recent file, the question before changes are dropped and the check of the
// file before the window closes, in both modes: hosted by the conversion
// properties dialog, or the stand-alone program's only window.

#include "base/MessageSink.h"
#include "base/MessageTexts.h"
#include "base/Registry.h"
#include "editor/rules/DiskFile.h"
#include "editor/rules/EditHistory.h"
#include "editor/rules/EditorHost.h"
#include "editor/rules/EditorView.h"
#include "editor/rules/RecentFiles.h"
#include "platform/posix/Paths.h"
#include "services/FileDialogs.h"

#include <functional>
#include <string>

namespace ombrix {

inline constexpr std::string_view NodFilter = "nod files|*.nod";
// The open dialog offers every file too: a definition need not end in ".nod".
inline constexpr std::string_view OpenFilter = "nod files|*.nod|All files|*";
inline constexpr std::string_view NodExtension = "*.nod";
inline constexpr std::string_view OpenTitle = "Open";
inline constexpr std::string_view SaveTitle = "Save";

// What the check of a file found: the loader's message and the line it
// stopped at (0 when no line is to blame, as for a file that cannot be read).
struct ClosingCheck {
    bool ok = true;
    std::string message;
    int line = 0;
};

// Checks a file with the conversion loader before the window closes,
// showing nothing. May append ".nod" to `path`.
class FileValidator {
public:
    virtual ~FileValidator() = default;
    virtual ClosingCheck Check(std::string& path) = 0;
    // The conversion's title, for the host's name field; empty when unreadable.
    virtual std::string Title(std::string& path) = 0;
};

struct EditorServices {
    EditorView& view;
    MessageSink& sink;
    const MessageTexts& texts;
    FileDialogs& dialogs;
    Registry& registry;
    FileValidator& validator;
    std::string& currentFile;       // outlives the window
    const std::string& editorTitle; // the window's title word, from the language file
    platform::ProgramFolders folders;
    EditorHost* host = nullptr; // null in the stand-alone program
};

class EditorSession {
public:
    explicit EditorSession(EditorServices services);

    // The window's start in hosted mode: the host disabled, the recent
    // files shown, the host's file loaded.
    void OpenHosted();
    // The stand-alone program's start with its command line as one file name.
    void OpenStandalone(std::string commandLine);

    // Every change of the text box.
    void TextChanged(TextChange change);
    void Undo();
    void Redo();
    // Changes between these two are one step of the history (Replace All).
    void BeginCompound() { history_.BeginGroup(); }
    void EndCompound() { history_.EndGroup(); }

    // The window was activated: when the file changed or vanished on disk
    // since it was read or written, asks what to do.
    void CheckDisk();
    // True when closing would drop an edit: the text changed since it was
    // opened or saved (an empty text without a name does not count). The
    // main program asks this of each editor before it closes them.
    bool HasUnsavedWork() const;

    void New();
    void OpenText();
    // A file dropped on the window: opened as Open opens the chosen file,
    // after the same question.
    void OpenPath(const std::string& path);
    // Save and Save As of the menu; true when the file was written.
    bool SaveText();
    bool SaveTextAs();
    void ChooseRecent(int slot);
    // True when the window may close (the host has been told).
    bool Closing();

    EditHistory& History() { return history_; }
    const EditHistory& History() const { return history_; }
    RecentFiles& Recent() { return recent_; }
    bool Hosted() const { return s_.host != nullptr; }

private:
    enum class Answer { Yes, No, Cancel };
    Answer AskSave();
    bool LoadTextFile(const std::string& path);
    // Open's steps once the file is known.
    void LoadChosen(const std::string& path);
    // `asName` is what the messages call the file. SaveAsInstead: nothing
    // written, the user asked for another name.
    enum class WriteChoice { Write, Stop, SaveAsInstead };
    WriteChoice WriteTo(const std::string& path, const std::string& asName);
    // What stands in the way of writing `target`, after asking the user.
    WriteChoice MayWrite(const std::string& target, const std::string& asName);
    // Reads the file again, dropping the text and its history.
    bool Reload();
    // The file just read or written, and how it stands now.
    void Remember(const std::string& onDisk);
    // The save dialog's name, after asking before an existing file is replaced.
    std::string AskSaveName();
    // A file that could not be read, with the reason (errno still set).
    void ReadError(const std::string& path);
    void RefreshCaption();
    // Reads `path` into the text with a fresh history; false (and said) when it cannot be read.
    bool LoadFile(const std::string& path);
    void SetCaptionFor(const std::string& name);
    void ResetHistory();
    void Saved();

    EditorServices s_;
    EditHistory history_;
    std::string diskPath_; // the file read or written last, as the file system names it
    DiskStamp disk_;       // and how it stood then
    DiskStamp asked_;      // the state last asked about
    std::string captionName_;
    RecentFiles recent_;
};

} // namespace ombrix
