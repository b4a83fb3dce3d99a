// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The settings store on disk: one file per hive, in a folder of the program's
// own below the per-user or the machine-wide configuration folder. The Run
// key's start-at-login value of the per-user hive is the desktop autostart entry.
//
// Every write locks the hive's file, reads it afresh, changes one value and
// renames a complete new file into place, so two programs writing at once
// never lose each other's values and a reader never sees half a file.
// Reads give the empty text on failure; writes give false. When a sink was
// given, every failed write and every file that is there but cannot be read
// (a folder or a named pipe in its place) is told with its reason, at most
// once a minute per file.

#include "base/MessageSink.h"
#include "base/Registry.h"
#include "settings/ReportThrottle.h"
#include "settings/SettingNames.h"
#include "settings/SettingsEnvironment.h"

#include <optional>
#include <string>
#include <string_view>

namespace ombrix {

// The program's own folder below a configuration folder.
inline constexpr std::string_view SettingsFolderName = "Quillfen/Quavomat";
inline constexpr std::string_view StoreFileName = "settings.store";

class FileRegistry final : public Registry {
public:
    explicit FileRegistry(const SettingsEnvironment& env, MessageSink* sink = nullptr);

    std::string RegRead(Hive hive, std::string_view keyPath,
                        std::string_view valueName) const override;
    bool RegWrite(Hive hive, std::string_view keyPath, std::string_view valueName,
                  std::string_view text) override;
    bool RegDelete(Hive hive, std::string_view keyPath, std::string_view valueName) override;

    // Where the hive lives; empty when the environment gives no folder for it.
    const std::string& StoreFile(Hive hive) const;
    // The autostart entry's path; empty when there is no per-user folder.
    const std::string& AutostartFile() const { return autostartFile_; }

    // Removes what killed writers left beside the per-user files (see
    // RemoveStaleTemporaries); run at start-up. Returns how many went.
    int RemoveStaleTemporaries() const;

private:
    bool IsAutostartValue(Hive hive, std::string_view keyPath, std::string_view valueName) const;
    bool WriteAutostart(std::string_view text);
    bool DeleteAutostart();
    // What an edit of the store's values did.
    enum class StoreEdit { Changed, AlreadySo, Refused };
    template <typename Change> bool UpdateStore(const std::string& store, Change change);

public:
    // The clock that paces the messages; tests set their own.
    void SetReportClock(ReportThrottle::Clock clock) { throttle_.SetClock(std::move(clock)); }

private:
    // Tells why a write was refused (throttled); false for the caller.
    bool Refused(const std::string& file, const std::string& why);
    // The file's bytes; a file that is there but cannot be read is told.
    std::optional<std::string> ReadTelling(const std::string& file, const char* what) const;

    MessageSink* sink_;
    mutable ReportThrottle throttle_;

    std::string userStore_;
    std::string machineStore_;
    std::string autostartFile_;
};

} // namespace ombrix
