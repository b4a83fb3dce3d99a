// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "GuiFixture.h"
#include "guikit/ImageButton.h"
#include "guikit/WindowTexts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace ombrix::testing {
namespace {

// Positions are given in twips and converted at 15 twips per pixel.
TEST_F(GuiFixture, ControlsSitWhereDesignedUnderTheirNames) {
    const struct {
        const char* name;
        int left, top, width, height; // twips
    } controls[] = {
        {"Image1", 240, 120, 405, 405},    {"Image2", 720, 120, 405, 405},
        {"Image3", 1200, 120, 405, 405},   {"Label7", 1680, 150, 1095, 255},
        {"Combo1", 2520, 120, 2415, 315},  {"Label3", 1080, 720, 2895, 255},
        {"Option1", 120, 1080, 255, 255},  {"Label1", 480, 1080, 495, 255},
        {"Text1", 1080, 1080, 2895, 285},  {"Label5", 4080, 1080, 735, 255},
        {"Label4", 1080, 1560, 2895, 255}, {"Option2", 120, 1920, 255, 255},
        {"Label2", 480, 1920, 615, 255},   {"Text2", 1080, 1920, 2895, 285},
        {"Label6", 4080, 1920, 735, 255},  {"Digitchek", 120, 2400, 1935, 375},
        {"Check1", 2640, 2400, 1575, 375}, {"Combo2", 4200, 2400, 615, 315},
    };
    // Values are rounded to the nearest pixel: 2520 gives 168 and 2415 gives 161 for Combo1, and
    // 405 gives 27 for each image.
    auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
    for (const auto& c : controls) {
        auto* w = form->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), QRect(px(c.left), px(c.top), px(c.width), px(c.height))) << c.name;
    }
    EXPECT_EQ(form->centralWidget()->size(), QSize(344, 198));
    EXPECT_TRUE(Option1()->isChecked());
    // The decimals list has 12 entries, and the last one's text is its index.
    EXPECT_EQ(Combo2()->count(), 12);
    EXPECT_EQ(Combo2()->itemText(11), "11");
    // Tab goes from the first field straight to the second.
    EXPECT_EQ(Text1()->nextInFocusChain(), Text2());
    EXPECT_FALSE(Image1()->pixmap().isNull());
}

