// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/EditorSession.h"

#include "base/TextCase.h"
#include "engine/ConversionPath.h"
#include "platform/posix/FileIo.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace ombrix {

namespace {

// True for a text ending in LF or CR, so "a\r\n" and "a\r" both count; an empty text does not, and
// gets the file's break appended.
bool EndsWithLineBreak(const std::string& bytes) {
    return !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
}

// Names in titles and messages use "/", whatever form the catalogue stored.
std::string Shown(std::string name) {
    // Works on its own copy: "rules\de.nod" becomes "rules/de.nod".
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    return name;
}

// The command line's relative name as the current folder holds it, or empty.
std::string InCurrentFolder(const std::string& commandLine) {
    // Absolute names and an empty command line never look here, so the caller falls back to the
    // program's folder.
    if (commandLine.empty() || platform::IsAbsolutePath(commandLine)) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) {
        return {};
    }
    std::string name = commandLine;
    // The extension is added only when missing, ignoring case, so "de" is looked for as "de.nod"
    // and "de.NOD" stays as it is.
    if (!EndsWithIgnoreCase1252(name, ".nod")) {
        name += ".nod";
    }
    const std::filesystem::path candidate = here / platform::ToFileSystemPath(name);
    // A folder, a missing name or any file-system error all give empty.
    if (!std::filesystem::is_regular_file(candidate, error)) {
        return {};
    }
    return platform::FromFileSystemPath(candidate.string());
}

} // namespace

EditorSession::EditorSession(EditorServices services)
    : s_(services), recent_(services.registry, services.view) {}

void EditorSession::OpenHosted() {
    // Without a host there is no file field to open, so nothing happens, not even the recent list.
    if (s_.host == nullptr) {
        return;
    }
    // The properties dialog stays disabled until Closing enables it again.
    s_.host->SetHostEnabled(false);
    recent_.Fill();
    const std::string field = s_.host->FileField();
    std::string copy = field;
    // The resolver gets a copy, so currentFile keeps the field's own form; a failed read leaves
    // currentFile as it was and reports the resolved name.
    const std::string resolved = ResolveConversionPath(copy, s_.folders);
    if (LoadTextFile(resolved)) {
        s_.currentFile = field;
    } else {
        ReadError(resolved);
    }
}

void EditorSession::OpenStandalone(std::string commandLine) {
    recent_.Fill();
    if (EndsWithIgnoreCase1252(commandLine, "NOD")) {
        commandLine.erase(commandLine.size() >= 4 ? commandLine.size() - 4 : 0);
    }
    // A relative name means the current folder when the file is there, as
    // a user typing it in a shell expects; otherwise the program's folder.
    const std::string here = InCurrentFolder(commandLine);
    // Only the program's folder is given to the resolver, the other member left empty.
    const platform::ProgramFolders programOnly{s_.folders.program, {}};
    const std::string resolved =
        here.empty() ? ResolveConversionPath(commandLine, programOnly) : here;
    // An empty name, or one that was only the extension, opens an unnamed text without reading
    // anything.
    if (commandLine == ".nod" || commandLine.empty()) {
        SetCaptionFor({});
        return;
    }
    if (LoadTextFile(resolved)) {
        // The name kept is the command line as given when the program's folder served, or the full
        // name found in the current folder.
        s_.currentFile = here.empty() ? commandLine : here;
    } else {
        s_.currentFile.clear();
        ReadError(resolved);
    }
}

void EditorSession::TextChanged(TextChange change) {
    // Read before Record, which always sets IsDirty; the caption is redrawn only when a clean text
    // becomes changed, which adds the " *".
    const bool wasDirty = history_.IsDirty == 1;
    history_.Record(std::move(change));
    // While restoring, Record adds no step, so the view's undo state need not be refreshed.
    if (!history_.IsRestoring) {
        s_.view.SetUndoRedoEnabled(history_.UndoRedoEnabled());
    }
    if (!wasDirty) {
        RefreshCaption();
    }
}

