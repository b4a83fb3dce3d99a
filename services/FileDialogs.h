// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The open and save dialogs. Texts are Windows-1252.

#include <string>

namespace ombrix {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or the empty text when the user cancelled. The dialog
    // starts in `startFolder`; the empty text leaves that to the dialog.
    virtual std::string ShowOpenDialog(const std::string& title, const std::string& filter,
                                       const std::string& defaultExtension,
                                       const std::string& startFolder) = 0;
    virtual std::string ShowSaveDialog(const std::string& filter,
                                       const std::string& defaultExtension,
                                       const std::string& title) = 0;
};

} // namespace ombrix
