// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/Catalogue.h"

#include "base/TextCase.h"
#include "platform/posix/FileIo.h"
#include "settings/DataFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>

namespace ombrix {

namespace {

// Joins the folder and name, then converts the result to the file system's form for file calls;
// messages use plain JoinPath instead.
std::string InFolder(const std::string& folder, std::string_view name) {
    return platform::ToFileSystemPath(JoinPath(folder, name));
}

// `path` is already in the file system's form, so it is not converted again.
bool Exists(const std::string& path) {
    // The error_code overload gives false instead of throwing for a missing path or an
    // inaccessible folder. It also gives false for a folder or a named pipe.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The system's word for the last failure.
std::string SystemReason() {
    // Reads errno as it is now, so it must run right after the failing call.
    return std::strerror(errno);
}

std::string FullList() {
    return "it already holds " + std::to_string(MaxCatalogueEntries) +
           " entries, the most it can hold";
}

} // namespace

Catalogue::Catalogue(platform::ProgramFolders folders, MessageSink* sink)
    : folders_(std::move(folders)), sink_(sink) {}

// Always returns false, so a failing caller can `return Refused(...)`. The throttle key is the
// file's path, so every save failure and refused addition for one file shares one pace. With no
// data folder the text reads "The conversion list was not saved: <why>."
bool Catalogue::Refused(const std::string& why, const std::string& notAdded) {
    // Named as the user knows the folder, not in the file system's encoding.
    const std::string file = JoinPath(folders_.data, CatalogueFileName);
    const std::string where = folders_.data.empty() ? std::string() : " to " + file;
    const std::string lead = notAdded.empty()
                                 ? "The conversion list was not saved" + where
                                 : notAdded + " was not added to the conversion list" + where;
    if (sink_ && throttle_.Due(file))
        sink_->Show({MessageIcon::Exclamation, MessageButtons::Ok, "", lead + ": " + why + "."});
    return false;
}

// The throttle key carries a "read " prefix, so this message is paced apart from save failures for
// the same file.
void Catalogue::TellWhenNoFile(std::string_view name) {
    const std::string kind = NonFileKind(InFolder(folders_.data, name));
    const std::string file = JoinPath(folders_.data, name);
    if (!kind.empty() && sink_ && throttle_.Due("read " + file))
        sink_->Show(
            {MessageIcon::Exclamation, MessageButtons::Ok, "",
             "The conversion list " + file + " was not read: it is " + kind + ", not a file."});
}

// Empty when there is no data folder; each writer checks `folders_.data` before using it.
std::string Catalogue::CatalogueFilePath() const {
    return folders_.data.empty() ? std::string() : InFolder(folders_.data, CatalogueFileName);
}

int Catalogue::RemoveStaleTemporaries() const {
    return folders_.data.empty() ? 0 : ombrix::RemoveStaleTemporaries(CatalogueFilePath());
}

// Falls back to the legacy name even when that file is not there either; the read then fails and
// the built-in list is used.
std::string Catalogue::ProgramFolderFile() const {
    const std::string current = InFolder(folders_.program, CatalogueFileName);
    return Exists(current) ? current : InFolder(folders_.program, LegacyCatalogueFileName);
}

// Checks the data folder first, current name before legacy name. The program folder is used when
// the mode asks for it, when there is no data folder, or when neither name exists in the data
// folder.
std::string Catalogue::ChooseFile(CatalogueRead mode) const {
    if (mode == CatalogueProgramFolder || folders_.data.empty())
        return ProgramFolderFile();
    for (std::string_view name : {CatalogueFileName, LegacyCatalogueFileName}) {
        std::string inData = InFolder(folders_.data, name);
        if (Exists(inData))
            return inData;
    }
    return ProgramFolderFile();
}

const std::string& Catalogue::File(int index) const {
    // A function-local static, so an out-of-range index still gets a reference to return.
    static const std::string none;
    return index >= 0 && static_cast<std::size_t>(index) < files_.size()
               ? files_[static_cast<std::size_t>(index)]
               : none;
}

// Names pair with entries by position; a position past the end of `names_` gets an empty name.
std::vector<CatalogueEntry> Catalogue::Entries() const {
    std::vector<CatalogueEntry> entries;
    for (int i = 0; i < count_; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        entries.push_back(
            {at < names_.size() ? names_[at] : std::string(), files_[at], i == defaultIndex_});
    }
    return entries;
}

// Leaves `files_`, `count_` and `defaultIndex_` for the filling step to overwrite.
void Catalogue::ClearList() {
    names_.clear();
    selectedIndex_ = -1;
    pending_.clear(); // what follows is the list as read
}

// Bounded by `names_`, not `count_`, because the main list's items are the names.
bool Catalogue::Select(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= names_.size())
        return false;
    selectedIndex_ = index;
    return true;
}

// The copy-aside tag is set only when the data folder's own file exists and failed. The next save
// then keeps that file as "unreadable" before replacing it; a program-folder file is never marked.
std::int16_t Catalogue::ReadFailed(CatalogueRead mode, int remembered, const std::string& file) {
    if (file == CatalogueFilePath() && Exists(file))
        copyAsideOnSave_ = "unreadable";
    return LoadDefaultCatalogue(mode, static_cast<std::int16_t>(remembered));
}

// Only a language record present in the file replaces the current one. When several entries are
// marked, the last one wins: marks at 1 and 3 give default 3. `count_` counts every record, even
// those without a name.
void Catalogue::TakeRecords(CatalogueRecords records) {
    if (records.language)
        languageFile_ = std::move(*records.language);
    for (std::size_t i = 0; i < records.entries.size(); ++i) {
        CatalogueEntry& entry = records.entries[i];
        if (!entry.name.empty())
            names_.push_back(std::move(entry.name));
        if (!entry.path.empty())
            files_[i] = std::move(entry.path);
        if (entry.isDefault)
            defaultIndex_ = static_cast<std::int16_t>(i);
    }
    count_ = static_cast<int>(records.entries.size());
}

// The list is cleared only after the parse reports the file complete, so a failed read changes
// nothing.
bool Catalogue::ReadDataFile() {
    const std::optional<std::string> bytes = ReadWholeFile(CatalogueFilePath());
    CatalogueRecords records = bytes ? ParseCatalogue(*bytes) : CatalogueRecords{};
    if (!records.complete)
        return false;
    ClearList();
    TakeRecords(std::move(records));
    return true;
}

std::int16_t Catalogue::ReadCatalogue(CatalogueRead mode) {
    // Taken before ClearList, which resets `selectedIndex_` to -1.
    const int remembered = mode == CatalogueRefresh ? selectedIndex_ : -1;
    ClearList();
    if (mode != CatalogueProgramFolder && !folders_.data.empty()) {
        for (std::string_view name : {CatalogueFileName, LegacyCatalogueFileName})
            TellWhenNoFile(name);
    }
    std::string file = ChooseFile(mode);
    std::optional<std::string> bytes = ReadWholeFile(file);
    // Falls back to the program folder's copy. If ChooseFile had already picked that file, it is
    // simply read again.
    if (!bytes && mode != CatalogueProgramFolder) {
        // One more try with the copy installed beside the program.
        const std::string fallback = ProgramFolderFile();
        if (Exists(fallback)) {
            ClearList();
            file = fallback;
            bytes = ReadWholeFile(file);
        }
    }
    if (!bytes)
        return ReadFailed(mode, remembered, file);
    CatalogueRecords records = ParseCatalogue(*bytes);
    if (!records.complete)
        return ReadFailed(mode, remembered, file);

    TakeRecords(std::move(records));

    // An empty catalogue selects nothing, whatever the mode.
    if (count_ == 0) {
        // `selectedIndex_` stays at -1 from ClearList although 0 is returned. A good read needs no
        // copy-aside.
        copyAsideOnSave_.clear();
        return 0;
    }
    // With default 2 and a refresh remembering 4 among 6 entries, 4 is selected. With 7 remembered
    // among 5 entries, the default 2 is selected.
    int selected = defaultIndex_;
    if (mode == CatalogueRefresh && remembered >= 0 && remembered < count_)
        selected = remembered;
    // Fails when the chosen index has no name. For example, default 2 in a file whose first two
    // entries lack names leaves only one name, and the built-in list replaces the file.
    if (!Select(selected))
        return ReadFailed(mode, remembered, file);
    copyAsideOnSave_.clear();
    return static_cast<std::int16_t>(selected);
}

// The previous index is kept only on refresh and only when it lies inside the built-in list.
// Select's result is not checked.
std::int16_t Catalogue::LoadDefaultCatalogue(CatalogueRead mode, std::int16_t previousIndex) {
    ClearList();
    languageFile_ = std::string(DefaultLanguageFile);
    defaultIndex_ = BuiltinDefaultIndex;
    const std::span<const BuiltinEntry> builtin = BuiltinCatalogue();
    for (std::size_t i = 0; i < builtin.size(); ++i) {
        names_.emplace_back(builtin[i].name);
        files_[i] = std::string(builtin[i].path);
    }
    count_ = static_cast<int>(builtin.size());
    const std::int16_t selected =
        mode == CatalogueRefresh && previousIndex >= 0 && previousIndex < count_
            ? previousIndex
            : BuiltinDefaultIndex;
    Select(selected);
    return selected;
}

bool Catalogue::WriteCatalogueFile(std::string& language, std::vector<CatalogueEntry> entries,
                                   bool keepFileLanguage) {
    // A recorded reason, when one was set, replaces the generic one.
    if (folders_.data.empty())
        return Refused(dataFolderProblem_.empty() ? "there is no per-user data folder to keep it in"
                                                  : dataFolderProblem_);
    const std::string target = CatalogueFilePath();
    const FileLock lock(target);
    // The lock spans the read, the merge and the write, so two running copies cannot interleave
    // their saves.
    if (!lock.Held())
        return Refused(lock.TimedOut() ? "another running copy keeps it locked"
                                       : "it could not be locked (" + SystemReason() + ")");
    std::string dropped; // the first addition that did not fit
    if (Exists(target)) {
        const std::optional<std::string> old = ReadWholeFile(target);
        CatalogueRecords current = old ? ParseCatalogue(*old) : CatalogueRecords{};
        // An unreadable file is not merged into: the given entries are written, after the old file
        // is copied aside below.
        const bool unreadable = !old || !current.complete;
        // With nothing pending, `entries` is written as given, the whole-list case.
        if (!unreadable && !pending_.empty()) {
            // Only this run's own additions and removals go onto what is
            // there now, so another copy's saves since are kept.
            entries = std::move(current.entries);
            for (const PendingChange& change : pending_) {
                if (change.added) {
                    // Additions past the limit are skipped, but the rest is still written. Only
                    // the first skipped name is reported.
                    if (entries.size() < MaxCatalogueEntries)
                        entries.push_back({change.name, change.path, false});
                    else if (dropped.empty())
                        dropped = change.name;
                    continue;
                }
                // A removal matches on both name and path, and only the first match goes.
                const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
                    return e.name == change.name && e.path == change.path;
                });
                if (it == entries.end())
                    continue; // the other copy removed it already
                // A removed default entry hands its mark to the entry before
                // it, or to the next one when it was the first.
                if (it->isDefault) {
                    // With A, B* and C, removing B marks A. Removing A* from A*, B marks B. A lone
                    // marked entry leaves no mark.
                    if (it != entries.begin())
                        std::prev(it)->isDefault = true;
                    else if (std::next(it) != entries.end())
                        std::next(it)->isDefault = true;
                }
                entries.erase(it);
            }
            // `language` is a reference, so the file's language flows back to SaveCatalogue, which
            // returns it.
            if (keepFileLanguage && current.language)
                language = *current.language;
        }
        // An unreadable file is tagged "unreadable" whatever copyAsideOnSave_ holds.
        const std::string tag = unreadable ? std::string("unreadable") : copyAsideOnSave_;
        if (!tag.empty() && !CopyAside(target, tag)) // never replace what could not be kept
            return Refused("the old list could not be kept aside first (" + SystemReason() + ")");
    }
    // WriteFailureReason is given errno straight after the failing replace.
    if (!ReplaceFileContents(target, FormatCatalogue(language, entries)))
        return Refused(WriteFailureReason(target, errno));
    copyAsideOnSave_.clear();
    pending_.clear();
    // The file is already written here, yet the call still returns false so the user hears which
    // addition did not fit.
    if (!dropped.empty())
        return Refused(FullList(), dropped);
    return true;
}

