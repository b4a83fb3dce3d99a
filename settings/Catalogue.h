// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The in-memory catalogue that the windows share, and the operations that
// read it from the catalogue file, write it back and put the built-in
// catalogue in its place.
//
// `Names()` are the items of the main window's conversion list, item i
// belonging to entry i; the window fills its list from them and loads the
// selected entry itself. The options dialog edits a copy and commits it once
// saved, so a cancelled dialog leaves this one as it was. Saves replace the file atomically, and a
// file that could not be read is copied aside before a save replaces it.
//
// Another running copy of the same user may share the file. Entries added or
// removed since the catalogue was read are therefore saved as changes to the
// file as it is now, under its lock, so neither copy loses the other's
// additions; a save with no such changes writes the whole list (an explicit
// edit of the list). A save that fails says why, through the sink when one
// was given, at most once a minute, and leaves the file as it was. A
// catalogue file that is there but is no file (a named pipe, a folder) is
// told and passed over, never waited on.

#include "base/MessageSink.h"
#include "platform/posix/Paths.h"
#include "settings/CatalogueFile.h"
#include "settings/ReportThrottle.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

// What ReadCatalogue reads and selects; the numbers are the design's codes.
enum class CatalogueRead : std::int16_t {
    AtStartup = 0,     // select the default entry
    Refresh = 1,       // keep the selection when it still exists
    ProgramFolder = 2, // the program folder's file only
};
inline constexpr CatalogueRead CatalogueAtStartup = CatalogueRead::AtStartup;
inline constexpr CatalogueRead CatalogueRefresh = CatalogueRead::Refresh;
inline constexpr CatalogueRead CatalogueProgramFolder = CatalogueRead::ProgramFolder;

class Catalogue {
public:
    explicit Catalogue(platform::ProgramFolders folders, MessageSink* sink = nullptr);

    // The number of entries; 0 when the catalogue is empty.
    int Count() const { return count_; }
    // The display names: the items of the main window's conversion list, or
    // of the options dialog's list in the copy it edits. An entry without a
    // name adds no item, so a hand-made file may leave fewer names than entries.
    const std::vector<std::string>& Names() const { return names_; }
    // Entry `index`'s definition file without ".nod"; empty outside the table.
    const std::string& File(int index) const;
    // The entries in order, each with its name where the list has one.
    std::vector<CatalogueEntry> Entries() const;
    std::int16_t DefaultIndex() const { return defaultIndex_; }
    // Any index, also that of an entry still being added.
    void SetDefaultIndex(std::int16_t index) { defaultIndex_ = index; }
    const std::string& LanguageFile() const { return languageFile_; }
    void SetLanguageFile(std::string file) { languageFile_ = std::move(file); }
    // The main list's selected item, -1 for none; the window keeps it current.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index) { selectedIndex_ = index; }

    const platform::ProgramFolders& Folders() const { return folders_; }
    // The file every save writes: the data folder's catalogue file.
    std::string CatalogueFilePath() const;
    // Removes what killed saves left beside that file (see
    // RemoveStaleTemporaries); run at start-up. Returns how many went.
    int RemoveStaleTemporaries() const;

    // Fills the catalogue from the file the mode chooses and selects an
    // entry; any failure puts the built-in catalogue in its place. Returns
    // the selected index.
    std::int16_t ReadCatalogue(CatalogueRead mode);
    // Fills the catalogue from the data folder's file only, selecting
    // nothing: the options dialog's reader. False, with nothing changed,
    // when the file cannot be read whole.
    bool ReadDataFile();

    // The one save: writes the language record and every entry to the data
    // folder's catalogue file. With `relative` a language file inside the
    // data folder is recorded by its bare name, which becomes LanguageFile.
    // Returns the language name as recorded, or nothing when the write
    // failed (said through the sink; the catalogue is then unchanged).
    std::optional<std::string> SaveCatalogue(const std::string& languageFile, bool relative);

