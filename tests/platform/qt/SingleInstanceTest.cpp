// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/qt/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace ombrix::testing {
namespace {

// Each test gets a fresh temporary folder whose "instance" path is the socket name. The members
// are initialised in declaration order, so folder must stay above name and name above first.
class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString name = folder.filePath("instance");
    std::vector<std::string> received;
    std::function<void()> whileRunning; // what the received command does at length
    // The first copy's channel. Each test decides through BecomeFirstCopy whether it takes the
    // name.
    platform::LocalInstanceChannel first{name, 3000};

    // HandOverToRunningCopy returns false when no copy answers and this channel starts listening
    // itself, so the negation reports becoming the first copy. The callback records each command
    // line handed over and then runs whileRunning, if set, so a test can make the command take its
    // time.
    bool BecomeFirstCopy() {
        return !first.HandOverToRunningCopy("", [this](const std::string& text) {
            received.push_back(text);
            if (whileRunning) {
                whileRunning();
            }
        });
    }

    // Runs a second copy's hand-over on its own thread while this one serves events.
    bool SecondCopy(const std::string& commandLine) {
        // The second copy runs on another thread because its hand-over waits for an answer that
        // only this thread's event loop can give; calling it inline would block the answer it is
        // waiting for.
        auto result = std::async(std::launch::async, [this, commandLine] {
            platform::LocalInstanceChannel second(name, 3000);
            return second.HandOverToRunningCopy(commandLine, [](const std::string&) {});
        });
        // Polls the future every 5 ms and keeps serving events between polls, so the first copy
        // can accept and answer while the second waits.
        while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents(); // the command runs once the hand-over is answered
        return result.get();
    }
};

