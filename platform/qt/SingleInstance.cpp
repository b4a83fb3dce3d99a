// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/qt/SingleInstance.h"

#include "platform/ipc/QuickHandOver.h"

#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ombrix::platform {

namespace {

constexpr int ConnectTimeoutMs = 2000;
// A sender that stays silent this long is dropped, so it cannot block the first copy.
constexpr int SenderIdleMs = 10000;

// Nothing at the name, or a file of the expected type that the user owns.
bool OwnedOrAbsent(const QByteArray& path, mode_t type) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        return errno == ENOENT;
    }
    return (info.st_mode & S_IFMT) == type && info.st_uid == ::getuid();
}

// Queue of connections not yet accepted; a burst of starts beyond it waits
// for room rather than taking the name.
constexpr int ListenQueue = 50;

// One later copy's connection: reads its message, answers once it is
// complete, and hands the text on. Ends itself on a broken message, on the
// sender's hang-up, or after SenderIdleMs of silence.
class Sender : public QObject {
public:
    Sender(int descriptor, QObject* parent, std::function<void(std::string)> complete)
        : QObject(parent), fd_(descriptor), readable_(descriptor, QSocketNotifier::Read),
          complete_(std::move(complete)) {
        idle_.setSingleShot(true);
        connect(&idle_, &QTimer::timeout, this, &Sender::End);
        idle_.start(SenderIdleMs);
        connect(&readable_, &QSocketNotifier::activated, this, &Sender::Readable);
    }
    ~Sender() override { Close(); }
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;

private:
    void Readable() {
        // Read only what the message still needs.
        while (decoder_.Current() == HandOverDecoder::State::NeedMore) {
            char buffer[4096];
            const ssize_t got =
                ::recv(fd_, buffer, std::min<std::size_t>(decoder_.Needed(), sizeof buffer), 0);
            if (got > 0) {
                decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            } else {
                End(); // hung up, or the connection broke, before the message was whole
                return;
            }
        }
        if (decoder_.Current() == HandOverDecoder::State::Complete) {
            // Answer first: the copy that handed over ends at once, not
            // when whatever the command opens (a message box) is closed.
            ::send(fd_, &HandOverDone, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            complete_(decoder_.Text());
        }
        End();
    }
    void Close() {
        if (fd_ >= 0) {
            readable_.setEnabled(false);
            ::close(fd_);
            fd_ = -1;
        }
    }
    void End() {
        idle_.stop();
        Close();
        deleteLater();
    }

    int fd_;
    QSocketNotifier readable_;
    QTimer idle_;
    HandOverDecoder decoder_;
    std::function<void(std::string)> complete_;
};

} // namespace

QString InstanceSocketName() {
    return QFile::decodeName(QByteArray::fromStdString(InstanceSocketPath()));
}

LocalInstanceChannel::LocalInstanceChannel(QString socketName, int answerTimeoutMs)
    : name_(std::move(socketName)), answerTimeoutMs_(answerTimeoutMs) {}

LocalInstanceChannel::~LocalInstanceChannel() {
    if (listener_ < 0) {
        return;
    }
    incoming_.reset();
    ::close(listener_);
    // The name goes with this copy, unless it is no longer the file this copy made.
    const QByteArray path = QFile::encodeName(name_);
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
        info.st_ino == listenerNode_) {
        ::unlink(path.constData());
    }
}

bool LocalInstanceChannel::HandOverToRunningCopy(const std::string& commandLine,
                                                 CommandLineReceiver receive) {
    failure_.reset();
    alone_.reset();
    if (name_.isEmpty()) {
        return RunAlone("the folder for meeting a running copy is not private to this user");
    }
    const QByteArray lockName = QFile::encodeName(name_ + QStringLiteral(".lock"));
    if (!OwnedOrAbsent(lockName, S_IFREG) || !OwnedOrAbsent(QFile::encodeName(name_), S_IFSOCK)) {
        return RunAlone("the meeting place of running copies holds a file this user does not own");
    }
    // The lock makes "find the first copy, else become it" one step, so two
    // copies started together end with exactly one listening.
    QLockFile lock(QFile::decodeName(lockName));
    // Stale only when its holder is gone: a holder that is merely slow or
    // stopped may still be about to listen.
    lock.setStaleLockTime(0);
    const bool locked = lock.tryLock(answerTimeoutMs_);
    switch (SendTo(commandLine)) {
    case Sent::Delivered:
    case Sent::Failed: // this copy ends; Failure() says why
        return true;
    case Sent::Untrusted:
        return RunAlone("the copy listening for this user runs under another user");
    case Sent::NobodyListens:
        break;
    }
    if (!locked) {
        // Another copy, alive, is between finding nobody and listening:
        // taking the name now would leave two copies.
        failure_ = "another Quavomat is starting and does not answer; "
                   "the command line was not handed over";
        return true;
    }
    receive_ = std::move(receive);
    Listen();
    return false;
}

void LocalInstanceChannel::Listen() {
    const QByteArray path = QFile::encodeName(name_);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) {
        return;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    // Refused: whatever is left at the name belongs to a copy that is gone.
    ::unlink(path.constData());
    struct stat info {};
    // Only the user may connect, whatever folder holds the name.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 ||
        ::lstat(path.constData(), &info) != 0 || ::listen(fd, ListenQueue) != 0) {
        ::close(fd);
        return;
    }
    listener_ = fd;
    listenerNode_ = info.st_ino;
    incoming_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(incoming_.get(), &QSocketNotifier::activated, this, &LocalInstanceChannel::Accept);
}

bool LocalInstanceChannel::RunAlone(const char* why) {
    alone_ = why;
    // Said at once: the start may go on into a message box.
    std::fprintf(stderr, "ombrixgo: %s; this copy runs on its own.\n", why);
    return false;
}

LocalInstanceChannel::Sent LocalInstanceChannel::SendTo(const std::string& commandLine) {
    switch (SendHandOver(QFile::encodeName(name_).toStdString(), commandLine, ConnectTimeoutMs,
                         answerTimeoutMs_)) {
    case HandOverAttempt::Delivered:
        return Sent::Delivered;
    case HandOverAttempt::NobodyListens:
        return Sent::NobodyListens;
    case HandOverAttempt::OtherUser:
        return Sent::Untrusted;
    case HandOverAttempt::Unreachable:
        // A copy that is busy or whose queue is full still runs: never take its name.
        failure_ = "Quavomat is already running but does not answer; "
                   "the command line was not handed over";
        return Sent::Failed;
    case HandOverAttempt::TooLong:
        failure_ = HandOverTooLongText();
        return Sent::Failed;
    case HandOverAttempt::Unconfirmed:
        break;
    }
    failure_ = "the running Quavomat did not confirm the command line";
    return Sent::Failed;
}

void LocalInstanceChannel::Accept() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            return;
        }
        new Sender(fd, this, [this](std::string text) {
            QTimer::singleShot(0, this, [this, text = std::move(text)] {
                ++receiving_;
                receive_(text);
                --receiving_;
            });
        });
    }
}

} // namespace ombrix::platform
