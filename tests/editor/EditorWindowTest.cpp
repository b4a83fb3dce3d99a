// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/Editor.h"

#include "FakeEditorView.h"
#include "FakeRegistry.h"
#include "FakeServices.h"
#include "RecordingSink.h"
#include "TestFolder.h"
#include "editor/rules/LoaderValidator.h"
#include "platform/posix/FileIo.h"
#include "settings/LanguageFile.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ombrix {
namespace {

namespace fs = std::filesystem;

// Three lines each ending in CR LF, which the loader accepts as they stand; the URLN line's text
// is what a hosted editor hands back to its dialog on closing.
constexpr const char* GoodFile = "NAME Test\r\nURLN Test title\r\nMATH ATS / 13.7603\r\n";

// Each test builds one Editor through Make over the fakes below. The Editor is given these fields,
// so they must stay alive as long as it does.
class EditorWindowTest : public ::testing::Test {
protected:
    // Runs before every test. It makes a fresh folder with a data subfolder, then loads the window
    // texts from eng.lng in the source data folder.
    void SetUp() override {
        folder = testing::TestFolderPath("editor_window_");
        fs::create_directories(folder / "data");
        // The shipped English texts, as the window gets them.
        const platform::ProgramFolders shipped{OMBRIX_SOURCE_DATA, folder.string()};
        LanguageLoad load =
            LoadLanguage("eng.lng", EditorWindow, LanguageContext{shipped, sink, texts, links});
        // An ASSERT in SetUp stops the test before its body runs, so no test goes on with missing
        // window texts.
        ASSERT_TRUE(load.ok);
        windowTexts = std::move(load.texts);
    }
    // The QPointer is null once Qt has destroyed the window, and deleting null does nothing. The
    // editor is deleted before its folder is removed.
    void TearDown() override {
        delete editor.data();
        fs::remove_all(folder);
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }
    // Binary mode writes the bytes unchanged, so CR LF, LF and CR breaks reach the file exactly as
    // the test spells them. The temporary stream is flushed and closed at the end of the
    // statement.
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // An unreadable or absent file reads as "<missing>", so a comparison with the expected
    // contents fails instead of matching an empty string.
    std::string Read(const std::string& name) const {
        return ReadWholeFile(Path(name)).value_or("<missing>");
    }
    // Builds a validator over the test folder and its data subfolder, then the Editor over the
    // fixture's fakes. A hosted editor gets the fake host and a standalone one gets nullptr. The
    // About callback only counts its calls.
    Editor& Make(bool hosted) {
        validator = std::make_unique<LoaderValidator>(
            sink, texts, platform::ProgramFolders{folder.string(), (folder / "data").string()});
        editor = new Editor({sink, texts, dialogs, registry, clipboard, shell, *validator,
                             currentFile, links, findSlot,
                             platform::ProgramFolders{folder.string(), (folder / "data").string()},
                             windowTexts, [this] { ++aboutOpened; }, hosted ? &host : nullptr});
        // The window is shown, so visibility, geometry and key handling behave as they do on
        // screen.
        editor->show();
        return *editor;
    }
    // The text box is looked up by object name and dereferenced unchecked, so it must exist in
    // every editor Make builds.
    QPlainTextEdit& Text1() { return *editor->findChild<QPlainTextEdit*>("Text1"); }
    QAction& Item(const char* name) { return *editor->findChild<QAction*>(name); }
    // Looks in the find or replace dialog that is open now; a dialog must be open before this is
    // called.
    template <typename T> T& InDialog(const char* name) {
        return *editor->OpenFindDialog()->findChild<T*>(name);
    }
    // The keys go through the text box's own key handling, so each click is a user edit that
    // reaches the editor's history and change tracking.
    void TypeAtEnd(const QString& text) {
        Text1().moveCursor(QTextCursor::End);
        QTest::keyClicks(&Text1(), text);
    }

