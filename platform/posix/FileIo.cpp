// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/posix/FileIo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

namespace ombrix {

namespace {

// Loops because write may take only part of the bytes at once; each pass drops what was written
// and retries on EINTR, so true means every byte went out and false leaves errno from the failing
// write.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The folder part of a path, for fsyncing the folder: "a/b" gives "a", "/x" gives "/", and a bare
// "x" gives ".".
std::string ParentFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a failure here is not worth failing the
// write for, since the new contents are complete either way.
void SyncFolder(const std::string& folder) {
    // O_DIRECTORY makes the open fail rather than fsync something that is no folder; a failed open
    // is ignored like a failed fsync.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes a complete new file with O_EXCL; false when the name exists.
bool CreateExclusive(const std::string& path, std::string_view bytes, unsigned mode) {
    // O_EXCL makes open fail with EEXIST when the name is taken, which is what lets CopyAside step
    // to the next number instead of overwriting.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0)
        return false;
    const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // errno is kept across close and unlink so the caller sees why the write or fsync failed, not
    // what the clean-up did; a half-written copy is unlinked.
    const int why = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(path.c_str());
        errno = why;
    }
    return ok;
}

} // namespace

namespace {

// strerror text such as "Permission denied", placed inside the parentheses of the why messages.
std::string Reason(int error) {
    return std::strerror(error);
}

} // namespace

int OpenRegularFile(const std::string& path, std::string* why) {
    // Without O_NONBLOCK opening a named pipe waits for a writer, forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (why)
            *why = error == ENOENT ? "it does not exist"
                                   : "it could not be opened (" + Reason(error) + ")";
        errno = error;
        return -1;
    }
    // Zero-initialised so that when fstat itself fails no S_IS* test matches and the message falls
    // back to "could not be examined" with fstat's errno.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(fd);
        if (why) {
            const std::string kind = S_ISDIR(info.st_mode)    ? "a folder"
                                     : S_ISFIFO(info.st_mode) ? "a named pipe"
                                     : S_ISSOCK(info.st_mode) ? "a socket"
                                     : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)
                                         ? "a device"
                                         : std::string();
            *why = kind.empty() ? "it could not be examined (" + Reason(error) + ")"
                                : "it is " + kind + ", not a file";
        }
        // Both refusals leave errno EINVAL; ReadFile tells them apart by whether `why` ends in
        // "not a file".
        errno = EINVAL;
        return -1;
    }
    // Reads of a regular file never block; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The descriptor now blocks on reads again, and the caller owns it and must close it.
    return fd;
}

FileContents ReadFile(const std::string& path, std::size_t limit) {
    FileContents contents;
    const int fd = OpenRegularFile(path, &contents.why);
    if (fd < 0) {
        // Missing needs ENOENT from the open; NotAFile needs both EINVAL and a why ending "not a
        // file", since an fstat failure also sets EINVAL but says "could not be examined".
        contents.outcome = errno == ENOENT ? ReadOutcome::Missing
                           : errno == EINVAL && contents.why.ends_with("not a file")
                               ? ReadOutcome::NotAFile
                               : ReadOutcome::Failed;
        return contents;
    }
    const auto tooLarge = [&] {
        ::close(fd);
        contents.outcome = ReadOutcome::TooLarge;
        // Whole megabytes by integer division: the default 16 * 1024 * 1024 reads "larger than 16
        // MB".
        contents.why = "it is larger than " + std::to_string(limit / (1024 * 1024)) + " MB";
        return contents;
    };
    struct stat info {};
    ::fstat(fd, &info);
    // A first refusal from the size fstat reports; the read loop below checks again because the
    // file may grow after this point.
    if (static_cast<std::size_t>(info.st_size) > limit)
        return tooLarge();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // The outcome stays at its default Failed, and the bytes read so far are dropped.
            contents.why = "it could not be read (" + Reason(errno) + ")";
            ::close(fd);
            return contents;
        }
        if (got == 0)
            break;
        // Stops as soon as one more chunk would pass the limit, so at most limit bytes are ever
        // held.
        if (bytes.size() + static_cast<std::size_t>(got) > limit)
            return tooLarge();
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    contents.outcome = ReadOutcome::Read;
    contents.bytes = std::move(bytes);
    return contents;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
    FileContents contents = ReadFile(path, limit);
    if (!contents.Ok())
        return std::nullopt;
    return std::move(contents.bytes);
}

