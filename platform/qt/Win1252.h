// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The GUI's boundary between core texts (Windows-1252 bytes) and Qt strings.

#include "platform/posix/CodePage.h"

#include <QString>

#include <string>
#include <string_view>

namespace ombrix::platform {
// A stored file name's escaped bytes show as the characters they spell.
QString FromWin1252(std::string_view text);
// Characters Windows-1252 cannot hold become '?'; `lossless` tells whether any did.
std::string ToWin1252(const QString& text, bool* lossless = nullptr);

// File names cross through the file system's own conversion (ToFileSystemPath
// and FromFileSystemPath), never through ToWin1252: a stored name as Qt
// names the file, and a name Qt gives as a stored name, in any script.
QString QtFileName(std::string_view path);
std::string StoredFileName(const QString& name);

} // namespace ombrix::platform
