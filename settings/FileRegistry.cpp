// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/FileRegistry.h"

#include "platform/posix/CodePage.h"
#include "platform/posix/FileIo.h"
#include "settings/AutostartEntry.h"
#include "settings/StoreFormat.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>

namespace ombrix {

namespace {

// The system's word for the last failure.
std::string SystemReason() {
    // strerror reads errno when called, so each caller builds its message straight after the
    // failing call, while errno still describes that failure.
    return std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
    // "/a/b/store" gives "/a/b"; a path with no slash gives npos and so comes back whole.
    return path.substr(0, path.find_last_of('/'));
}

std::vector<StoredValue>::iterator Find(std::vector<StoredValue>& values, std::string_view keyPath,
                                        std::string_view name) {
    // Only the first match counts. The name must match exactly, and key paths are compared through
    // SameKeyPath.
    return std::find_if(values.begin(), values.end(), [&](const StoredValue& value) {
        return value.name == name && SameKeyPath(value.key, keyPath);
    });
}

} // namespace

FileRegistry::FileRegistry(const SettingsEnvironment& env, MessageSink* sink) : sink_(sink) {
    // Without a user config folder, userStore_ and autostartFile_ stay empty, which turns every
    // per-user read and write into a no-op. The machine store always gets a path.
    const std::string user = UserConfigFolder(env);
    const std::string tail =
        "/" + std::string(SettingsFolderName) + "/" + std::string(StoreFileName);
    if (!user.empty()) {
        userStore_ = user + tail;
        autostartFile_ = user + "/autostart/" + std::string(AutostartFileName);
    }
    machineStore_ = MachineConfigFolder(env) + tail;
}

// Locks the store, reads it afresh, lets `change` edit the values and writes
// the result when `change` says so. A damaged store is copied aside first,
// since the write keeps only what could be read from it. A store this
// version cannot write without losing what it holds is left as it is.
template <typename Change> bool FileRegistry::UpdateStore(const std::string& store, Change change) {
    // An empty store path fails without a message.
    if (store.empty())
        return false;
    // The folder must exist before the lock on the store can be taken.
    if (!EnsureFolder(FolderOf(store)))
        return Refused(store, "its folder could not be made (" + SystemReason() + ")");
    // The lock stays held across read, change and write, so two updates cannot each write over the
    // other's change.
    const FileLock lock(store);
    if (!lock.Held())
        return Refused(store, "it could not be locked (" + SystemReason() + ")");
    // The store is read after locking, so the change is applied to the newest contents, not to a
    // copy read earlier.
    const FileContents read = ReadFile(store);
    if (read.outcome == ReadOutcome::TooLarge)
        return Refused(store, "it is larger than 16 MB, so it is not a settings file this "
                              "program can read; move it away to start afresh");
    // There, but unreadable or no file at all: leave it alone.
    if (!read.Ok() && read.outcome != ReadOutcome::Missing)
        return Refused(store, read.why);
    ParsedStore parsed = ParseStore(read.bytes);
    // Refusing before `change` runs means the newer file is neither rewritten nor copied aside.
    if (parsed.newer)
        return Refused(store, "it was written by a newer version of the program, which keeps "
                              "settings this version does not know");
    const StoreEdit edit = change(parsed.values);
    // `change` answers Refused when there is nothing to do, such as deleting an absent value. That
    // returns false with no message, unlike the Refused calls above.
    if (edit == StoreEdit::Refused)
        return false;
    // Each start stores options that mostly hold already: a value that is
    // already so needs no new file, unless the file must be mended anyway.
    if (edit == StoreEdit::AlreadySo && !parsed.damaged)
        return true;
    if (parsed.damaged && !CopyAside(store, "damaged"))
        return Refused(store, "the damaged file could not be kept aside (" + SystemReason() + ")");
    // The mode 0600 gives the owner alone access, for the machine store too.
    if (!ReplaceFileContents(store, SerializeStore(parsed.values), 0600))
        return Refused(store, WriteFailureReason(store, errno));
    return true;
}

bool FileRegistry::Refused(const std::string& file, const std::string& why) {
    // throttle_ limits repeated messages for the same file. Without a sink the failure is only
    // reported through the return value.
    if (sink_ && throttle_.Due(file))
        sink_->Show({MessageIcon::Exclamation, MessageButtons::Ok, "",
                     "The settings were not saved to " + file + ": " + why + "."});
    return false;
}

std::optional<std::string> FileRegistry::ReadTelling(const std::string& file,
                                                     const char* what) const {
    FileContents read = ReadFile(file);
    if (read.Ok())
        return std::move(read.bytes);
    // A missing file is silent and reads as no settings; any other failure is told, then also
    // gives nullopt.
    if (read.outcome != ReadOutcome::Missing && sink_ && throttle_.Due(file))
        sink_->Show({MessageIcon::Exclamation, MessageButtons::Ok, "",
                     std::string(what) + " " + file + " were not read: " + read.why + "."});
    return std::nullopt;
}

int FileRegistry::RemoveStaleTemporaries() const {
    int removed = 0;
    // Only the per-user files are swept; the machine store is not.
    for (const std::string* file : {&userStore_, &autostartFile_}) {
        if (!file->empty())
            removed += ombrix::RemoveStaleTemporaries(*file);
    }
    return removed;
}

const std::string& FileRegistry::StoreFile(Hive hive) const {
    // Any hive other than CurrentUser maps to the machine store.
    return hive == Hive::CurrentUser ? userStore_ : machineStore_;
}

bool FileRegistry::IsAutostartValue(Hive hive, std::string_view keyPath,
                                    std::string_view valueName) const {
    // Only the start-at-login value under RunKey for the current user goes to the desktop entry,
    // and only when there is a user folder; otherwise it is an ordinary stored value.
    return hive == Hive::CurrentUser && valueName == StartAtLoginValue &&
           SameKeyPath(keyPath, RunKey) && !autostartFile_.empty();
}

std::string FileRegistry::RegRead(Hive hive, std::string_view keyPath,
                                  std::string_view valueName) const {
    try {
        if (IsAutostartValue(hive, keyPath, valueName)) {
            // A desktop entry is UTF-8; a command the program cannot store reads as none.
            const std::optional<std::string> entry =
                ReadTelling(autostartFile_, "The start-at-login settings in");
            // A missing or unreadable entry and an entry with no command both convert the empty
            // text.
            const std::optional<std::string> command =
                entry ? AutostartCommand(*entry) : std::nullopt;
            platform::CodePageText stored = platform::Utf8ToCodePage(command.value_or(""));
            return stored.Ok() ? std::move(stored.text) : std::string();
        }
        const std::string& store = StoreFile(hive);
        if (store.empty())
            return {};
        const std::optional<std::string> bytes = ReadTelling(store, "The settings in");
        if (!bytes)
            return {};
        // Reading takes no lock. A damaged store still gives whatever ParseStore could recover
        // from it.
        std::vector<StoredValue> values = ParseStore(*bytes).values;
        auto it = Find(values, keyPath, valueName);
        return it == values.end() ? std::string() : it->text;
    } catch (const std::exception&) {
        return {};
    }
}

bool FileRegistry::RegWrite(Hive hive, std::string_view keyPath, std::string_view valueName,
                            std::string_view text) {
    try {
        if (IsAutostartValue(hive, keyPath, valueName))
            return WriteAutostart(text);
        return UpdateStore(StoreFile(hive), [&](std::vector<StoredValue>& values) {
            auto it = Find(values, keyPath, valueName);
            // Writing identical text answers AlreadySo, which skips the write unless the store is
            // damaged.
            if (it != values.end() && it->text == text)
                return StoreEdit::AlreadySo;
            if (it != values.end())
                it->text = std::string(text);
            else
                values.push_back(
                    {NormalizeKeyPath(keyPath), std::string(valueName), std::string(text)});
            return StoreEdit::Changed;
        });
    } catch (const std::exception&) {
        return false;
    }
}

bool FileRegistry::RegDelete(Hive hive, std::string_view keyPath, std::string_view valueName) {
    try {
        if (IsAutostartValue(hive, keyPath, valueName))
            return DeleteAutostart();
        return UpdateStore(StoreFile(hive), [&](std::vector<StoredValue>& values) {
            auto it = Find(values, keyPath, valueName);
            if (it == values.end())
                return StoreEdit::Refused;
            values.erase(it);
            return StoreEdit::Changed;
        });
    } catch (const std::exception&) {
        return false;
    }
}

bool FileRegistry::WriteAutostart(std::string_view text) {
    // The per-user store's lock serialises every per-user write, this one included.
    if (userStore_.empty() || !EnsureFolder(FolderOf(userStore_)) ||
        !EnsureFolder(FolderOf(autostartFile_)))
        return false;
    const FileLock lock(userStore_);
    if (!lock.Held())
        return Refused(autostartFile_, "it could not be locked (" + SystemReason() + ")");
    // The text is converted from the code page to UTF-8, since the desktop entry is stored in
    // UTF-8.
    if (!ReplaceFileContents(autostartFile_, MakeAutostartEntry(platform::CodePageToUtf8(text))))
        return Refused(autostartFile_, WriteFailureReason(autostartFile_, errno));
    return true;
}

bool FileRegistry::DeleteAutostart() {
    if (userStore_.empty() || !EnsureFolder(FolderOf(userStore_)))
        return false;
    const FileLock lock(userStore_);
    // Removing an entry that does not exist fails, so this returns false; no message is shown in
    // either case.
    return lock.Held() && ::unlink(autostartFile_.c_str()) == 0;
}

} // namespace ombrix
