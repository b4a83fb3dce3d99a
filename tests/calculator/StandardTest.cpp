// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "CaptionFit.h"
#include "FileLanguage.h"
#include "GuiFixture.h"
#include "calculator/CalculatorToolWindow.h"
#include "calculator/rules/Keypad.h"
#include "guikit/WindowTexts.h"
#include "mainwindow/rules/CalculatorHostAdapter.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <tuple>

namespace ombrix::testing {
namespace {

// The main window with the real calculator behind its Tools menu, texts from
// a Dutch language file and "," as the decimal separator.
class StandardWindow : public GuiFixture {
protected:
    // Stores "0" under "first" and "Switch", gives the catalogue one entry, and requires the form
    // to start shown before the calculator factory is installed.
    void SetUp() override {
        registry.Set(Hive::CurrentUser, "first", "0");
        registry.Set(Hive::CurrentUser, "Switch", "0");
        Catalogue({{"NLG", false}});
        ASSERT_EQ(form->Start(""), StartupOutcome::Shown);
        // The factory builds a fresh window from the fixture's collaborators each time one is
        // asked for, which is why a reopening after Exit starts with an empty memory.
        calculator.SetFactory(
            [this] {
                return new standard({host, numbers, sink, texts, beeper, language});
            },
            *form);
        calculatorSlot.target = &calculator;
    }
    // Closing the window and then flushing deferred deletes lets a window removed by deleteLater
    // go while the fixture's members, destroyed after TearDown, still exist.
    void TearDown() override {
        if (standard* window = calculator.Window()) {
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens through the "cal" menu item as the user would; a failure aborts instead of returning
    // null, because every caller uses the result at once.
    standard* Open() {
        Item("cal")->trigger();
        standard* window = calculator.Window();
        if (window == nullptr) {
            ADD_FAILURE() << "the calculator did not open";
            std::abort();
        }
        return window;
    }
    // Looks a child up by object name; a missing control aborts with its name, so no test has to
    // handle a null pointer.
    template <typename T> T* In(standard* window, const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) {
            ADD_FAILURE() << "no control named " << name;
            std::abort();
        }
        return child;
    }
    // Clicks the calculator's keys by object name, in turn.
    void Click(standard* window, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            QTest::mouseClick(In<QPushButton>(window, name), Qt::LeftButton);
        }
    }

