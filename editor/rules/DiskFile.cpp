// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/DiskFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace ombrix {

DiskStamp StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    return DiskStamp{
        true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
        static_cast<std::int64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

SaveBlock SaveBlockOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return SaveBlock::None; // a new file, or one the write itself will report
    }
    // The owner's write bit is the file's read-only mark; root may write
    // through it but should not, and access() tells what anyone else may.
    if ((info.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0) {
        return SaveBlock::ReadOnly;
    }
    return info.st_nlink > 1 ? SaveBlock::HardLinked : SaveBlock::None;
}

std::string SaveTargetOf(const std::string& path) {
    std::error_code error;
    std::filesystem::path target = path;
    // Bounded, so a loop of links ends; the write then reports it.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, error); ++hops) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            break;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.lexically_normal().string();
}

std::string ReasonOf(int error) {
    return std::strerror(error);
}

} // namespace ombrix
