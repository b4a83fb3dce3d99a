// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// How stored path names meet the file system. Stored relative names keep "\"
// so catalogues move between systems; the file system sees the native form.

#include "platform/posix/CodePage.h"

#include <string>
#include <string_view>

namespace ombrix::platform {

#ifdef _WIN32
inline constexpr char NativeSeparator = '\\';
#else
inline constexpr char NativeSeparator = '/';
#endif

// True for "/..." and for names holding ":\" (a drive letter).
bool IsAbsolutePath(std::string_view path);
// A stored name (Windows-1252 text, NameEscape.h) as the file system wants
// it: characters in UTF-8, escaped bytes as they were, "\" as "/" where that
// is the separator. Every call that hands a name to the file system goes
// through here, and nothing converts twice: the result is no stored name.
std::string ToFileSystemPath(std::string_view path);
// A name the file system gave (a command line, a dialog, a folder listing,
// an environment variable) as a stored name. Every name converts, whatever
// its script or bytes, and ToFileSystemPath gives it back exactly.
std::string FromFileSystemPath(std::string_view nativePath);
// True for a regular file; `path` is a stored name.
bool FileExists(std::string_view path);
// The first executable file `name` in the folders of `searchPath` (":"
// between folders, as in PATH, which the file system gives); as a stored
// name, empty when none holds one.
std::string FindProgramOnPath(std::string_view name, std::string_view searchPath);
// The folder of the running executable as a stored name, links resolved, no
// trailing separator.
std::string ExecutableFolder();
// Where the shipped data (definitions, language files, help, icons) lies for
// a program in `executableFolder`: the installed tree's share folder when the
// program runs from an installed bin or libexec folder, otherwise the
// executable's own folder, as in the build tree.
std::string ShippedDataFolder(std::string_view executableFolder);
// The folder of the programs a user starts (for a helper started from the
// installed libexec folder: the installed bin folder), and the folder of the
// helper programs they start; the executable's own folder in the build tree.
std::string StartedProgramFolder(std::string_view executableFolder);
std::string HelperProgramFolder(std::string_view executableFolder);

// The two folders the programs look things up in.
struct ProgramFolders {
    std::string program; // the folder of the executables and the shipped data
    std::string data;    // the per-user data folder (catalogue, own language files)
};

} // namespace ombrix::platform
