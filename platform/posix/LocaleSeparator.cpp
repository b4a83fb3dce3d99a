// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/posix/LocaleSeparator.h"

#include <clocale>

namespace ombrix::platform {

// In the "C" locale the monetary decimal point is empty, so the general decimal point is used; a
// locale whose monetary point is "," returns ",".
std::string MonetaryDecimalSeparator() {
    const std::lconv* conventions = std::localeconv();
    if (conventions != nullptr) {
        if (conventions->mon_decimal_point != nullptr && *conventions->mon_decimal_point != '\0')
            return conventions->mon_decimal_point;
        if (conventions->decimal_point != nullptr && *conventions->decimal_point != '\0')
            return conventions->decimal_point;
    }
    // Reached only when localeconv gives neither separator as a non-empty text.
    return ".";
}

} // namespace ombrix::platform
