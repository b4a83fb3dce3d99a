// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// Feeds arbitrary bytes to the catalogue reader as the data folder's catalogue
// file: reading must never crash, must leave a consistent catalogue, and a
// file that reads cleanly must read back the same after it is saved.

#include "settings/Catalogue.h"
#include "settings/CatalogueFile.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Traps through a builtin rather than assert, so the check still runs when NDEBUG is defined and
// the fuzzer records each broken rule as a crash.
void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// A catalogue holds 0 to 256 entries and never more names than its count; only when it is
// non-empty must the index ReadCatalogue returned equal the selection and point into Names. With a
// count of 0 the result is not checked.
void CheckConsistent(const ombrix::Catalogue& catalogue, std::int16_t result) {
    Check(catalogue.Count() >= 0 && catalogue.Count() <= 256);
    Check(catalogue.Names().size() <= static_cast<std::size_t>(catalogue.Count()));
    if (catalogue.Count() > 0) {
        Check(catalogue.SelectedIndex() == result);
        Check(result >= 0 && static_cast<std::size_t>(result) < catalogue.Names().size());
    }
}

// Only texts that the writer can represent (no double quote) and entries
// that each give a list item come back unchanged.
bool RoundTrips(const ombrix::CatalogueRecords& records) {
    // A parse that stopped early, or a language text holding a double quote, rules the round trip
    // out.
    if (!records.complete || (records.language && records.language->find('"') != std::string::npos))
        return false;
    for (const ombrix::CatalogueEntry& entry : records.entries) {
        // An empty name gives no list item, so the fresh catalogue's count would differ from the
        // parsed entries.
        if (entry.name.empty() || entry.name.find('"') != std::string::npos ||
            entry.path.find('"') != std::string::npos)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The scratch folder is per process and reused by every input; the data folder is removed
    // first so no catalogue from an earlier input is read now. Passing ec makes a missing folder
    // no error.
    const std::filesystem::path root = ombrix::fuzzing::ScratchFolder("catalogue");
    std::error_code ec;
    std::filesystem::remove_all(root / "data", ec);
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "program");
    // The program folder stays empty; the fuzzer's bytes reach the reader only as the data
    // folder's file.
    const ombrix::platform::ProgramFolders folders{(root / "program").string(),
                                                   (root / "data").string()};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string file = (root / "data" / "ombrixgo.cfg").string();
    ombrix::fuzzing::WriteInput(file, bytes);

    ombrix::Catalogue catalogue(folders);
    // After a startup read, the selection is moved to size % 300 - 10, anywhere from -10 to 289
    // (size 5 gives -5), so the refresh read meets negative and out-of-range selections.
    CheckConsistent(catalogue, catalogue.ReadCatalogue(ombrix::CatalogueAtStartup));
    catalogue.SetSelectedIndex(static_cast<int>(size % 300) - 10);
    CheckConsistent(catalogue, catalogue.ReadCatalogue(ombrix::CatalogueRefresh));
    // The language read's result is dropped; it must only not crash.
    ombrix::ReadCatalogueLanguage(file);

    // The bytes are parsed directly as well, giving the records the saved file is compared with.
    const ombrix::CatalogueRecords records = ombrix::ParseCatalogue(bytes);
    ombrix::Catalogue fresh(folders);
    fresh.ReadCatalogue(ombrix::CatalogueAtStartup);
    // The round trip is only checked when the fresh catalogue shows exactly the parsed entries;
    // the loop below also compares names, so a fallback list of the same size does not pass.
    bool readAsWritten = RoundTrips(records) &&
                         fresh.Count() == static_cast<int>(records.entries.size()) &&
                         fresh.Names().size() == records.entries.size();
    for (std::size_t i = 0; readAsWritten && i < fresh.Names().size(); ++i)
        readAsWritten = fresh.Names()[i] == records.entries[i].name; // not the built-in list
    if (readAsWritten) {
        // Saving overwrites the input file; it is then read back in 4096-byte chunks until fread
        // returns 0, and a file that cannot be opened gives an empty text.
        fresh.SaveCatalogue(fresh.LanguageFile(), false);
        const std::string saved = [&] {
            std::string text;
            if (std::FILE* in = std::fopen(file.c_str(), "rb")) {
                char buffer[4096];
                std::size_t got;
                while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
                    text.append(buffer, got);
                std::fclose(in);
            }
            return text;
        }();
        const ombrix::CatalogueRecords again = ombrix::ParseCatalogue(saved);
        // The saved text must parse completely and give the same language (absent counts as empty)
        // and the same names and paths in the same order.
        Check(again.complete);
        Check(again.language.value_or("") == records.language.value_or(""));
        Check(again.entries.size() == records.entries.size());
        for (std::size_t i = 0; i < again.entries.size(); ++i) {
            Check(again.entries[i].name == records.entries[i].name);
            Check(again.entries[i].path == records.entries[i].path);
        }
    }
    return 0;
}
