// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// What the editor needs to know of the file it edits on disk: whether it is
// still the file it read or wrote last (another program may have changed,
// replaced or deleted it since), whether a save may write it, and what a
// save through a symbolic link must write.

#include <cstdint>
#include <string>

namespace ombrix {

// The file as it stood at one moment. Two stamps differ when the file was
// written, replaced by a rename or deleted in between.
struct DiskStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const DiskStamp&) const = default;
};

// `path` is a file-system path.
DiskStamp StampOf(const std::string& path);

enum class SaveBlock {
    None,
    ReadOnly,   // marked read-only for its owner, or this user may not write it
    HardLinked, // has other names that a replacing save would leave with the old text
};
SaveBlock SaveBlockOf(const std::string& path);

// The file a save writes: the end of a chain of symbolic links (a missing
// target included), or `path` itself.
std::string SaveTargetOf(const std::string& path);

// The system's words for an errno value.
std::string ReasonOf(int error);

} // namespace ombrix