    fs::path folder;
    // Records every message the editor shows, and answers questions in order from its answers
    // list.
    testing::RecordingSink sink;
    MessageTexts texts;
    LinkTargets links;
    std::vector<WindowText> windowTexts;
    testing::FakeFileDialogs dialogs;
    testing::FakeRegistry registry;
    testing::FakeClipboard clipboard;
    testing::FakeShell shell;
    testing::FakeEditorHost host;
    std::unique_ptr<LoaderValidator> validator;
    FindDialogSlot findSlot;
    // Written by the editor with the path of the file it has open.
    std::string currentFile;
    int aboutOpened = 0;
    // Turns null by itself when the window is destroyed, which TearDown relies on.
    QPointer<Editor> editor;
};

// A new standalone editor: each menu item's caption, shortcut, enabled state and visibility, then
// the text box's layout.
TEST_F(EditorWindowTest, MenusCaptionsAndInitialStates) {
    Make(false);
    EXPECT_EQ(editor->windowTitle(), "Conversion Editor");
    EXPECT_EQ(editor->EditorTitle(), "Conversion Editor");
    struct Row {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        bool enabled, visible;
    };
    // Undo, Redo and Paste start disabled because there is no history yet and the fake clipboard
    // is empty. The recent-file item and its separator are hidden because the fake registry holds
    // no recent files.
    const Row rows[] = {
        {"new", "&New", QKeySequence("Ctrl+N"), true, true},
        {"open", "&Open...", QKeySequence("Ctrl+O"), true, true},
        {"save", "&Save", QKeySequence("Ctrl+S"), true, true},
        {"SaveAs", "Save &As...", {}, true, true},
        {"line1", "", {}, false, false}, // Qt reports hidden items as disabled
        {"lastused_1", "&1", {}, false, false},
        {"close", "E&xit", {}, true, true},
        {"Undoclick", "&Undo", QKeySequence("Ctrl+Z"), false, true},
        {"Redoclick", "R&edo", QKeySequence("Ctrl+Y"), false, true},
        {"cut", "Cu&t", QKeySequence("Ctrl+X"), true, true},
        {"paste", "&Paste", QKeySequence("Ctrl+V"), false, true},
        {"Delete", "&Delete", QKeySequence("Del"), true, true},
        {"eselect", "Select &All", QKeySequence("Ctrl+A"), true, true},
        {"mnufind", "&Find...", QKeySequence("Ctrl+F"), true, true},
        {"findnext", "Find Next", QKeySequence("F3"), true, true},
        {"mnureplace", "&Replace...", QKeySequence("Ctrl+H"), true, true},
        {"help2", "&Help", QKeySequence("F1"), true, true},
        {"about", "&About", {}, true, true},
    };
    for (const Row& i : rows) {
        QAction& a = Item(i.name);
        // Each expectation streams the item's name, so a failure names the row it came from.
        EXPECT_EQ(a.text().toStdString(), i.caption) << i.name;
        EXPECT_EQ(a.shortcut(), i.shortcut) << i.name;
        EXPECT_EQ(a.isEnabled(), i.enabled) << i.name;
        EXPECT_EQ(a.isVisible(), i.visible) << i.name;
    }
    EXPECT_EQ(editor->findChild<QMenu*>("file")->title(), "&File");
    // An empty path opens an untitled text, and the title says so.
    editor->OpenStandalone("");
    EXPECT_EQ(editor->windowTitle(), "Conversion Editor - Untitled");
    // Both keys people know for Redo, and one mnemonic per item of a menu.
    EXPECT_EQ(Item("Redoclick").shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    // Takes the letter after the first '&' of each visible item and requires it to be unique
    // within its menu, ignoring case. For example "&New", "&Open...", "&Save" and "Save &As..."
    // give n, o, s and a. Hidden items and a trailing '&' are skipped.
    for (QMenu* menu : editor->findChildren<QMenu*>()) {
        QSet<QChar> mnemonics;
        for (QAction* a : menu->actions()) {
            const qsizetype amp = a->text().indexOf(u'&');
            if (a->isVisible() && amp >= 0 && amp + 1 < a->text().size()) {
                const QChar key = a->text().at(amp + 1).toLower();
                EXPECT_FALSE(mnemonics.contains(key))
                    << menu->title().toStdString() << ": " << a->text().toStdString();
                mnemonics.insert(key);
            }
        }
    }
    EXPECT_EQ(Text1().lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(Text1().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Text1().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // After the resize is processed, the text box fills the central widget: the full 300 wide, but
    // less than 200 high because the menu bar takes the top.
    editor->resize(300, 200); // the box follows the client area
    QCoreApplication::processEvents();
    EXPECT_EQ(Text1().geometry(), editor->centralWidget()->rect());
    EXPECT_EQ(Text1().width(), 300);
    EXPECT_LT(Text1().height(), 200); // below the menu bar
}

// Hosted: the host's file field "conv" makes the editor open conv.nod in the test folder.
TEST_F(EditorWindowTest, HostedEditSaveAndCloseGiveTheDialogTheTitle) {
    Write("conv.nod", GoodFile);
    host.fileField = "conv";
    Make(true);
    // A hosted editor has an action named UndoClick, with a capital C, and no Find Next action.
    EXPECT_NE(editor->findChild<QAction*>("UndoClick"), nullptr);
    EXPECT_EQ(editor->findChild<QAction*>("findnext"), nullptr);
    editor->OpenHosted();
    // Opening disables the host exactly once.
    EXPECT_EQ(host.enabled, std::vector<bool>{false});
    EXPECT_EQ(editor->windowTitle().toStdString(), "Conversion Editor - " + Path("conv.nod"));
    TypeAtEnd("FORMAT 0.00");
    EXPECT_TRUE(Item("UndoClick").isEnabled());
    Item("save").trigger();
    // The typed line goes onto the empty line after the last break and is saved with CR LF, the
    // kind the file already uses.
    EXPECT_EQ(Read("conv.nod"), std::string(GoodFile) + "FORMAT 0.00\r\n");
    // Closing gives the host the URLN line's text as its name and enables it again, with no
    // message shown.
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(host.nameField, "Test title");
    EXPECT_EQ(host.enabled.back(), true);
    EXPECT_TRUE(sink.messages.empty());
}

// Each close asks its questions in order, taking the answers from the sink's list.
TEST_F(EditorWindowTest, TheSaveQuestionsAnswersAndTheCheckOnClosing) {
    Write("conv.nod", GoodFile);
    Make(false);
    editor->OpenStandalone(Path("conv.nod"));
    TypeAtEnd("BADLINE 1");

    sink.answers = {MessageAnswer::Cancel};
    // Cancel on the save question keeps the window open.
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(sink.messages.back().text,
              "The text has been changed.\r\nDo you want to save the changes?");

    // Yes saves the file, then the check on closing rejects BADLINE; No to "close anyway" keeps
    // the window.
    sink.answers = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_FALSE(editor->close()); // saved, but the loader does not know the line
    EXPECT_EQ(Read("conv.nod"), std::string(GoodFile) + "BADLINE 1\r\n");
    EXPECT_NE(sink.messages.back().text.find("Close the editor anyway?"), std::string::npos);
    EXPECT_EQ(Text1().textCursor().blockNumber(), 3); // on the line the check stopped at
    EXPECT_EQ(Text1().textCursor().positionInBlock(), 0);
    EXPECT_TRUE(editor->isVisible());

    sink.answers = {MessageAnswer::No};
    // Undoing is a change, so the save question comes again. No closes without saving, and the
    // check does not stop the close.
    Item("Undoclick").trigger(); // a change: the question comes again
    EXPECT_TRUE(editor->close());
}

// What the main program asks of a hosted editor when it closes.
TEST_F(EditorWindowTest, AskToCloseKeepsUnsavedWorkOnCancel) {
    Write("conv.nod", GoodFile);
    host.fileField = "conv";
    Make(true);
    editor->OpenHosted();
    // Loading a file counts as no change.
    EXPECT_FALSE(editor->Session().HasUnsavedWork());
    TypeAtEnd("'note");
    EXPECT_TRUE(editor->Session().HasUnsavedWork());
    sink.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(editor->AskToClose());
    EXPECT_TRUE(editor->isVisible());
    // The plain text joins lines with LF whatever the file used, and the typed comment sits on the
    // empty line after the last break.
    EXPECT_EQ(Text1().toPlainText().toStdString(),
              "NAME Test\nURLN Test title\nMATH ATS / 13.7603\n'note");
    // Cancel leaves the host disabled. No closes the editor, enables the host again and leaves the
    // file as it was.
    EXPECT_EQ(host.enabled.back(), false);
    sink.answers = {MessageAnswer::No};
    EXPECT_TRUE(editor->AskToClose());
    EXPECT_EQ(host.enabled.back(), true);
    EXPECT_EQ(Read("conv.nod"), GoodFile);
}

// A recent file stored under usedlast1 makes the first recent-file item and its separator visible.
TEST_F(EditorWindowTest, ARecentFileChosenFromTheMenu) {
    Write("r.nod", "R1\nR2\n");
    registry.Set(Hive::CurrentUser, "usedlast1", Path("r.nod"));
    Make(false);
    editor->OpenStandalone("");
    ASSERT_TRUE(Item("lastused_1").isVisible());
    EXPECT_TRUE(Item("line1").isVisible());
    Item("lastused_1").trigger();
    EXPECT_EQ(Text1().toPlainText(), "R1\nR2\n");
    EXPECT_EQ(currentFile, Path("r.nod"));
    Item("save").trigger();
    // A file with LF breaks that already ends in a break is written back byte for byte.
    EXPECT_EQ(Read("r.nod"), "R1\nR2\n"); // line feeds kept, nothing added
}

// Cut, Undo, Redo and Paste through the menu items, each taking one step of the history.
TEST_F(EditorWindowTest, ClipboardCommandsAreOneChangeEach) {
    Make(false);
    TypeAtEnd("abc");
    QTextCursor cursor = Text1().textCursor();
    // Selects positions 1 to 2, the "b" of "abc".
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    Text1().setTextCursor(cursor);
    // Popping up the Edit menu runs its opening handling, which sets Cut and Paste from the
    // selection and the clipboard; then it is hidden again.
    editor->findChild<QMenu*>("edit")->popup({0, 0}); // the menu's opening rules
    EXPECT_TRUE(Item("cut").isEnabled());
    EXPECT_FALSE(Item("paste").isEnabled());
    editor->findChild<QMenu*>("edit")->hide();
    Item("cut").trigger();
    EXPECT_EQ(Text1().toPlainText(), "ac");
    EXPECT_EQ(clipboard.text, "b");
    EXPECT_EQ(Text1().textCursor().position(), 1); // where Ctrl+X leaves it
    // One Undo brings back the whole cut, and one Redo takes it out again.
    Item("Undoclick").trigger();
    EXPECT_EQ(Text1().toPlainText(), "abc");
    Item("Redoclick").trigger();
    EXPECT_EQ(Text1().toPlainText(), "ac");
    clipboard.text = "XY";
    editor->findChild<QMenu*>("edit")->popup({0, 0});
    editor->findChild<QMenu*>("edit")->hide();
    // "XY" goes in at position 1, giving "aXYc", and the cursor ends at 3, after the pasted text.
    Item("paste").trigger();
    EXPECT_EQ(Text1().toPlainText(), "aXYc");
    EXPECT_EQ(Text1().textCursor().position(), 3); // after the pasted text
}

// The replace dialog driven through its buttons, then a fresh find dialog's defaults and its wrap
// round the text.
TEST_F(EditorWindowTest, FindReplaceAndReplaceAllThroughTheDialogsButtons) {
    Make(false);
    TypeAtEnd("cat Cat cat");
    Text1().moveCursor(QTextCursor::Start);
    Item("mnureplace").trigger();
    ASSERT_NE(editor->OpenFindDialog(), nullptr);
    // With nothing selected, the find box starts with the text "Find Text".
    EXPECT_EQ(InDialog<QLineEdit>("findWhat").text(), "Find Text");
    EXPECT_EQ(InDialog<QLineEdit>("replaceWith").text(),
              ""); // never written over matches by mistake
    EXPECT_FALSE(InDialog<QCheckBox>("matchCase").isChecked());
    EXPECT_FALSE(InDialog<QCheckBox>("wholeWord").isChecked());
    // While the replace dialog is open, Find keeps that dialog and does not open a second one.
    Item("mnufind").trigger(); // one dialog at a time
    EXPECT_EQ(editor->OpenFindDialog()->objectName(), "ReplaceDialog");

    InDialog<QLineEdit>("findWhat").setText("cat");
    InDialog<QLineEdit>("replaceWith").setText("dog");
    // Searching down from the start selects "cat" at 0.
    QTest::mouseClick(&InDialog<QPushButton>("findNext"), Qt::LeftButton);
    EXPECT_EQ(Text1().textCursor().selectionStart(), 0);
    EXPECT_EQ(Text1().textCursor().selectedText(), "cat");
    // Replace turns it into "dog" and selects the next match, "Cat", since match case is off.
    QTest::mouseClick(&InDialog<QPushButton>("replace"), Qt::LeftButton);
    EXPECT_EQ(Text1().toPlainText(), "dog Cat cat");
    EXPECT_EQ(Text1().textCursor().selectedText(), "Cat"); // found without regard to case
    // Replace All changes the two remaining matches, "Cat" and "cat", and reports the count in a
    // message titled "Find and Replace".
    QTest::mouseClick(&InDialog<QPushButton>("replaceAll"), Qt::LeftButton);
    EXPECT_EQ(Text1().toPlainText(), "dog dog dog");
    EXPECT_EQ(sink.messages.back().text, "Number of replacements made: 2.");
    EXPECT_EQ(sink.messages.back().title, "Find and Replace");

    // The dialog is deleted later; after processing events the editor holds no open dialog.
    QTest::mouseClick(&InDialog<QPushButton>("cancel"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->OpenFindDialog(), nullptr);

    // A new dialog starts downwards, the selection as find text; at the end
    // of the text the search goes on from the start, and says so.
    Text1().moveCursor(QTextCursor::End);
    // Ctrl+Shift+Left from the end selects the last word, "dog" at positions 8 to 11.
    QTest::keyClick(&Text1(), Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    Item("mnufind").trigger();
    EXPECT_EQ(InDialog<QLineEdit>("findWhat").text(), "dog");
    EXPECT_TRUE(InDialog<QRadioButton>("down").isChecked());
    const std::size_t messages = sink.messages.size();
    // Searching down from that selection finds nothing below, goes on from the start and selects
    // position 0. It shows no message box; the notice goes to the status bar.
    QTest::mouseClick(&InDialog<QPushButton>("findNext"), Qt::LeftButton);
    EXPECT_EQ(Text1().textCursor().selectionStart(), 0);
    EXPECT_EQ(sink.messages.size(), messages);
    EXPECT_EQ(editor->findChild<QStatusBar*>("status")->currentMessage().toStdString(),
              WrappedNotice);
    InDialog<QRadioButton>("up").setChecked(true);
    // Searching up from position 0 goes round the start and selects the last "dog" at 8.
    QTest::mouseClick(&InDialog<QPushButton>("findNext"), Qt::LeftButton);
    EXPECT_EQ(Text1().textCursor().selectionStart(), 8); // round the start, upwards
    // Help opens one target through the fake shell.
    QTest::mouseClick(&InDialog<QPushButton>("help"), Qt::LeftButton);
    EXPECT_EQ(shell.opened.size(), 1u);
}

// Find Next with a selection and no earlier search searches for the selected text.
TEST_F(EditorWindowTest, FindNextSearchesAgainWithoutADialog) {
    Make(false);
    TypeAtEnd("a cat and a cat");
    QTextCursor cursor = Text1().textCursor();
    // Selects "cat" at 2 to 5; the next match down starts at 12.
    cursor.setPosition(2);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    Text1().setTextCursor(cursor);
    Item("findnext").trigger(); // no search yet: the selection
    EXPECT_EQ(editor->OpenFindDialog(), nullptr);
    EXPECT_EQ(Text1().textCursor().selectionStart(), 12);
    // From 12 nothing is left below, so the search goes round to 2 and the wrap notice shows in
    // the status bar.
    Item("findnext").trigger();
    EXPECT_EQ(Text1().textCursor().selectionStart(), 2);
    EXPECT_EQ(editor->findChild<QStatusBar*>("status")->currentMessage().toStdString(),
              WrappedNotice);
    EXPECT_EQ(Text1().toPlainText(), "a cat and a cat");
    EXPECT_TRUE(sink.messages.empty());

    // A new editor has no selection and no earlier search, so Find Next opens the find dialog.
    delete editor.data(); // nothing selected, nothing searched: the dialog
    Make(false);
    Item("findnext").trigger();
    ASSERT_NE(editor->OpenFindDialog(), nullptr);
    EXPECT_EQ(editor->OpenFindDialog()->objectName(), "FindDialog");
}

// Lines of "a", "b" and "c" with a CR LF break and then an LF break; a "d" typed after the c is
// one step before the replace.
TEST_F(EditorWindowTest, ReplaceAllIsOneStepOfTheHistory) {
    Write("many.nod", std::string(120, 'a') + "\r\nb\nc");
    Make(false);
    editor->OpenStandalone(Path("many.nod"));
    TypeAtEnd("d");
    Item("mnureplace").trigger();
    InDialog<QLineEdit>("findWhat").setText("a");
    InDialog<QLineEdit>("replaceWith").setText("xy");
    QTest::mouseClick(&InDialog<QPushButton>("replaceAll"), Qt::LeftButton);
    // Each of the 120 "a" characters becomes "xy" in a single Replace All.
    EXPECT_EQ(Text1().toPlainText().count(QStringLiteral("xy")), 120);
    // One Undo restores all 120 at once, and the typed "d" stays.
    Item("Undoclick").trigger();
    EXPECT_EQ(Text1().toPlainText().toStdString(), std::string(120, 'a') + "\nb\ncd");
    // Two undos and two redos come back to the replaced text, so Replace All sits on the history
    // as one step both ways.
    Item("Undoclick").trigger();
    Item("Redoclick").trigger();
    Item("Redoclick").trigger();
    EXPECT_EQ(Text1().toPlainText().count(QStringLiteral("xy")), 120);
    Item("Undoclick").trigger();
    // After undoing the replace, the save keeps CR LF after the a's and LF after b, and the new
    // last line "cd" gets CR LF.
    Item("save").trigger();
    EXPECT_EQ(Read("many.nod"), std::string(120, 'a') + "\r\nb\ncd\r\n");
}

// A CR LF, an LF and a CR break are deleted together and then restored by Undo.
TEST_F(EditorWindowTest, UndoPutsBackTheKindOfEveryLineBreakItRestores) {
    Write("m.nod", "A\r\nB\nC\rD\n");
    Make(false);
    editor->OpenStandalone(Path("m.nod"));
    EXPECT_FALSE(editor->Session().HasUnsavedWork()); // a load is no edit
    QTextCursor cursor = Text1().textCursor();
    // The plain text is "A\nB\nC\nD\n", so positions 1 to 6 cover the three breaks with B and C
    // between them.
    cursor.setPosition(1);
    cursor.setPosition(6, QTextCursor::KeepAnchor); // from after A to before D
    Text1().setTextCursor(cursor);
    QTest::keyClick(&Text1(), Qt::Key_Delete);
    EXPECT_EQ(Text1().toPlainText(), "AD\n");
    Item("Undoclick").trigger();
    Item("save").trigger();
    // The saved bytes match the original, with each restored break of its own kind.
    EXPECT_EQ(Read("m.nod"), "A\r\nB\nC\rD\n");
}

// Roughly two MiB of CR LF comment lines; the line holds no "k", so counting "k" later counts only
// typed ones.
TEST_F(EditorWindowTest, TypingIntoALargeFileKeepsOnlyWhatChangedInTheHistory) {
    std::string big;
    while (big.size() < 2 * 1024 * 1024) {
        big += "' a comment line of a large conversion definition file\r\n";
    }
    Write("big.nod", big);
    Make(false);
    editor->OpenStandalone(Path("big.nod"));
    QTextCursor cursor = Text1().textCursor();
    // The cursor is put one MiB into the text, far from both ends.
    cursor.setPosition(1024 * 1024);
    Text1().setTextCursor(cursor);
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(&Text1(), Qt::Key_K);
    }
    // After 60 keys the history stands at 50 steps, and it takes under 1000 bytes, far less than
    // the text.
    EXPECT_EQ(editor->Session().History().HistoryPos(), 50);
    EXPECT_LT(editor->Session().History().Bytes(), 1000u);
    for (int i = 0; i < 50; ++i) {
        Item("Undoclick").trigger();
    }
    // Sixty typed minus fifty undone leaves ten: the ten earliest keys can no longer be undone.
    EXPECT_EQ(Text1().toPlainText().count(u'k'), 10);
}

// A file of LF lines with no break after the last line.
TEST_F(EditorWindowTest, ALastLineGetsTheFilesOwnBreakAndABadCharacterIsNamedWhole) {
    const std::string lf = "NAME Test\nURLN Test title\nMATH ATS / 13.7603";
    Write("lf.nod", lf);
    Make(false);
    editor->OpenStandalone(Path("lf.nod"));
    // Opened and untouched, the editor closes without any question or message.
    EXPECT_TRUE(editor->close()); // untouched: closes without a question
    EXPECT_TRUE(sink.messages.empty());
    Make(false);
    editor->OpenStandalone(Path("lf.nod"));
    TypeAtEnd("C");
    // An unsaved change adds " *" to the title, and a save takes it away.
    EXPECT_EQ(editor->windowTitle().toStdString(), "Conversion Editor - " + Path("lf.nod") + " *");
    Item("save").trigger();
    // The saved last line "MATH ATS / 13.7603C" gets an LF, the break kind this file uses.
    EXPECT_EQ(Read("lf.nod"), lf + "C\n");
    EXPECT_EQ(editor->windowTitle().toStdString(), "Conversion Editor - " + Path("lf.nod"));

    Text1().moveCursor(QTextCursor::End);
    // U+1F600 is two UTF-16 units but one character.
    Text1().insertPlainText(QString::fromUtf16(u"x\U0001F600"));
    Item("save").trigger();
    // The save is refused and the file stays as before. "MATH ATS / 13.7603" is 18 characters, "C"
    // is column 19 and "x" is 20, so the emoji is at column 21, counted as one character.
    EXPECT_EQ(Read("lf.nod"), lf + "C\n");
    EXPECT_NE(sink.messages.back().text.find("U+1F600 on line 3, column 21"), std::string::npos)
        << sink.messages.back().text;
}

// Typing, Undo and Redo leave the CR LF, LF and CR breaks as they were, and the new last line "DE"
// gets CR LF on saving.
TEST_F(EditorWindowTest, MixedLineBreaksSurviveEditsAndUndo) {
    Write("m.nod", "A\r\nB\nC\rD");
    Make(false);
    editor->OpenStandalone(Path("m.nod"));
    TypeAtEnd("E");
    Item("Undoclick").trigger();
    Item("Redoclick").trigger();
    Item("save").trigger();
    EXPECT_EQ(Read("m.nod"), "A\r\nB\nC\rDE\r\n");

    Text1().moveCursor(QTextCursor::End);
    Text1().insertPlainText(QString::fromUtf16(u"\u4e2d"));
    Item("save").trigger();
    EXPECT_EQ(Read("m.nod"), "A\r\nB\nC\rDE\r\n");
    EXPECT_NE(sink.messages.back().text.find("U+4E2D on line 4"), std::string::npos);
}

// The workbench's status texts as a screen reader gets them.
QString Spoken(Editor& editor, const char* label) {
    // The label is looked up by object name and dereferenced unchecked; its accessible name is the
    // text read aloud.
    return editor.findChild<QLabel*>(label)->accessibleName();
}

// A broken MATH line is found by a background pass once typing pauses, then navigated to with F8
// and mended.
TEST_F(EditorWindowTest, ABrokenMathLineTypedIsMarkedAtItsLineAfterAPause) {
    Write("conv.nod", GoodFile);
    Editor& window = Make(false);
    window.OpenStandalone(Path("conv.nod"));
    TypeAtEnd("MATH ATS x 2"); // the file's last line break leaves an empty line 4
    // Waits up to ten seconds for the pending diagnostics pass to finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.DiagnosticsPending(); }, 10000));
    auto* problems = window.findChild<QListWidget*>("problemList");
    ASSERT_EQ(problems->count(), 1);
    // In "MATH ATS x 2" the "x" is the tenth character, so the problem is at column 10.
    EXPECT_TRUE(problems->item(0)->text().startsWith("Line 4, column 10: "))
        << problems->item(0)->text().toStdString();
    // The cursor is on that line: the status bar says the problem and where the cursor is.
    EXPECT_TRUE(Spoken(window, "statusNote").startsWith("Line 4, column 10: "));
    EXPECT_EQ(Spoken(window, "position"), "Ln 4, Col 13");
    // Away from it the note goes; F8 comes back to it, at its column.
    Text1().moveCursor(QTextCursor::Start);
    EXPECT_EQ(Spoken(window, "position"), "Ln 1, Col 1");
    EXPECT_EQ(Spoken(window, "statusNote"), "");
    EXPECT_EQ(Item("nextproblem").shortcut(), QKeySequence(Qt::Key_F8));
    // F8 moves the cursor to the problem's line and column.
    Item("nextproblem").trigger();
    EXPECT_EQ(Spoken(window, "position"), "Ln 4, Col 10");
    // Mended, the problem is gone.
    Text1().moveCursor(QTextCursor::EndOfLine);
    // Three backspaces remove "x 2", and "* 2" is typed in its place; the next pass finds nothing.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&Text1(), Qt::Key_Backspace);
    }
    QTest::keyClicks(&Text1(), "* 2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.DiagnosticsPending(); }, 10000));
    EXPECT_EQ(problems->count(), 0);
}

// A long text is gathered for the pass in many short turns of the window;
// a line lost or doubled where one turn ends would move every mark after it.
TEST_F(EditorWindowTest, AProblemFarDownALongTextIsMarkedAtItsLine) {
    std::string text = GoodFile;
    for (int i = 0; i < 60000; ++i) {
        text += "' a comment line of a long definition file\r\n";
    }
    Write("long.nod", text + "MATH ATS x 2\r\n'after\r\n");
    Editor& window = Make(false);
    window.OpenStandalone(Path("long.nod"));
    // Only a change starts a pass; it is allowed up to a minute.
    TypeAtEnd("'"); // a change, so that a pass runs
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.DiagnosticsPending(); }, 60000));
    auto* problems = window.findChild<QListWidget*>("problemList");
    ASSERT_EQ(problems->count(), 1);
    EXPECT_TRUE(problems->item(0)->text().startsWith("Line 60004, column 10: "))
        << problems->item(0)->text().toStdString();
}

// F5 runs the CHECK comment lines against the text's own MATH and FORMAT lines.
TEST_F(EditorWindowTest, F5ReportsExactlyTheOneWrongCheckLine) {
    Write("dem.nod", "NAME DEM\r\nMATH DEM / 1.95583\r\nFORMAT 0.00\r\n'CHECK 100 = 51.13\r\n"
                     "'CHECK 1 = 0.52\r\n'CHECK-R 1 = 1.96\r\n");
    Editor& window = Make(false);
    window.OpenStandalone(Path("dem.nod"));
    EXPECT_EQ(Item("runchecks").shortcut(), QKeySequence(Qt::Key_F5));
    Item("runchecks").trigger();
    EXPECT_EQ(Spoken(window, "statusNote"),
              "3 checks: 2 held, 1 failed \u2014 Line 5, column 1: Check failed: CHECK 1 "
              "expected \u201c0.52\u201d, got \u201c0.51\u201d");
    EXPECT_EQ(Spoken(window, "position"), "Ln 5, Col 1");
    auto* problems = window.findChild<QListWidget*>("problemList");
    ASSERT_EQ(problems->count(), 1);
    EXPECT_TRUE(problems->item(0)->text().startsWith("Line 5, column 1: "));
    // The text as it stands is checked, not the file: mended, every check holds.
    Text1().moveCursor(QTextCursor::EndOfLine);
    QTest::keyClick(&Text1(), Qt::Key_Backspace);
    QTest::keyClicks(&Text1(), "1");
    Item("runchecks").trigger();
    EXPECT_EQ(Spoken(window, "statusNote"), "3 checks: 3 held, 0 failed");
    // Running the checks does not save: the file still has "0.52".
    EXPECT_EQ(Read("dem.nod").find("0.51"), std::string::npos);
}

// A FORMAT line typed after the file's last break, and not saved, sets three decimals for the Try
// box.
TEST_F(EditorWindowTest, TheTryBoxConvertsWithTheUnsavedText) {
    Write("dem.nod", "NAME DEM\r\nMATH DEM / 1.95583\r\nFORMAT 0.00\r\n");
    Editor& window = Make(false);
    window.OpenStandalone(Path("dem.nod"));
    Text1().moveCursor(QTextCursor::End);
    QTest::keyClicks(&Text1(), "FORMAT 0.000");
    auto* value = window.findChild<QLineEdit*>("tryValue");
    // The Try box is hidden until its action is triggered.
    window.findChild<QAction*>("showtry")->trigger(); // hidden until asked for
    value->setText("100");
    QTest::mouseClick(window.findChild<QPushButton*>("tryForward"), Qt::LeftButton);
    // 100 gives 51.129 forward with the unsaved three-decimal format, and 51.129 gives 100.000 in
    // reverse.
    EXPECT_EQ(Spoken(window, "tryResult"), "51.129");
    value->setText("51.129");
    QTest::mouseClick(window.findChild<QPushButton*>("tryReverse"), Qt::LeftButton);
    EXPECT_EQ(Spoken(window, "tryResult"), "100.000");
}

// A drag and drop as the platform delivers it: to the window at a point,
// from where it finds the widget under that point. The drop happens only
// when the window accepted the last move, as a drag source decides.
struct DropOutcome {
    // Both defaults stand for a drag that was not dropped.
    bool dropped = false;
    Qt::DropAction action = Qt::IgnoreAction;
};
// Sends enter, move and drop to the top-level window at the centre of the given widget, in window
// coordinates. If the move is turned down, it sends a leave instead and reports no drop.
DropOutcome DragAndDrop(QWidget& onto, const QMimeData& data,
                        Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QWindow* window = onto.window()->windowHandle();
    const QPoint at = onto.mapTo(onto.window(), onto.rect().center());
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, keys);
    // The move starts with the answer and action the enter chose, so a widget that does nothing
    // with the move keeps it; a widget that ignores the move turns it down.
    if (enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction) {
        move.setDropAction(enter.dropAction());
        move.accept();
    }
    QCoreApplication::sendEvent(window, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
        QCoreApplication::processEvents();
        return {};
    }
    QDropEvent drop(at, offered, &data, Qt::LeftButton, keys);
    // The drop offers the action the last move accepted.
    drop.setDropAction(move.dropAction());
    QCoreApplication::sendEvent(window, &drop);
    QCoreApplication::processEvents(); // the opening waits for the drop to finish
    // A rejected drop reports IgnoreAction whatever action it carried.
    return {drop.isAccepted(), drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction};
}

// Builds drag data holding one file URL per path. With withText, the first URL's text form is
// added too, so paths must not be empty then.
std::unique_ptr<QMimeData> Files(const QStringList& paths, bool withText) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls.push_back(QUrl::fromLocalFile(path));
    }
    data->setUrls(urls);
    if (withText) { // as file managers offer them besides the addresses
        data->setText(urls.front().toString());
    }
    return data;
}