namespace {

mode_t NewFileMode() {
    // The umask can only be read by setting it, so it is set to 0 and put straight back; a mask of
    // 022 gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// The one atomic replacement under both writers: through the links to the
// target, a fresh temporary beside it, the target's owner, group and mode
// kept, flushed, renamed into place.
bool ReplaceThroughLinks(const std::string& path, std::string_view bytes, mode_t newMode) {
    // All later steps work on the resolved file, so a symbolic link at `path` stays a link; on
    // failure WriteTarget has already set errno.
    const std::optional<std::string> target = WriteTarget(path);
    if (!target)
        return false;
    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    // A folder reports EISDIR and anything else that is no regular file reports EINVAL, so
    // WriteFailureReason can name it afterwards.
    if (exists && !S_ISREG(old.st_mode)) {
        errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    RemoveStaleTemporaries(*target);
    // mkostemp replaces the six X characters, giving exactly the prefix-plus-six name that
    // RemoveStaleTemporaries recognises.
    std::string temp = *target + std::string(TemporaryInfix) + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // Only the owner may keep its name on the file; the group may still
        // be kept where the user belongs to it. Neither failure stops the save.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    // The permission, setuid, setgid and sticky bits of the old file are kept (st_mode 0100640
    // gives 0640); fchmod runs because the temporary file is created with its own mode.
    const mode_t mode = exists ? static_cast<mode_t>(old.st_mode & 07777) : newMode;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close is checked, and only after it does the rename happen, so a write error reported late
    // by close also fails the save.
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(temp.c_str(), target->c_str()) == 0;
    // Any failed step removes the temporary file and restores errno, leaving the target untouched.
    if (!ok) {
        const int why = errno;
        ::unlink(temp.c_str());
        errno = why;
        return false;
    }
    SyncFolder(ParentFolder(*target));
    return true;
}

} // namespace

bool ReplaceFileContents(const std::string& path, std::string_view bytes, unsigned mode) {
    return ReplaceThroughLinks(path, bytes, static_cast<mode_t>(mode));
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return ReplaceThroughLinks(path, bytes, NewFileMode());
}

std::optional<std::string> CopyAside(const std::string& path, std::string_view tag) {
    // The largest size_t as the limit means no size limit applies to the copy.
    const std::optional<std::string> bytes = ReadWholeFile(path, static_cast<std::size_t>(-1));
    if (!bytes)
        return std::nullopt;
    const std::string base = path + "." + std::string(tag);
    for (int number = 1; number < 10000; ++number) {
        // With tag "bak" the names tried are "path.bak", then "path.bak-2", "path.bak-3", up to
        // "path.bak-9999".
        const std::string name = number == 1 ? base : base + "-" + std::to_string(number);
        if (CreateExclusive(name, *bytes, 0600)) {
            SyncFolder(ParentFolder(path));
            return name;
        }
        // Only a taken name moves on to the next number; any other failure ends the attempt.
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

bool EnsureFolder(const std::string& folder) {
    std::error_code ec;
    // The error_code overloads do not throw; the creation's own error is ignored, and whether a
    // folder stands there afterwards decides the result.
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

namespace {

// What changes whenever a writer replaces the file: a holder that is busy
// rather than frozen shows as a change.
struct FileStamp {
    // False for a path that stat could not reach, so a file appearing or vanishing also counts as
    // a change.
    bool exists = false;
    // Changes when a writer renames a new file into place.
    ino_t inode = 0;
    // Changes when a file is written in place, compared to the nanosecond.
    timespec modified{};
    bool operator==(const FileStamp& other) const {
        return exists == other.exists && inode == other.inode &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileStamp StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {true, info.st_ino, info.st_mtim};
}

} // namespace

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait) {
    const std::string lockPath = path + ".lock";
    // The lock lies on a separate file because writers replace the data file by rename, which
    // would leave a lock on the old inode behind.
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return;
    // The wait starts afresh whenever the file changes: other writers taking
    // turns are waited for, one that holds the lock and does nothing is not.
    FileStamp seen = StampOf(path);
    auto deadline = std::chrono::steady_clock::now() + wait;
    // The pause doubles from 1 ms up to 10 ms: 1, 2, 4, 8, 10, 10, and so on.
    auto pause = std::chrono::milliseconds(1);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EINTR)
            continue;
        // Only contention is waited out; any other error from flock ends the attempt at once.
        if (why == EWOULDBLOCK) {
            const FileStamp now = StampOf(path);
            if (!(now == seen)) {
                seen = now;
                deadline = std::chrono::steady_clock::now() + wait;
            }
            if (std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(pause);
                pause = std::min(pause * 2, std::chrono::milliseconds(10));
                continue;
            }
        }
        ::close(fd_);
        fd_ = -1;
        // TimedOut tells a holder that stayed put for the whole wait apart from a lock that could
        // not be taken at all, and errno keeps the flock error.
        timedOut_ = why == EWOULDBLOCK;
        errno = why;
        return;
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0)
        ::close(fd_); // closing releases the lock
}

} // namespace ombrix
