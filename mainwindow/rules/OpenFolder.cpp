// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/OpenFolder.h"

#include "settings/SettingNames.h"

namespace ombrix {

std::string OpenDialogFolder(const Registry& registry, std::string_view libraryFolder,
                             const std::function<bool(std::string_view)>& folderExists) {
    std::string remembered = ReadSetting(registry, OpenFolderSetting);
    if (!remembered.empty() && folderExists(remembered)) {
        return remembered;
    }
    return std::string(libraryFolder);
}

void RememberOpenFolder(Registry& registry, std::string_view chosenPath) {
    // Stored names may carry either separator.
    const std::size_t slash = chosenPath.find_last_of("/\\");
    if (slash == std::string_view::npos) {
        return;
    }
    // A file in the root keeps its separator: "/" names a folder, "" does not.
    const std::size_t length = slash == 0 || chosenPath[slash - 1] == ':' ? slash + 1 : slash;
    WriteSetting(registry, OpenFolderSetting, chosenPath.substr(0, length));
}

} // namespace ombrix
