// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Where File, Open Conversion starts. The first time that is the program's
// library, the folder that holds the shipped conversions; after that it is
// the folder the user last took a file from, so a user who keeps conversions
// elsewhere is not sent back to the library every time.

#include "base/Registry.h"

#include <functional>
#include <string>
#include <string_view>

namespace ombrix {

// The folder the open dialog starts in. A remembered folder that has gone
// (a removed stick, a deleted folder) gives the library again.
std::string OpenDialogFolder(const Registry& registry, std::string_view libraryFolder,
                             const std::function<bool(std::string_view)>& folderExists);

// Remembers the folder of `chosenPath`, a stored name the dialog gave. A name
// without a folder, or the empty text of a cancel, changes nothing.
void RememberOpenFolder(Registry& registry, std::string_view chosenPath);

} // namespace ombrix
