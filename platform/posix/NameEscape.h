// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// File names in any script inside the program's Windows-1252 texts.
//
// A name the file system holds need not fit Windows-1252: a Polish or
// Cyrillic folder, a name that is no UTF-8 at all. In a stored name each
// byte of a character Windows-1252 cannot hold is kept as NameEscape
// followed by that byte in two hexadecimal digits. NameEscape is a code
// Windows-1252 leaves undefined, so no text of the program's own holds it,
// and an escape is plain bytes that the catalogue and the settings store
// already carry: the files written before read as they always did, no
// marker is needed, and a name written now comes back byte for byte.
// Definition contents never hold escapes; they stay Windows-1252.

#include <string>
#include <string_view>

namespace ombrix::platform {

inline constexpr char NameEscape = '\x81';

// A name as the file system spells it (UTF-8, or any bytes) as a stored
// name: what Windows-1252 holds as itself, the rest escaped. Every name
// converts, and CodePageToUtf8 gives the bytes back unchanged.
std::string NativeNameToStored(std::string_view native);

} // namespace ombrix::platform
