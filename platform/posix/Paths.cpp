// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/posix/Paths.h"

#include "platform/posix/NameEscape.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace ombrix::platform {

// Both "/home/a" and "C:\data" count as absolute; "data\a" does not, and ":\" counts anywhere in
// the name.
bool IsAbsolutePath(std::string_view path) {
    return (!path.empty() && path.front() == '/') || path.find(":\\") != std::string_view::npos;
}

std::string ToFileSystemPath(std::string_view path) {
    // The name is turned into UTF-8 first, and only then is "\" swapped, so stored "dir\name"
    // reaches a POSIX file system as "dir/name".
    std::string out = CodePageToUtf8(path);
    if (NativeSeparator == '/')
        std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string FromFileSystemPath(std::string_view nativePath) {
    return NativeNameToStored(nativePath);
}

bool FileExists(std::string_view path) {
    std::error_code ec;
    // The error_code overload does not throw: a missing name or a denied lookup both read as
    // false.
    return std::filesystem::is_regular_file(ToFileSystemPath(path), ec);
}

std::string FindProgramOnPath(std::string_view name, std::string_view searchPath) {
    while (!searchPath.empty()) {
        // Each pass takes up to the next ":"; "/usr/bin::/bin" yields "/usr/bin", "", "/bin", and
        // the last folder, having no ":" after it, empties the view.
        const std::size_t end = std::min(searchPath.find(':'), searchPath.size());
        const std::string_view folder = searchPath.substr(0, end);
        searchPath.remove_prefix(std::min(end + 1, searchPath.size()));
        if (folder.empty())
            continue; // the current folder is no place to take a program from
        // The folder comes from the file system, so it is made a stored name before joining, and
        // turned back for access.
        std::string candidate = FromFileSystemPath(folder) + '/' + std::string(name);
        // FileExists rules out folders, which can also carry execute permission.
        if (FileExists(candidate) && ::access(ToFileSystemPath(candidate).c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::string ExecutableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc/self/exe the current folder "." is used.
    if (ec)
        return ".";
    std::filesystem::path folder = std::filesystem::canonical(exe, ec).parent_path();
    // When canonical fails, the link's own target folder is used unresolved.
    std::string native = ec ? exe.parent_path().string() : folder.string();
    return FromFileSystemPath(native);
}

namespace {

// The installation prefix when `folder` is the installed `programDir` below
// it and the prefix holds `wanted`: `wanted` below the prefix; else nothing.
std::optional<std::string> InstalledSibling(std::string_view folder, std::string_view programDir,
                                            std::string_view wanted) {
    const std::string suffix = '/' + std::string(programDir);
    if (!folder.ends_with(suffix))
        return std::nullopt;
    // With folder "/usr/local/bin", programDir "bin" and wanted "share", the suffix "/bin" is cut
    // and the result is "/usr/local/share".
    std::string sibling(folder.substr(0, folder.size() - suffix.size()));
    sibling += '/';
    sibling += wanted;
    std::error_code ec;
    // The sibling must exist as a folder; otherwise the caller keeps the executable's own folder.
    if (!std::filesystem::is_directory(ToFileSystemPath(sibling), ec))
        return std::nullopt;
    return sibling;
}

} // namespace

// The layout relative to the prefix comes from the build's install rules.
std::string ShippedDataFolder(std::string_view executableFolder) {
    // The bin folder is tried before libexec, and the first sibling found wins.
    for (const std::string_view programDir : {OMBRIX_INSTALL_BINDIR, OMBRIX_INSTALL_LIBEXECDIR}) {
        if (auto data = InstalledSibling(executableFolder, programDir, OMBRIX_INSTALL_DATADIR))
            return std::move(*data);
    }
    return std::string(executableFolder);
}

std::string StartedProgramFolder(std::string_view executableFolder) {
    // A helper in the libexec folder maps to the bin folder next to it.
    return InstalledSibling(executableFolder, OMBRIX_INSTALL_LIBEXECDIR, OMBRIX_INSTALL_BINDIR)
        .value_or(std::string(executableFolder));
}

std::string HelperProgramFolder(std::string_view executableFolder) {
    // The reverse of StartedProgramFolder: a program in the bin folder maps to the libexec folder
    // next to it.
    return InstalledSibling(executableFolder, OMBRIX_INSTALL_BINDIR, OMBRIX_INSTALL_LIBEXECDIR)
        .value_or(std::string(executableFolder));
}

} // namespace ombrix::platform