// Captions are compared exactly as written, including the trailing space in "Delete All ".
TEST_F(GuiFixture, MenuBarHoldsEveryItemWithItsCaption) {
    const struct {
        const char* name;
        const char* caption;
        bool menu;
    } items[] = {
        {"File", "&File", true},
        {"openconv", "Open &Conversion", false},
        {"Exit", "&Exit", false},
        {"edit", "&Edit", true},
        {"ecut", "cut", false},
        {"ecopy", "copy", false},
        {"epaste", "paste", false},
        {"Delete", "Delete", false},
        {"eselect", "Select All", false},
        {"delall", "Delete All ", false},
        {"Config", "Config", true},
        {"Switchclick", "Switch", false},
        {"Altop", "Always on Top", false},
        {"Indo", "Introducation Option", false},
        {"Mtray", "Tray", false},
        {"startup", "Startup", false},
        {"Tool", "&Tool", true},
        {"Wizard", "WizardExpress", false},
        {"cal", "Calculcator", false},
        {"Opties", "Opties", false},
        {"Help", "&Help", true},
        {"Help2", "&Help", false},
        {"help1", "&Bugreports", false},
        {"Donate", "Donate us", false},
        {"About", "&About", false},
    };
    for (const auto& item : items) {
        const QString name = QString::fromLatin1(item.name);
        // Menus are found as QMenu children and checked by title. Items are found as QAction
        // children and checked by text.
        if (item.menu) {
            auto* menu = form->findChild<QMenu*>(name);
            ASSERT_NE(menu, nullptr) << item.name;
            EXPECT_EQ(menu->title(), item.caption);
        } else {
            auto* action = form->findChild<QAction*>(name);
            ASSERT_NE(action, nullptr) << item.name;
            EXPECT_EQ(action->text(), item.caption);
        }
    }
    // urllaunch exists but is not in the table, so its caption is not checked.
    EXPECT_NE(form->findChild<QAction*>("urllaunch"), nullptr);
    EXPECT_FALSE(Item("delall")->isEnabled());
    EXPECT_TRUE(Item("Indo")->isChecked());
    EXPECT_FALSE(Item("Altop")->isChecked());
    EXPECT_EQ(Item("ecopy")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(Item("Help2")->shortcut(), QKeySequence(Qt::Key_F1));
    // Only the five menus flagged true in the table sit in the bar itself.
    EXPECT_EQ(form->menuBar()->actions().size(), 5);
}

// Each entry names a control, what to set on it, and the text. ApplyWindowTexts returns false when
// a name matches no control.
TEST_F(GuiFixture, WindowTextsReachControlsByName) {
    using K = ControlText::Kind;
    EXPECT_TRUE(ApplyWindowTexts(*form, {{"Label7", K::Caption, "Ort:"},
                                         {"Check1", K::Caption, "Vaste decimalen"},
                                         {"Help", K::Caption, "&Hulp"},
                                         {"Wizard", K::Caption, "Wizard \x80"},
                                         {"Image1", K::ToolTip, "&Tabel omrekenen"}}));
    EXPECT_EQ(Label7()->text(), "Ort:");
    EXPECT_EQ(Check1()->text(), "Vaste decimalen");
    EXPECT_EQ(Menu("Help")->title(), "&Hulp");
    // The text comes in as single-byte code-page bytes, and the byte 0x80 is expected to reach the
    // menu as U+20AC.
    EXPECT_EQ(Item("Wizard")->text(), QString::fromUtf8("Wizard \u20ac"));
    // A tooltip loses its mnemonic mark, while the menu title above keeps "&Hulp".
    EXPECT_EQ(Image1()->toolTip(), "Tabel omrekenen");
    EXPECT_FALSE(ApplyWindowTexts(*form, {{"NoSuchControl", K::Caption, "x"}}));
}

// The list keeps its right edge and top. It only moves its left edge past the end of the caption,
// and never narrows below 120 pixels.
TEST_F(GuiFixture, ListGivesWayToALongCaptionButKeepsItsRightEdge) {
    const QRect designed = Combo1()->geometry();
    for (const char* caption : {"Ort:", "Conversion:", "A caption far too long for any window"}) {
        SCOPED_TRACE(caption);
        Label7()->setText(QString::fromLatin1(caption));
        form->FitListCaption();
        const QRect list = Combo1()->geometry();
        // The caption ends at the label's left plus the drawn width of its text.
        const int captionEnd = Label7()->x() + Label7()->fontMetrics().horizontalAdvance(caption);
        EXPECT_EQ(list.right(), designed.right());
        EXPECT_EQ(list.top(), designed.top());
        EXPECT_GE(list.width(), 120);
        // A caption that ends before the designed list leaves the list exactly as designed.
        // Otherwise the list starts after the caption, unless it has already shrunk to the
        // 120-pixel floor.
        if (captionEnd < designed.left()) {
            EXPECT_EQ(list, designed);
        } else if (list.width() > 120) {
            EXPECT_GT(list.left(), captionEnd);
        }
    }
}

// The second half shows that LanguageApplied works from the designed layout each time, not from
// the geometry a previous call left behind.
TEST_F(GuiFixture, LongCaptionsWidenTheirPlaceAndTheWindowGrows) {
    const QRect digit = Digitchek()->geometry();
    const QRect check = Check1()->geometry();
    const QRect decimals = Combo2()->geometry();
    const int width = form->width();
    Digitchek()->setText("Cijfergroepering in duizendtallen");
    Check1()->setText("Vast aantal decimalen na de komma");
    form->LanguageApplied();
    for (QCheckBox* box : {Digitchek(), Check1()}) {
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
    }
    // Each check box is widened to its size hint, and the controls to its right are pushed over by
    // the same amount.
    EXPECT_GT(Check1()->x(), Digitchek()->geometry().right());
    EXPECT_GE(Combo2()->x(), Check1()->geometry().right()); // adjacent, as designed
    EXPECT_EQ(Combo2()->size(), decimals.size());
    EXPECT_LE(Combo2()->geometry().right(), form->centralWidget()->width());
    // The window grows by exactly the decimals list's shift: if the list moves 40 pixels right,
    // the window is 40 pixels wider.
    EXPECT_EQ(form->width() - width, Combo2()->x() - decimals.x()); // grown by the shift

    // Captions that fit keep the designed places and size.
    Digitchek()->setText("Digit");
    Check1()->setText("Fixed");
    form->LanguageApplied();
    EXPECT_EQ(Digitchek()->geometry(), digit);
    EXPECT_EQ(Check1()->geometry(), check);
    EXPECT_EQ(Combo2()->geometry(), decimals);
    EXPECT_EQ(form->width(), width);
}

// Long text is shown from its start, unless it is in the field being typed in.
TEST_F(GuiFixture, LongTextsShowTheirStartAndTheDropDownTheLongestEntry) {
    const std::string title = "Veldmark dialling codes and a great deal more text";
    form->AddListItem("ATS");
    form->AddListItem(title);
    // The drop-down view is made at least as wide as its longest entry, so that entry shows whole.
    EXPECT_GE(Combo1()->view()->minimumWidth(),
              Combo1()->view()->fontMetrics().horizontalAdvance(QString::fromStdString(title)));
    form->SelectListItem(1);
    EXPECT_EQ(Combo1()->lineEdit()->cursorPosition(), 0);
    form->SetListText(title);
    EXPECT_EQ(Combo1()->lineEdit()->cursorPosition(), 0);
    const std::string value = "1234567890123456789012345678.00";
    form->show();
    form->activateWindow();
    // Focus counts only in an active window, so the test waits for activation before focusing
    // Text1.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Text1()->setFocus();
    form->SetFieldText(2, value); // the result beside the field being typed in
    // The long result in the field that is not focused shows its start, with the caret at 0.
    EXPECT_EQ(Text2()->cursorPosition(), 0);
    form->SetFieldText(1, value);
    // The focused field keeps its caret at the end, where typing continues.
    EXPECT_EQ(Text1()->cursorPosition(), static_cast<int>(value.size()));
    Text1()->clearFocus();
    form->SetFieldText(2, "12.50"); // fits: the caret stays at the end to type on
    EXPECT_EQ(Text2()->cursorPosition(), 5);
    // The window has a fixed size, so it has no maximize button but keeps minimize and close.
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)); // fixed size
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// The settings stored here let Start show the window directly. In the catalogue only the last of
// the four entries is flagged true; it is the text conversion selected later by index 3.
class StartedForm : public GuiFixture {
protected:
    void SetUp() override {
        registry.Set(Hive::CurrentUser, "first", "0");
        registry.Set(Hive::CurrentUser, "Switch", "0");
        registry.Set(Hive::CurrentUser, "precision", "0");
        Catalogue({{"ATS", false}, {"Euro-NLG", false}, {"EURO-x", false}, {"Text", true}});
        catalogue.fileDefault = 0;
        // fileDefault 0 loads ATS, and the title is built from it.
        ASSERT_EQ(form->Start(""), StartupOutcome::Shown);
        ASSERT_EQ(form->windowTitle(), "Conv ATS");
    }
};

