// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/qt/QtServices.h"
#include "RecordingSink.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/Win1252.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace ombrix::testing {
namespace {

// Runs `act` on the first modal window that opens.
void WhenModalOpens(const std::function<void(QWidget*)>& act) {
    // The timer has no parent and frees itself with deleteLater once it has acted. It ticks from
    // the event loop, so it can act while the test waits inside the call that shows the window; it
    // must therefore be set up before that call.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // A window already answered may still count as modal while it closes.
        if (modal != nullptr && modal->isVisible() && !modal->property("answered").toBool()) {
            // The timer is stopped and the window marked before act runs, because act may close
            // the window or open another modal one.
            timer->stop();
            timer->deleteLater();
            modal->setProperty("answered", true);
            act(modal);
        }
    });
    timer->start();
}

// Types `path` into the file dialog's name field, as a user would.
// QFileDialog::selectFile leaves the field alone once it has the focus, so a
// name chosen with it would depend on whether the dialog had been activated
// yet.
void TypeFileName(QFileDialog& dialog, const QString& path) {
    // The name field is found by the object name the widget-based QFileDialog gives it. ASSERT_NE
    // here returns only from this helper, not from the calling test.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
}

// Each "description|pattern" pair becomes one Qt filter such as "nod files (*.nod)". A description
// with no pattern gets empty parentheses.
TEST(NameFilters, OnePairOrADescriptionAlone) {
    EXPECT_EQ(platform::NameFilters("nod files|*.nod"), QStringList{"nod files (*.nod)"});
    EXPECT_EQ(platform::NameFilters("lng files|*.lng|all|*"),
              (QStringList{"lng files (*.lng)", "all (*)"}));
    EXPECT_EQ(platform::NameFilters("nod files"), QStringList{"nod files ()"});
}

// Each case shows one Message and presses one button. An empty title falls back to the name the
// sink was built with, Exclamation is shown as QMessageBox::Warning, and the text is compared
// after Windows-1252 decoding, so \x80 shows as the euro sign.
TEST(QtMessageSink, ShowsTextsAndAnswersWithTheButtonPressed) {
    const struct {
        Message message;
        QString title;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton press;
        MessageAnswer answer;
    } cases[] = {
        {{MessageIcon::Critical, MessageButtons::Ok, "", "x.nod\x80 missing"},
         "Quavomat",
         QMessageBox::Critical,
         QMessageBox::Ok,
         MessageAnswer::Ok},
        {{MessageIcon::Question, MessageButtons::YesNoCancel, "Editor", "Save?"},
         "Editor",
         QMessageBox::Question,
         QMessageBox::No,
         MessageAnswer::No},
        {{MessageIcon::Exclamation, MessageButtons::OkCancel, "T", "?"},
         "T",
         QMessageBox::Warning,
         QMessageBox::Cancel,
         MessageAnswer::Cancel},
    };
    platform::QtMessageSink sink(QStringLiteral("Quavomat"));
    for (const auto& c : cases) {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // Clicking the button ends the box, and the Show call below then returns the matching
            // MessageAnswer.
            box->button(c.press)->click();
        });
        EXPECT_EQ(sink.Show(c.message), c.answer);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(text, platform::FromWin1252(c.message.text));
    }
}

// A zero byte inside a message no longer ends the text the box shows.
TEST(QtMessageSink, AZeroByteIsShownAndTheRestOfTheTextKept) {
    platform::QtMessageSink sink(QStringLiteral("Quavomat"));
    QString text;
    WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // The length 48 is given so the string keeps the zero byte and the text after it. In the box
    // the zero shows as U+2400 and the rest of the text follows.
    const std::string named("/data/euro/NL\0G.nod could not be opened or read.", 48);
    sink.Show({MessageIcon::Critical, MessageButtons::Ok, "", named});
    EXPECT_EQ(text, QString::fromUtf8("/data/euro/NL\u2400G.nod could not be opened or read."));
}

