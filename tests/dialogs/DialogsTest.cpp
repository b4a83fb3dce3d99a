// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The options, properties and intro dialogs with the main window, the real
// catalogue file and the shipped conversions, driven through their controls.

#include "CaptionFit.h"
#include "FileLanguage.h"
#include "GuiFixture.h"
#include "ShippedData.h"
#include "TestFolder.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/Form2.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "editor/Editor.h"
#include "editor/rules/LoaderValidator.h"
#include "engine/Engine.h"
#include "mainwindow/rules/CatalogueAdapter.h"
#include "mainwindow/rules/DialogHostAdapter.h"
#include "mainwindow/rules/EngineConversion.h"
#include "platform/posix/FileIo.h"
#include "platform/qt/Win1252.h"
#include "programs/ombrixgo/LateDialogs.h"
#include "settings/Catalogue.h"
#include "settings/SettingNames.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace ombrix {
namespace {

namespace fs = std::filesystem;
using testing::NoSettings;

// Each test gets a real Form1 main window, the DialogWindows that own the options, properties and
// intro dialogs, and a DialogHostAdapter between them, all wired to recording services. The test
// folder is temporary and deleted in TearDown, so no state passes from one test to the next.
class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder gets a copy of the shipped NLG conversion as mine.nod and a three-entry
        // catalogue with DEM as the default, so every test starts from the same file.
        fs::create_directories(data);
        // A conversion of the user's own, in the data folder.
        fs::copy_file(fs::path(OMBRIX_DATA_DIR) / "euro" / "NLG.nod", data / "mine.nod");
        // Each entry is a name, a path without extension relative to the program or data folder,
        // and the default flag; exactly one entry here is marked.
        WriteCatalogue(
            {{"ATS", "euro\\ATS", false}, {"BEF", "euro\\BEF", false}, {"DEM", "euro\\DEM", true}});
    }
    void TearDown() override {
        // The editor factory below creates editors with new and nothing in the fixture owns them,
        // so they are found by object name and deleted before the main window is reset.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "Editor") {
                delete window;
            }
        }
        form.reset();
        // This runs last, after every window that could still read or write files in the folder is
        // gone.
        fs::remove_all(root);
    }
    void WriteCatalogue(const std::vector<CatalogueEntry>& entries) {
        // Binary mode writes the bytes FormatCatalogue returns without newline translation, so
        // File() can compare them byte for byte.
        std::ofstream(data / "ombrixgo.cfg", std::ios::binary)
            << FormatCatalogue("eng.lng", entries);
    }
    std::string File() const {
        // A missing file yields a marker text, so any comparison with a formatted catalogue fails
        // instead of matching by accident.
        return ReadWholeFile((data / "ombrixgo.cfg").string()).value_or("<missing>");
    }
    StartupOutcome Start(const std::string& commandLine = "") {
        // LateDialogs is pointed at the windows only here, just before startup, because the form
        // may already open the options dialog inside Start, as it does with an empty catalogue.
        dialogs.windows = &windows;
        return form->Start(commandLine);
    }
    std::vector<std::string> MainList() const {
        // Reads the main window's list "Combo1" item by item, in the order it shows them, for
        // comparison with expected names.
        auto* list = form->findChild<QComboBox*>("Combo1");
        std::vector<std::string> items;
        items.reserve(static_cast<std::size_t>(list->count()));
        for (int i = 0; i < list->count(); ++i) {
            items.push_back(list->itemText(i).toStdString());
        }
        return items;
    }
    Form3& Options() {
        // ADD_FAILURE records the cause, and abort stops the run, because a reference to a dialog
        // that is not open cannot be returned.
        Form3* open = windows.Options();
        if (open == nullptr) {
            ADD_FAILURE() << "no options dialog";
            std::abort();
        }
        return *open;
    }
    Form4& Properties() {
        // The properties dialog belongs to the options dialog, so it can only be reached while an
        // options dialog is open.
        Form4* open = Options().Properties();
        if (open == nullptr) {
            ADD_FAILURE() << "no properties dialog";
            std::abort();
        }
        return *open;
    }
    template <typename T> static T& In(QWidget& window, const char* name) {
        // Looks a control up by type and object name; a missing control is reported by name and
        // stops the run like the dialog lookups.
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) {
            ADD_FAILURE() << "no control named " << name;
            std::abort();
        }
        return *child;
    }
    static void Click(QWidget& window, const char* button) {
        // processEvents lets the work the click queues, such as a dialog closing, finish before
        // the test looks at the result.
        In<QPushButton>(window, button).click();
        QApplication::processEvents();
    }
    // Picks an entry of the options dialog's list as a pointer would.
    void Pick(int index) {
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted by hand to reach the dialog's handler.
        auto& list = In<QComboBox>(Options(), "Combo1");
        list.setCurrentIndex(index);
        emit list.activated(index);
    }
    void Type(QWidget& window, const char* field, const std::string& text) {
        auto& edit = In<QLineEdit>(window, field);
        // The field is cleared and then typed into key by key, so its edit signals fire as they
        // would for a user.
        edit.clear();
        QTest::keyClicks(&edit, QString::fromStdString(text));
    }

    // Each test has its own folder; data inside it is the user data folder, and the shipped data
    // directory serves as the program folder.
    fs::path root = testing::TestFolderPath("dialogs_");
    fs::path data = root / "data";
    platform::ProgramFolders folders{OMBRIX_DATA_DIR, data.string()};
    testing::FakeRegistry registry;
    MessageTexts texts;
    testing::RecordingSink sink;
    Engine engine{EngineServices{[] { return std::string("."); }, sink, texts, &registry, folders}};
    EngineConversion conversion{engine};
    Catalogue catalogue{folders};
    CatalogueAdapter catalogueAccess{catalogue};
    NoSettings settings;
    testing::FileLanguage language{"eng.lng", sink, texts};
    Session session;
    LinkTargets links;
    testing::FakeFileDialogs fileDialogs;
    testing::FakeClipboard clipboard;
    testing::FakeBeeper beeper;
    testing::FakeShell shell;
    testing::FakeStarter starter;
    testing::FakeTray tray;
    testing::FakeWindows tools;
    testing::FakeChannel channel;
    LateDialogs dialogs;
    // Held by pointer, so TearDown can destroy the main window before the folder is removed.
    std::unique_ptr<Form1> form = std::make_unique<Form1>(
        MainWindowServices{registry,      conversion, catalogueAccess,
                           settings,      language,   texts,
                           session,       links,      sink,
                           fileDialogs,   clipboard,  beeper,
                           shell,         starter,    tray,
                           channel,       dialogs,    ToolWindows{tools.wizard, tools.calculator},
                           tools.unsaved, folders,    "ombrixgo"});
    // Counts calls to the host's end-program callback; tests expect 0 when entries remain and 1
    // when the program ends.
    int ended = 0;
    bool once = false;
    // The host's callbacks count endings, pass an options close on to the form's lifecycle, and
    // try a language file.
    DialogHostAdapter host{
        {*form, form->Panel(), conversion, session, ToolWindows{tools.wizard, tools.calculator},
         language, registry, dialogs, [this] { ++ended; },
         [this] { form->Lifecycle().OptionsClosed(); }, once,
         [this](const std::string& file) {
             // The trial load writes into local texts and link targets that are thrown away, so
             // only its success is returned and the program's texts stay unchanged.
             MessageTexts scratch;
             LinkTargets targets;
             return LoadLanguage(file, MessageWindow, {folders, sink, scratch, targets}).ok;
         }}};
    // The editor the properties dialog opens, as the program builds it.
    LoaderValidator validator{sink, texts, folders};
    // Every editor the properties dialog opens gets these same find slot and current-file objects
    // by reference.
    FindDialogSlot findSlot;
    std::string currentFile;
    DialogWindows windows{{catalogue, host, host, language, sink, texts, fileDialogs, beeper,
                           folders,
                           [this](EditorHost& editorHost) {
                               // The factory builds an editor on the heap for the given
                               // EditorHost, opens it in hosted mode and shows it; TearDown
                               // deletes it.
                               auto* editor = new Editor({sink,
                                                          texts,
                                                          fileDialogs,
                                                          registry,
                                                          clipboard,
                                                          shell,
                                                          validator,
                                                          currentFile,
                                                          links,
                                                          findSlot,
                                                          folders,
                                                          {},
                                                          [] {},
                                                          &editorHost});
                               editor->OpenHosted();
                               editor->show();
                           },
                           form.get()}};
};