    // Writes the built-in catalogue to the data folder's catalogue file with
    // the language of a "/lng" command line, else the desktop's language
    // file; sets LanguageFile. The in-memory entries are not touched.
    bool WriteDefaultCatalogueFile(std::string_view commandLine,
                                   std::string_view desktopLanguage = DefaultLanguageFile);

    // Puts the built-in catalogue into memory and selects `previousIndex`
    // (mode CatalogueRefresh, when it is a built-in index) or the default entry.
    std::int16_t LoadDefaultCatalogue(CatalogueRead mode, std::int16_t previousIndex);

    // Removes entry `index`; every later entry moves up by one. The next
    // save removes the same entry from the file as it is then.
    void RemoveEntry(std::int16_t index);
    // Adds a last entry; false, said through the sink, when the catalogue is
    // full. The next save adds the entry to the file as it is then.
    bool AppendEntry(const std::string& name, const std::string& file);
    // Renames entry `index` and gives it another file.
    void SetEntry(int index, const std::string& name, const std::string& file);
    // Replaces every entry (an edit of the whole list); the marked entry,
    // if any, becomes the default.
    void SetEntries(const std::vector<CatalogueEntry>& entries);
    // Forgets the additions and removals not yet saved, so the next save
    // writes the list exactly as it is in memory.
    void SaveWholeListNext() { pending_.clear(); }

    // Takes the entries, default and language of `edited`, a copy of this
    // catalogue that was edited and saved on its own; the selection stays.
    void Commit(const Catalogue& edited);

    // The next save first keeps the file as it is under a new name, so
    // entries removed in this run can be had back.
    void KeepCopyOnNextSave() { copyAsideOnSave_ = "before-removal"; }

    // Why there is no data folder (Folders().data is empty); saves then
    // fail with this reason.
    void SetDataFolderProblem(std::string why) { dataFolderProblem_ = std::move(why); }

    // The clock that paces the messages; tests set their own.
    void SetReportClock(ReportThrottle::Clock clock) { throttle_.SetClock(std::move(clock)); }

private:
    std::string ChooseFile(CatalogueRead mode) const;
    std::string ProgramFolderFile() const;
    void ClearList();
    bool Select(int index);
    std::int16_t ReadFailed(CatalogueRead mode, int remembered, const std::string& file);
    // Puts the records read from a file into memory, as the reader's rules
    // say: an empty name adds no item, an empty path leaves its slot alone.
    void TakeRecords(CatalogueRecords records);
    // Writes `entries`, or, when changes are pending and the file reads
    // whole, those changes applied to the file's entries; then `language`,
    // unless `keepFileLanguage` and the file names one (which then fills it).
    bool WriteCatalogueFile(std::string& language, std::vector<CatalogueEntry> entries,
                            bool keepFileLanguage);
    // Says why a save failed, or why the entry named `notAdded` could not be
    // added, at most once a minute; false for the caller.
    bool Refused(const std::string& why, const std::string& notAdded = {});
    // Tells when the data folder's catalogue file is there but is no file.
    void TellWhenNoFile(std::string_view name);

    struct PendingChange {
        bool added = false;
        std::string name;
        std::string path;
    };

    std::vector<std::string> names_;
    // The table is never shrunk; a removed entry's slot is emptied.
    std::array<std::string, MaxCatalogueEntries> files_;
    int count_ = 0;
    std::int16_t defaultIndex_ = 0; // a read without a mark leaves it as it was
    std::string languageFile_;
    int selectedIndex_ = -1;

    platform::ProgramFolders folders_;
    MessageSink* sink_;
    ReportThrottle throttle_;
    std::string dataFolderProblem_;
    // Additions and removals since the catalogue was read or last saved.
    std::vector<PendingChange> pending_;
    // What the next save first copies the file aside as (empty: nothing):
    // the data folder's file that failed to read and that the built-in
    // catalogue replaced, or the list as it was before entries were removed.
    std::string copyAsideOnSave_;
};

} // namespace ombrix