void EditorSession::Undo() {
    if (auto step = history_.Undo()) {
        history_.IsRestoring = true;
        // Last change first; by index, since clang's ranges do not take this
        // standard library's reverse view.
        for (std::size_t i = step->size(); i-- > 0;) {
            const auto& part = (*step)[i];
            // At its position the inserted text gives way to the removed one; taking B back before
            // A means A's position refers to the text it was recorded against.
            s_.view.Replace(part.position, part.inserted, part.removed);
        }
        // The Replace calls come back through TextChanged, which only marks dirty while
        // IsRestoring holds; the undone state then counts as unsaved.
        history_.IsRestoring = false;
        history_.MarkDirty();
        RefreshCaption();
    }
}

void EditorSession::Redo() {
    if (auto step = history_.Redo()) {
        history_.IsRestoring = true;
        for (const TextChange& change : *step) {
            // Redo replays in recorded order, the removed text giving way to the inserted one.
            s_.view.Replace(change.position, change.removed, change.inserted);
        }
        history_.IsRestoring = false;
        history_.MarkDirty();
        RefreshCaption();
    }
}

EditorSession::Answer EditorSession::AskSave() {
    const MessageAnswer answer = s_.sink.Show(
        Message{MessageIcon::None, MessageButtons::YesNoCancel, s_.editorTitle, s_.texts.Get(109)});
    if (answer == MessageAnswer::Yes) {
        return Answer::Yes;
    }
    // Any answer but Yes or No, such as closing the box, counts as Cancel.
    return answer == MessageAnswer::No ? Answer::No : Answer::Cancel;
}

void EditorSession::New() {
    if (history_.IsDirty == 1) {
        const Answer answer = AskSave();
        // Cancel, or a save that was cancelled or failed, keeps the current text untouched.
        if (answer == Answer::Cancel || (answer == Answer::Yes && !SaveText())) {
            return;
        }
    }
    s_.view.ClearText();
    s_.currentFile.clear();
    diskPath_.clear();
    // Also disables the view's undo and redo.
    ResetHistory();
    history_.IsDirty = 0;
    SetCaptionFor({});
}

void EditorSession::OpenText() {
    if (history_.IsDirty == 1) {
        // Yes saves under the text's own name; only an unnamed text asks for one.
        const Answer answer = AskSave();
        if (answer == Answer::Cancel || (answer == Answer::Yes && !SaveText())) {
            return;
        }
    }
    // The file is chosen and read before anything of the open text changes.
    const std::string path = s_.dialogs.ShowOpenDialog(
        std::string(OpenTitle), std::string(OpenFilter), std::string(NodExtension), "");
    if (path.empty()) {
        return;
    }
    LoadChosen(path);
}

void EditorSession::OpenPath(const std::string& path) {
    if (history_.IsDirty == 1) {
        const Answer answer = AskSave();
        if (answer == Answer::Cancel || (answer == Answer::Yes && !SaveText())) {
            return;
        }
    }
    LoadChosen(path);
}

void EditorSession::LoadChosen(const std::string& path) {
    // LoadFile reports its own failure, so the host field, title and recent list stay as they
    // were.
    if (!LoadFile(path)) {
        return;
    }
    if (s_.host != nullptr) {
        s_.host->SetFileField(s_.currentFile);
    }
    history_.IsDirty = 0;
    SetCaptionFor(s_.currentFile);
    recent_.salastused(s_.currentFile);
}

bool EditorSession::LoadFile(const std::string& path) {
    const std::string onDisk = platform::ToFileSystemPath(path);
    // Read before anything changes, so an unreadable file leaves the current text, name and
    // history intact.
    const auto bytes = ReadWholeFile(onDisk);
    if (!bytes) {
        ReadError(path);
        return false;
    }
    s_.currentFile = path;
    // History is dropped first and IsRestoring set, so clearing and loading make no undo step;
    // IsDirty is cleared afterwards because Record still marks them.
    ResetHistory();
    history_.IsRestoring = true;
    s_.view.ClearText();
    s_.view.LoadText(*bytes);
    history_.IsRestoring = false;
    history_.IsDirty = 0;
    Remember(onDisk);
    return true;
}

