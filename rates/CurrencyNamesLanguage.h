// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// The currency names in the language of the window texts, from iso-codes'
// own translations: the gettext catalogues of its iso_4217 domain, read
// with Boost.Locale, which needs no system locale installed for them.

#include "rates/CurrencyNames.h"

#include <string>

namespace ombrix::rates {

inline constexpr const char* SystemLocaleFolder = "/usr/share/locale";

// The language ("de", "nl") a language file's name stands for ("deu.lng",
// "/home/me/nld.lng", "Deutsch.lng"); empty for English and any other.
std::string NamesLanguageOf(const std::string& languageFile);

// `english` with each name translated into `language`; unchanged for an
// empty language, and for names the catalogue in `localeFolder` lacks.
CurrencyNames NamesInLanguage(const CurrencyNames& english, const std::string& language,
                              const std::string& localeFolder = SystemLocaleFolder);

} // namespace ombrix::rates
