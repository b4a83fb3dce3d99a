// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/SettingsStartup.h"

#include "platform/posix/FileIo.h"
#include "settings/CatalogueFile.h"
#include "settings/DataFolder.h"
#include "settings/SettingNames.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <system_error>

namespace ombrix {

namespace {

// JoinPath's result is turned into the file system's form once, so callers pass it on as it is.
std::string InFolder(const std::string& folder, std::string_view name) {
    return platform::ToFileSystemPath(JoinPath(folder, name));
}

// `path` is already in the file system's form, so it is not converted again.
bool Exists(const std::string& path) {
    // With the error code, a failed check reads as absent instead of throwing, and a folder in the
    // file's place also counts as absent.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool DataFolderHasCatalogue(const platform::ProgramFolders& folders) {
    if (folders.data.empty())
        return false; // no per-user folder: nothing is looked for at the root
    return Exists(InFolder(folders.data, CatalogueFileName)) ||
           Exists(InFolder(folders.data, LegacyCatalogueFileName));
}

// A copy that is complete or absent: the catalogue's own lock and atomic replace.
void CopyIntoDataFolder(const platform::ProgramFolders& folders, std::string_view name) {
    // Both paths are in the file system's form before any check.
    const std::string source = InFolder(folders.program, name);
    const std::string target = InFolder(folders.data, name);
    // An existing target is never overwritten, so a user's own catalogue stays as it is.
    if (folders.data.empty() || !Exists(source) || Exists(target))
        return;
    const std::optional<std::string> bytes = ReadWholeFile(source);
    if (!bytes)
        return;
    // The target is checked again under the lock, because another program may have copied it since
    // the first check. If the lock is not held, nothing is copied.
    const FileLock lock(target);
    if (lock.Held() && !Exists(target))
        ReplaceFileContents(target, *bytes);
}

// Only one or two digits are taken, so std::stoi cannot throw. For example, "07" gives 7, while
// "", "x" or "123" give the default.
int DecimalsIndex(const std::string& text) {
    if (text.empty() || text.size() > 2 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return DefaultDecimalsIndex;
    const int index = std::stoi(text);
    return index < DecimalsItemCount ? index : DefaultDecimalsIndex;
}

} // namespace

// The machine-wide values are read before anything is changed, because some of them are deleted
// below.
void MigrateMachineSettings(Registry& registry, Catalogue& catalogue) {
    auto machine = [&](std::string_view name) {
        return registry.RegRead(Hive::LocalMachine, SettingsKey, name);
    };
    const std::string switchSides = machine(SwitchSetting), onTop = machine(OnTopSetting),
                      intro = machine(IntroSetting), digit = machine(DigitSetting),
                      decnum = machine(DecimalsSetting), tray = machine(TraySetting),
                      precision = machine(PrecisionSetting), symbool = machine(SymbolSetting);

    // The catalogue is read from the program folder and saved into the data folder, which is
    // created first.
    catalogue.ReadCatalogue(CatalogueProgramFolder);
    MakeDirPath(catalogue.Folders().data);
    const bool saved = catalogue.SaveCatalogue(catalogue.LanguageFile(), true).has_value();
    const std::string programCatalogue = InFolder(catalogue.Folders().program, CatalogueFileName);
    // Only a catalogue that reached the data folder may leave the program folder.
    if (saved && Exists(programCatalogue))
        ::unlink(programCatalogue.c_str()); // a failure leaves it in place

    // An absent machine value leaves the per-user value as it is.
    auto writeWhenGiven = [&](std::string_view name, const std::string& text) {
        if (!text.empty())
            WriteSetting(registry, name, text);
    };
    writeWhenGiven(DecimalsSetting, decnum);
    writeWhenGiven(SwitchSetting, switchSides);
    writeWhenGiven(OnTopSetting, onTop);
    writeWhenGiven(IntroSetting, intro);
    // An absent machine-wide Digit becomes "2", which reads as on.
    WriteSetting(registry, DigitSetting, digit.empty() ? "2" : digit);
    WriteSetting(registry, PrecisionSetting, precision.empty() ? OnOff(true) : precision);
    writeWhenGiven(TraySetting, tray);
    writeWhenGiven(SymbolSetting, symbool);

    // Only the values that were present are deleted from the machine hive.
    const std::array<std::pair<std::string_view, const std::string*>, 6> moved{{
        {OnTopSetting, &onTop},
        {IntroSetting, &intro},
        {DecimalsSetting, &decnum},
        {TraySetting, &tray},
        {PrecisionSetting, &precision},
        {SwitchSetting, &switchSides},
    }};
    for (const auto& [name, text] : moved) {
        if (!text->empty())
            registry.RegDelete(Hive::LocalMachine, SettingsKey, name);
    }
    if (!machine(FirstStartSetting).empty())
        registry.RegDelete(Hive::LocalMachine, SettingsKey, FirstStartSetting);

    // With first and Migration both "0", a later start takes neither procedure.
    WriteSetting(registry, FirstStartSetting, OnOff(false));
    WriteSetting(registry, MigrationSetting, OnOff(false));
}

void ApplyFirstRunDefaults(Registry& registry, const FirstRunWindowSteps& window, bool keepOnTop) {
    WriteSetting(registry, SwitchSetting, OnOff(false));
    WriteSetting(registry, OnTopSetting, OnOff(keepOnTop));
    WriteSetting(registry, IntroSetting, OnOff(false));
    WriteSetting(registry, DigitSetting, OnOff(false));
    WriteSetting(registry, PrecisionSetting, OnOff(false));
    WriteSetting(registry, SymbolSetting, OnOff(false));
    WriteSetting(registry, DecimalsSetting, std::to_string(DefaultDecimalsIndex));
    // The window steps are optional, and an empty one is skipped.
    if (window.UncheckStartupItem)
        window.UncheckStartupItem();
    WriteSetting(registry, TraySetting, OnOff(true));
    if (window.CentreMainWindow)
        window.CentreMainWindow();
    WriteSetting(registry, FirstStartSetting, OnOff(false));
    WriteSetting(registry, MigrationSetting, OnOff(false));
}

StartupDecision ApplySettingsStartup(Registry& registry, Catalogue& catalogue,
                                     const FirstRunWindowSteps& window,
                                     std::string_view commandLine, const DesktopDefaults& desktop) {
    const platform::ProgramFolders& folders = catalogue.Folders();
    std::string migration = ReadSetting(registry, MigrationSetting);
    StartupDecision decision;
    // The per-user value is tried first, then the machine-wide one, and "1" when both are absent.
    decision.first = ReadSetting(registry, FirstStartSetting);
    if (decision.first.empty())
        decision.first = registry.RegRead(Hive::LocalMachine, SettingsKey, FirstStartSetting);
    if (decision.first.empty())
        decision.first = OnOff(true);
    // These two are compared as texts: an unknown one takes neither procedure.
    const bool firstStart = decision.first == OnOff(true);
    // This test sees the data folder before the copies below. Once a catalogue has been copied
    // there, a fresh user's start would no longer force migration.
    if (migration.empty() && firstStart && !DataFolderHasCatalogue(folders))
        migration = OnOff(true);

    CopyIntoDataFolder(folders, CatalogueFileName);
    CopyIntoDataFolder(folders, LegacyCatalogueFileName);

    const bool migrate = migration == OnOff(true);
    // With first "0" and Migration "1", machine settings are moved. With first "1" and Migration
    // "1", defaults are written. Any other pair does neither.
    if (decision.first == OnOff(false) && migrate) {
        MigrateMachineSettings(registry, catalogue);
        decision.migrated = true;
    } else if (firstStart && migrate) {
        ApplyFirstRunDefaults(registry, window, desktop.keepOnTop);
        decision.firstRunDefaults = true;
    }
    // A default catalogue is written only if neither a copy nor a migration left one in the data
    // folder.
    if (!DataFolderHasCatalogue(folders))
        catalogue.WriteDefaultCatalogueFile(commandLine, desktop.language);
    return decision;
}

// The second argument of each ReadOnOff is the answer for an absent or unknown text.
DisplayOptions ReadDisplayOptions(const Registry& registry, std::string_view startCommand) {
    DisplayOptions options;
    options.switchSides = ReadOnOff(ReadSetting(registry, SwitchSetting), true);
    options.alwaysOnTop = ReadOnOff(ReadSetting(registry, OnTopSetting), false);
    options.introEnabled = ReadOnOff(ReadSetting(registry, IntroSetting), true);
    options.digitGrouping = ReadOnOff(ReadSetting(registry, DigitSetting), true);
    options.fixedDecimals = ReadOnOff(ReadSetting(registry, PrecisionSetting), true);
    options.trayIcon = ReadOnOff(ReadSetting(registry, TraySetting), false);
    options.decimalsIndex = DecimalsIndex(ReadSetting(registry, DecimalsSetting));
    // Start at login reads as on only if the Run value is present and equals startCommand exactly.
    const std::string run = registry.RegRead(Hive::CurrentUser, RunKey, StartAtLoginValue);
    options.startAtLogin = !run.empty() && run == startCommand;
    return options;
}

} // namespace ombrix
