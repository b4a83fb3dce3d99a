// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/CommandLine.h"

#include "base/TextCase.h"
#include "engine/ConversionPath.h"
#include "platform/posix/Paths.h"

namespace ombrix {

namespace {

// Characters a desktop's command line gives a meaning of its own.
constexpr std::string_view Reserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters that keep their meaning inside quotes unless escaped.
constexpr std::string_view EscapedInQuotes = "\"`$\\";

} // namespace

// Joins folder and executable with "/". For example, folder "/opt/My Apps" and "quavomat" contain
// a space, so the result is "\"/opt/My Apps/quavomat\" /tray".
std::string StartAtLoginCommand(std::string_view programFolder, std::string_view executable) {
    std::string path = std::string(programFolder) + "/" + std::string(executable);
    if (path.find_first_of(Reserved) != std::string::npos) {
        std::string quoted = "\"";
        for (char c : path) {
            // Inside double quotes only the characters in EscapedInQuotes get a backslash; other
            // reserved characters such as a space or & already lose their meaning there.
            if (EscapedInQuotes.find(c) != std::string_view::npos) {
                quoted += '\\';
            }
            quoted += c;
        }
        path = quoted + "\"";
    }
    return path + " /tray";
}

bool StartsWithLanguageSwitch(std::string_view commandLine) {
    // substr(0, 4) on a shorter line returns the whole line, so "/l" just compares unequal.
    return ToLower1252(commandLine.substr(0, 4)) == "/lng";
}

bool StartsWithLanguageSwitchExact(std::string_view commandLine) {
    return commandLine.substr(0, 4) == "/lng";
}

std::string LanguageFromCommandLine(std::string_view commandLine) {
    // Skips "/lng" and whatever single character follows it. "/lng x.lng" gives "x.lng"; a line of
    // five characters or fewer gives an empty string.
    return commandLine.size() > 5 ? std::string(commandLine.substr(5)) : std::string();
}

bool IsTraySwitch(std::string_view commandLine) {
    return commandLine == "/tray";
}

std::string WithFileFromStartFolder(const std::string& commandLine,
                                    const std::string& startFolder) {
    // An empty line, no known start folder or an absolute path is returned untouched.
    if (commandLine.empty() || startFolder.empty() || platform::IsAbsolutePath(commandLine)) {
        return commandLine;
    }
    std::string name = commandLine;
    // Resolves only against the start folder, the second folder being empty, and keeps the result
    // only when a file is there.
    const std::string here = ResolveConversionPath(name, {startFolder, ""});
    return platform::FileExists(here) ? here : commandLine;
}

} // namespace ombrix