// Just after a dialog closes no window is active; the box must still belong
// to the window the user works in, and stay above it when that one does.
TEST(QtMessageSink, BoxBelongsToTheWindowInUseAndStaysAboveIt) {
    platform::QtMessageSink sink(QStringLiteral("Quavomat"));
    for (const bool onTop : {true, false}) {
        QWidget main;
        main.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        {
            QWidget dialog;
            dialog.show();
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        }
        // Lets the dialog's closing be handled before the box is shown.
        QCoreApplication::processEvents();
        QWidget* owner = nullptr;
        bool above = false;
        WhenModalOpens([&](QWidget* modal) {
            // The box must be parented to main even though no window is active. It carries the
            // stays-on-top flag exactly when main does.
            owner = modal->parentWidget();
            above = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
        });
        sink.Show({MessageIcon::Critical, MessageButtons::Ok, "", "not loaded"});
        EXPECT_EQ(owner, &main) << onTop;
        EXPECT_EQ(above, onTop);
    }
}

// The file is typed but never created, so the open dialog must accept a name that does not exist.
// The starting folder is passed as a stored Windows-1252 name, and the dialog must not be
// read-only.
TEST(QtFileDialogs, OpenStartsInTheGivenFolderAndReturnsTypedNameThatDoesNotExist) {
    QTemporaryDir folder;
    const QString wanted = folder.filePath("missing.nod");
    QStringList filters;
    QString title;
    QString started;
    bool readOnly = true;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        started = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        readOnly = dialog->testOption(QFileDialog::ReadOnly);
        dialog->setDirectory(folder.path());
        TypeFileName(*dialog, wanted);
        // The cast is needed because QFileDialog declares done as protected; the call still
        // dispatches to its override and ends the dialog as accepted.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    platform::QtFileDialogs dialogs;
    EXPECT_EQ(dialogs.ShowOpenDialog("Open", "nod files|*.nod", "*.nod",
                                     platform::ToWin1252(folder.path())),
              platform::ToWin1252(wanted));
    EXPECT_EQ(started, QDir(folder.path()).absolutePath());
    EXPECT_EQ(title, "Open");
    EXPECT_EQ(filters, QStringList{"nod files (*.nod)"});
    EXPECT_FALSE(readOnly);
}

TEST(QtFileDialogs, SaveOverExistingFileAsksNothingAndCancelGivesEmpty) {
    QTemporaryDir folder;
    const QString existing = folder.filePath("old.nod");
    // Creates old.nod empty, so the save below goes over an existing file.
    QFile(existing).open(QIODevice::WriteOnly);
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // With DontConfirmOverwrite set, the dialog opens no second box to confirm the overwrite.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        dialog->setDirectory(folder.path());
        TypeFileName(*dialog, existing);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    platform::QtFileDialogs dialogs;
    EXPECT_EQ(dialogs.ShowSaveDialog("nod files|*.nod", "*.nod", "Save"),
              platform::ToWin1252(existing));

    // A rejected dialog gives an empty name.
    WhenModalOpens([](QWidget* modal) { qobject_cast<QFileDialog*>(modal)->reject(); });
    EXPECT_EQ(dialogs.ShowOpenDialog("Open", "nod files|*.nod", "*.nod", ""), "");
}