    // The decimal separator is "," throughout, which is why the decimal key's caption and results
    // such as "13,5" use a comma.
    NumberText numbers{[] { return std::string(","); }};
    // The Dutch file from the fixtures folder supplies the captions and messages the tests
    // compare, such as "Rekenmachine".
    FileLanguage language{OMBRIX_FIXTURES "/calculator/nld.lng", sink, texts};
    CalculatorHostAdapter host{*form, form->Panel(), session};
    CalculatorToolWindow calculator;
};

// In every shipped language the calculator's captions and messages are its
// own and no control cuts its caption.
TEST_F(StandardWindow, EveryCaptionIsTranslatedAndFitsInEveryLanguage) {
    standard* window = Open();
    for (const auto& [file, convert, root] :
         {std::tuple{"eng.lng", "Convert", "A negative number has no square root."},
          std::tuple{"nld.lng", "Omrekenen", "Een negatief getal heeft geen vierkantswortel."},
          std::tuple{"deu.lng", "Umrechnen", "Eine negative Zahl hat keine Quadratwurzel."}}) {
        SCOPED_TRACE(file);
        // Each shipped file is applied to the window that is already open, so every caption the
        // previous file set has to be replaced.
        FileLanguage shipped{file, sink, texts};
        ASSERT_TRUE(shipped.ApplyTexts(CalculatorWindow));
        EXPECT_EQ(In<QPushButton>(window, "Convert")->text(), convert);
        // An empty list means no control in this language cuts off its caption.
        EXPECT_EQ(ClippedCaptions(*window), std::vector<std::string>{});
        // Messages come from the shared texts store, so applying a file also changes messages
        // shown later.
        EXPECT_EQ(texts.Get(Keypad::NegativeRootMessage), root);
    }
}

TEST_F(StandardWindow, OpensFromTheMenuWithTheLanguageFilesCaptions) {
    // Set before opening to prove that opening neither copies to nor clears the clipboard.
    clipboard.text = "copied before";
    standard* window = Open();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(session.CalculatorOpen());
    EXPECT_EQ(clipboard.text, "copied before") << "the user's clipboard is left alone";
    EXPECT_EQ(window->windowTitle(), "Rekenmachine");
    EXPECT_EQ(In<QMenu>(window, "edit")->title(), "&Bewerken");
    EXPECT_EQ(In<QAction>(window, "eexit")->text(), "&Afsluiten");
    // Command1_10 is the decimal key, whose caption follows the "," separator.
    EXPECT_EQ(In<QPushButton>(window, "Command1_10")->text(), ",");
    // Command2_1 is the subtraction key, the one the keypad tests press as "--".
    EXPECT_EQ(In<QPushButton>(window, "Command2_1")->text(), "--");
    EXPECT_EQ(In<QLineEdit>(window, "Memorystatus")->text(), "0");
    // Equal minimum and maximum sizes fix the window's size.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // not resizable
    // With TabFocus a key takes focus only through Tab, so clicking it leaves the focus where it
    // was.
    for (QPushButton* key : window->findChildren<QPushButton*>()) {
        EXPECT_EQ(key->focusPolicy(), Qt::TabFocus) << key->objectName().toStdString();
    }
    // Opening again shows the same window.
    Item("cal")->trigger();
    EXPECT_EQ(calculator.Window(), window);
}

TEST_F(StandardWindow, KeysAndKeyboardWorkOnTheSelectedField) {
    standard* window = Open();
    // Command1_n are the digits, Command1_10 the decimal key, Command2_0 "+" and Command2_4 "=":
    // 12,5 + 1 = 13,5. Clicks do not beep.
    Click(window, {"Command1_1", "Command1_2", "Command1_10", "Command1_5", "Command2_0",
                   "Command1_1", "Command2_4"});
    EXPECT_EQ(Text1()->text(), "13,5");
    EXPECT_EQ(beeper.beeps, 0);

    // Typed characters reach the window even when a key has the focus.
    In<QPushButton>(window, "Command1_3")->setFocus();
    // Typed into the focused key, "*2=" still reaches the window: 13,5 * 2 = 27, with one beep for
    // each of the three characters.
    QTest::keyClicks(In<QPushButton>(window, "Command1_3"), "*2=");
    EXPECT_EQ(Text1()->text(), "27");
    EXPECT_EQ(beeper.beeps, 3);
    // The memory key copies the displayed 27 into the memory status.
    Click(window, {"Command7_1"});
    EXPECT_EQ(In<QLineEdit>(window, "Memorystatus")->text(), "27");

    // The second field has a register of its own.
    QTest::mouseClick(Option2(), Qt::LeftButton);
    // 4 and then the square-root key (Command2_8) give 2 in the second field, while the first
    // field keeps 27.
    Click(window, {"Command1_4", "Command2_8"});
    EXPECT_EQ(Text2()->text(), "2");
    EXPECT_EQ(Text1()->text(), "27");

    // Typing in the main window's field is taken over by the next digit.
    QTest::mouseClick(Option1(), Qt::LeftButton);
    // After "+", the typed 8 is appended to 27 and marks the field as edited; the next digit
    // continues from that text, giving 2780, and clears the mark. Then "=" adds the pending 27: 27
    // + 2780 = 2807.
    Click(window, {"Command2_0"});
    QTest::keyClicks(Text1(), "8");
    EXPECT_TRUE(session.MainWindowEdited());
    Click(window, {"Command1_0"});
    EXPECT_EQ(Text1()->text(), "2780");
    EXPECT_FALSE(session.MainWindowEdited());
    Click(window, {"Command2_4"});
    EXPECT_EQ(Text1()->text(), "2807");
}

// Only a change of a field's text by the user tells the calculator to take
// it over: not a key that leaves the text alone, not the program's own writes.
TEST_F(StandardWindow, OnlyTheUsersChangesOfAFieldAreEdits) {
    standard* window = Open();
    Click(window, {"Command1_1", "Command1_0", "Command1_0"});
    ASSERT_EQ(Text1()->text(), "100");
    EXPECT_FALSE(session.MainWindowEdited()) << "the calculator's own display";
    // Convert writes 45,38 into a field, and this write by the program must not count as an edit
    // either.
    conversion.result = "45,38";
    Click(window, {"Convert"});
    EXPECT_FALSE(session.MainWindowEdited()) << "a converted result";

    // Each case resets the field to 100, focuses it and clears the edit mark, so each key press is
    // judged on its own.
    struct Keys {
        const char* what;
        std::function<void()> press;
        bool edits;
    } const keys[] = {
        {"select all and copy",
         [this] {
             QTest::keySequence(Text1(), QKeySequence::SelectAll);
             QTest::keySequence(Text1(), QKeySequence::Copy);
         },
         false},
        {"arrows, Home, End and a selection",
         [this] {
             for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End}) {
                 QTest::keyClick(Text1(), key);
             }
             QTest::keyClick(Text1(), Qt::Key_Home, Qt::ShiftModifier);
         },
         false},
        {"typing", [this] { QTest::keyClicks(Text1(), "7"); }, true},
        {"Backspace", [this] { QTest::keyClick(Text1(), Qt::Key_Backspace); }, true},
        {"Edit, Paste", [this] { Item("epaste")->trigger(); }, true},
        {"Edit, Delete All", [this] { Item("delall")->trigger(); }, true},
    };
    // The clipboard holds 12 so that the paste case really changes the field's text.
    clipboard.text = "12";
    for (const Keys& k : keys) {
        Text1()->setText("100");
        Text1()->setFocus();
        session.SetMainWindowEdited(false);
        k.press();
        EXPECT_EQ(session.MainWindowEdited(), k.edits) << k.what;
    }

