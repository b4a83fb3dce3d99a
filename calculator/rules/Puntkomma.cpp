// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "calculator/rules/Puntkomma.h"

namespace ombrix {

std::string Puntkomma(const std::string& text) {
    std::string out = text;
    const std::size_t comma = out.find(',');
    if (comma == std::string::npos) {
        return out;
    }
    out[comma] = '.';
    // One digit after the comma gets a zero: in "12,5" the comma is at 2 and the size is 4, giving
    // "12.50".
    if (comma + 2 == out.size()) {
        out += '0';
    }
    return out;
}

} // namespace ombrix