// A chosen name reaches the program as a stored (Windows-1252) name; one
// Windows-1252 cannot hold is kept with its bytes escaped, without a box.
TEST(QtFileDialogs, ChosenNamesInAnyScriptAreStored) {
    QTemporaryDir folder;
    // The subfolder name é has a Windows-1252 code, so its stored form is the single byte \xe9.
    QDir(folder.path()).mkdir(QString::fromUtf8("jos\u00e9"));
    const std::string stored = platform::StoredFileName(folder.path());
    struct Case {
        QString chosen;
        std::string result;
        QString boxText; // what the box says; empty: no box opens
    };
    // The euro sign and é map to single Windows-1252 bytes. ő and the CJK character have no code
    // there, so each UTF-8 byte is stored as \x81 plus two upper-case hex digits, for example C5
    // 91 for ő. No case sets boxText, so no nested box is expected.
    const Case cases[] = {
        {QString::fromUtf8("jos\u00e9/\u20ac.nod"), stored + "/jos\xe9/\x80.nod", {}},
        {QString::fromUtf8("\u0151.nod"),
         stored + "/\x81"
                  "C5\x81"
                  "91.nod",
         {}},
        {QString::fromUtf8("\u6771.nod"),
         stored + "/\x81"
                  "E6\x81"
                  "9D\x81"
                  "B1.nod",
         {}},
    };
    for (const Case& c : cases) {
        // Creates the chosen file so that the name typed names something on disk.
        QFile(folder.filePath(c.chosen)).open(QIODevice::WriteOnly);
        QString boxText;
        WhenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(folder.path());
            // Typed, as a user would: the dialog's own selection of a file
            // comes from its folder listing, which fills in the background.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(folder.filePath(c.chosen));
            if (!c.boxText.isEmpty()) {
                // Set up only when a case expects a box after acceptance; the "answered" mark
                // keeps it from taking the file dialog itself.
                WhenModalOpens([&](QWidget* box) {
                    auto* message = qobject_cast<QMessageBox*>(box);
                    ASSERT_NE(message, nullptr);
                    boxText = message->text();
                    message->button(QMessageBox::Ok)->click();
                });
            }
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
        platform::QtFileDialogs dialogs;
        EXPECT_EQ(dialogs.ShowOpenDialog("Open", "nod files|*.nod", "*.nod", ""), c.result)
            << c.chosen.toStdString();
        if (!c.boxText.isEmpty()) {
            EXPECT_TRUE(boxText.contains(c.boxText)) << boxText.toStdString();
            EXPECT_TRUE(boxText.contains(folder.filePath(c.chosen))) << boxText.toStdString();
        }
    }
}

// Switching on, off and on again must keep the same native window id and keep the window visible.
// The flag must change on both the widget and its QWindow.
TEST(Topmost, ChangesTheStackingOfTheSameNativeWindow) {
    QWidget window;
    window.show();
    const WId native = window.winId();
    for (const bool on : {true, false, true}) {
        platform::SetTopmost(window, on);
        EXPECT_EQ(window.winId(), native) << on; // not re-created: no flicker, same window
        EXPECT_TRUE(window.isVisible()) << on;
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_EQ(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
    }
}

// The desktop's opener ends with a failure when nothing can open the
// address (no browser, no handler); the user is told, with the address to
// copy. One that opens it, or is still running, tells nothing.
TEST(QtShellOpener, TellsWithTheAddressWhenNothingOpensIt) {
    // A shell script named xdg-open is put alone on PATH: "exit 3" fails, "exit 0" succeeds, and
    // nullptr leaves no such program to run.
    const struct {
        const char* opener; // the script standing in for the desktop's opener
        bool told;
    } cases[] = {
        {"exit 3", true},
        {"exit 0", false},
        {nullptr, true}, // no opener at all, nor a browser the toolkit knows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener != nullptr ? c.opener : "none");
        QTemporaryDir bin;
        if (c.opener != nullptr) {
            QFile script(bin.filePath(QStringLiteral("xdg-open")));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QByteArray("#!/bin/sh\n") + c.opener + "\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // PATH and BROWSER are saved and replaced so that only the script can be found; both are
        // put back right after Open, before waiting. BROWSER is restored only if it was set and
        // not empty.
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        qputenv("PATH", bin.path().toLocal8Bit());
        qunsetenv("BROWSER");
        RecordingSink sink;
        MessageTexts texts;
        texts.Set(OpenFailedMessage, "Nothing opens:");
        platform::QtShellOpener shell(sink, texts);
        shell.Open("https://www.quavomat.example/donate", "");
        qputenv("PATH", path);
        if (!browser.isEmpty()) {
            qputenv("BROWSER", browser);
        }
        if (c.told) {
            // The failure arrives later, so the test waits up to 20 seconds. The message is the
            // OpenFailedMessage text, a blank line, then the address.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !sink.messages.empty(); }, 20000));
            EXPECT_EQ(sink.messages[0].text,
                      "Nothing opens:\n\nhttps://www.quavomat.example/donate");
            EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
        } else {
            // A working opener must leave the sink empty for at least half a second.
            QTest::qWait(500);
            EXPECT_TRUE(sink.messages.empty());
        }
    }
}

// Text is set as Windows-1252 and read back by Qt as UTF-8, so \x80 becomes the euro sign and
// returns as \x80. After Clear the text is empty.
TEST(QtClipboard, CarriesWindows1252Text) {
    platform::QtClipboard clipboard;
    clipboard.SetText("12,50 \x80");
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("12,50 \u20ac"));
    EXPECT_EQ(clipboard.Text(), "12,50 \x80");
    clipboard.Clear();
    EXPECT_EQ(clipboard.Text(), "");
}

} // namespace
} // namespace ombrix::testing

