// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/ipc/QuickHandOver.h"

#include "platform/ipc/HandOver.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace ombrix {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

using Clock = std::chrono::steady_clock;

// Waits until `fd` is ready for `events` or the deadline passes.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0)
            return false;
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool SendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(fd, POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::getuid();
}

// A folder the user alone owns and reaches, not a symbolic link.
bool OwnPrivateFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// Longest path a local socket can be named by (sun_path holds its zero too).
constexpr std::size_t MaxSocketPath = sizeof(sockaddr_un::sun_path) - 1;

// The user's cache folder ($XDG_CACHE_HOME, else ~/.cache) with a folder of
// the program's own in it, made private; empty when there is no home to
// make it in. Below the user's home nobody else can plant a name first.
std::string HomeMeetingFolder() {
    const char* cacheSet = std::getenv("XDG_CACHE_HOME");
    std::string cache = cacheSet != nullptr ? cacheSet : "";
    if (cache.empty() || cache.front() != '/') {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/')
            return {};
        cache = std::string(home) + "/.cache";
    }
    ::mkdir(cache.c_str(), 0700); // when it exists already, it stays as it is
    std::string folder = cache + "/Quavomat";
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

// TMPDIR, else /tmp, without a trailing or doubled separator.
std::string TemporaryFolder() {
    const char* set = std::getenv("TMPDIR");
    std::string folder = set != nullptr && *set != '\0' ? set : "/tmp";
    std::string clean;
    for (const char c : folder) {
        if (c != '/' || clean.empty() || clean.back() != '/')
            clean += c;
    }
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

QuickHandOverResult Failed(std::string why) {
    return {QuickHandOverOutcome::Failed, std::move(why)};
}

} // namespace

std::string InstanceSocketPath() {
    const std::string file = "/ombrixgo-" + std::to_string(::getuid());
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0' && OwnPrivateFolder(runtime))
        return runtime + file;
    // No private runtime folder: meet below the user's home, where another
    // user cannot take or block the name. What is there must be the user's
    // own private folder, or there is no single instance.
    const std::string home = HomeMeetingFolder();
    if (!home.empty() && (home + file).size() <= MaxSocketPath)
        return OwnPrivateFolder(home) ? home + file : std::string();
    // A home too deep for a socket's name, or none at all: a folder of the
    // user's own in the shared temporary folder, so nobody else can use the name.
    const std::string folder = TemporaryFolder() + file;
    ::mkdir(folder.c_str(), 0700); // when it exists already, the check below decides
    if (!OwnPrivateFolder(folder))
        return {};
    return folder + file;
}

HandOverAttempt SendHandOver(const std::string& socketPath, const std::string& commandLine,
                             int connectTimeoutMs, int answerTimeoutMs) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path)
        return HandOverAttempt::NobodyListens;
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return HandOverAttempt::Unreachable;
    const auto connectDeadline = Clock::now() + std::chrono::milliseconds(connectTimeoutMs);
    // A full queue (EAGAIN) is a busy copy, not a missing one: wait for room.
    while (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
           0) {
        if (errno == ENOENT || errno == ECONNREFUSED)
            return HandOverAttempt::NobodyListens;
        if (errno != EAGAIN && errno != EINTR)
            return HandOverAttempt::Unreachable;
        if (Clock::now() >= connectDeadline)
            return HandOverAttempt::Unreachable;
        ::usleep(10000);
    }
    if (!PeerIsThisUser(socket.get()))
        return HandOverAttempt::OtherUser;
    const std::optional<std::string> message = EncodeHandOver(commandLine);
    if (!message)
        return HandOverAttempt::TooLong;
    const auto deadline = Clock::now() + std::chrono::milliseconds(answerTimeoutMs);
    char answer = 0;
    if (!SendAll(socket.get(), *message, deadline) || !WaitFor(socket.get(), POLLIN, deadline) ||
        ::recv(socket.get(), &answer, 1, 0) != 1 || answer != HandOverDone)
        return HandOverAttempt::Unconfirmed;
    return HandOverAttempt::Delivered;
}

std::string HandOverTooLongText() {
    return "the command line is longer than " + std::to_string(HandOverLimit / 1024) +
           " KiB and cannot be handed over to the running Quavomat";
}

QuickHandOverResult HandOverQuickly(const std::string& socketPath, const std::string& commandLine,
                                    int answerTimeoutMs) {
    // No waiting for a busy copy, and no copy of another user: the full
    // start decides those and says so.
    switch (SendHandOver(socketPath, commandLine, 0, answerTimeoutMs)) {
    case HandOverAttempt::Delivered:
        return {QuickHandOverOutcome::Delivered, {}};
    case HandOverAttempt::NobodyListens:
    case HandOverAttempt::Unreachable:
    case HandOverAttempt::OtherUser:
        return {};
    case HandOverAttempt::TooLong:
        return Failed(HandOverTooLongText());
    case HandOverAttempt::Unconfirmed:
        break;
    }
    return Failed("the running Quavomat did not confirm the command line");
}

} // namespace ombrix
