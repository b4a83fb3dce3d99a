// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "FakeRegistry.h"
#include "FakeServices.h"
#include "guikit/Sysmsgbox.h"
#include "guikit/frmAbout.h"
#include "settings/WindowTextTables.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace ombrix::testing {
namespace {

// Records every window id it is asked to apply texts for, and always reports success.
class RecordingLanguage : public WindowLanguage {
public:
    std::vector<std::int16_t> windows;
    bool ApplyTexts(std::int16_t window) override {
        windows.push_back(window);
        return true;
    }
};

// The fakes are passed to the box as one aggregate. The box is created with new and is tracked
// only through a QPointer, which becomes null once the box is deleted.
class AboutBoxTest : public ::testing::Test {
protected:
    FakeRegistry registry;
    FakeStarter starter;
    RecordingSink sink;
    RecordingLanguage language;

    QPointer<frmAbout> Open(OwnerWindows& owners, bool fromEditor) {
        auto* box =
            new frmAbout({owners, language, registry, starter, sink, "Quavomat"}, fromEditor);
        box->show();
        return box;
    }
    // Deletion that is posted as a deferred delete happens only when such events are processed.
    // Without sendPostedEvents the box would still exist, and the isNull checks would fail.
    static void Close(QPointer<frmAbout>& box) {
        QTest::mouseClick(box->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// NoOwnerWindows gives the box no owners to disable, so the box opened from the editor stays
// non-modal.
TEST_F(AboutBoxTest, FromTheEditorItWaitsForNoOneWithADoNothingOwnerPort) {
    NoOwnerWindows none;
    QPointer<frmAbout> box = Open(none, true);
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    // The box asks for its own texts exactly once, under AboutWindow.
    EXPECT_EQ(language.windows, std::vector<std::int16_t>{AboutWindow});
    EXPECT_TRUE(box->windowTitle().endsWith(" Quavomat"));
    EXPECT_TRUE(box->findChild<QLabel*>("lblVersion")->text().contains("1.8.0"));

    // The system information button reports its single message through the sink.
    QTest::mouseClick(box->findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "System Information Is Unavailable At This Time");
    Close(box);
    EXPECT_TRUE(box.isNull());
}

// owners.enabled logs each enable call in order: disabled when the box opens, enabled again when
// it closes.
TEST_F(AboutBoxTest, FromTheMainWindowItDisablesItsOwnersUntilItCloses) {
    FakeOwnerWindows owners;
    QPointer<frmAbout> box = Open(owners, false);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(owners.enabled, std::vector<bool>{false});
    Close(box);
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(owners.enabled, (std::vector<bool>{false, true}));
}

// The caption callback is read again on each Form call. The changed caption on the second call
// shows that it is not cached.
TEST(MessageBox, ShowsOneLineUnderTheOwnersCaption) {
    std::string caption = "Quavomat Euro Edition";
    Sysmsgbox box([&caption] { return caption; });
    EXPECT_TRUE(box.Form("Saved."));
    EXPECT_EQ(box.windowTitle(), "Quavomat Euro Edition");
    EXPECT_EQ(box.Label1->text(), "Saved.");
    caption = "Euro-DEM";
    EXPECT_TRUE(box.Form("Saved again."));
    EXPECT_EQ(box.windowTitle(), "Euro-DEM");
    EXPECT_EQ(box.Label1->text(), "Saved again.");
    QTest::mouseClick(box.Command1, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
}

TEST(MessageBox, ALongTextIsShownWhole) {
    Sysmsgbox box([] { return std::string("Quavomat"); });
    const std::string path = "/home/someone/.local/share/Quavomat/conversions/rates";
    for (const std::string& text :
         {path + " is not found", path + " could not be read, and the text goes on far past the "
                                         "widest line a message box should have on a screen"}) {
        box.Form(text);
        const QRect label = box.Label1->geometry();
        // Number of whole lines the label can hold. For example, a height of 48 with a line
        // spacing of 16 gives 3 lines, and at a width of 300 that is room for 900 pixels of text.
        const int lines = label.height() / box.Label1->fontMetrics().lineSpacing();
        // This is a rough check that the wrapped text has enough area to be shown whole.
        EXPECT_GE(lines * label.width(),
                  box.Label1->fontMetrics().horizontalAdvance(box.Label1->text()));
        EXPECT_TRUE(box.rect().contains(label));
        EXPECT_TRUE(box.rect().contains(box.Command1->geometry()));
        // The button must sit below the label and not overlap it.
        EXPECT_GE(box.Command1->geometry().top(), label.bottom());
    }
}

} // namespace
} // namespace ombrix::testing
