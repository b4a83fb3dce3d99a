// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/RateFolder.h"

#include "platform/posix/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace ombrix::rates {
namespace {

// Falls back to EIO when errno is 0, so a message always has a reason.
std::string Reason() {
    return std::strerror(errno != 0 ? errno : EIO);
}

bool WriteDurably(const std::string& path, const std::string& bytes) {
    // O_EXCL refuses an existing file. Names are unique because the map's keys are, and the folder
    // is freshly made.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write of 0 bytes counts as a failure. ReplaceFolder sets errno to 0 beforehand, so
        // Reason then reports EIO.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Saved because close may overwrite errno.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        done += std::size_t(n);
    }
    // The contents reach the disk before any rename makes the folder visible under its real name.
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

// A rename is durable once the folder holding the names is flushed.
void SyncFolder(const std::string& folder) {
    // Best effort: errors in opening or syncing the folder are ignored.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string Parent(const std::string& folder) {
    const std::string parent = std::filesystem::path(folder).parent_path().string();
    // The parent of a single relative name is empty; "." keeps EnsureFolder and SyncFolder pointed
    // at a real path.
    return parent.empty() ? "." : parent;
}

} // namespace

std::string InFolder(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

std::string RatesFolder(const std::string& dataFolder) {
    return InFolder(dataFolder, "Rates");
}

std::string HistoryFolder(const std::string& dataFolder) {
    return InFolder(dataFolder, "RatesHistory");
}

// Restores folder.old only when the folder itself is missing, the state left by a cut-off between
// the two renames below. An existing folder is left alone.
void RecoverFolder(const std::string& folder) {
    std::error_code ec;
    const std::string aside = folder + ".old";
    if (!std::filesystem::exists(folder, ec) && std::filesystem::is_directory(aside, ec))
        std::filesystem::rename(aside, folder, ec);
}

bool ReplaceFolder(const std::string& folder, const std::map<std::string, std::string>& files,
                   std::string& error) {
    // Runs first, so a set left aside by an earlier cut-off update becomes the folder again before
    // it is compared or replaced.
    RecoverFolder(folder);
    const std::string fresh = folder + ".new";
    std::error_code ec;
    std::filesystem::remove_all(fresh, ec); // what a cut-off update left
    if (!EnsureFolder(Parent(folder))) {
        error = "the folder " + Parent(folder) + " could not be made (" + Reason() + ")";
        return false;
    }
    if (::mkdir(fresh.c_str(), 0755) != 0) {
        error = "the folder " + fresh + " could not be made (" + Reason() + ")";
        return false;
    }
    // On any write failure the fresh folder is removed and the folder in use is untouched.
    for (const auto& [name, bytes] : files) {
        errno = 0;
        if (!WriteDurably(InFolder(fresh, name), bytes)) {
            error =
                "the file " + InFolder(fresh, name) + " could not be written (" + Reason() + ")";
            std::filesystem::remove_all(fresh, ec);
            return false;
        }
    }
    SyncFolder(fresh);
    errno = 0;
    // Without a folder to replace, a plain rename suffices.
    if (!std::filesystem::exists(folder, ec)) {
        if (std::rename(fresh.c_str(), folder.c_str()) != 0) {
            error = "the folder " + folder + " could not be put in place (" + Reason() + ")";
            std::filesystem::remove_all(fresh, ec);
            return false;
        }
        SyncFolder(Parent(folder));
        return true;
    }
    // RENAME_EXCHANGE swaps both names in one step, so the folder is never missing; afterwards
    // `fresh` holds the previous set.
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) != 0) {
        // A file system that cannot exchange two names: set the old folder
        // aside first; RecoverFolder puts it back if we are cut off here.
        const std::string aside = folder + ".old";
        std::filesystem::remove_all(aside, ec);
        if (std::rename(folder.c_str(), aside.c_str()) != 0) {
            error = "the folder " + folder + " could not be replaced (" + Reason() + ")";
            std::filesystem::remove_all(fresh, ec);
            return false;
        }
        // If the new set cannot take the name, the old set is renamed back.
        if (std::rename(fresh.c_str(), folder.c_str()) != 0) {
            error = "the folder " + folder + " could not be replaced (" + Reason() + ")";
            std::rename(aside.c_str(), folder.c_str());
            std::filesystem::remove_all(fresh, ec);
            return false;
        }
        SyncFolder(Parent(folder));
        // The old set is removed only once the new one is in place and synced.
        std::filesystem::remove_all(aside, ec);
        return true;
    }
    SyncFolder(Parent(folder));
    std::filesystem::remove_all(fresh, ec); // the previous set, now under the new name
    return true;
}

} // namespace ombrix::rates
