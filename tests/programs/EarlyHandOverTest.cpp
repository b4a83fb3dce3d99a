// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The converter's first step: a copy that finds a running copy hands its
// command line over and ends without starting the windows at all.

#include "programs/ombrixgo/EarlyHandOver.h"

#include "platform/qt/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>
#include <vector>

namespace ombrix::testing {
namespace {

// The socket is looked for in a runtime folder of the test's own.
class EarlyHandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", saved); }

    // Runs the program's first step on its own thread while this one serves
    // the running copy's events; counts the full starts it asks for.
    int Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "ombrixgo");
        auto status = std::async(std::launch::async, [this, arguments]() mutable {
            std::vector<char*> argv;
            argv.reserve(arguments.size());
            for (std::string& a : arguments) {
                argv.push_back(a.data());
            }
            return HandOverOrStart(static_cast<int>(argv.size()), argv.data(), [this] {
                ++starts;
                return 7;
            });
        });
        while (status.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents(); // the command runs once the hand-over is answered
        return status.get();
    }

    QTemporaryDir runtime;
    QByteArray saved;
    int starts = 0;
};

TEST_F(EarlyHandOverTest, WithARunningCopyTheWindowsAreNeverStarted) {
    platform::LocalInstanceChannel first;
    std::vector<std::string> received;
    ASSERT_FALSE(first.HandOverToRunningCopy(
        "", [&received](const std::string& text) { received.push_back(text); }));
    ASSERT_TRUE(first.Listening());

    EXPECT_EQ(Run({"/data/Miles", "per", "hour.nod"}), 0);
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(received, (std::vector<std::string>{"/data/Miles per hour.nod", ""}));

    // A command line too long for the hand-over is refused here too.
    EXPECT_EQ(Run({std::string(40 * 1024, 'x')}), 1);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(EarlyHandOverTest, WithoutARunningCopyTheWindowsStartOnce) {
    EXPECT_EQ(Run({"/data/Miles.nod"}), 7);
    EXPECT_EQ(starts, 1);
}

TEST_F(EarlyHandOverTest, ACopyThatTakesTheLineButNeverAnswersIsReported) {
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(platform::InstanceSocketName()));
    std::vector<QLocalSocket*> held; // accepted and closed without an answer
    QObject::connect(&silent, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* s = silent.nextPendingConnection()) {
            held.push_back(s);
            s->close();
        }
    });
    EXPECT_EQ(Run({"/data/Miles.nod"}), 1);
    EXPECT_EQ(starts, 0);
}

} // namespace
} // namespace ombrix::testing
