// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "settings/DesktopLanguage.h"

#include <array>
#include <cstdlib>

namespace ombrix {

namespace {

std::string Variable(const char* name) {
    // An unset variable and an empty one both give the empty text, so MessagesLocale treats them
    // alike.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // Only ASCII letters change; other bytes pass through, which is why the table holds only
        // plain ASCII names.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// "de_DE.UTF-8@euro" -> "de": the language part of a locale name.
std::string_view LanguagePart(std::string_view locale) {
    // With no delimiter, npos keeps the whole text, so "C" stays "C". The '-' delimiter also
    // splits names like "pt-BR" into "pt".
    return locale.substr(0, locale.find_first_of("_.@-"));
}

struct ToolkitLanguage {
    std::string_view locale;               // the toolkit's name for it
    // Empty slots are padding so that every row has five entries; matching skips them.
    std::array<std::string_view, 5> names; // codes and names a language file may bear
};

// The languages the toolkit's translations cover, with the names a language
// file of that language is likely to carry: ISO 639-1, 639-2/T and /B, the
// English and the native name.
constexpr std::array<ToolkitLanguage, 30> Languages{{
    {"en", {"en", "eng", "english", "", ""}},
    {"de", {"de", "deu", "ger", "german", "deutsch"}},
    {"nl", {"nl", "nld", "dut", "dutch", "nederlands"}},
    {"fr", {"fr", "fra", "fre", "french", "francais"}},
    {"es", {"es", "spa", "spanish", "espanol", ""}},
    {"it", {"it", "ita", "italian", "italiano", ""}},
    {"pl", {"pl", "pol", "polish", "polski", ""}},
    {"cs", {"cs", "ces", "cze", "czech", "cestina"}},
    {"sk", {"sk", "slk", "slo", "slovak", "slovencina"}},
    {"da", {"da", "dan", "danish", "dansk", ""}},
    {"fi", {"fi", "fin", "finnish", "suomi", ""}},
    {"nn", {"nn", "nno", "nynorsk", "", ""}},
    {"hu", {"hu", "hun", "hungarian", "magyar", ""}},
    {"hr", {"hr", "hrv", "croatian", "hrvatski", ""}},
    {"bg", {"bg", "bul", "bulgarian", "", ""}},
    {"ru", {"ru", "rus", "russian", "", ""}},
    {"uk", {"uk", "ukr", "ukrainian", "", ""}},
    {"lv", {"lv", "lav", "latvian", "latviesu", ""}},
    {"ca", {"ca", "cat", "catalan", "catala", ""}},
    {"tr", {"tr", "tur", "turkish", "turkce", ""}},
    {"ar", {"ar", "ara", "arabic", "", ""}},
    {"he", {"he", "heb", "hebrew", "", ""}},
    {"fa", {"fa", "fas", "per", "persian", ""}},
    {"ja", {"ja", "jpn", "japanese", "", ""}},
    {"ko", {"ko", "kor", "korean", "", ""}},
    {"gd", {"gd", "gla", "gaelic", "", ""}},
    {"pt_BR", {"pt", "por", "portuguese", "pt_br", "portugues"}},
    {"pt_PT", {"pt_pt", "", "", "", ""}},
    {"zh_CN", {"zh", "zho", "chi", "chinese", "zh_cn"}},
    {"zh_TW", {"zh_tw", "", "", "", ""}},
}};

} // namespace

LocaleVariables ProcessLocaleVariables() {
    // The variables are read afresh on each call; nothing is cached.
    return {Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

std::string_view MessagesLocale(const LocaleVariables& locale) {
    if (!locale.lcAll.empty())
        return locale.lcAll;
    if (!locale.lcMessages.empty())
        return locale.lcMessages;
    // When all three are empty, the result is the empty LANG, which LanguageFileForLocale maps to
    // "eng.lng".
    return locale.lang;
}

std::string LanguageFileForLocale(const LocaleVariables& locale) {
    // Example: LC_ALL and LC_MESSAGES empty with LANG "de_AT.UTF-8" give "de_AT", then "de", then
    // "deu.lng". LC_ALL "NL" lowers to "nl" and gives "nld.lng".
    const std::string language = LowerAscii(LanguagePart(MessagesLocale(locale)));
    if (language == "de")
        return "deu.lng";
    if (language == "nl")
        return "nld.lng";
    return "eng.lng";
}

std::string ToolkitLocaleForLanguageFile(std::string_view languageFile) {
    // Stored names may use either separator.
    const std::size_t slash = languageFile.find_last_of("/\\");
    // Example: "lang\\deu.lng" and "lang/deu.lng" both give the base "deu.lng".
    std::string_view base =
        slash == std::string_view::npos ? languageFile : languageFile.substr(slash + 1);
    // dot > 0 keeps a name that only starts with a dot, such as ".lng", from becoming empty. Only
    // the last extension is dropped.
    if (const std::size_t dot = base.rfind('.'); dot != std::string_view::npos && dot > 0)
        base = base.substr(0, dot);
    std::string name = LowerAscii(base);
    for (char& c : name) {
        // Hyphens become underscores, so "pt-BR.lng" lowers to "pt_br" and matches the pt_BR row.
        if (c == '-')
            c = '_';
    }
    for (const ToolkitLanguage& language : Languages) {
        for (std::string_view known : language.names) {
            // The match is on the whole name: "deutsch" matches, "deutsch2" does not. The first
            // row holding the name wins.
            if (!known.empty() && name == known)
                return std::string(language.locale);
        }
    }
    // A regional name such as "de_at.lng" goes by its language.
    const std::string_view part = LanguagePart(name);
    // Example: "de_at" matches nothing, its part "de" is shorter, and the retry with "de.lng"
    // gives "de". The recursion ends because a name without '_', '.', '@' or '-' has a part as
    // long as itself.
    if (!part.empty() && part.size() < name.size())
        return ToolkitLocaleForLanguageFile(std::string(part) + ".lng");
    return {};
}

} // namespace ombrix