std::optional<std::string> Catalogue::SaveCatalogue(const std::string& languageFile,
                                                    bool relative) {
    std::string language = languageFile;
    // Strips the data folder with either separator, ignoring case. With data "/home/u/q",
    // "/home/u/q/de.lng" is recorded as "de.lng".
    if (relative && !folders_.data.empty()) {
        for (char separator : {platform::NativeSeparator, '\\'}) {
            const std::string prefix = folders_.data + separator;
            if (StartsWithIgnoreCase1252(language, prefix)) {
                language.erase(0, prefix.size());
                break;
            }
        }
    }
    // A save that names the language already in use leaves the file's own.
    if (!WriteCatalogueFile(language, Entries(), language == languageFile_))
        return std::nullopt;
    // Without `relative`, LanguageFile keeps its old value even after a successful save.
    if (relative)
        languageFile_ = language;
    return language;
}

bool Catalogue::WriteDefaultCatalogueFile(std::string_view commandLine,
                                          std::string_view desktopLanguage) {
    // The prefix test ignores case, and the name starts after "/lng" and one more character: "/lng
    // de.lng" gives "de.lng", while "/lng" alone gives an empty name.
    if (StartsWithIgnoreCase1252(commandLine, "/lng"))
        languageFile_ = commandLine.size() > 5 ? std::string(commandLine.substr(5)) : std::string();
    else
        languageFile_ = std::string(desktopLanguage);
    std::vector<CatalogueEntry> entries;
    const std::span<const BuiltinEntry> builtin = BuiltinCatalogue();
    for (std::size_t i = 0; i < builtin.size(); ++i)
        entries.push_back({std::string(builtin[i].name), std::string(builtin[i].path),
                           i == static_cast<std::size_t>(BuiltinDefaultIndex)});
    // The whole built-in list, whatever this run changed before.
    pending_.clear();
    // `keepFileLanguage` is false, so the chosen language is always written over the file's.
    return WriteCatalogueFile(languageFile_, std::move(entries), false);
}