// Rows run in order and each row's textAfter follows from the rows before it. A rejected drop
// leaves the file that the last accepted drop opened, here a.nod.
TEST_F(EditorWindowTest, AFileDroppedOnTheWindowOrTheTextOpens) {
    Write("a.nod", "A1\n");
    Write("b.nod", "B1\n");
    Write("złoty.nod", "Z1\n"); // a name outside the stored character set
    fs::create_directories(folder / "sub");
    Make(false);
    editor->OpenStandalone("");
    QWidget& text = *Text1().viewport();
    QWidget& status = *editor->findChild<QStatusBar*>("status");
    // The Try box is shown so that a drop can reach its value field.
    Item("showtry").trigger();
    QWidget& tryValue = *editor->findChild<QLineEdit*>("tryValue");
    const QString a = QString::fromStdString(Path("a.nod"));
    const QString b = QString::fromStdString(Path("b.nod"));
    const QString z = QString::fromStdString(Path("złoty.nod"));
    struct Row {
        const char* what;
        QWidget& onto;
        std::unique_ptr<QMimeData> data;
        bool dropped;
        QString textAfter;
        Qt::KeyboardModifiers keys = Qt::NoModifier; // Shift proposes a move
    };
    auto plain = std::make_unique<QMimeData>();
    plain->setText("typed");
    auto plainOnStatus = std::make_unique<QMimeData>();
    plainOnStatus->setText("typed");
    // The file drops open the file wherever they land, even with its address as text or with Shift
    // held. Two files, a folder and plain text dropped on the status bar are refused.
    Row rows[] = {
        {"a file on the status bar", status, Files({a}, false), true, "A1\n"},
        {"a file on the text", text, Files({b}, false), true, "B1\n"},
        {"a file with its address as text", text, Files({b}, true), true, "B1\n"},
        {"a file on the Try value", tryValue, Files({a}, true), true, "A1\n"},
        {"a file dragged to move it", text, Files({b}, false), true, "B1\n", Qt::ShiftModifier},
        {"a file named in any script", text, Files({z}, false), true, "Z1\n"},
        {"a file with its address as text", text, Files({a}, true), true, "A1\n"},
        {"two files", text, Files({a, b}, true), false, "A1\n"},
        {"a folder", status, Files({QString::fromStdString(Path("sub"))}, false), false, "A1\n"},
        {"text elsewhere", status, std::move(plainOnStatus), false, "A1\n"},
    };
    for (Row& row : rows) {
        const DropOutcome outcome = DragAndDrop(row.onto, *row.data, row.keys);
        EXPECT_EQ(outcome.dropped, row.dropped) << row.what;
        // Opening a file takes a copy: a source told "moved" would delete it.
        EXPECT_EQ(outcome.action, row.dropped ? Qt::CopyAction : Qt::IgnoreAction) << row.what;
        EXPECT_EQ(Text1().toPlainText(), row.textAfter) << row.what;
        // A file opened by a drop is unchanged, so there is never unsaved work after one.
        EXPECT_FALSE(editor->Session().HasUnsavedWork()) << row.what;
    }
    EXPECT_EQ(currentFile, Path("a.nod"));
    EXPECT_TRUE(sink.messages.empty());
    // The file dropped on the Try value opened the file and put nothing into the field.
    EXPECT_EQ(static_cast<QLineEdit&>(tryValue).text(), "");
    // Text dropped on the text is the text box's, as in any editor.
    EXPECT_TRUE(DragAndDrop(text, *plain).dropped);
    EXPECT_TRUE(Text1().toPlainText().contains("typed"));
    EXPECT_EQ(currentFile, Path("a.nod"));
}