std::string EditorSession::AskSaveName() {
    std::string path = s_.dialogs.ShowSaveDialog(std::string(NodFilter), std::string(NodExtension),
                                                 std::string(SaveTitle));
    if (path.empty()) {
        return {};
    }
    // Compared as the file a save would actually write; the file this text came from needs no
    // question here, since MayWrite checks it by its stamp.
    const std::string onDisk = SaveTargetOf(platform::ToFileSystemPath(path));
    std::error_code error;
    // An error from exists counts as not existing; the write then reports any problem.
    if (onDisk != diskPath_ && std::filesystem::exists(onDisk, error)) {
        const MessageAnswer answer =
            s_.sink.Show(Message{MessageIcon::Exclamation, MessageButtons::YesNo, s_.editorTitle,
                                 Shown(path) + " already exists.\r\nDo you want to replace it?"});
        if (answer != MessageAnswer::Yes) {
            return {};
        }
    }
    return path;
}

bool EditorSession::SaveText() {
    if (s_.currentFile.empty()) {
        return SaveTextAs();
    }
    std::string name = s_.currentFile;
    // The resolver works on name, and the form it leaves is kept as currentFile after a good
    // write.
    const std::string resolved = ResolveConversionPath(name, s_.folders);
    if (const WriteChoice choice = WriteTo(resolved, name); choice != WriteChoice::Write) {
        // Stop returns false; SaveAsInstead asks for a new name, and that save decides.
        return choice == WriteChoice::SaveAsInstead && SaveTextAs();
    }
    s_.currentFile = name;
    // When hosted, the title shows the dialog's field rather than the resolved name.
    SetCaptionFor(s_.host != nullptr ? s_.host->FileField() : s_.currentFile);
    Saved();
    return true;
}

bool EditorSession::SaveTextAs() {
    const std::string path = AskSaveName();
    if (path.empty()) {
        return false;
    }
    // A refused write leaves the name, the host's field and the title as they were.
    if (const WriteChoice choice = WriteTo(path, path); choice != WriteChoice::Write) {
        // Each SaveAsInstead asks for a name again, until a write succeeds or the user stops.
        return choice == WriteChoice::SaveAsInstead && SaveTextAs();
    }
    s_.currentFile = path;
    if (s_.host != nullptr) {
        s_.host->SetFileField(path);
    }
    SetCaptionFor(s_.currentFile);
    Saved();
    return true;
}

void EditorSession::ChooseRecent(int slot) {
    // Loading another file drops the changes: ask first, as New does.
    if (history_.IsDirty == 1) {
        const Answer answer = AskSave();
        if (answer == Answer::Cancel || (answer == Answer::Yes && !SaveText())) {
            return;
        }
    }
    const std::string path = recent_.Stored(slot);
    // LoadFile reports its own failure, leaving the open text as it was.
    if (!LoadFile(path)) {
        return;
    }
    // The properties dialog names the file the editor shows, as after Open,
    // so the catalogue entry gets this file's title with its name.
    if (s_.host != nullptr) {
        s_.host->SetFileField(s_.currentFile);
    }
    history_.IsDirty = 0;
    SetCaptionFor(s_.currentFile);
    recent_.salastused(s_.currentFile);
}

bool EditorSession::HasUnsavedWork() const {
    // An unnamed, empty text counts as nothing to lose even when marked changed, as after typing
    // and deleting everything.
    return history_.IsDirty == 1 &&
           !(s_.currentFile.empty() && s_.view.TextForFile().bytes.empty());
}

