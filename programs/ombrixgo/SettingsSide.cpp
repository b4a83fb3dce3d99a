// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "programs/ombrixgo/SettingsSide.h"

#include "guikit/WindowTexts.h"
#include "settings/DataFolder.h"
#include "settings/SettingsStartup.h"

namespace ombrix {

// Members are built in declaration order, so `catalogue_` takes `folders_` after `folders` was
// moved into it; `folders` itself is empty by then and must not be used.
SettingsSide::SettingsSide(const SettingsEnvironment& environment, platform::ProgramFolders folders,
                           MessageSink& sink, MessageTexts& texts, DesktopDefaults desktop)
    : folders_(std::move(folders)), sink_(sink), texts_(texts), store_(environment, &sink),
      catalogue_(folders_, &sink_), catalogueAccess_(catalogue_), desktop_(std::move(desktop)) {
    // Without a per-user data folder, the reason is asked of ChooseDataFolder and given to the
    // catalogue, so ApplyStartupRule can report it later.
    if (folders_.data.empty()) {
        dataFolderProblem_ = ChooseDataFolder(environment).problem;
        catalogue_.SetDataFolderProblem(dataFolderProblem_);
    }
}

void SettingsSide::MakeDirPath(const std::string& path) {
    ombrix::MakeDirPath(path);
}

std::string SettingsSide::ApplyStartupRule(const std::string& commandLine,
                                           const FirstRunWindowSteps& window) {
    // What saves killed in an earlier run left behind goes before anything is read.
    store_.RemoveStaleTemporaries();
    catalogue_.RemoveStaleTemporaries();
    // The data-folder message is shown here, once per call, after the clean-up and before the
    // settings are read.
    if (!dataFolderProblem_.empty())
        sink_.Show({MessageIcon::Exclamation, MessageButtons::Ok, "",
                    "The conversion list cannot be saved: " + dataFolderProblem_ + "."});
    // Only the first element of the start-up result, a string, is passed on to the caller.
    return ApplySettingsStartup(store_, catalogue_, window, commandLine, desktop_).first;
}

bool SettingsSide::LoadLanguage(const std::string& file, std::int16_t window) {
    // A successful load fills the run's shared `texts_` and `links_`; a failed one has already
    // shown its message through `sink_`.
    const LanguageLoad load = ombrix::LoadLanguage(file, window, {folders_, sink_, texts_, links_});
    if (!load.ok) {
        return false;
    }
    ApplyToOpenWindows(load.texts);
    // The file actually read decides: a missing one was replaced by the default.
    toolkitTexts_.Follow(FindLanguageFile(file, folders_));
    return true;
}

std::vector<WindowText> SettingsSide::TextsFor(std::int16_t window) {
    // This load also writes `texts_` and `links_`, like LoadLanguage, but applies nothing to open
    // windows.
    LanguageLoad load =
        ombrix::LoadLanguage(catalogue_.LanguageFile(), window, {folders_, sink_, texts_, links_});
    return load.ok ? std::move(load.texts) : std::vector<WindowText>();
}

bool SettingsSide::LanguageLoads(const std::string& file) {
    // Scratch texts and links keep a trial load from overwriting what the run's windows use.
    MessageTexts scratchTexts;
    LinkTargets scratchLinks;
    return ombrix::LoadLanguage(file, MessageWindow, {folders_, sink_, scratchTexts, scratchLinks})
        .ok;
}

// Example: the catalogue names "deu.lng" and that file no longer loads; the catalogue is switched
// to DefaultLanguageFile and the load is tried once more. When the default itself fails, there is
// no further fallback.
bool SettingsSide::ApplyTexts(std::int16_t window) {
    if (LoadLanguage(catalogue_.LanguageFile(), window)) {
        return true;
    }
    if (catalogue_.LanguageFile() == DefaultLanguageFile) {
        return false;
    }
    catalogue_.SetLanguageFile(std::string(DefaultLanguageFile));
    return LoadLanguage(catalogue_.LanguageFile(), window);
}

} // namespace ombrix