    // A pasted value is the operand of the pending operator.
    Text1()->setText("100");
    // The paste after "+" becomes the operand: 100 + 12 = 112.
    Click(window, {"Command2_0"});
    Item("epaste")->trigger();
    ASSERT_EQ(Text1()->text(), "12");
    Click(window, {"Command2_4"});
    EXPECT_EQ(Text1()->text(), "112");
}

TEST_F(StandardWindow, EnterIsEqualsCommaIsTheDecimalKeyAndEscapeCloses) {
    standard* window = Open();
    // Typed at the window, "," is the decimal key, and Return acts as equals: 1,5 * 3 = 4,5.
    QTest::keyClicks(window, "1,5*3");
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(Text1()->text(), "4,5");
    // "." is also taken as the decimal key, and keypad Enter also acts as equals: 2,5 * 3 = 7,5.
    QTest::keyClicks(window, "2.5*3");
    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Text1()->text(), "7,5");
    // Escape closes the window, clears the session's calculator flag and drops the tool window's
    // pointer.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(session.CalculatorOpen());
    EXPECT_EQ(calculator.Window(), nullptr);
}

TEST_F(StandardWindow, DivisionByZeroShowsTheLanguageFilesMessage) {
    standard* window = Open();
    // 0 followed by the reciprocal key (Command2_7) shows exactly one message, from the Dutch
    // file, and the field keeps 0.
    Click(window, {"Command1_0", "Command2_7"});
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Delen door nul kan niet.");
    EXPECT_EQ(Text1()->text(), "0");
}

TEST_F(StandardWindow, ConvertPutsTheConvertedValueIntoTheOtherField) {
    standard* window = Open();
    // The conversion's result starts with a blank, and that blank does not reach the second field.
    conversion.result = " 5,67";
    Click(window, {"Command1_1", "Command1_2", "Convert"});
    ASSERT_FALSE(conversion.evaluations.empty());
    // Convert hands the first field's text "12" to the conversion, together with true.
    EXPECT_EQ(conversion.evaluations.back(), (std::pair<std::string, bool>{"12", true}));
    EXPECT_EQ(Text2()->text(), "5,67");
    // The converted value is the second register's operand.
    QTest::mouseClick(Option2(), Qt::LeftButton);
    // In the second field: 5,67 + 1 = 6,67.
    Click(window, {"Command2_0", "Command1_1", "Command2_4"});
    EXPECT_EQ(Text2()->text(), "6,67");
}

TEST_F(StandardWindow, ExitClosesAndClearsTheFlagAndTheNextOpeningStartsAfresh) {
    standard* window = Open();
    Click(window, {"Command1_7", "Command7_1"});
    EXPECT_EQ(In<QLineEdit>(window, "Memorystatus")->text(), "7");
    In<QAction>(window, "eexit")->trigger();
    EXPECT_FALSE(session.CalculatorOpen());
    EXPECT_EQ(calculator.Window(), nullptr);
    // Flushing the deferred deletion removes the old window before reopening, so the new window is
    // a fresh one with its memory at 0.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    standard* again = Open();
    EXPECT_TRUE(session.CalculatorOpen());
    EXPECT_EQ(In<QLineEdit>(again, "Memorystatus")->text(), "0");
}

TEST_F(StandardWindow, FollowsTheAlwaysOnTopOption) {
    // The Altop item switches the session's always-on-top option, and the open window's flags
    // follow each switch without reopening.
    Item("Altop")->trigger();
    ASSERT_TRUE(session.AlwaysOnTop());
    standard* window = Open();
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Item("Altop")->trigger();
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace
} // namespace ombrix::testing