// The main window and its dialogs in every shipped language: no control
// cuts its caption.
TEST_F(DialogsTest, EveryCaptionFitsItsControlInEveryLanguage) {
    using testing::ClippedCaptions;
    // An empty list is the expected result, so a failure prints the captions that were cut off.
    const std::vector<std::string> none;
    ASSERT_EQ(Start(), StartupOutcome::Shown);
    form->show();
    // The expected rates-dialog title and button caption for each language, with '&' marking the
    // mnemonic as in the language files.
    const struct {
        const char* file;
        const char* ratesTitle;
        const char* updateNow;
    } languages[] = {{"eng.lng", "Exchange Rates", "&Update now"},
                     {"nld.lng", "Wisselkoersen", "Nu &bijwerken"},
                     {"deu.lng", "Wechselkurse", "Jetzt &aktualisieren"}};
    // Every shipped language, no more and no fewer.
    ASSERT_EQ(std::size(languages), std::size(testing::ShippedLanguages));
    // The order must also match, entry by entry.
    for (std::size_t i = 0; i < std::size(languages); ++i)
        ASSERT_STREQ(languages[i].file, testing::ShippedLanguages[i]);
    for (const auto& [file, ratesTitle, updateNow] : languages) {
        SCOPED_TRACE(file);
        // The file is chosen, its texts are applied to the main window, and the form is told, in
        // that order, before each dialog is checked.
        language.Use(file);
        ASSERT_TRUE(language.ApplyTexts(MainWindow));
        form->LanguageApplied();
        EXPECT_EQ(ClippedCaptions(*form), none);

        // The "Opties" menu action opens the options dialog.
        form->findChild<QAction*>("Opties")->trigger();
        EXPECT_EQ(ClippedCaptions(Options()), none);
        // Entry 0 is selected so that Command6 opens the properties dialog on an existing entry.
        Pick(0);
        Click(Options(), "Command6");
        EXPECT_EQ(ClippedCaptions(Properties()), none);
        // Cancel in the properties dialog and then in the options dialog closes both, so the next
        // language starts with neither open.
        Click(Properties(), "Command3");
        Click(Options(), "Command3");

        // The intro dialog is checked in the same language and then closed.
        windows.ShowIntro();
        ASSERT_NE(windows.Intro(), nullptr);
        EXPECT_EQ(ClippedCaptions(*windows.Intro()), none);
        windows.Intro()->close();

        form->findChild<QAction*>("About")->trigger();
        ASSERT_NE(form->AboutBox(), nullptr);
        EXPECT_EQ(ClippedCaptions(*form->AboutBox()), none);
        form->AboutBox()->close();

        // The exchange-rate dialog takes the language's texts as it is built.
        form->findChild<QAction*>("Rates")->trigger();
        QWidget* rates = nullptr;
        // The last top-level window with this name is kept.
        for (QWidget* window : QApplication::topLevelWidgets())
            rates = window->objectName() == "RatesDialog" ? window : rates;
        ASSERT_NE(rates, nullptr);
        EXPECT_EQ(rates->windowTitle(), QString::fromUtf8(ratesTitle));
        EXPECT_EQ(rates->findChild<QPushButton*>("UpdateNow")->text(),
                  QString::fromUtf8(updateNow));
        EXPECT_EQ(ClippedCaptions(*rates), none);
        rates->close();
        // A dialog deleted with deleteLater is destroyed now, so the next language's search cannot
        // find the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DialogsTest, TheCatalogueLifeCycleReachesTheFileAndTheMainWindow) {
    // One pass through Add, Edit, Delete, Sort and Ok, checked at the end in the file, the main
    // list and the session.
    ASSERT_EQ(Start(), StartupOutcome::Shown);
    form->show();
    form->findChild<QAction*>("Opties")->trigger();
    Form3& options = Options();
    EXPECT_EQ(options.windowTitle(), "Options");
    // The main window is disabled while the options dialog is open.
    EXPECT_FALSE(form->isEnabled());

    // Add a conversion of the user's own, its name read from the file.
    Click(options, "Command5");
    fileDialogs.openAnswers = {(data / "mine.nod").string()};
    Click(Properties(), "Command1");
    EXPECT_EQ(In<QLineEdit>(Properties(), "Text2").text(), "Euro-NLG");
    // The properties dialog's Edit button becomes usable once a readable file is chosen.
    EXPECT_TRUE(In<QPushButton>(Properties(), "Command5").isEnabled());
    Click(Properties(), "Command2");
    EXPECT_EQ(options.Properties(), nullptr);

    // Rename ATS and make it the default.
    Pick(0);
    Click(options, "Command6");
    Type(Properties(), "Text2", "Schilling");
    // Check1 makes the edited entry the default in place of DEM.
    In<QCheckBox>(Properties(), "Check1").click();
    Click(Properties(), "Command2");

    // Delete BEF.
    Pick(1);
    Click(options, "Command6");
    // Delete asks first; the queued Yes answers that question.
    sink.answers = {MessageAnswer::Yes};
    Click(Properties(), "Command4");

    // Command7 sorts by name, and Command2 (Ok) writes and closes.
    Click(options, "Command7");
    Click(options, "Command2");
    QApplication::processEvents();

    const std::vector<CatalogueEntry> expected = {
        {"DEM", "euro\\DEM", false}, {"Euro-NLG", "mine", false}, {"Schilling", "euro\\ATS", true}};
    EXPECT_EQ(File(), FormatCatalogue("eng.lng", expected));
    EXPECT_EQ(MainList(), (std::vector<std::string>{"DEM", "Euro-NLG", "Schilling"}));
    EXPECT_EQ(windows.Options(), nullptr);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(session.OptionsOpen());
    // The main window refreshes itself at its next activation.
    EXPECT_TRUE(session.NeedsRefresh());
    // Entries remain, so Ok does not end the program.
    EXPECT_EQ(ended, 0);
}

TEST_F(DialogsTest, WhileTheOptionsDialogIsOpenTheOtherWindowsTakeNoInput) {
    ASSERT_EQ(Start(), StartupOutcome::Shown);
    form->show();
    // These flags make the options dialog hold the two tool windows and take them out of the
    // always-on-top band.
    session.SetAlwaysOnTop(true);
    session.SetWizardOpen(true);
    session.SetCalculatorOpen(true);
    form->findChild<QAction*>("Opties")->trigger();
    Form3& options = Options();
    EXPECT_FALSE(form->isEnabled());
    for (testing::FakeToolWindow* tool : {&tools.wizard, &tools.calculator}) {
        // Each tool window records every enable and topmost call in order; opening the dialog
        // makes exactly one call of each, with false.
        EXPECT_EQ(tool->enabled, std::vector<bool>{false});
        // Out of the always-on-top band, so the dialog can be above them.
        EXPECT_EQ(tool->topmost, std::vector<bool>{false});
    }
    // Activating the main window does not give it its input back.
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
    EXPECT_FALSE(form->isEnabled());

    // Cancel closes the dialog and gives each tool window a second call, with true, for both input
    // and topmost.
    Click(options, "Command3");
    EXPECT_EQ(windows.Options(), nullptr);
    EXPECT_TRUE(form->isEnabled());
    for (testing::FakeToolWindow* tool : {&tools.wizard, &tools.calculator}) {
        EXPECT_EQ(tool->enabled, (std::vector<bool>{false, true}));
        EXPECT_EQ(tool->topmost, (std::vector<bool>{false, true}));
    }
}

TEST_F(DialogsTest, EnterAndEscapePressTheDialogsButtonsUnlessAControlTookTheKey) {
    ASSERT_EQ(Start(), StartupOutcome::Shown);
    form->show();
    // The options dialog is cancelled at the end, so the file must match this text exactly.
    const std::string before = File();
    ASSERT_TRUE(dialogs.ShowOptions());
    Form3& options = Options();
    auto& list = In<QComboBox>(options, "Combo1");
    // The list's type-ahead keeps Escape for emptying its search text.
    QTest::keyClick(&list, Qt::Key_Escape);
    ASSERT_NE(windows.Options(), nullptr);

    // Enter in a field of the properties dialog is its OK, Escape its Cancel.
    Pick(0);
    Click(options, "Command6");
    Type(Properties(), "Text2", "Schilling");
    // Return in the name field works as the properties dialog's OK: the dialog closes and the
    // rename appears in the options list.
    QTest::keyClick(&In<QLineEdit>(Properties(), "Text2"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(options.Properties(), nullptr);
    EXPECT_EQ(list.itemText(0), "Schilling");
    Click(options, "Command6");
    Type(Properties(), "Text2", "Other");
    // Escape works as Cancel: the dialog closes and the typed name is dropped.
    QTest::keyClick(&In<QLineEdit>(Properties(), "Text2"), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(options.Properties(), nullptr);
    EXPECT_EQ(list.itemText(0), "Schilling");

    // Enter on a button the user moved to presses that button, here Cancel.
    QApplication::setActiveWindow(&options);
    auto& cancel = In<QPushButton>(options, "Command3");
    cancel.setFocus();
    QTest::keyClick(&cancel, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(windows.Options(), nullptr);
    // Cancel drops the rename accepted above, so nothing reaches the file.
    EXPECT_EQ(File(), before);
}

TEST_F(DialogsTest, AnEmptyCatalogueStartsWithTheOptionsDialogAloneAndOkShowsTheMainWindow) {
    // An empty catalogue makes Start leave the main window hidden and show only the options
    // dialog.
    WriteCatalogue({});
    ASSERT_EQ(Start(), StartupOutcome::Hidden);
    EXPECT_FALSE(form->isVisible());
    Form3& options = Options();
    EXPECT_TRUE(options.isVisible());
    // With no entries there is nothing to edit, so Property (Command6) is disabled.
    EXPECT_FALSE(In<QPushButton>(options, "Command6").isEnabled());

    Click(options, "Command5");
    // The first entry is the default, whatever the box says.
    EXPECT_TRUE(In<QCheckBox>(Properties(), "Check1").isChecked());
    EXPECT_FALSE(In<QCheckBox>(Properties(), "Check1").isEnabled());
    // The shipped DEM conversion is chosen as the first entry.
    fileDialogs.openAnswers = {std::string(OMBRIX_DATA_DIR) + "/euro/DEM.nod"};
    Click(Properties(), "Command1");
    Click(Properties(), "Command2");
    Click(options, "Command2");
    QApplication::processEvents();

    EXPECT_TRUE(form->isVisible());
    // The main window's title comes from the chosen conversion file.
    EXPECT_EQ(form->windowTitle(), "German mark - Euro");
    EXPECT_EQ(MainList(), std::vector<std::string>{"DEM"});
    EXPECT_EQ(windows.Options(), nullptr);
    // Once the main window is shown, the session reports Hooked.
    EXPECT_TRUE(session.Hooked());
    EXPECT_EQ(ended, 0);
}

// Ok, Cancel or the close box of the options dialog.
class EmptyCatalogueEnd : public DialogsTest, public ::testing::WithParamInterface<const char*> {};

// The parameter is the name of the button to click, or "close" for the window's close box.
TEST_P(EmptyCatalogueEnd, EndsTheProgramWithoutEntries) {
    WriteCatalogue({});
    ASSERT_EQ(Start(), StartupOutcome::Hidden);
    const std::string way = GetParam();
    if (way == "close") {
        Options().close();
        QApplication::processEvents();
    } else {
        Click(Options(), way.c_str());
    }
    EXPECT_EQ(ended, 1);
    // No entries were added, so the file still holds only what WriteCatalogue({}) wrote.
    EXPECT_EQ(File(), FormatCatalogue("eng.lng", {}));
}

// Ok, Cancel and the close box must each end the program.
INSTANTIATE_TEST_SUITE_P(Ways, EmptyCatalogueEnd,
                         ::testing::Values("Command2", "Command3", "close"));

TEST_F(DialogsTest, TypingInTheListSearchesItsNames) {
    ASSERT_EQ(Start(), StartupOutcome::Shown);
    ASSERT_TRUE(dialogs.ShowOptions());
    auto& list = In<QComboBox>(Options(), "Combo1");
    // Clearing the edit text starts the search from an empty text.
    list.setEditText("");
    // D completes to the first name that starts with it, and the completed part stays selected so
    // the next key can replace it.
    QTest::keyClick(&list, Qt::Key_D);
    EXPECT_EQ(list.currentText(), "DEM");
    EXPECT_EQ(list.lineEdit()->selectedText(), "EM");
    // No name starts with "DX": the list beeps once and keeps DEM.
    QTest::keyClick(&list, Qt::Key_X);
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(list.currentText(), "DEM");
    // Escape empties the search text and leaves the dialog open.
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_EQ(list.currentText(), "");
    EXPECT_NE(windows.Options(), nullptr);
}

TEST_F(DialogsTest, TheEditButtonEditsTheFileInTheEditorAndTheNameFollowsItsTitle) {
    ASSERT_EQ(Start(), StartupOutcome::Shown);
    ASSERT_TRUE(dialogs.ShowOptions());
    Click(Options(), "Command5");
    fileDialogs.openAnswers = {(data / "mine.nod").string()};
    Click(Properties(), "Command1");
    Form4& properties = Properties();
    // Command5 of the properties dialog opens the chosen file in an editor.
    Click(properties, "Command5");
    Editor* editor = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The last visible Editor among the top-level windows is taken as the one just opened.
        if (auto* found = qobject_cast<Editor*>(window); found != nullptr && found->isVisible()) {
            editor = found;
        }
    }
    ASSERT_NE(editor, nullptr);
    // The properties dialog takes no input while its editor is open.
    EXPECT_FALSE(properties.isEnabled());
    auto* text = editor->findChild<QPlainTextEdit*>("Text1");
    ASSERT_TRUE(text->toPlainText().contains("URLN Euro-NLG"));
    // Only the URLN line is changed; saving writes the file, and the name field follows it once
    // the editor closes.
    text->setPlainText(text->toPlainText().replace("URLN Euro-NLG", "URLN My guilders"));
    editor->findChild<QAction*>("save")->trigger();
    editor->close();
    QApplication::processEvents();

    EXPECT_TRUE(properties.isEnabled());
    EXPECT_EQ(In<QLineEdit>(properties, "Text2").text(), "My guilders");
    EXPECT_NE(ReadWholeFile((data / "mine.nod").string()).value_or("").find("URLN My guilders"),
              std::string::npos);
}

TEST_F(DialogsTest, TheIntroDialogNamesTheConversionAndItsBoxTurnsTheOptionOff) {
    ASSERT_EQ(Start(), StartupOutcome::Shown);
    form->show();
    // With the intro option on and the "Indo" menu item checked, the box in the dialog can be seen
    // turning both off.
    session.SetIntroEnabled(true);
    form->findChild<QAction*>("Indo")->setChecked(true);
    // Entry 1 is BEF, so the caption names the Belgian franc conversion.
    form->Panel().SelectEntry(1);
    dialogs.ShowIntro();
    Form2* intro = windows.Intro();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->windowTitle(), "Introduction: Belgian franc - Euro");
    EXPECT_FALSE(form->isEnabled());
    // Not always on top: the tool windows are left alone.
    EXPECT_TRUE(tools.wizard.enabled.empty());
    EXPECT_TRUE(tools.calculator.enabled.empty());

    // Clicking the box turns the option off in the session, in the menu and in the registry as
    // "0".
    In<QCheckBox>(*intro, "Check1").click();
    EXPECT_FALSE(session.IntroEnabled());
    EXPECT_FALSE(form->findChild<QAction*>("Indo")->isChecked());
    EXPECT_EQ(registry.Get(IntroSetting), "0");
    // Command1 closes the intro and gives the main window its input back.
    Click(*intro, "Command1");
    EXPECT_TRUE(form->isEnabled());
}

} // namespace
} // namespace ombrix
