// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// Which language file suits the desktop's locale on a first start, and which
// translations of the toolkit's own texts (buttons of message boxes, file
// dialogs, a field's context menu) go with a language file.

#include <string>
#include <string_view>

namespace ombrix {

// The locale variables that name the language of messages, as the process has them.
struct LocaleVariables {
    std::string lcAll;      // LC_ALL
    std::string lcMessages; // LC_MESSAGES
    std::string lang;       // LANG
};

// The variables of the running process.
LocaleVariables ProcessLocaleVariables();

// The locale that decides the language of messages: the first non-empty of
// LC_ALL, LC_MESSAGES and LANG.
std::string_view MessagesLocale(const LocaleVariables& locale);

// "deu.lng" for a German locale, "nld.lng" for a Dutch one, else "eng.lng".
std::string LanguageFileForLocale(const LocaleVariables& locale);

// The toolkit's locale name ("de", "nl", "pt_BR", ...) for a language file,
// found from the file's name: an ISO 639 code ("deu.lng", "de.lng",
// "ger.lng") or the language's name ("german.lng", "deutsch.lng").
// Empty when the name says nothing known; "en" for English, whose texts are built in.
std::string ToolkitLocaleForLanguageFile(std::string_view languageFile);

} // namespace ombrix
