// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Whole-file reads and crash-safe replacement of a file's contents. Every
// file the settings code writes goes through here: a temporary file in the
// same folder, flushed to disk, then renamed over the old one, so a reader
// sees either the old or the new contents, never a mixture or a stub.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ombrix {

// Files larger than this are not text files of ours; reading them is refused.
inline constexpr std::size_t MaxTextFileSize = 16 * 1024 * 1024;

// How a read ended. Only a regular file is ever read: a named pipe, a device
// or a socket is refused at once rather than waited on, so no file put in
// our place can hang a program.
enum class ReadOutcome { Read, Missing, NotAFile, TooLarge, Failed };

struct FileContents {
    ReadOutcome outcome = ReadOutcome::Failed;
    std::string bytes;
    // Why nothing was read, in words that follow "... because": "it is a
    // named pipe, not a file", "it could not be read (Permission denied)".
    std::string why;

    bool Ok() const { return outcome == ReadOutcome::Read; }
};

FileContents ReadFile(const std::string& path, std::size_t limit = MaxTextFileSize);

// The file's bytes, or nullopt when ReadFile gives no contents.
std::optional<std::string> ReadWholeFile(const std::string& path,
                                         std::size_t limit = MaxTextFileSize);

// Opens a regular file for reading without blocking on whatever is there
// instead. -1 when it cannot be opened or is no regular file; `why` (when
// given) then says which, as ReadFile does.
int OpenRegularFile(const std::string& path, std::string* why = nullptr);

// What is at `path` in words ("a folder", "a named pipe", "a socket", "a
// device"), links followed; empty for a regular file and for nothing.
std::string NonFileKind(const std::string& path);

// Both writers below write through symbolic links: the file replaced is the
// one the links lead to (a settings file linked into a folder of dotfiles
// stays a link, and its target gets the new contents). The temporary file
// lies beside that target, and the target keeps its owner, group and mode
// where the process may set them. A target that is not a regular file (a
// folder, a named pipe) is refused and left alone. Before each write,
// temporary files of ours beside the target older than StaleTemporaryAge
// (left by a killed writer) are removed.

// Writes `bytes` to a fresh temporary file, flushes it to disk and renames
// it over `path`. A new file gets `mode`. False, with `path` untouched, no
// temporary file left and errno saying why, when any step fails.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, unsigned mode = 0644);

// Replaces a file a user edits, safe against a crash at any moment, as
// ReplaceFileContents does. Several writers may run at once, since each
// takes its own temporary name, so no lock is needed. A new file gets the
// permissions the umask allows.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// The file a write to `path` changes: symbolic links followed to their end,
// a relative link taken from its own folder. nullopt, errno ELOOP, when
// the links go round or run longer than the system allows.
std::optional<std::string> WriteTarget(const std::string& path);

// Why a write of `path` failed with `error`, in words that follow
// "... because": a target that is no regular file is named for what it is
// ("it is a folder, not a file"), anything else by the system's reason.
std::string WriteFailureReason(const std::string& path, int error);

// Temporary files of ours are named `target` + TemporaryInfix + six
// characters. A writer killed before its rename leaves one behind.
inline constexpr std::string_view TemporaryInfix = ".ombrix-tmp-";
inline constexpr std::chrono::seconds StaleTemporaryAge{60};

// Removes the temporary files of ours beside the target of `path` (links
// followed) that were last changed more than `age` ago and belong to this
// user: a writer still at work is never that slow. Returns how many went.
int RemoveStaleTemporaries(const std::string& path, std::chrono::seconds age = StaleTemporaryAge);

// Copies the file to a new name beside it, `path` + "." + `tag` with a number
// added when that name is taken; an existing file is never overwritten.
// Returns the new name, or nullopt when the copy could not be made.
std::optional<std::string> CopyAside(const std::string& path, std::string_view tag);

// Creates the folder and every missing folder above it; true when it exists afterwards.
bool EnsureFolder(const std::string& folder);

// How long a writer waits for another one to finish. A save takes
// milliseconds; a holder this slow is frozen (stopped, hung on a dead disk).
inline constexpr std::chrono::milliseconds DefaultLockWait{5000};

// An advisory lock on `path` + ".lock", held for the object's lifetime.
// Serialises the read-change-write cycles of cooperating processes; readers
// need no lock because writers only ever rename complete files into place.
// The system drops the lock when its holder ends, however it ends, so a lock
// is never left behind. Writers taking turns are waited for as long as they
// keep changing the file; a live holder that leaves it unchanged for `wait`
// (stopped, hung) is given up on.
class FileLock {
public:
    explicit FileLock(const std::string& path, std::chrono::milliseconds wait = DefaultLockWait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // Not held because another process kept it for the whole wait.
    bool TimedOut() const { return timedOut_; }

private:
    int fd_ = -1;
    bool timedOut_ = false;
};

} // namespace ombrix
