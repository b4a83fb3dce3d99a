// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "guikit/OwnedWindow.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>

namespace ombrix {
namespace {

// A window opened from a dialog near a screen's edge opens over that dialog,
// owned by it, and whole on the screen, its title bar included.
TEST(OwnedWindow, OpensOverItsOwnerOnScreen) {
    const QRect area = QWidget().screen()->availableGeometry();
    const struct {
        const char* where;
        QPoint ownerAt;
    } cases[] = {
        {"bottom right", area.bottomRight() - QPoint(200, 120)},
        {"top left", area.topLeft()},
        {"middle", area.center() - QPoint(100, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        QWidget owner;
        owner.setGeometry(QRect(c.ownerAt, QSize(200, 120)));
        owner.show();
        QWidget window;
        window.resize(600, 433);
        PlaceOver(window, owner);
        ASSERT_NE(window.windowHandle(), nullptr);
        EXPECT_EQ(window.windowHandle()->transientParent(), owner.windowHandle());
        const QRect placed = window.geometry().adjusted(0, 0, 0, 32);
        EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
        if (c.ownerAt == cases[2].ownerAt) {
            // Where the screen has room, over the owner's middle.
            EXPECT_NEAR(window.geometry().center().x(), owner.frameGeometry().center().x(), 1);
        }
    }
}

TEST(OwnedWindow, AHiddenOwnerOwnsNothing) {
    QWidget owner;
    QWidget window;
    OwnBy(window, &owner);
    EXPECT_TRUE(window.windowHandle() == nullptr ||
                window.windowHandle()->transientParent() == nullptr);
}

} // namespace
} // namespace ombrix
