// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/SettingsEnvironment.h"

#include <cstdlib>
#include <string_view>

namespace ombrix {

namespace {

// An unset variable and one set to the empty text both give empty, which IsUsableFolder then
// rejects.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Relative values of these variables are invalid and are ignored.
bool IsUsableFolder(std::string_view folder) {
    return !folder.empty() && folder.front() == '/';
}

} // namespace

SettingsEnvironment ProcessSettingsEnvironment() {
    return {Variable("HOME"), Variable("XDG_CONFIG_HOME"), Variable("XDG_CONFIG_DIRS"),
            Variable("XDG_DATA_HOME")};
}

// HOME=/home/u with XDG_CONFIG_HOME unset or relative gives /home/u/.config.
std::string UserConfigFolder(const SettingsEnvironment& env) {
    if (IsUsableFolder(env.xdgConfigHome))
        return env.xdgConfigHome;
    if (IsUsableFolder(env.home))
        return env.home + "/.config";
    return {};
}

// For "cfg::/opt/cfg:/etc/b" the relative entry and the empty entry are passed over, and the
// result is /opt/cfg.
std::string MachineConfigFolder(const SettingsEnvironment& env) {
    std::string_view dirs = env.xdgConfigDirs;
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view entry = dirs.substr(0, colon);
        if (IsUsableFolder(entry))
            return std::string(entry);
        // The last entry has no colon after it, so the search ends here.
        if (colon == std::string_view::npos)
            break;
        dirs.remove_prefix(colon + 1);
    }
    return "/etc/xdg";
}

} // namespace ombrix