// A dropped file on changed text asks the save question first, as Open does.
TEST_F(EditorWindowTest, ADropOnUnsavedWorkAsksAsOpenDoes) {
    Write("a.nod", "A1\n");
    Write("b.nod", "B1\n");
    Make(false);
    editor->OpenStandalone(Path("a.nod"));
    TypeAtEnd("x");
    const auto b = Files({QString::fromStdString(Path("b.nod"))}, true);
    // Cancel shows that one question and keeps the text, the file and the unsaved change.
    sink.answers = {MessageAnswer::Cancel};
    DragAndDrop(*Text1().viewport(), *b);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages.back().text,
              "The text has been changed.\r\nDo you want to save the changes?");
    EXPECT_EQ(Text1().toPlainText(), "A1\nx");
    EXPECT_EQ(currentFile, Path("a.nod"));
    EXPECT_TRUE(editor->Session().HasUnsavedWork());

    // No drops the change and opens b.nod, and a.nod on disk stays as it was.
    sink.answers = {MessageAnswer::No};
    DragAndDrop(*Text1().viewport(), *b);
    EXPECT_EQ(Text1().toPlainText(), "B1\n");
    EXPECT_EQ(currentFile, Path("b.nod"));
    EXPECT_EQ(Read("a.nod"), "A1\n");
}

} // namespace
} // namespace ombrix
