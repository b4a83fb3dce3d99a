// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "RunProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrix {
namespace {

// --help and --version answer on standard output without a window: with no
// display at all, a program that started its toolkit would fail instead.
TEST(WindowPrograms, AnswerHelpAndVersionWithoutADisplay) {
    const std::vector<std::string> noDisplay = {
        "DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"};
    const struct {
        const char* program;
        const char* option;
        int status;
        const char* outStart;
        const char* errHas;
    } cases[] = {
        {"ombrixgo", "--help", 0, "Usage: ombrixgo ", ""},
        {"ombrixgo", "--version", 0, "ombrixgo (Quavomat) ", ""},
        {"ombrixgo", "--frobnicate", 2, "", "Usage: ombrixgo "},
        {"OmbrixEditor", "--help", 0, "Usage: OmbrixEditor ", ""},
        {"OmbrixEditor", "--version", 0, "OmbrixEditor (Quavomat) ", ""},
        {"OmbrixEditor", "--frobnicate", 2, "", "Usage: OmbrixEditor "},
    };
    for (const auto& c : cases) {
        const testing::ProcessResult r = testing::RunProcess(
            std::string(OMBRIX_BIN_DIR) + "/" + c.program, {c.option}, "", noDisplay);
        const std::string what = std::string(c.program) + " " + c.option;
        EXPECT_EQ(r.exitCode, c.status) << what << ": " << r.err;
        EXPECT_TRUE(r.out.starts_with(c.outStart)) << what << ": " << r.out;
        EXPECT_NE(r.err.find(c.errHas), std::string::npos) << what << ": " << r.err;
    }
}

} // namespace
} // namespace ombrix