// Returns whether the window may close; false keeps it open with its text.
bool EditorSession::Closing() {
    auto release = [this] {
        if (s_.host != nullptr) {
            s_.host->SetHostEnabled(true);
        }
    };
    // An unnamed text with nothing to lose closes without a question or a check.
    if (s_.currentFile.empty() && !HasUnsavedWork()) {
        release();
        return true;
    }
    // A clean, named text goes straight to the check.
    if (history_.IsDirty == 1) {
        const Answer answer = AskSave();
        if (answer == Answer::Cancel) {
            return false;
        }
        // No closes without saving and without the check.
        if (answer == Answer::No) {
            release();
            return true;
        }
        // A save that was cancelled or failed keeps the window and its text.
        if (!SaveText()) {
            return false;
        }
    }
    // Reached only when the text was saved or needed no saving.
    if (const ClosingCheck check = s_.validator.Check(s_.currentFile); !check.ok) {
        // The file on disk is already as the user saved it: the check must
        // not keep the window open against the user's will.
        if (check.line > 0) {
            // A line of 0 means the check named no line, so the cursor stays where it is.
            s_.view.GoToLine(check.line);
        }
        const std::string where = check.line > 0
                                      ? "The check stopped at line " + std::to_string(check.line) +
                                            "; the cursor is on it.\r\n"
                                      : std::string();
        const MessageAnswer answer =
            s_.sink.Show(Message{MessageIcon::Exclamation, MessageButtons::YesNo, s_.editorTitle,
                                 check.message + "\r\n\r\n" + where +
                                     "The file is saved as it stands. Close the editor anyway?"});
        if (answer != MessageAnswer::Yes) {
            return false;
        }
        release();
        return true;
    }
    // After a good check the host is enabled again and its name field gets the validator's Title
    // for the current name; an empty file field leaves nothing to edit, so its edit button is
    // disabled.
    if (s_.host != nullptr) {
        s_.host->SetHostEnabled(true);
        std::string path = s_.currentFile;
        s_.host->SetNameField(s_.validator.Title(path));
        if (s_.host->FileField().empty()) {
            s_.host->DisableEditButton();
        }
    }
    return true;
}

bool EditorSession::LoadTextFile(const std::string& path) {
    const std::string onDisk = platform::ToFileSystemPath(path);
    const auto bytes = ReadWholeFile(onDisk);
    if (!bytes) {
        return false;
    }
    // The load's change events only mark dirty, which is cleared right after.
    history_.IsRestoring = true;
    s_.view.LoadText(*bytes);
    history_.IsRestoring = false;
    // Reading a file is no edit: only the user's changes need saving.
    history_.IsDirty = 0;
    Remember(onDisk);
    SetCaptionFor(path);
    return true;
}

void EditorSession::Remember(const std::string& onDisk) {
    // disk_ and asked_ both take the stamp of the file just read, so neither CheckDisk nor
    // MayWrite asks about this state.
    diskPath_ = SaveTargetOf(onDisk);
    disk_ = StampOf(diskPath_);
    asked_ = disk_;
}

void EditorSession::CheckDisk() {
    // A text that never came from disk or went to it has nothing to compare.
    if (diskPath_.empty()) {
        return;
    }
    const DiskStamp now = StampOf(diskPath_);
    // Asked once a change: a declined question does not come back at every activation.
    if (now == disk_ || now == asked_) {
        return;
    }
    // asked_ holds the last changed state put to the user.
    asked_ = now;
    const std::string name = s_.currentFile.empty() ? diskPath_ : s_.currentFile;
    if (!now.exists) {
        s_.sink.Show(Message{MessageIcon::Exclamation, MessageButtons::Ok, s_.editorTitle,
                             Shown(name) +
                                 " was deleted by another program.\r\nYour text is still here; "
                                 "Save writes it to that name again."});
        // The deletion becomes the known state, so a later save writes without asking about it
        // again.
        disk_ = now;
        return;
    }
    const MessageAnswer answer = s_.sink.Show(Message{
        MessageIcon::Exclamation, MessageButtons::YesNoCancel, s_.editorTitle,
        Shown(name) + " was changed by another program since it was opened or saved here.\r\n\r\n" +
            (history_.IsDirty == 1 ? "Yes: reload it, dropping your unsaved changes.\r\n"
                                   : "Yes: reload it.\r\n") +
            "No: keep your text; Save overwrites the file with it.\r\n"
            "Cancel: decide when you save."});
    // Yes reloads; No takes the new file as known, so a later save overwrites it without asking;
    // Cancel leaves disk_ behind, so MayWrite asks again at save.
    if (answer == MessageAnswer::Yes) {
        Reload();
    } else if (answer == MessageAnswer::No) {
        disk_ = now;
    }
}