void Catalogue::RemoveEntry(std::int16_t index) {
    if (index < 0 || index >= count_)
        return;
    const std::size_t at = static_cast<std::size_t>(index);
    // Name and path are recorded, so the save can find the same entry in the file as it is then.
    pending_.push_back({false, at < names_.size() ? names_[at] : std::string(), files_[at]});
    if (at < names_.size())
        names_.erase(names_.begin() + index);
    for (int j = index; j < count_ - 1; ++j)
        files_[static_cast<std::size_t>(j)] = files_[static_cast<std::size_t>(j) + 1];
    // The freed last slot is emptied, keeping the rule that slots past `count_` hold no path.
    files_[static_cast<std::size_t>(count_ - 1)].clear();
    --count_;
}

bool Catalogue::AppendEntry(const std::string& name, const std::string& file) {
    // A full list records nothing; the name goes into the message.
    if (static_cast<std::size_t>(count_) >= MaxCatalogueEntries)
        return Refused(FullList(), name);
    pending_.push_back({true, name, file});
    names_.push_back(name);
    files_[static_cast<std::size_t>(count_)] = file;
    ++count_;
    return true;
}

// Pending changes are dropped, so the next save writes the whole in-memory list over the file.
void Catalogue::SetEntry(int index, const std::string& name, const std::string& file) {
    if (index < 0 || index >= count_)
        return;
    const std::size_t at = static_cast<std::size_t>(index);
    if (at < names_.size())
        names_[at] = name;
    files_[at] = file;
    // A changed entry is no addition or removal: only the whole list says it.
    pending_.clear();
}

void Catalogue::SetEntries(const std::vector<CatalogueEntry>& entries) {
    CatalogueRecords records;
    // Entries past MaxCatalogueEntries are dropped, and `files_` is emptied first so no path from
    // the old list survives.
    records.entries.assign(entries.begin(),
                           entries.begin() + static_cast<std::ptrdiff_t>(
                                                 std::min(entries.size(), MaxCatalogueEntries)));
    names_.clear();
    files_.fill(std::string());
    TakeRecords(std::move(records));
    pending_.clear();
}

// The selection, folders, sink, throttle and data-folder reason stay as they are in this
// catalogue.
void Catalogue::Commit(const Catalogue& edited) {
    names_ = edited.names_;
    files_ = edited.files_;
    count_ = edited.count_;
    defaultIndex_ = edited.defaultIndex_;
    languageFile_ = edited.languageFile_;
    pending_ = edited.pending_;
    copyAsideOnSave_ = edited.copyAsideOnSave_;
}

} // namespace ombrix
