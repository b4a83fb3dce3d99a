// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "guikit/rules/Mnemonics.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

// Each single & is removed and a doubled && leaves one &. So "&&&Both" becomes "&" followed by
// "&B" reduced to "B", giving "&Both". A trailing & with nothing after it is kept.
TEST(Mnemonics, MarksGoAndTheDoubledSignStays) {
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"&Calculator", "Calculator"},   {"Conversion &Wizard", "Conversion Wizard"},
        {"Save && Exit", "Save & Exit"}, {"&&&Both", "&Both"},
        {"Trailing &", "Trailing &"},    {"", ""},
        {"No marks", "No marks"},        {"&Options...", "Options..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutMnemonics(c.caption), c.shown) << c.caption;
    }
}

} // namespace
} // namespace ombrix
