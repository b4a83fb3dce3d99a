// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/EditorSession.h"

#include "FakeEditorView.h"
#include "FakeRegistry.h"
#include "FakeServices.h"
#include "RecordingSink.h"
#include "TestFolder.h"
#include "editor/rules/LoaderValidator.h"
#include "platform/posix/FileIo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace ombrix {
namespace {

namespace fs = std::filesystem;

// This definition text uses CRLF line ends and passes the loader check, since closing reports
// nothing. Its URLN line is the title that a hosted close hands to host.nameField.
constexpr const char* GoodFile = "NAME Test\r\nURLN Test title\r\nMATH ATS / 13.7603\r\n";

class EditorSessionTest : public ::testing::Test {
protected:
    // The test folder serves as the program folder, and its data subfolder as the data folder.
    // Texts 101 and 109 are set so messages can be matched word for word. The fake view sends
    // every typed change to session->TextChanged, so typing is recorded as in the editor, and Make
    // must run before any Type.
    void SetUp() override {
        folder = testing::TestFolderPath("editor_session_");
        fs::create_directories(folder / "data");
        texts.Set(101, "could not be read");
        texts.Set(109, "Save?");
        view.changed = [this](TextChange c) { session->TextChanged(std::move(c)); };
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Path(const std::string& name) const { return (folder / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        return ReadWholeFile(Path(name)).value_or("<missing>");
    }
    // A hosted session gets the fake host, and a standalone session gets nullptr. Each call builds
    // a fresh validator and session on the same fakes, so recorded messages and registry entries
    // carry over.
    void Make(bool hosted) {
        validator = std::make_unique<LoaderValidator>(sink, texts, folders());
        session = std::make_unique<EditorSession>(
            EditorServices{view, sink, texts, dialogs, registry, *validator, currentFile, title,
                           folders(), hosted ? &host : nullptr});
    }
    platform::ProgramFolders folders() const {
        return {folder.string(), (folder / "data").string()};
    }

    fs::path folder;
    testing::FakeEditorView view;
    testing::RecordingSink sink;
    MessageTexts texts;
    testing::FakeFileDialogs dialogs;
    testing::FakeRegistry registry;
    testing::FakeEditorHost host;
    std::unique_ptr<LoaderValidator> validator;
    // The session writes the name it keeps into currentFile, and the tests read it from here.
    std::string currentFile;
    std::string title = "Editor";
    std::unique_ptr<EditorSession> session;
};

// The host field names conv without an extension, yet conv.nod is loaded while currentFile stays
// "conv". The host is disabled once on opening and enabled again on closing.
TEST_F(EditorSessionTest, HostedOpeningLoadsTheFieldsFileWithoutMarkingItChanged) {
    Write("conv.nod", GoodFile);
    host.fileField = "conv";
    Make(true);
    session->OpenHosted();
    EXPECT_EQ(host.enabled, std::vector<bool>{false});
    EXPECT_EQ(view.text, GoodFile);
    EXPECT_EQ(currentFile, "conv");
    EXPECT_EQ(view.caption, "Editor - " + Path("conv.nod"));
    EXPECT_EQ(session->History().IsDirty, 0);
    EXPECT_FALSE(session->HasUnsavedWork());
    session->Undo(); // the load is no step: nothing to undo
    EXPECT_EQ(view.text, GoodFile);

    // Closing without an edit asks nothing; the check still runs.
    EXPECT_TRUE(session->Closing());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(host.enabled.back(), true);

    // An edit marks it, in the title too; the question comes with it.
    view.Type("x");
    EXPECT_EQ(view.caption, "Editor - " + Path("conv.nod") + " *");
    EXPECT_TRUE(session->HasUnsavedWork());
    sink.answers = {MessageAnswer::No};
    EXPECT_TRUE(session->Closing());
    EXPECT_EQ(sink.messages.at(0).text, "Save?");
    EXPECT_EQ(sink.messages.at(0).title, "Editor");
    EXPECT_EQ(sink.messages.at(0).buttons, MessageButtons::YesNoCancel);
}

// Saving the name "conv" adds .nod, stores the name and records it as usedlast1. Closing then
// passes the URLN title to the host and sets its edit button, with no question because nothing is
// unsaved.
TEST_F(EditorSessionTest, HostedSaveAndCloseGiveTheDialogTheTitle) {
    Write("conv.nod", GoodFile);
    host.fileField = "conv";
    Make(true);
    session->OpenHosted();
    view.Type("FORMAT 0.00\r\n");
    EXPECT_TRUE(session->SaveText());
    EXPECT_EQ(currentFile, "conv.nod");
    EXPECT_EQ(Read("conv.nod"), std::string(GoodFile) + "FORMAT 0.00\r\n");
    EXPECT_EQ(session->History().IsDirty, 0);
    EXPECT_EQ(registry.Get("usedlast1"), "conv.nod");
    EXPECT_TRUE(session->Closing());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(host.nameField, "Test title");
    EXPECT_TRUE(host.editButton);
    EXPECT_EQ(host.enabled.back(), true);
}

// Cancel keeps both the window and the file, and Yes saves before closing.
TEST_F(EditorSessionTest, TheSaveQuestionsThreeAnswersOnClosing) {
    Write("conv.nod", GoodFile);
    Make(false);
    session->OpenStandalone(Path("conv.nod"));
    view.Type("FORMAT 0.000\r\n");

    sink.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(session->Closing());
    EXPECT_EQ(Read("conv.nod"), GoodFile);

    sink.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(session->Closing());
    EXPECT_EQ(Read("conv.nod"), std::string(GoodFile) + "FORMAT 0.000\r\n");

    view.Type("BADKEYWORD\r\n");
    sink.messages.clear();
    sink.answers = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_FALSE(session->Closing()); // saved, the check fails, the user stays
    ASSERT_EQ(sink.messages.size(), 2u);
    const Message& check = sink.messages[1];
    EXPECT_EQ(check.buttons, MessageButtons::YesNo);
    EXPECT_NE(check.text.find("BADKEYWORD"), std::string::npos) << check.text; // the loader's words
    EXPECT_NE(check.text.find("line 5;"), std::string::npos) << check.text;
    EXPECT_EQ(view.line, 5);
    // The text was saved in the previous round, so only the check's offer appears. That makes
    // three messages in all.
    sink.answers = {MessageAnswer::Yes}; // saved: no save question, only the offer
    EXPECT_TRUE(session->Closing());     // closed anyway, the file as saved
    EXPECT_EQ(sink.messages.size(), 3u);
    EXPECT_EQ(Read("conv.nod"), std::string(GoodFile) + "FORMAT 0.000\r\nBADKEYWORD\r\n");

    view.Type("x");
    // After No to saving, no check runs and the window closes.
    sink.answers = {MessageAnswer::No}; // no check after No
    EXPECT_TRUE(session->Closing());
}

// An unnamed text that was never typed into closes without asking. After typing, Yes with no
// queued save answer means the save dialog was cancelled, so the window stays open.
TEST_F(EditorSessionTest, ACancelledOrFailedSaveOnClosingKeepsTheWindowAndTheText) {
    Make(false);
    EXPECT_TRUE(session->Closing()); // an empty unnamed text: no question
    EXPECT_TRUE(sink.messages.empty());
    view.Type("new text");
    sink.answers = {MessageAnswer::Yes}; // and the save dialog cancelled
    EXPECT_FALSE(session->Closing());
    EXPECT_EQ(sink.messages.size(), 1u);
    sink.answers = {MessageAnswer::No};
    EXPECT_TRUE(session->Closing());

    Write("conv.nod", GoodFile);
    session->OpenStandalone(Path("conv.nod"));
    view.Type("more");
    // The folder loses write permission, so the save cannot write conv.nod. The permission is
    // restored right after Closing so that TearDown can remove the folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    sink.answers = {MessageAnswer::Yes};
    const bool closed = session->Closing();
    fs::permissions(folder, fs::perms::owner_all);
    // Root ignores file permissions, so the failed-save expectations only hold for other users.
    if (::geteuid() != 0) {
        EXPECT_FALSE(closed);
        EXPECT_EQ(session->History().IsDirty, 1);
        EXPECT_EQ(Read("conv.nod"), GoodFile);
        EXPECT_EQ(sink.messages.back().text,
                  Path("conv.nod") + " could not be read (Permission denied)");
    }
}

TEST_F(EditorSessionTest, ACancelledOpenChangesNothing) {
    Write("conv.nod", GoodFile);
    Make(false);
    session->OpenStandalone(Path("conv.nod"));
    view.Type("x");
    const std::string caption = view.caption;
    // No answers are queued here, so the save question gets the script's Ok, which counts as
    // Cancel. In the next call, No is given to saving, and the open dialog, having no queued
    // answer, is cancelled.
    session->OpenText(); // the save question: Ok from the script counts as Cancel
    sink.answers = {MessageAnswer::No};
    session->OpenText(); // the open dialog cancelled
    EXPECT_EQ(view.text, std::string(GoodFile) + "x");
    EXPECT_EQ(view.caption, caption);
    EXPECT_EQ(currentFile, Path("conv.nod"));
    EXPECT_EQ(session->History().IsDirty, 1);
    // The undo still works, which shows the cancelled opens left the history alone.
    session->Undo();
    EXPECT_EQ(view.text, GoodFile);

    // A chosen file that cannot be read changes nothing either.
    sink.answers = {MessageAnswer::No};
    dialogs.openAnswers = {Path("missing.nod")};
    session->OpenText();
    EXPECT_EQ(view.text, GoodFile);
    EXPECT_EQ(sink.messages.back().text,
              Path("missing.nod") + " could not be read (No such file or directory)");
}

// A hosted open writes the chosen full path into the host's file field. It also clears the
// history, turns undo and redo off and records the file as usedlast1.
TEST_F(EditorSessionTest, OpenReplacesTheTextAndPutsTheFileFirst) {
    Write("a.nod", "A\n");
    Make(true);
    view.Type("typed");
    dialogs.openAnswers = {Path("a.nod")};
    sink.answers = {MessageAnswer::No};
    session->OpenText();
    EXPECT_EQ(view.text, "A\n");
    EXPECT_EQ(host.fileField, Path("a.nod"));
    EXPECT_EQ(view.caption, "Editor - " + Path("a.nod"));
    EXPECT_EQ(session->History().IsDirty, 0);
    EXPECT_FALSE(view.undoRedo);
    EXPECT_EQ(registry.Get("usedlast1"), Path("a.nod"));
    // The fake records the open dialog's arguments as one string. An empty folder leaves the
    // choice of folder to the dialog.
    EXPECT_EQ(dialogs.opened.at(0), "Open|nod files|*.nod|All files|*|*.nod");
    EXPECT_EQ(dialogs.openedIn.at(0), ""); // the dialog's own folder, not the library
}

TEST_F(EditorSessionTest, SavingKeepsLineBreaksAndAddsOneOnlyWhenMissing) {
    struct Case {
        std::string content, written;
    };
    // CRLF and mixed line ends are written back unchanged. A text without a final line break gets
    // CRLF, and an empty file is saved as a single CRLF.
    const Case cases[] = {{"A\r\nB\r\n", "A\r\nB\r\n"},
                          {"A\nB\r\nC\n", "A\nB\r\nC\n"},
                          {"A\r\nB", "A\r\nB\r\n"},
                          {"", "\r\n"}};
    Make(false);
    for (const Case& c : cases) {
        Write("f.nod", c.content);
        session->OpenStandalone(Path("f.nod"));
        EXPECT_TRUE(session->SaveText());
        EXPECT_EQ(Read("f.nod"), c.written);
        // The text is cleared between cases so each open starts from an empty, unchanged editor.
        view.ClearText();
    }
}

// A relative backslash name is resolved against the program folder and given .nod. It is stored
// with its backslash but shown with "/". Save As writes "plain" exactly as chosen, yet the next
// plain Save adds .nod.
TEST_F(EditorSessionTest, SaveResolvesARelativeNameAndSaveAsWritesTheNameAsChosen) {
    Make(false);
    fs::create_directories(folder / "euro");
    currentFile = "euro\\DEM";
    view.Type("X");
    EXPECT_TRUE(session->SaveText());
    EXPECT_EQ(currentFile, "euro\\DEM.nod");
    EXPECT_EQ(view.caption, "Editor - euro/DEM.nod"); // the stored name, shown with "/"
    EXPECT_EQ(Read("euro/DEM.nod"), "X\r\n");

    dialogs.saveAnswers = {Path("plain")};
    EXPECT_TRUE(session->SaveTextAs());
    EXPECT_EQ(Read("plain"), "X\r\n");
    EXPECT_EQ(dialogs.saved.at(0), "Save|nod files|*.nod|*.nod");
    EXPECT_TRUE(session->SaveText());
    EXPECT_EQ(Read("plain.nod"), "X\r\n");
}

// With no queued save answer, both saves are cancelled: they return false, leave the change mark
// and record no recent file.
TEST_F(EditorSessionTest, OnlyASuccessfulWriteClearsTheChangeMark) {
    Make(false);
    view.Type("X");
    EXPECT_FALSE(session->SaveText()); // the save dialog cancelled
    EXPECT_FALSE(session->SaveTextAs());
    EXPECT_EQ(session->History().IsDirty, 1);
    EXPECT_EQ(registry.Get("usedlast1"), "");

    view.badLine = 3;
    dialogs.saveAnswers = {Path("x.nod")};
    EXPECT_FALSE(session->SaveText());
    EXPECT_FALSE(fs::exists(folder / "x.nod"));
    EXPECT_NE(sink.messages.back().text.find("U+1F600 on line 3, column 7"), std::string::npos);
    EXPECT_EQ(session->History().IsDirty, 1);
}

// The file's mode 0640 survives the save. Counting exactly two entries, the file and data, shows
// that no other file is left in the folder.
TEST_F(EditorSessionTest, AWriteKeepsThePermissionsAndLeavesNoTemporaryFile) {
    Write("p.nod", "old\r\n");
    fs::permissions(folder / "p.nod",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Make(false);
    session->OpenStandalone(Path("p.nod"));
    view.Type("new");
    EXPECT_TRUE(session->SaveText());
    EXPECT_EQ(fs::status(folder / "p.nod").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++files;
    }
    EXPECT_EQ(files, 2); // p.nod and data/
}

// Cancel to the question keeps the text. No empties the text, the name and the history, and the
// caption shows Untitled.
TEST_F(EditorSessionTest, NewAsksAndEmptiesEverything) {
    Write("conv.nod", GoodFile);
    Make(false);
    session->OpenStandalone(Path("conv.nod"));
    view.Type("x");
    sink.answers = {MessageAnswer::Cancel};
    session->New();
    EXPECT_EQ(view.text, std::string(GoodFile) + "x");
    sink.answers = {MessageAnswer::No};
    session->New();
    EXPECT_EQ(view.text, "");
    EXPECT_EQ(currentFile, "");
    EXPECT_EQ(view.caption, "Editor - Untitled");
    EXPECT_FALSE(view.undoRedo);
}

// ChooseRecent(2) reads usedlast2. After loading, that file moves to usedlast1 and the former
// first entry moves down to usedlast2. q.nod exists only in the list.
TEST_F(EditorSessionTest, ARecentFileIsLoadedAfterTheQuestion) {
    Write("r.nod", "R\r\n");
    registry.Set(Hive::CurrentUser, "usedlast2", Path("r.nod"));
    registry.Set(Hive::CurrentUser, "usedlast1", Path("q.nod"));
    Make(false);
    session->OpenStandalone("");
    view.Type("unsaved");
    sink.answers = {MessageAnswer::Cancel};
    session->ChooseRecent(2);
    EXPECT_EQ(view.text, "unsaved");
    sink.answers = {MessageAnswer::No};
    session->ChooseRecent(2);
    EXPECT_EQ(view.text, "R\r\n");
    EXPECT_EQ(currentFile, Path("r.nod"));
    EXPECT_EQ(registry.Get("usedlast1"), Path("r.nod"));
    EXPECT_EQ(registry.Get("usedlast2"), Path("q.nod"));
}

// A recent file opened while hosted replaces the host's file field with its full path. Closing
// then hands over that file's URLN title instead of the first file's.
TEST_F(EditorSessionTest, AHostedRecentFileBecomesTheDialogsFileAndGivesItsTitle) {
    Write("a.nod", GoodFile);
    Write("r.nod", "NAME R\r\nURLN Recent title\r\n");
    registry.Set(Hive::CurrentUser, "usedlast2", Path("r.nod"));
    host.fileField = "a";
    Make(true);
    session->OpenHosted();
    session->ChooseRecent(2);
    EXPECT_EQ(view.text, "NAME R\r\nURLN Recent title\r\n");
    EXPECT_EQ(host.fileField, Path("r.nod"));
    EXPECT_TRUE(session->Closing());
    EXPECT_EQ(host.nameField, "Recent title");
}

// A name that differs only in case still finds DEM.nod, and a bare name is looked for in the
// program folder with .nod added. A name found only in the data folder fails, and so does a path
// in quotes, each with one message.
TEST_F(EditorSessionTest, TheCommandLine) {
    Write("DEM.nod", GoodFile);
    Write("data/ONLY.nod", GoodFile);
    Make(false);
    struct Case {
        std::string commandLine, currentFile;
        bool loaded;
    };
    const Case cases[] = {
        {"", "", false},
        {Path("DEM.NOD"), Path("DEM.nod"), true},
        {"DEM", "DEM.nod", true},
        {"ONLY", "", false}, // the data folder is not searched
        {"\"" + Path("DEM.nod") + "\"", "", false},
    };
    for (const Case& c : cases) {
        sink.messages.clear();
        view.ClearText();
        currentFile = "before";
        session->OpenStandalone(c.commandLine);
        // An empty command line leaves currentFile as it was, "before", and asks nothing.
        EXPECT_EQ(currentFile, c.commandLine.empty() ? "before" : c.currentFile) << c.commandLine;
        EXPECT_EQ(view.text, c.loaded ? GoodFile : "") << c.commandLine;
        EXPECT_EQ(sink.messages.size(), c.loaded || c.commandLine.empty() ? 0u : 1u);
    }
}

// Another program changes or deletes the file between load and save.
TEST_F(EditorSessionTest, AFileChangedOnDiskIsNeverOverwrittenWithoutTheQuestion) {
    // For a changed file, Yes reloads their text, No overwrites it with the editor's text, and
    // Cancel leaves both sides alone. For a deleted file, Yes writes it again and No leaves it
    // missing.
    struct Case {
        const char* what;
        bool deleted;
        MessageAnswer answer;
        const char* onDisk; // afterwards; nullptr: still missing
        const char* text;   // in the editor afterwards
    };
    const Case cases[] = {
        {"reload", false, MessageAnswer::Yes, "theirs\r\n", "theirs\r\n"},
        {"overwrite", false, MessageAnswer::No, "mine\r\nedit\r\n", "mine\r\nedit\r\n"},
        {"cancel", false, MessageAnswer::Cancel, "theirs\r\n", "mine\r\nedit\r\n"},
        {"write again", true, MessageAnswer::Yes, "mine\r\nedit\r\n", "mine\r\nedit\r\n"},
        {"leave deleted", true, MessageAnswer::No, nullptr, "mine\r\nedit\r\n"},
    };
    Make(false);
    for (const Case& c : cases) {
        Write("f.nod", "mine\r\n");
        view.ClearText();
        session->OpenStandalone(Path("f.nod"));
        view.Type("edit\r\n");
        if (c.deleted) {
            fs::remove(folder / "f.nod");
        } else {
            // Both "mine\r\n" and "theirs\r\n" are 8 bytes long.
            Write("f.nod", "theirs\r\n"); // same size: the time and the stamp tell
        }
        sink.messages.clear();
        sink.answers = {c.answer};
        session->SaveText();
        ASSERT_EQ(sink.messages.size(), 1u) << c.what;
        EXPECT_NE(sink.messages[0].text.find(c.deleted ? "was deleted" : "was changed"),
                  std::string::npos)
            << c.what;
        EXPECT_EQ(Read("f.nod"), c.onDisk ? c.onDisk : "<missing>") << c.what;
        EXPECT_EQ(view.text, c.text) << c.what;
        // Decided once: the next save asks only when the file changes again.
        sink.messages.clear();
        // After Cancel the difference is still unresolved, and a file left missing would be asked
        // about again, so neither case is saved a second time.
        if (c.answer != MessageAnswer::Cancel && c.onDisk != nullptr) {
            session->SaveText();
            EXPECT_TRUE(sink.messages.empty()) << c.what;
        }
    }
}

// CheckDisk asks only when the file has changed since it was last seen. A reload answered with Yes
// drops the edits and the history, and a deletion is reported while the text is kept.
TEST_F(EditorSessionTest, ActivationAsksOnceAChangeAndReloadDropsTheEdits) {
    Write("f.nod", "mine\r\n");
    Make(false);
    session->OpenStandalone(Path("f.nod"));
    session->CheckDisk();
    EXPECT_TRUE(sink.messages.empty()); // unchanged: no question

    // This content differs in size from "mine\r\n".
    Write("f.nod", "theirs, longer\r\n");
    view.Type("edit");
    sink.answers = {MessageAnswer::Cancel};
    session->CheckDisk();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find("dropping your unsaved changes"), std::string::npos);
    session->CheckDisk(); // the same change: not asked again at every activation
    EXPECT_EQ(sink.messages.size(), 1u);

    Write("f.nod", "theirs again\r\n");
    sink.answers = {MessageAnswer::Yes};
    session->CheckDisk();
    EXPECT_EQ(view.text, "theirs again\r\n");
    EXPECT_FALSE(session->HasUnsavedWork());
    EXPECT_FALSE(view.undoRedo);

    fs::remove(folder / "f.nod");
    session->CheckDisk();
    EXPECT_NE(sink.messages.back().text.find("was deleted"), std::string::npos);
    EXPECT_EQ(view.text, "theirs again\r\n");
}

// Files a save must not replace: read-only ones (root included) and hard-linked ones.
TEST_F(EditorSessionTest, ARefusedSaveOffersSaveAsAndKeepsTheName) {
    struct Case {
        const char* what;
        bool readOnly;
    };
    // Make runs once per case, so each case starts with a fresh session.
    for (const Case c : {Case{"read-only", true}, Case{"hard link", false}}) {
        Write("f.nod", "old\r\n");
        fs::remove(folder / "other.nod");
        fs::remove(folder / "copy.nod");
        if (c.readOnly) {
            fs::permissions(folder / "f.nod", fs::perms::owner_read | fs::perms::group_read);
        } else {
            fs::create_hard_link(folder / "f.nod", folder / "other.nod");
        }
        Make(false);
        view.ClearText();
        session->OpenStandalone(Path("f.nod"));
        view.Type("new");
        const std::string caption = view.caption;
        sink.messages.clear();
        sink.answers = {MessageAnswer::No};
        // No to the offered Save As leaves the file, the caption and the name untouched.
        EXPECT_FALSE(session->SaveText()) << c.what;
        EXPECT_EQ(Read("f.nod"), "old\r\n") << c.what;
        EXPECT_NE(sink.messages.at(0).text.find(c.readOnly ? "read-only" : "hard links"),
                  std::string::npos)
            << c.what;
        EXPECT_EQ(view.caption, caption) << c.what;
        EXPECT_EQ(currentFile, Path("f.nod")) << c.what;

        // Yes opens the save dialog. The edited text goes to copy.nod, which becomes the name,
        // while f.nod keeps its old content.
        sink.answers = {MessageAnswer::Yes};
        dialogs.saveAnswers = {Path("copy.nod")};
        EXPECT_TRUE(session->SaveText()) << c.what;
        EXPECT_EQ(Read("copy.nod"), "old\r\nnew\r\n") << c.what;
        EXPECT_EQ(Read("f.nod"), "old\r\n") << c.what;
        EXPECT_EQ(currentFile, Path("copy.nod")) << c.what;
        // Write permission is restored so the next case's Write and TearDown can replace or remove
        // the file.
        fs::permissions(folder / "f.nod", fs::perms::owner_all);
    }
}

// The link's target is relative, so it resolves inside the test folder. The save updates
// real/f.nod, leaves link.nod a symbolic link and asks nothing.
TEST_F(EditorSessionTest, ASaveThroughASymbolicLinkWritesItsTarget) {
    fs::create_directories(folder / "real");
    Write("real/f.nod", "old\r\n");
    fs::create_symlink("real/f.nod", folder / "link.nod");
    Make(false);
    session->OpenStandalone(Path("link.nod"));
    view.Type("new");
    EXPECT_TRUE(session->SaveText());
    EXPECT_TRUE(fs::is_symlink(folder / "link.nod"));
    EXPECT_EQ(Read("real/f.nod"), "old\r\nnew\r\n");
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(EditorSessionTest, SaveAsAsksBeforeReplacingAndOpenSavesUnderTheOwnName) {
    Write("f.nod", "F\r\n");
    Write("taken.nod", "taken\r\n");
    Make(false);
    session->OpenStandalone(Path("f.nod"));
    view.Type("x");
    // taken.nod already exists. No to the replace question makes Save As fail and leaves that file
    // as it was.
    dialogs.saveAnswers = {Path("taken.nod")};
    sink.answers = {MessageAnswer::No};
    EXPECT_FALSE(session->SaveTextAs());
    EXPECT_EQ(Read("taken.nod"), "taken\r\n");
    EXPECT_NE(sink.messages.at(0).text.find("already exists"), std::string::npos);

    // Yes to the question of Open saves to f.nod without a dialog.
    sink.answers = {MessageAnswer::Yes};
    session->OpenText();
    // The only dialog save so far is the refused Save As. So the Yes wrote f.nod under its own
    // name, and the open dialog, with no queued answer, was cancelled.
    EXPECT_TRUE(dialogs.saved.size() == 1u);
    EXPECT_EQ(Read("f.nod"), "F\r\nx\r\n");
}

TEST_F(EditorSessionTest, ANewLastLineEndsAsTheFileEndsItsLines) {
    Make(false);
    Write("lf.nod", "A\nB");
    session->OpenStandalone(Path("lf.nod"));
    // The text "A\nB" lacks a final break, so the one added on saving is the "\n" the view reports
    // rather than CRLF.
    view.newline = "\n"; // what the box says the file uses
    view.Type("C");
    EXPECT_TRUE(session->SaveText());
    EXPECT_EQ(Read("lf.nod"), "A\nBC\n");
}

TEST_F(EditorSessionTest, ARelativeCommandLineNameIsFirstLookedForInTheCurrentFolder) {
    Write("DEM.nod", "program folder\r\n");
    Write("ATS.nod", "program folder\r\n");
    fs::create_directories(folder / "work");
    Write("work/DEM.nod", "current folder\r\n");
    Make(false);
    const fs::path before = fs::current_path();
    // Changing the current folder shows that DEM.nod is taken from work first. ATS, which has no
    // copy in work, falls back to the program folder and gets .nod added.
    fs::current_path(folder / "work");
    session->OpenStandalone("DEM.nod");
    const std::string dem = view.text;
    const std::string demFile = currentFile;
    view.ClearText();
    session->OpenStandalone("ATS"); // not in the current folder: the program's
    // The current folder is restored before any check, so later tests and TearDown run from the
    // folder they expect.
    fs::current_path(before);
    EXPECT_EQ(dem, "current folder\r\n");
    EXPECT_EQ(demFile, Path("work/DEM.nod"));
    EXPECT_EQ(view.text, "program folder\r\n");
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(EditorSessionTest, AFileThatCannotBeReadIsReportedWithTheReason) {
    fs::create_directories(folder / "folder.nod");
    Write("huge.nod", "");
    // The file is one byte over MaxTextFileSize, which is enough to be refused.
    fs::resize_file(folder / "huge.nod", MaxTextFileSize + 1); // sparse: no 16 MB written
    struct Case {
        const char* name;
        const char* reason;
    };
    // Each failed open gives one message: the full path, text 101 and the reason in parentheses.
    // The reasons cover a missing file, a folder with a .nod name and an oversized file.
    const Case cases[] = {{"missing.nod", "(No such file or directory)"},
                          {"folder.nod", "(it is a folder)"},
                          {"huge.nod", "(larger than the 16 MB a definition file may have)"}};
    Make(false);
    for (const Case& c : cases) {
        sink.messages.clear();
        dialogs.openAnswers = {Path(c.name)};
        session->OpenText();
        ASSERT_EQ(sink.messages.size(), 1u) << c.name;
        EXPECT_EQ(sink.messages[0].text, Path(c.name) + " could not be read " + c.reason);
    }
}

} // namespace
} // namespace ombrix
