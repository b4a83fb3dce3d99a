// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "programs/ombrixconv/FindDefinitions.h"

#include "base/MessageSink.h"
#include "base/MessageTexts.h"
#include "base/TextCase.h"
#include "engine/ConversionLoader.h"
#include "engine/ConversionPath.h"
#include "engine/DefinitionSearch.h"
#include "engine/Engine.h"
#include "platform/posix/Paths.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

namespace ombrix {

namespace {

// A search says nothing about files that do not load.
class SilentSink : public MessageSink {
public:
    // Answers Ok to every message without showing it, so a file that fails to load produces no
    // output.
    MessageAnswer Show(const Message&) override { return MessageAnswer::Ok; }
};

// One spelling of a file however it was named, so it is listed once.
std::string SameFile(const std::string& stored) {
    // weakly_canonical makes the existing part of the path absolute and resolves '.', '..' and
    // symbolic links, so "dir/../a.nod" and "a.nod" give one key; on error the unresolved path
    // serves as the key.
    std::error_code ec;
    const std::filesystem::path path =
        std::filesystem::weakly_canonical(platform::ToFileSystemPath(stored), ec);
    return ec ? platform::ToFileSystemPath(stored) : path.string();
}

// The .nod files below `folder`, each with its path relative to the folder.
std::vector<std::pair<std::filesystem::path, std::filesystem::path>>
DefinitionFiles(const std::string& folder) {
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> files;
    const std::filesystem::path root = platform::ToFileSystemPath(folder);
    std::error_code ec;
    // A missing or unreadable folder sets ec and yields no files; the first error met later in the
    // walk ends it, and the files found so far are kept.
    std::filesystem::recursive_directory_iterator it(root, ec);
    for (const std::filesystem::recursive_directory_iterator end; !ec && it != end;
         it.increment(ec)) {
        // The suffix test ignores case, so "Length.NOD" counts; a symbolic link to a file counts
        // as a regular file.
        if (it->is_regular_file(ec) &&
            EndsWithIgnoreCase1252(it->path().filename().string(), ".nod"))
            files.emplace_back(it->path(), it->path().lexically_relative(root));
    }
    // The pairs sort by their full path first, which gives each group its order.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::vector<FoundDefinition> FindDefinitions(std::string_view text, const Catalogue& catalogue) {
    const platform::ProgramFolders& folders = catalogue.Folders();
    SilentSink sink;
    const MessageTexts texts;
    Engine engine(EngineServices{[] { return std::string("."); }, sink, texts, nullptr, folders});
    // One set serves all three groups, so a file reached through the catalogue is not listed again
    // under the program folder or the data folder.
    std::set<std::string> seen;
    std::vector<FoundDefinition> found;
    // Loads `stored` and keeps it under `pass` when it mentions the text.
    auto consider = [&](std::string stored, const std::string& pass) {
        std::string resolvedName = stored;
        // A file is marked seen before it loads, so one that fails to load is not tried again in a
        // later group.
        if (!seen.insert(SameFile(ResolveConversionPath(resolvedName, folders))).second)
            return;
        if (engine.LoadConversion(stored, LoadMode) &&
            DefinitionMentions(engine.Definition(), text))
            found.push_back({pass, engine.Definition().Name});
    };

    for (std::size_t i = 0; i < catalogue.Names().size(); ++i)
        consider(catalogue.File(static_cast<int>(i)), catalogue.Names()[i]);
    // Passed by its relative path without the extension: "Units/Length.nod" gives "Units/Length".
    for (const auto& [path, relative] : DefinitionFiles(folders.program)) {
        consider(platform::FromFileSystemPath(path.string()),
                 platform::FromFileSystemPath((relative.parent_path() / relative.stem()).string()));
    }
    for (const auto& [path, relative] : DefinitionFiles(folders.data)) {
        const std::string stored = platform::FromFileSystemPath(path.string());
        consider(stored, stored);
    }
    return found;
}

std::vector<std::string> ShippedByBaseName(std::string_view baseName,
                                           const std::string& programFolder) {
    std::vector<std::string> found;
    for (const auto& [path, relative] : DefinitionFiles(programFolder)) {
        // Only the stem is compared, so "euro/NLG.nod" and "old/nlg.nod" both match "NLG", and
        // each is returned without its extension.
        if (EqualsIgnoreCase1252(platform::FromFileSystemPath(relative.stem().string()), baseName))
            found.push_back(
                platform::FromFileSystemPath((relative.parent_path() / relative.stem()).string()));
    }
    return found;
}

} // namespace ombrix