// In this catalogue "Euro-NLG" is entry 1. The caret stays after the typed "Eu", and the rest of
// the name is selected so that further typing replaces it.
TEST_F(StartedForm, TypingEuSelectsAndLoadsFirstMatch) {
    QLineEdit* line = Combo1()->lineEdit();
    line->clear();
    QTest::keyClicks(line, "eu");
    EXPECT_EQ(Combo1()->currentIndex(), 1);
    EXPECT_EQ(form->windowTitle(), "Conv Euro-NLG");
    EXPECT_EQ(line->text(), "Euro-NLG");
    EXPECT_EQ(line->cursorPosition(), 2);
    EXPECT_EQ(line->selectedText(), "ro-NLG");
    EXPECT_EQ(beeper.beeps, 0);
    // Closes any drop-down the search opened, so it does not outlast the test.
    Combo1()->hidePopup();
}

TEST_F(StartedForm, NonMatchingCharacterBeepsAndChangesNothing) {
    QLineEdit* line = Combo1()->lineEdit();
    line->setText("ATS");
    line->setCursorPosition(3);
    // The load count before the key is saved, so the check below shows that a failed search loads
    // nothing.
    const std::size_t loads = conversion.loads.size();
    QTest::keyClick(line, 'q');
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(line->text(), "ATS");
    EXPECT_EQ(Combo1()->currentIndex(), 0);
    EXPECT_EQ(conversion.loads.size(), loads);
    Combo1()->hidePopup();
}

