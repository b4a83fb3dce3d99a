// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "guikit/ListTypeAhead.h"
#include "FakeServices.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace ombrix::testing {
namespace {

// Any window's editable list can carry the search; its style decides the
// drop-down part and the selection on focus.
class ListTypeAheadTest : public ::testing::Test {
protected:
    QWidget window;
    QComboBox* list = new QComboBox(&window);
    FakeBeeper beeper;
    std::vector<int> reported;

    void Attach(ListTypeAhead::Style style) {
        list->setEditable(true);
        list->addItems({"Alpha", "Beta", "Bravo"});
        list->setCurrentIndex(-1);
        new ListTypeAhead(*list, beeper, style, [this](int index) { reported.push_back(index); });
        window.show();
    }
};

TEST_F(ListTypeAheadTest, SearchSelectsAndReportsWithOrWithoutDropDown) {
    // A real keyboard reaches the list itself, which passes keys on to its
    // text directly; tests and input methods may reach the text.
    const struct {
        bool dropsDown;
        bool toText;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        reported.clear();
        list->clear();
        Attach({.dropsDown = c.dropsDown});
        QWidget* target = c.toText ? static_cast<QWidget*>(list->lineEdit()) : list;
        QTest::keyClicks(target, "br");
        EXPECT_EQ(reported, (std::vector<int>{1, 2})) << c.dropsDown << c.toText;
        EXPECT_EQ(list->lineEdit()->text(), "Bravo");
        EXPECT_EQ(list->lineEdit()->selectedText(), "avo");
        EXPECT_EQ(list->view()->isVisible(), c.dropsDown);
        list->hidePopup();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_EQ(list->lineEdit()->text(), "") << c.dropsDown << c.toText;
        EXPECT_EQ(list->currentIndex(), 2); // clearing the text keeps the entry
    }
}

TEST_F(ListTypeAheadTest, FocusSelectsTheWholeTextOnlyWhenAsked) {
    for (const bool selectsOnFocus : {false, true}) {
        list->clear();
        Attach({.selectsOnFocus = selectsOnFocus});
        list->lineEdit()->setText("Alpha");
        list->lineEdit()->deselect();
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(list->lineEdit(), &focusIn);
        EXPECT_EQ(list->lineEdit()->selectedText(), selectsOnFocus ? "Alpha" : "")
            << selectsOnFocus;
    }
}

// Gaining the focus (Tab, a click) leaves the caret at the end of the
// entry's text; the first typed key starts a new search all the same. Focus
// back from the drop-down part continues the search at the caret.
TEST_F(ListTypeAheadTest, FirstKeyAfterGainingFocusStartsANewSearch) {
    const struct {
        bool selectsOnFocus;
        Qt::FocusReason reason;
        const char* text; // the list's text, the caret at its end
        int found;        // the entry "a" then selects; -1: none (beep)
    } cases[] = {
        {true, Qt::TabFocusReason, "Bravo", 0},
        {false, Qt::MouseFocusReason, "Bravo", 0},
        {false, Qt::TabFocusReason, "Beta", 0},
        {false, Qt::PopupFocusReason, "Br", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        reported.clear();
        beeper.beeps = 0;
        list->clear();
        Attach({.selectsOnFocus = c.selectsOnFocus});
        list->setCurrentIndex(2);
        list->lineEdit()->setText(c.text);
        list->lineEdit()->end(false);
        QFocusEvent focusIn(QEvent::FocusIn, c.reason);
        QCoreApplication::sendEvent(list->lineEdit(), &focusIn);
        QTest::keyClick(list, Qt::Key_Shift); // as before a capital: not the first key
        QTest::keyClick(list, Qt::Key_A);
        EXPECT_EQ(reported, std::vector<int>{c.found});
        EXPECT_EQ(beeper.beeps, 0);
        // Typing on continues the search just begun.
        QTest::keyClick(list, Qt::Key_L);
        EXPECT_EQ(beeper.beeps, c.found == 0 ? 0 : 1);
    }
}

// What a search selects is highlighted in the open drop-down part, so Enter
// there confirms it instead of the entry selected before.
TEST_F(ListTypeAheadTest, TheDropDownHighlightsTheEntryFound) {
    Attach({.dropsDown = true});
    list->setCurrentIndex(0);
    QTest::keyClick(list, Qt::Key_Escape); // clears the text, keeps the entry
    QTest::keyClicks(list, "br");
    ASSERT_TRUE(list->view()->isVisible());
    EXPECT_EQ(list->view()->currentIndex().row(), 2);
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(reported, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace ombrix::testing
