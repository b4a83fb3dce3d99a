// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// What the shipped data (data/, and the unit library generated from its table)
// holds, written down once: the euro rates, the built-in catalogue, the
// definition folders with their file counts and checks, and the languages.
// tests/settings/ShippedDataTest checks these against the files; other tests
// take them from here instead of typing them again.

#include <cstddef>
#include <iterator>
#include <string>

namespace ombrix::testing {

struct EuroRate {
    const char* code;         // the file euro/<code>.nod
    const char* unitsPerEuro; // the fixed rate, as the file writes it
    const char* oneEuro;      // one euro in the national currency, as shown
};

// In the built-in catalogue's order.
inline constexpr EuroRate EuroRates[] = {
    {"ATS", "13.7603", "13.76"},  {"BEF", "40.3399", "40.34"},  {"DEM", "1.95583", "1.96"},
    {"ESP", "166.386", "166.39"}, {"FIM", "5.94573", "5.95"},   {"FRF", "6.55957", "6.56"},
    {"GRD", "340.750", "340.75"}, {"IEP", "0.787564", "0.79"},  {"ITL", "1936.27", "1936.27"},
    {"LUF", "40.3399", "40.34"},  {"PTE", "200.482", "200.48"}, {"NLG", "2.20371", "2.20"},
    {"BGN", "1.95583", "1.96"},   {"CYP", "0.585274", "0.59"},  {"EEK", "15.6466", "15.65"},
    {"HRK", "7.53450", "7.53"},   {"LTL", "3.45280", "3.45"},   {"LVL", "0.702804", "0.70"},
    {"MTL", "0.429300", "0.43"},  {"SIT", "239.640", "239.64"}, {"SKK", "30.1260", "30.13"},
};

// The built-in catalogue: the euro rates in the order above, each listed by
// its code except the guilder, which is the default; then one text conversion.
inline constexpr int CatalogueEntryCount = static_cast<int>(std::size(EuroRates)) + 1;
inline constexpr int CatalogueDefaultIndex = 11;
inline constexpr const char* CatalogueDefaultName = "Euro-NLG"; // the URLN of euro/NLG.nod
inline constexpr const char* CatalogueDefaultFile = "euro\\NLG";
inline constexpr int CatalogueTextIndex = CatalogueEntryCount - 1;

// The name the built-in catalogue lists euro entry `index` under.
inline std::string CatalogueEuroName(int index) {
    return index == CatalogueDefaultIndex ? CatalogueDefaultName : EuroRates[index].code;
}

struct DefinitionFolder {
    const char* name;
    std::size_t files; // its *.nod files
    int forwardChecks; // the fewest 'CHECK lines a file of it carries
    int reverseChecks; // the fewest 'CHECK-R lines
};

inline constexpr DefinitionFolder DefinitionFolders[] = {{"euro", std::size(EuroRates), 3, 3},
                                                         {"Text", 1, 3, 2},
                                                         {"Units", 177, 2, 2},
                                                         {"Triangulation", 6, 3, 3}};

// The language files, English first.
inline constexpr const char* ShippedLanguages[] = {"eng.lng", "nld.lng", "deu.lng"};

inline constexpr std::size_t ShippedDefinitionCount() {
    std::size_t count = 0;
    for (const DefinitionFolder& folder : DefinitionFolders) {
        count += folder.files;
    }
    return count;
}

} // namespace ombrix::testing