TEST_F(SingleInstanceTest, SecondCopyHandsItsCommandLineToTheFirst) {
    ASSERT_TRUE(BecomeFirstCopy());
    ASSERT_TRUE(first.Listening());
    // A line of over 5000 characters, so the hand-over is tested beyond a single small read.
    const std::string longLine = "/tmp/" + std::string(5000, 'x') + ".nod";
    // A path with a space, an empty line and the long line are each handed over in turn. The empty
    // line must arrive as an entry of its own, not be dropped.
    for (const std::string& line : {std::string("/tmp/a b.nod"), std::string(), longLine}) {
        EXPECT_TRUE(SecondCopy(line));
    }
    // Order matters: commands must arrive in the order the second copies sent them.
    EXPECT_EQ(received, (std::vector<std::string>{"/tmp/a b.nod", "", longLine}));
    // Only the user reaches the socket.
    struct stat info {};
    ASSERT_EQ(::stat(name.toLocal8Bit().constData(), &info), 0);
    // No group or other permission bits may be set on the socket file.
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

TEST_F(SingleInstanceTest, SecondCopyEndsWhileTheFirstStillRunsTheCommand) {
    ASSERT_TRUE(BecomeFirstCopy());
    // Set by the second thread once its hand-over returns and read by the command on this thread,
    // hence atomic.
    std::atomic<bool> secondEnded{false};
    bool endedMeanwhile = false;
    // The command holds the first copy as an open message box would.
    whileRunning = [&] {
        QElapsedTimer held;
        held.start();
        while (!secondEnded && held.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        endedMeanwhile = secondEnded;
    };
    auto second = std::async(std::launch::async, [&] {
        platform::LocalInstanceChannel copy(name, 3000);
        const bool handed = copy.HandOverToRunningCopy("/tmp/x.nod", [](const std::string&) {});
        secondEnded = true;
        return handed;
    });
    // Stops once the command has been received. Because the command spins the loop itself inside
    // processEvents, this loop resumes only after whileRunning returns.
    while (received.empty() &&
           second.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(second.get());
    EXPECT_EQ(received, std::vector<std::string>{"/tmp/x.nod"});
    // Proves that the answer reaching the second copy does not wait for the command to finish.
    EXPECT_TRUE(endedMeanwhile);
}

TEST_F(SingleInstanceTest, StaleSocketOfAKilledCopyIsTakenOver) {
    // A socket file nobody listens on, as a killed copy leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The zero-initialised address supplies the terminating null after the copied path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = name.toLocal8Bit();
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    // Closing the descriptor leaves the bound socket file on disk with no listener, so a
    // connection to it is refused.
    ASSERT_TRUE(QFile::exists(name));

    // The new copy must treat the refused name as stale, take it over and listen on it, rather
    // than hand over or fail.
    EXPECT_TRUE(BecomeFirstCopy());
    EXPECT_TRUE(first.Listening());
    EXPECT_TRUE(SecondCopy("/x.nod"));
    EXPECT_EQ(received, std::vector<std::string>{"/x.nod"});
}

TEST_F(SingleInstanceTest, OversizedOrBrokenMessagesRunNothing) {
    ASSERT_TRUE(BecomeFirstCopy());
    // Three malformed messages, each sent on its own connection. None of them may reach the
    // callback.
    const QByteArray messages[] = {QByteArray("\x00\x00\x80\x01", 4) + QByteArray(100, 'x'),
                                   QByteArray("\xff\xff\xff\xff", 4),
                                   QByteArray("\x00\x00\x00\x09"
                                              "abc",
                                              7)};
    for (const QByteArray& message : messages) {
        QLocalSocket socket;
        socket.connectToServer(name);
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(message);
        socket.flush();
        QElapsedTimer timer;
        timer.start();
        // Serves events for 200 ms so the first copy can read and reject the bytes before the
        // client aborts.
        while (timer.elapsed() < 200) {
            QCoreApplication::processEvents();
        }
        socket.abort();
    }
    // Extra rounds let the first copy handle the aborted connections before the check.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(received.empty());
    // The first copy still serves a proper hand-over afterwards.
    EXPECT_TRUE(SecondCopy("/ok.nod"));
    EXPECT_EQ(received, std::vector<std::string>{"/ok.nod"});
}

TEST_F(SingleInstanceTest, CommandLineOverTheBoundIsRefusedWithAReason) {
    ASSERT_TRUE(BecomeFirstCopy());
    auto result = std::async(std::launch::async, [&] {
        auto second = std::make_unique<platform::LocalInstanceChannel>(name, 3000);
        // One byte over HandOverLimit. The second copy never listens, so it is given an empty
        // callback.
        const bool handed = second->HandOverToRunningCopy(std::string(HandOverLimit + 1, 'x'), {});
        return std::make_pair(handed, second->Failure());
    });
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        QCoreApplication::processEvents();
    }
    const auto [handed, failure] = result.get();
    // A refused hand-over still returns true, so the copy ends rather than starting, and received
    // stays empty because nothing was run.
    EXPECT_TRUE(handed);              // this copy ends ...
    ASSERT_TRUE(failure.has_value()); // ... saying why
    EXPECT_NE(failure->find("32 KiB"), std::string::npos) << *failure;
    EXPECT_TRUE(received.empty());
}

// A listening socket whose copy never accepts: a frozen first copy.
class FrozenCopy {
public:
    // Binds and listens with a backlog of 0 but never accepts, so connections only pile up in the
    // queue.
    explicit FrozenCopy(const QString& name) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = name.toLocal8Bit();
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 0) == 0;
        // Fill the queue as a burst of starts does.
        for (int i = 0; i < 8; ++i) {
            // Non-blocking clients make connect fail at once when the queue is full instead of
            // hanging. The loop stops at the first failure, and that client is still kept so the
            // destructor closes it.
            const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            clients_.push_back(client);
            if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                break;
            }
        }
    }
    ~FrozenCopy() {
        for (int client : clients_) {
            ::close(client);
        }
        ::close(fd_);
    }
    bool Bound() const { return bound_; }

private:
    // Stays -1 only if socket fails.
    int fd_ = -1;
    bool bound_ = false;
    std::vector<int> clients_;
};