bool EditorSession::Reload() {
    // diskPath_ is already the link target in file-system form; a failed read keeps the text and
    // its history.
    const auto bytes = ReadWholeFile(diskPath_);
    if (!bytes) {
        ReadError(s_.currentFile.empty() ? diskPath_ : s_.currentFile);
        return false;
    }
    ResetHistory();
    history_.IsRestoring = true;
    s_.view.ClearText();
    s_.view.LoadText(*bytes);
    history_.IsRestoring = false;
    history_.IsDirty = 0;
    // The stamp is taken after the read, and asked_ follows it.
    disk_ = StampOf(diskPath_);
    asked_ = disk_;
    RefreshCaption();
    return true;
}

// Write lets the save go ahead, Stop writes nothing, SaveAsInstead asks for another name.
EditorSession::WriteChoice EditorSession::MayWrite(const std::string& target,
                                                   const std::string& asName) {
    // The file this text came from, changed or deleted by someone else since.
    if (target == diskPath_) {
        const DiskStamp now = StampOf(target);
        // A state the user accepted with No in CheckDisk equals disk_ and passes without a
        // question.
        if (now != disk_) {
            const MessageAnswer answer =
                now.exists
                    ? s_.sink.Show(Message{
                          MessageIcon::Exclamation, MessageButtons::YesNoCancel, s_.editorTitle,
                          Shown(asName) +
                              " was changed by another program since it was opened or saved "
                              "here.\r\n\r\nYes: reload it, dropping your changes.\r\nNo: "
                              "overwrite it with your text.\r\nCancel: write nothing."})
                    : s_.sink.Show(
                          Message{MessageIcon::Exclamation, MessageButtons::YesNo, s_.editorTitle,
                                  Shown(asName) + " was deleted by another program since it was "
                                                  "opened or saved here.\r\nWrite your text to it "
                                                  "again?"});
            // So the next activation does not ask about the same state again.
            asked_ = now;
            if (now.exists && answer == MessageAnswer::Yes) {
                // The save stops: the text shown is now the file's own.
                Reload();
                return WriteChoice::Stop;
            }
            // For a changed file No overwrites it; for a deleted one Yes writes it again.
            const bool overwrite =
                now.exists ? answer == MessageAnswer::No : answer == MessageAnswer::Yes;
            if (!overwrite) {
                return WriteChoice::Stop;
            }
        }
    }
    // Checked even after the user agreed to overwrite.
    const SaveBlock block = SaveBlockOf(target);
    if (block == SaveBlock::None) {
        return WriteChoice::Write;
    }
    const std::string why =
        block == SaveBlock::ReadOnly
            ? " is read-only, so nothing was written to it."
            // Replacing the file would give only this name the new text and
            // leave its other names with the old one; writing into it in
            // place could leave it cut by a crash. Neither happens silently.
            : " has other names on disk (hard links). A save would give only this name your "
              "text, so nothing was written to it.";
    const MessageAnswer answer =
        s_.sink.Show(Message{MessageIcon::Exclamation, MessageButtons::YesNo, s_.editorTitle,
                             Shown(asName) + why + "\r\nSave your text under another name?"});
    // Any answer but Yes writes nothing.
    return answer == MessageAnswer::Yes ? WriteChoice::SaveAsInstead : WriteChoice::Stop;
}

