// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/DataFolder.h"

#include "platform/posix/Paths.h"

#include <sys/stat.h>

namespace ombrix {

bool IsBlank(std::string_view text) {
    // find_first_not_of gives npos for the empty text as well. Only the space counts as blank, so
    // a tab makes text non-blank.
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (IsBlank(name))
        return std::string(folder);
    std::string out(folder);
    // A separator is added only when missing: JoinPath("/a/", "b") and JoinPath("/a", "b") both
    // give "/a/b". An empty folder gives the separator followed by "b".
    if (out.empty() || out.back() != platform::NativeSeparator)
        out += platform::NativeSeparator;
    out += name;
    return out;
}

namespace {

// An absolute folder from the environment as a stored name; empty when it is
// none, as if it were unset.
std::string StoredFolder(const std::string& variable) {
    // A relative value counts as unset, so the chosen folder never depends on the current
    // directory.
    if (IsBlank(variable) || variable.front() != '/')
        return {};
    return platform::FromFileSystemPath(variable);
}

} // namespace

std::string AppDataFolder(const SettingsEnvironment& env, const std::string& programFolder,
                          std::string_view subFolder) {
    // XDG_DATA_HOME wins over HOME; each is passed over when it is blank or relative.
    if (const std::string folder = StoredFolder(env.xdgDataHome); !folder.empty())
        return JoinPath(folder, subFolder);
    if (const std::string home = StoredFolder(env.home); !home.empty())
        return JoinPath(home + "/.local/share", subFolder);
    return programFolder;
}

DataFolderChoice ChooseDataFolder(const SettingsEnvironment& env) {
    // XDG_DATA_HOME when it names a folder: the user put the data there.
    const bool dataHomeSet = !IsBlank(env.xdgDataHome) && env.xdgDataHome.front() == '/';
    // The same test as StoredFolder, applied to the raw value; conversion happens once, on the
    // chosen base. Example: XDG_DATA_HOME unset and HOME "/home/u" give base
    // "/home/u/.local/share", then DataFolderName below it.
    const std::string base = dataHomeSet ? env.xdgDataHome
                             : !IsBlank(env.home) && env.home.front() == '/'
                                 ? env.home + "/.local/share"
                                 : std::string();
    if (base.empty())
        return {{},
                "neither XDG_DATA_HOME nor HOME names a folder, so there is no per-user folder "
                "to keep it in"};
    return {JoinPath(platform::FromFileSystemPath(base), DataFolderName), {}};
}

std::string DataFolder(const SettingsEnvironment& env, const std::string& /*programFolder*/) {
    return ChooseDataFolder(env).folder;
}

void MakeDirPath(std::string_view path) {
    if (IsBlank(path))
        return;
    const std::string native = platform::ToFileSystemPath(path);
    std::string accumulated;
    std::size_t start = 0;
    // Components are split on '/', and empty pieces from doubled or leading slashes are skipped.
    // "/x/y" creates "/x" and then "/x/y". The loop runs while start is within the size, so a last
    // component with no trailing slash is still created, and start = end + 1 then ends the loop.
    while (start <= native.size()) {
        std::size_t end = native.find('/', start);
        if (end == std::string::npos)
            end = native.size();
        if (end > start) {
            accumulated += '/';
            accumulated.append(native, start, end - start);
            ::mkdir(accumulated.c_str(), 0777); // exists or not allowed: go on
        }
        start = end + 1;
    }
}

} // namespace ombrix
