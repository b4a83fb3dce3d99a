// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/ListOrdering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ombrix {
namespace {

using Names = std::vector<std::string>;

// 1 means a sorts first, 2 means b first, and 0 means equal apart from letter case. A shorter
// prefix sorts first. Bytes compare as unsigned values after case folding, so "a" folds to "A"
// (0x41) and sorts before "[" (0x5B).
TEST(ListOrdering, CompareNames) {
    struct Case {
        std::string a;
        std::string b;
        int expected;
    };
    const Case cases[] = {
        {"abc", "ABD", 1},
        {"ABD", "abc", 2},
        {"ab", "abc", 1},
        {"abc", "ab", 2},
        {"alpha", "Zeta", 1},
        {"Zeta", "alpha", 2},
        {"Euro", "eURO", 0},
        {"", "", 0},
        {"", "a", 1},
        // By code as an unsigned byte: É (0xC9) after Z, é equal to É.
        {"Z", "\xC9", 1},
        {"\xE9t\xE9", "\xC9T\xC9", 0},
        {"\xFF", "\x9F", 0},
        {"[", "a", 2}, // "[" (0x5B) sorts after "A" (0x41)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(CompareNames(c.a, c.b), c.expected);
    }
}

// Only indices 0 to the given last one are sorted, so "zulu" and "echo" keep their places. A last
// index of −1 on an empty list does nothing, and a last index past the end sorts the whole list.
TEST(ListOrdering, ExchangeSortSortsUpToTheLastIndex) {
    Names table{"delta", "Bravo", "alpha", "charlie", "zulu", "echo"};
    ExchangeSort(table, 3);
    EXPECT_EQ(table, (Names{"alpha", "Bravo", "charlie", "delta", "zulu", "echo"}));
    Names empty;
    ExchangeSort(empty, -1);
    EXPECT_TRUE(empty.empty());
    Names shortTable{"b", "a"};
    ExchangeSort(shortTable, 10);
    EXPECT_EQ(shortTable, (Names{"a", "b"}));
}

// Input names, paths and default mark, and the expected lists and mark after sorting.
struct SortCase {
    const char* what;
    Names names;
    Names paths;
    int defaultIndex;
    Names sortedNames;
    Names sortedPaths;
    int sortedDefault;
};

// Names are sorted with paths moved alongside and equal names kept in order. The mark follows its
// name to its new index, and the text becomes that name, or "" when the mark is −1, replacing
// "stale". Path slots beyond the names stay unchanged.
TEST(ListOrdering, SortCatalogueList) {
    const SortCase cases[] = {
        {"each name keeps its path and the mark",
         {"b", "c", "a", "d"},
         {"b.nod", "c.nod", "a.nod", "d.nod"},
         2,
         {"a", "b", "c", "d"},
         {"a.nod", "b.nod", "c.nod", "d.nod"},
         0},
        {"names equal but for case keep their order",
         {"B", "b", "a"},
         {"1", "2", "3"},
         1,
         {"a", "B", "b"},
         {"3", "1", "2"},
         2},
        {"exact duplicates each keep their own path",
         {"x", "a", "x", "a"},
         {"x1", "a1", "x2", "a2"},
         2,
         {"a", "a", "x", "x"},
         {"a1", "a2", "x1", "x2"},
         3},
        {"empty names sort first and lose nothing",
         {"b", "", "a"},
         {"pb", "pe", "pa"},
         0,
         {"", "a", "b"},
         {"pe", "pa", "pb"},
         2},
        {"no mark", {"b", "a"}, {"pb", "pa"}, -1, {"a", "b"}, {"pa", "pb"}, -1},
        {"unused path slots stay",
         {"b", "a"},
         {"pb", "pa", "", "spare"},
         0,
         {"a", "b"},
         {"pa", "pb", "", "spare"},
         1},
        {"empty list", {}, {}, -1, {}, {}, -1},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueList list{c.names, c.paths, c.defaultIndex, "stale"};
        SortCatalogueList(list);
        EXPECT_EQ(list.names, c.sortedNames);
        EXPECT_EQ(list.paths, c.sortedPaths);
        EXPECT_EQ(list.defaultIndex, c.sortedDefault);
        EXPECT_EQ(list.text, c.sortedDefault >= 0 ? c.sortedNames[c.sortedDefault] : "");
    }
}

// Without ties the catalogue sort gives exactly the exchange sort's order.
TEST(ListOrdering, CatalogueSortAgreesWithExchangeSortOnDistinctNames) {
    Names names{"Pound",
                "euro",
                "Dollar",
                "\xC9"
                "cu",
                "yen",
                "Franc",
                "zloty",
                "Krona"};
    Names exchanged = names;
    // The last index is size − 1, so the whole list is sorted.
    ExchangeSort(exchanged, static_cast<int>(exchanged.size()) - 1);
    CatalogueList list{names, names, 0, ""};
    SortCatalogueList(list);
    EXPECT_EQ(list.names, exchanged);
    EXPECT_EQ(list.paths, exchanged);
    // Mark 0 pointed at "Pound" and still does after sorting.
    EXPECT_EQ(list.text, "Pound");
}

} // namespace
} // namespace ombrix