EditorSession::WriteChoice EditorSession::WriteTo(const std::string& path,
                                                  const std::string& asName) {
    FileText text = s_.view.TextForFile();
    // An unwritable character stops the save before any question about the disk, naming its line
    // and column.
    if (!text.writable) {
        s_.sink.Show(Message{MessageIcon::Exclamation, MessageButtons::Ok, s_.editorTitle,
                             "The character " + text.badCharacter + " on line " +
                                 std::to_string(text.badLine) + ", column " +
                                 std::to_string(text.badColumn) +
                                 ", cannot be written in this file's character set "
                                 "(Windows-1252). Nothing was written to " +
                                 Shown(asName) + "."});
        return WriteChoice::Stop;
    }
    // A text that ends with a line break is written as it stands, so
    // opening and saving a file does not grow it; otherwise the file's own
    // kind of break ends it.
    if (!EndsWithLineBreak(text.bytes)) {
        // With newline "\r\n", "a\nb" is written as "a\nb\r\n", while "a\nb\n" stays as it is.
        text.bytes += text.newline;
    }
    // A save through a symbolic link writes the file it points at.
    const std::string target = SaveTargetOf(platform::ToFileSystemPath(path));
    // Checked against the link target, the same form diskPath_ holds.
    if (const WriteChoice choice = MayWrite(target, asName); choice != WriteChoice::Write) {
        return choice;
    }
    if (!WriteFileAtomically(target, text.bytes)) {
        // Read at once, before the message calls could change it.
        const int why = errno;
        s_.sink.Show(Message{MessageIcon::None,
                             MessageButtons::Ok,
                             {},
                             Shown(asName) + " " + s_.texts.Get(101) + " (" + ReasonOf(why) + ")"});
        return WriteChoice::Stop;
    }
    // The written file and its new stamp become the known state, so the editor's own save never
    // looks like another program's change.
    diskPath_ = target;
    disk_ = StampOf(target);
    asked_ = disk_;
    return WriteChoice::Write;
}

void EditorSession::ReadError(const std::string& path) {
    // Taken first, because the file-system calls below may set errno.
    const int why = errno;
    std::error_code error;
    const std::filesystem::path onDisk = platform::ToFileSystemPath(path);
    std::string reason = ReasonOf(why);
    // A folder or an oversized file gets a reason of its own instead of errno's words; the limit
    // is shown in whole MB, rounded down.
    if (std::filesystem::is_directory(onDisk, error)) {
        reason = "it is a folder";
    } else if (const auto size = std::filesystem::file_size(onDisk, error);
               !error && size > MaxTextFileSize) {
        reason = "larger than the " + std::to_string(MaxTextFileSize / (1024 * 1024)) +
                 " MB a definition file may have";
    }
    s_.sink.Show(Message{MessageIcon::None,
                         MessageButtons::Ok,
                         {},
                         Shown(path) + " " + s_.texts.Get(101) + " (" + reason + ")"});
}

void EditorSession::SetCaptionFor(const std::string& name) {
    // Kept so RefreshCaption can redraw the changed mark later without being given the name.
    captionName_ = name;
    RefreshCaption();
}

void EditorSession::RefreshCaption() {
    // Title "Editor", name "rules\de.nod" and a changed text give "Editor - rules/de.nod *"; an
    // empty name shows "Untitled".
    const std::string shown = captionName_.empty() ? std::string("Untitled") : Shown(captionName_);
    s_.view.SetCaption(s_.editorTitle + " - " + shown + (history_.IsDirty == 1 ? " *" : ""));
}

void EditorSession::ResetHistory() {
    history_.ResetHistory();
    // Keeps the view's undo and redo in step with the emptied history.
    s_.view.SetUndoRedoEnabled(false);
}

void EditorSession::Saved() {
    history_.IsDirty = 0;
    RefreshCaption();
    // The recent list takes the name after every successful save.
    recent_.salastused(s_.currentFile);
}

} // namespace ombrix