TEST(SingleInstanceStale, AFrozenCopyKeepsItsNameAndTheNewCopyEndsSayingSo) {
    QTemporaryDir folder;
    const QString name = folder.filePath("instance");
    FrozenCopy frozen(name);
    ASSERT_TRUE(frozen.Bound());
    // A 500 limit that the frozen copy can never meet, since it never accepts.
    platform::LocalInstanceChannel copy(name, 500);
    // The copy cannot reach the frozen one, yet it ends rather than taking over, reporting why
    // through Failure.
    EXPECT_TRUE(copy.HandOverToRunningCopy("/x.nod", [](const std::string&) {}));
    EXPECT_FALSE(copy.Listening());
    EXPECT_TRUE(copy.Failure().has_value());
    struct stat info {};
    // lstat, which does not follow links, confirms the frozen copy's socket file was left in place
    // and is still a socket.
    ASSERT_EQ(::lstat(name.toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
}

// A copy that took the start-up lock and froze before it listened: it is
// alive, so the lock is its own however old, and later starts must not take
// the name it is about to listen on.
TEST(SingleInstanceStale, ACopyFrozenWhileStartingKeepsItsNameFromABurstOfStarts) {
    struct Case {
        const char* what;
        qint64 lockAgeSeconds;
    };
    // The same starts are checked with a fresh lock and with one whose times are pushed an hour
    // back, so the lock's age alone must not let a start treat it as stale.
    for (const Case c : {Case{"fresh lock", 0}, Case{"lock an hour old", 3600}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString name = folder.filePath("instance");
        QLockFile starting(name + QStringLiteral(".lock"));
        // This test holds the start-up lock itself, standing in for the copy that froze while
        // starting.
        ASSERT_TRUE(starting.tryLock());
        if (c.lockAgeSeconds > 0) {
            // Both the access time and the modification time are set c.lockAgeSeconds into the
            // past.
            const struct timeval old[2] = {{::time(nullptr) - c.lockAgeSeconds, 0},
                                           {::time(nullptr) - c.lockAgeSeconds, 0}};
            ASSERT_EQ(::utimes(QFile::encodeName(name + QStringLiteral(".lock")).constData(), old),
                      0);
        }
        // Three starts in a row act as the burst. Each must end with a failure and none may
        // listen.
        for (int start = 0; start < 3; ++start) {
            platform::LocalInstanceChannel copy(name, 200);
            EXPECT_TRUE(copy.HandOverToRunningCopy("/x.nod", [](const std::string&) {}));
            EXPECT_FALSE(copy.Listening());
            EXPECT_TRUE(copy.Failure().has_value());
        }
        // No start created the socket file while another held the lock.
        EXPECT_FALSE(QFile::exists(name));
    }
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // A null value means unset. The earlier state is saved so the destructor can restore it,
    // including "was unset". name is kept as a raw pointer, so it must outlive this object, as the
    // string literals passed here do.
    ScopedEnv(const char* name, const QByteArray& value) : name_(name) {
        had_ = qEnvironmentVariableIsSet(name);
        old_ = qgetenv(name);
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_ = false;
    QByteArray old_;
};

// Without a private runtime folder the copies meet below the user's home,
// so another user who makes the name in the shared temporary folder first
// can no longer make every start run alone.
TEST(SingleInstanceFolder, WithoutAPrivateRuntimeFolderAPrivateFolderIsMadeOrNothingIsTrusted) {
    QTemporaryDir shared;
    QTemporaryDir home;
    const QByteArray tmp = QFile::encodeName(shared.path());
    // The socket name is this prefix plus the user's id, appended to whichever folder is chosen.
    const QByteArray user = "/ombrixgo-" + QByteArray::number(::getuid());
    const QByteArray inTmp = tmp + user;
    const QByteArray cache = QFile::encodeName(home.path()) + "/.cache";
    const QByteArray own = cache + "/Quavomat";
    QTemporaryDir elsewhere; // 0700, the user's own
    QTemporaryDir open;
    ::chmod(QFile::encodeName(open.path()).constData(), 0755);
    // A 120-character component makes the home-based path too long for a socket address, so that
    // case expects the temporary folder's name instead.
    const QByteArray deepHome = QFile::encodeName(home.path()) + "/" + QByteArray(120, 'd');
    struct Case {
        const char* what;
        QByteArray runtime; // null: unset
        QByteArray homeFolder;
        std::function<void()> plant;
        QByteArray expectedFolder; // empty: no single instance
    };
    const QByteArray homeFolder = QFile::encodeName(home.path());
    const Case cases[] = {
        {"runtime folder unset", QByteArray(), homeFolder, [] {}, own},
        {"runtime folder open to others", QFile::encodeName(open.path()), homeFolder, [] {}, own},
        {"private runtime folder", QFile::encodeName(elsewhere.path()), homeFolder, [] {},
         QFile::encodeName(elsewhere.path())},
        {"folder of ours already there", QByteArray(), homeFolder,
         [&] { ::mkdir(own.constData(), 0700); }, own},
        {"the name in the temporary folder taken first", QByteArray(), homeFolder,
         [&] { ::mkdir(inTmp.constData(), 0777); }, own},
        {"symbolic link planted", QByteArray(), homeFolder,
         [&] {
             EXPECT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(), own.constData()),
                       0);
         },
         QByteArray()},
        {"folder open to others planted", QByteArray(), homeFolder,
         [&] { ::mkdir(own.constData(), 0777); }, QByteArray()},
        {"file planted", QByteArray(), homeFolder,
         [&] { ::close(::open(own.constData(), O_CREAT | O_WRONLY, 0600)); }, QByteArray()},
        {"a home too deep for a socket's name", QByteArray(), deepHome,
         [&] { ::mkdir(deepHome.constData(), 0700); }, inTmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case planted. unlink removes a file or link and rmdir an empty
        // folder; whichever does not apply fails harmlessly.
        for (const QByteArray& path : {own, inTmp}) {
            ::unlink(path.constData());
            ::rmdir(path.constData());
        }
        c.plant();
        ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
        ScopedEnv temp("TMPDIR", tmp);
        ScopedEnv homeVariable("HOME", c.homeFolder);
        // With the cache variable unset, the expected folder own lies under HOME's .cache.
        ScopedEnv cacheVariable("XDG_CACHE_HOME", QByteArray());
        const QString socketName = platform::InstanceSocketName();
        // An empty expected folder means InstanceSocketName gives an empty name. A channel on it
        // starts as usual (false) but does not listen and reports through RunsAlone why it runs
        // without a single instance.
        if (c.expectedFolder.isEmpty()) {
            EXPECT_TRUE(socketName.isEmpty()) << socketName.toStdString();
            platform::LocalInstanceChannel alone(socketName, 500);
            EXPECT_FALSE(alone.HandOverToRunningCopy("", [](const std::string&) {}));
            EXPECT_FALSE(alone.Listening());
            EXPECT_TRUE(alone.RunsAlone().has_value());
            continue;
        }
        EXPECT_EQ(QFile::encodeName(socketName), c.expectedFolder + user);
        struct stat info {};
        ASSERT_EQ(::lstat(c.expectedFolder.constData(), &info), 0);
        // Whichever folder is chosen, it must exist as a real folder (lstat does not follow links)
        // with exactly mode 0700.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

TEST(SingleInstanceFolder, ALockOrSocketOfAnotherKindIsNotTrusted) {
    QTemporaryDir folder;
    const QString name = folder.filePath("instance");
    // A folder where the socket belongs, and one where the lock belongs.
    for (const QString& planted : {name, name + QStringLiteral(".lock")}) {
        SCOPED_TRACE(planted.toStdString());
        ASSERT_TRUE(QDir().mkdir(planted));
        platform::LocalInstanceChannel copy(name, 500);
        EXPECT_FALSE(copy.HandOverToRunningCopy("", [](const std::string&) {}));
        EXPECT_FALSE(copy.Listening());
        EXPECT_TRUE(copy.RunsAlone().has_value());
        ASSERT_TRUE(QDir().rmdir(planted));
    }
}

} // namespace
} // namespace ombrix::testing
