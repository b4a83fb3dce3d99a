// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "guikit/AccessibleInterfaces.h"
#include "guikit/ImageButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace ombrix {
namespace {

// A picture button must work for someone without a pointer: reachable by
// Tab, pressed from the keyboard, and a pressable button to assistive tools.
TEST(ImageButtonAccess, KeyboardAndAssistiveToolsPressIt) {
    QWidget window;
    auto* image = new ImageButton(QStringLiteral("Image2"), QString(), &window);
    image->setToolTip(QStringLiteral("Calculator"));
    QSignalSpy pressed(image, &ImageButton::Pressed);
    window.show();

    EXPECT_TRUE(image->focusPolicy() & Qt::TabFocus);
    image->setFocus();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(image, key);
    QTest::keyClick(image, Qt::Key_A); // other keys do nothing
    EXPECT_EQ(pressed.count(), 3);

    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(image);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::Button);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Calculator"));
    EXPECT_TRUE(access->state().focusable);
    QAccessibleActionInterface* actions = access->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed.count(), 4);

    // A disabled button is not pressed by a tool either.
    image->setEnabled(false);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed.count(), 4);
}

// A window made as a dialog from a plain widget is a dialog to screen readers.
TEST(DialogAccess, PlainWidgetDialogsAreDialogs) {
    InstallAccessibleInterfaces();
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.setWindowTitle(QStringLiteral("Options"));
    QWidget window;
    QAccessibleInterface* asDialog = QAccessible::queryAccessibleInterface(&dialog);
    QAccessibleInterface* asWindow = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(asDialog, nullptr);
    ASSERT_NE(asWindow, nullptr);
    EXPECT_EQ(asDialog->role(), QAccessible::Dialog);
    EXPECT_EQ(asDialog->text(QAccessible::Name), QStringLiteral("Options"));
    EXPECT_NE(asWindow->role(), QAccessible::Dialog);
}

} // namespace
} // namespace ombrix