TEST_F(StartedForm, CharacterOutsideTheCodePageBeepsAndIsDropped) {
    QLineEdit* line = Combo1()->lineEdit();
    line->setText("ATS");
    // The key code is 0 and only the text is set, as input methods send characters.
    QKeyEvent han(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u4e2d"));
    QCoreApplication::sendEvent(line, &han);
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(line->text(), "ATS");
}

// Clearing the text leaves the loaded conversion, the title and the entries alone.
TEST_F(StartedForm, EscapeAndDeleteClearTextButKeepConversion) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Delete}) {
        QLineEdit* line = Combo1()->lineEdit();
        line->setText("ATS");
        QTest::keyClick(line, key);
        EXPECT_EQ(line->text(), "") << key;
        EXPECT_EQ(form->windowTitle(), "Conv ATS");
        EXPECT_EQ(Combo1()->count(), 4);
    }
}

// Enter in the first field converts forward and in the second backward, and swapping sides
// reverses both. The switch is pressed only when the state differs, so the cases can run in
// sequence.
TEST_F(StartedForm, EnterConvertsInBothFieldsWithAndWithoutSwap) {
    const struct {
        bool swapped;
        int field;
        bool forward;
    } cases[] = {{false, 1, true}, {false, 2, false}, {true, 1, false}, {true, 2, true}};
    for (const auto& c : cases) {
        if (session.SwitchSides() != c.swapped) {
            Item("Switchclick")->trigger();
        }
        conversion.evaluations.clear();
        // The leading space in the result must be gone from the other field.
        conversion.result = " 45,38";
        QLineEdit* typed = c.field == 1 ? Text1() : Text2();
        QLineEdit* other = c.field == 1 ? Text2() : Text1();
        typed->setText("100");
        QTest::keyClick(typed, Qt::Key_Return);
        ASSERT_EQ(conversion.evaluations.size(), 1u);
        EXPECT_EQ(conversion.evaluations[0].second, c.forward) << c.swapped << c.field;
        EXPECT_EQ(other->text(), "45,38");
        // The option button beside the field that was typed in becomes checked.
        EXPECT_EQ((c.field == 1 ? Option1() : Option2())->isChecked(), true);
    }
    // The last case left the sides swapped, so the labels show the second unit first.
    EXPECT_EQ(Label1()->text(), "EUR"); // swapped: the second unit on the first side
    EXPECT_EQ(Label3()->text(), "Euro");
}

// An inexact result prefixes "≈ " to the unit label beside the result field (Label6, beside
// Text2), keeping the field's text plain. An exact result restores the bare symbol.
TEST_F(StartedForm, ARoundedResultIsMarkedBesideItsUnitAndNotInItsField) {
    QLabel* unit = Child<QLabel>("Label6");
    const QString symbol = unit->text();
    conversion.result = "45,38";
    conversion.exact = false;
    Text1()->setText("100");
    QTest::keyClick(Text1(), Qt::Key_Return);
    EXPECT_EQ(unit->text(), QStringLiteral("\u2248 ") + symbol);
    EXPECT_EQ(Text2()->text(), "45,38");
    conversion.exact = true;
    QTest::keyClick(Text1(), Qt::Key_Return);
    EXPECT_EQ(unit->text(), symbol);
}

// Stored precision "0" starts the form with the check box off and the decimals list disabled at
// entry 2. Turning it on takes 2 decimals from that entry and stores "1".
TEST_F(StartedForm, PrecisionOffDisablesDecimalsList) {
    EXPECT_FALSE(Check1()->isChecked());
    EXPECT_FALSE(Combo2()->isEnabled());
    EXPECT_EQ(Combo2()->currentIndex(), 2);
    QTest::mouseClick(Check1(), Qt::LeftButton, {}, Check1()->rect().center());
    EXPECT_TRUE(Check1()->isChecked());
    EXPECT_TRUE(Combo2()->isEnabled());
    EXPECT_EQ(conversion.decimalPlaces, 2);
    EXPECT_EQ(registry.Get("precision"), "1");
}

// Entry 3 is the text conversion and disables number formatting. Going back to entry 0 re-enables
// the check boxes, but the decimals list stays disabled because precision is still off.
TEST_F(StartedForm, TextConversionDisablesNumberFormatControls) {
    form->Panel().SelectEntry(3);
    EXPECT_FALSE(Check1()->isEnabled());
    EXPECT_FALSE(Digitchek()->isEnabled());
    EXPECT_FALSE(Combo2()->isEnabled());
    form->Panel().SelectEntry(0);
    EXPECT_TRUE(Check1()->isEnabled());
    EXPECT_TRUE(Digitchek()->isEnabled());
    EXPECT_FALSE(Combo2()->isEnabled());
}

