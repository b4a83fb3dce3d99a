// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "guikit/rules/HelpLauncher.h"

#include "platform/posix/Paths.h"

#include <algorithm>
#include <cctype>

namespace ombrix {

namespace {

// Each char is cast to unsigned char before tolower, since a negative char value is undefined
// behaviour there.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The size check comes first, so substr never gets a start past the end.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           Lower(text.substr(text.size() - suffix.size())) == Lower(suffix);
}

} // namespace

std::string_view ProgramVersion() {
    return OMBRIX_VERSION;
}

// The target and the version are joined by one space.
std::string BugReportText(const std::string& bugReportTarget) {
    return bugReportTarget + " " + std::string(ProgramVersion());
}

void RunHtmlHelp(const std::string& target, const std::string& workingFolder, ShellOpener& shell) {
    shell.Open(target, workingFolder);
}

// A target naming a topic inside a help file (file.chm::topic) is opened whole when the file
// exists. When it does not, the topic is opened from the file's folder. Any other target goes to
// the shell; a .chm target is opened only if the file exists.
void ShowHelp(const std::string& helpTarget, const std::string& programFolder, ShellOpener& shell) {
    const std::string& t = helpTarget;
    constexpr std::string_view Marker = ".chm::";
    // The lower-case copy has the same length as t, so `at` indexes t directly.
    const std::size_t at = Lower(t).find(Marker);
    if (at != std::string::npos) {
        // at + 4 keeps ".chm". For "docs\guide.chm::/intro.htm", helpFile is "docs\guide.chm" and
        // topic is "intro.htm" after its slash is dropped.
        const std::string helpFile = t.substr(0, at + 4);
        std::string topic = t.substr(at + Marker.size());
        if (!topic.empty() && (topic.front() == '\\' || topic.front() == '/')) {
            topic.erase(0, 1);
        }
        if (platform::FileExists(helpFile)) {
            RunHtmlHelp(t, programFolder, shell);
            return;
        }
        const std::size_t slash = helpFile.rfind('\\');
        // Only a backslash marks the folder here. Without one, or without a topic, the code falls
        // through to the plain cases below.
        if (!topic.empty() && slash != std::string::npos) {
            // Without the help file, the topic may lie beside it as a page of its own.
            shell.Open(helpFile.substr(0, slash + 1) + topic, programFolder);
            return;
        }
    }
    if (EndsWithNoCase(t, ".chm") && platform::FileExists(t)) {
        RunHtmlHelp(t, programFolder, shell);
        return;
    }
    shell.Open(t, programFolder);
}

bool GetKeyValue(const Registry& registry, Hive root, std::string_view key,
                 std::string_view valueName, std::string& value) {
    // The value is overwritten even on failure. The result is false when the read is empty or held
    // only the terminating NUL.
    value = registry.RegRead(root, key, valueName);
    // One terminating NUL stored with the text is not part of it.
    if (!value.empty() && value.back() == '\0') {
        value.pop_back();
    }
    return !value.empty();
}

void StartSysInfo(const Registry& registry, ProgramStarter& starter, MessageSink& sink,
                  std::string_view searchPath) {
    std::string path;
    std::string folder;
    // The registry's full path is tried first, then a folder value joined with the executable's
    // name, which is used only if that file exists.
    if (!GetKeyValue(registry, Hive::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                     "PATH", path)) {
        path.clear();
        if (GetKeyValue(registry, Hive::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location",
                        "MSINFO", folder) &&
            platform::FileExists(folder + "\\MSINFO32.EXE")) {
            path = folder + "\\MSINFO32.EXE";
        }
    }
    // Linux desktops ship their own; the first one installed is taken.
    for (const char* program :
         {"kinfocenter", "gnome-system-monitor", "hardinfo2", "hardinfo", "mate-system-monitor"}) {
        // A path already found, from the registry or an earlier name, ends the search. Names are
        // tried in the listed order.
        if (!path.empty()) {
            break;
        }
        path = platform::FindProgramOnPath(program, searchPath);
    }
    // One message covers both no program found and a failed start.
    if (path.empty() || !starter.Start(path)) {
        sink.Show({MessageIcon::None, MessageButtons::Ok, "", std::string(SysInfoUnavailable)});
    }
}

} // namespace ombrix
