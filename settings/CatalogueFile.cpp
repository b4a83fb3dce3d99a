// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/CatalogueFile.h"

#include "platform/posix/FileIo.h"
#include "settings/QuotedFields.h"

#include <array>

namespace ombrix {

namespace {

// Name, path and default mark. The language record uses the same shape, with the language file in
// the second field and the third left empty.
constexpr std::size_t FieldsPerRecord = 3;

// Both readers skip a record whose first field starts with an apostrophe.
bool IsComment(std::string_view firstField) {
    return firstField.starts_with('\'');
}

// Order matters: BuiltinDefaultIndex 11 points at the twelfth entry, "Euro-NLG". The paths keep
// backslashes, which StoredConversionPath also accepts.
constexpr std::array<BuiltinEntry, 22> Builtin{{
    {"ATS", "euro\\ATS"}, {"BEF", "euro\\BEF"},
    {"DEM", "euro\\DEM"}, {"ESP", "euro\\ESP"},
    {"FIM", "euro\\FIM"}, {"FRF", "euro\\FRF"},
    {"GRD", "euro\\GRD"}, {"IEP", "euro\\IEP"},
    {"ITL", "euro\\ITL"}, {"LUF", "euro\\LUF"},
    {"PTE", "euro\\PTE"}, {"Euro-NLG", "euro\\NLG"},
    {"BGN", "euro\\BGN"}, {"CYP", "euro\\CYP"},
    {"EEK", "euro\\EEK"}, {"HRK", "euro\\HRK"},
    {"LTL", "euro\\LTL"}, {"LVL", "euro\\LVL"},
    {"MTL", "euro\\MTL"}, {"SIT", "euro\\SIT"},
    {"SKK", "euro\\SKK"}, {"Veldmark dialling codes", "Text\\Dialcodes"},
}};

} // namespace

CatalogueRecords ParseCatalogue(std::string_view bytes) {
    CatalogueRecords records;
    QuotedFieldReader reader(bytes);
    // This vector is reused: each record that is read fills it anew, and the fields are moved out
    // of it.
    std::vector<std::string> fields;
    for (;;) {
        const QuotedFieldReader::RecordStatus status = reader.NextRecord(fields, FieldsPerRecord);
        if (status == QuotedFieldReader::RecordStatus::End)
            break;
        // A broken record ends parsing with complete still false, but the entries already read are
        // kept.
        if (status == QuotedFieldReader::RecordStatus::Broken)
            return records;
        if (IsComment(fields[0]))
            continue;
        // A language record does not count toward MaxCatalogueEntries. A later one replaces an
        // earlier one.
        if (fields[0] == LanguageRecordTag) {
            records.language = std::move(fields[1]);
            continue;
        }
        // The limit is checked before adding, so a 257th entry ends parsing incomplete with 256
        // kept. Exactly 256 entries followed by the end is still complete.
        if (records.entries.size() == MaxCatalogueEntries)
            return records;
        // Only an exact "*" marks the default. Nothing here stops several entries from carrying
        // it.
        records.entries.push_back(
            {std::move(fields[0]), std::move(fields[1]), fields[2] == DefaultMark});
    }
    // This is reached only at End, after every record was read without a break.
    records.complete = true;
    return records;
}

std::string FormatCatalogue(std::string_view language, const std::vector<CatalogueEntry>& entries) {
    // The language record comes first with an empty third field, so ParseCatalogue reads it back
    // as the language.
    std::string out = FormatRecord({LanguageRecordTag, language, ""});
    for (const CatalogueEntry& entry : entries)
        out += FormatRecord({entry.name, entry.path, entry.isDefault ? DefaultMark : ""});
    return out;
}

std::optional<std::string> ReadCatalogueLanguage(const std::string& catalogueFile) {
    const std::optional<std::string> bytes = ReadWholeFile(catalogueFile);
    if (!bytes)
        return std::nullopt;
    QuotedFieldReader reader(*bytes);
    std::vector<std::string> fields;
    for (;;) {
        const QuotedFieldReader::RecordStatus status = reader.NextRecord(fields, FieldsPerRecord);
        if (status == QuotedFieldReader::RecordStatus::End)
            return std::string();
        if (status == QuotedFieldReader::RecordStatus::Broken)
            return std::nullopt;
        // This stops at the first language record, so a broken record later in the file does not
        // matter here, unlike in ParseCatalogue, which keeps the last language record.
        if (!IsComment(fields[0]) && fields[0] == LanguageRecordTag)
            return std::move(fields[1]);
    }
}

std::span<const BuiltinEntry> BuiltinCatalogue() {
    return Builtin;
}

} // namespace ombrix