// adjusted(2, 2, 0, 0) moves the top-left corner 2 pixels down and right and keeps the
// bottom-right corner, so the pressed button looks pushed in. The release restores the geometry
// and opens the dialog, which is cancelled by the empty answer.
TEST_F(StartedForm, ImageButtonFramesFollowPressReleaseAndHover) {
    ImageButton* image = Image3();
    const QRect before = image->geometry();
    dialogs.openAnswers = {""};
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_TRUE(Frames()[0].sunken);
    EXPECT_EQ(image->geometry(), before.adjusted(2, 2, 0, 0));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_FALSE(Frames()[0].sunken);
    EXPECT_EQ(image->geometry(), before);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"Open|nod files|*.nod|*.nod"});

    // Moving over empty space clears all frames.
    QTest::mouseMove(form->centralWidget(), QPoint(300, 150));
    EXPECT_TRUE(Frames().empty());
    QTest::mouseMove(Image1(), QPoint(5, 5));
    EXPECT_EQ(Frames().size(), 1u);
    QTest::mouseMove(Image2(), QPoint(5, 5)); // no erase since the last clear: one frame only
    EXPECT_EQ(Frames().size(), 1u);
}

// The answers are used in order, and "" cancels. A chosen file adds an entry named from that
// file's texts and selects it.
TEST_F(StartedForm, OpenConversionAddsChosenFileOrNothingWhenCancelled) {
    dialogs.openAnswers = {""};
    Item("openconv")->trigger();
    EXPECT_EQ(Combo1()->count(), 4);
    conversion.files["/data/Miles.nod"].texts.name = "Miles";
    dialogs.openAnswers = {"/data/Miles.nod"};
    Item("openconv")->trigger();
    EXPECT_EQ(Combo1()->count(), 5);
    EXPECT_EQ(Combo1()->currentText(), "Miles");
    EXPECT_EQ(form->windowTitle(), "Miles");
}

// The menu item and the image button share one open dialog: it starts in the
// library until a file is chosen, then where that file was.
TEST_F(StartedForm, OpenDialogStartsInLibraryThenInFolderLastChosen) {
    // A real temporary folder is used so that its path exists when it is remembered. openedIn
    // records the start folder of each of the three dialogs.
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    const std::string ownFolder = own.path().toStdString();
    conversion.files[ownFolder + "/Miles.nod"].texts.name = "Miles";
    dialogs.openAnswers = {"", ownFolder + "/Miles.nod", ""};
    Item("openconv")->trigger();
    QTest::mouseClick(Image3(), Qt::LeftButton, {}, QPoint(5, 5));
    Item("openconv")->trigger();
    EXPECT_EQ(dialogs.openedIn,
              (std::vector<std::string>{OMBRIX_DATA_DIR, OMBRIX_DATA_DIR, ownFolder}));
    EXPECT_EQ(Combo1()->currentText(), "Miles");
}

// In tray mode Exit only hides the window, and a forwarded command line shows it again.
TEST_F(StartedForm, CloseInTrayModeOnlyHides) {
    session.SetTrayActive(true);
    Item("Exit")->trigger();
    EXPECT_FALSE(form->isVisible());
    form->ReceiveCommandLine("");
    EXPECT_TRUE(form->isVisible());
}

// Lets posted startup events run before the window flags and menu checks are read.
TEST_F(GuiFixture, FirstRunStartsOnTopWithTwoDecimals) {
    Catalogue({{"ATS", false}});
    registry.Set(Hive::CurrentUser, "Ontop", "1");
    registry.Set(Hive::CurrentUser, "Tray", "1");
    registry.Set(Hive::CurrentUser, "Intro", "0");
    registry.Set(Hive::CurrentUser, "Switch", "0");
    registry.Set(Hive::CurrentUser, "precision", "0");
    registry.Set(Hive::CurrentUser, "decnum", "2");
    ASSERT_EQ(form->Start(""), StartupOutcome::Shown);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Item("Altop")->isChecked());
    EXPECT_TRUE(Item("Mtray")->isChecked());
    EXPECT_FALSE(Item("Indo")->isChecked());
    EXPECT_EQ(Combo2()->currentText(), "2");
    EXPECT_TRUE(form->isVisible());
}

// A command line that arrives before Start loads nothing and does not show the window.
TEST_F(GuiFixture, ForwardedLineIsIgnoredBeforeStartupFinished) {
    form->ReceiveCommandLine("/tmp/a.nod");
    EXPECT_TRUE(conversion.loads.empty());
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace ombrix::testing
