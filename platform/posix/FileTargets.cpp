// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// Where a write lands (links followed), what stands in a file's place, and
// the clearing of temporary files that killed writers left behind.

#include "platform/posix/FileIo.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace ombrix {

namespace {

// The same folder rule as the writers use: "/x" gives "/", and a name with no slash gives ".".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string KindOf(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    // For a mode that none of the above tests recognise.
    return "no regular file";
}

} // namespace

std::string NonFileKind(const std::string& path) {
    struct stat info {};
    // A path that stat cannot reach gives empty, like a regular file, so callers cannot tell
    // "nothing there" from "a file" by this alone.
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return KindOf(info.st_mode);
}

std::optional<std::string> WriteTarget(const std::string& path) {
    std::string target = path;
    // The system gives up on a path after 40 links; so do we.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target; // a file, something else, or nothing yet: written here
        // Sized from the link's st_size plus one byte, with 255 when the size reads 0, so a full
        // buffer shows the name was cut short.
        std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) +
                                 1);
        const ssize_t length = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(length) == buffer.size()) {
            errno = ENAMETOOLONG; // the link grew while it was read
            return std::nullopt;
        }
        const std::string next(buffer.data(), static_cast<std::size_t>(length));
        if (next.empty()) {
            errno = ENOENT;
            return std::nullopt;
        }
        // A relative link is read from the link's own folder: "/home/u/.cfg/a" pointing to
        // "../d/a" gives "/home/u/.cfg/../d/a".
        target = next.front() == '/' ? next : FolderOf(target) + "/" + next;
    }
    errno = ELOOP;
    return std::nullopt;
}

std::string WriteFailureReason(const std::string& path, int error) {
    // Handled first, since WriteTarget would only fail again on the same links.
    if (error == ELOOP)
        return "it is a symbolic link that leads round in a circle";
    const std::optional<std::string> target = WriteTarget(path);
    const std::string kind = target ? NonFileKind(*target) : std::string();
    if (!kind.empty())
        return "it is " + kind + ", not a file";
    return "it could not be written (" + std::string(std::strerror(error)) + ")";
}

int RemoveStaleTemporaries(const std::string& path, std::chrono::seconds age) {
    // errno is kept and restored because this runs just before a write whose errno the caller
    // reads.
    const int savedErrno = errno;
    const std::optional<std::string> target = WriteTarget(path);
    if (!target)
        return 0;
    const std::string folder = FolderOf(*target);
    const std::string name = target->substr(target->find_last_of('/') + 1);
    const std::string prefix = name + std::string(TemporaryInfix);
    // A file with the name plus ".new" beside the target is also counted as one of ours.
    const std::string legacy = name + ".new"; // the fixed name earlier versions used
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string candidate = entry->d_name;
        const bool ours = (candidate.size() == prefix.size() + 6 &&
                           candidate.compare(0, prefix.size(), prefix) == 0) ||
                          candidate == legacy;
        if (!ours)
            continue;
        const std::string full = folder + "/" + candidate;
        struct stat info {};
        // lstat keeps links from being followed; only regular files of this user older than `age`
        // go, so with 60 s a file changed 61 s ago is removed and one changed 60 s ago is kept.
        if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid() || now - info.st_mtime <= age.count())
            continue;
        if (::unlink(full.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    errno = savedErrno;
    return removed;
}

} // namespace ombrix