namespace ombrix::testing {
namespace {

// A first copy whose handed-over command lines all fail with a message box.
TEST(QtMessageSink, FailingHandOversWhileTheirBoxIsOpenAreCountedIntoIt) {
    QTemporaryDir folder;
    const QString name = folder.filePath("instance");
    // The first channel on this name; HandOverToRunningCopy below returns false for it, so it is
    // the copy that receives hand-overs.
    platform::LocalInstanceChannel first(name, 3000);
    platform::QtMessageSink sink(QStringLiteral("Quavomat"));
    // While the predicate is true, failures shown through the sink are grouped into the box
    // already open; the test expects "5 more" in that box.
    sink.GroupWhile([&first] { return first.Receiving(); });
    // The callback shows one critical box per handed-over line, so every line from a sender
    // produces a failure.
    ASSERT_FALSE(first.HandOverToRunningCopy("", [&sink](const std::string& text) {
        sink.Show({MessageIcon::Critical, MessageButtons::Ok, "", text + " could not be opened"});
    }));

    std::vector<std::future<bool>> senders;
    const auto send = [&](const std::string& line) {
        // Each sender runs on its own thread with its own channel to the same name; the futures
        // are kept so that allSent can poll them without waiting.
        senders.push_back(std::async(std::launch::async, [name, line] {
            platform::LocalInstanceChannel copy(name, 3000);
            return copy.HandOverToRunningCopy(line, [](const std::string&) {});
        }));
    };
    const auto allSent = [&] {
        for (auto& sender : senders) {
            if (sender.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
                return false;
            }
        }
        return true;
    };
    // Watches the boxes: the first stays open while five more hand-overs
    // fail, a later one is answered at once.
    int boxes = 0;
    int settled = 0;
    QPointer<QMessageBox> firstBox;
    QString firstText;
    QString lastText;
    bool done = false;
    QTimer watch;
    watch.setInterval(5);
    // Polls every 5 ms for a new modal box; the "seen" property makes sure each box is counted
    // once.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible() && !box->property("seen").toBool()) {
            box->setProperty("seen", true);
            // The first box is kept open, and five more hand-overs are sent while it is shown.
            if (++boxes == 1) {
                firstBox = box;
                for (int i = 1; i <= 5; ++i) {
                    send("/b" + std::to_string(i) + ".nod");
                }
                return;
            }
            // Any later box is answered at once, and its text is kept for the check at the end.
            lastText = box->text();
            box->button(QMessageBox::Ok)->click();
            return;
        }
        // Only once all senders have finished, and 41 further ticks (about 200 ms) have passed, is
        // the first box closed. This gives the receiver time to count the last lines into the box.
        if (firstBox && allSent() && ++settled > 40) {
            firstText = firstBox->text();
            firstBox->button(QMessageBox::Ok)->click();
            firstBox = nullptr;
            done = true;
        }
    });
    watch.start();
    send("/a.nod");
    QElapsedTimer limit;
    limit.start();
    // Boxes and the watcher run from the event loop, so it is pumped here for up to 20 seconds.
    while (!done && limit.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_TRUE(done);
    // Six failures opened just one box: the five that came while it was open were counted into it.
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(firstText.startsWith(QStringLiteral("/a.nod could not be opened")))
        << firstText.toStdString();
    EXPECT_TRUE(firstText.contains(QStringLiteral("5 more"))) << firstText.toStdString();

    // Once the box is closed, the next failure opens a box of its own.
    const int before = boxes;
    send("/c.nod");
    limit.restart();
    // Waits until the watcher has seen and answered a new box and the sender has finished.
    while ((boxes == before || !allSent()) && limit.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_EQ(boxes, before + 1);
    EXPECT_EQ(lastText, QStringLiteral("/c.nod could not be opened"));
}

} // namespace
} // namespace ombrix::testing
