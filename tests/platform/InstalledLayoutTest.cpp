// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "TestFolder.h"

#include "platform/posix/InformationOptions.h"
#include "platform/posix/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ombrix::platform {
namespace {

namespace fs = std::filesystem;

// An installed tree (bin/, libexec/quavomat/, share/quavomat/) beside a build
// folder whose programs lie in bin/ with their data.
class InstalledLayout : public ::testing::Test {
protected:
    // Any tree left at the same path is removed first, so an earlier run cannot leave folders that
    // change the layout found. lonely/bin gets no share/quavomat beside it.
    InstalledLayout() : root(testing::TestFolderPath("layout_")) {
        fs::remove_all(root);
        for (const char* folder :
             {"usr/bin", "usr/libexec/quavomat", "usr/share/quavomat", "build/bin", "lonely/bin"})
            fs::create_directories(root / folder);
    }
    ~InstalledLayout() override { fs::remove_all(root); }
    // Builds the expected folder under root in the same string form the functions under test
    // return, so results compare as plain strings.
    std::string At(const char* folder) const { return (root / folder).string(); }

    fs::path root;
};

// For each executable folder the test checks three answers: where shipped data lies, where started
// programs lie and where helper programs lie. From usr/libexec/quavomat, data is found in
// usr/share/quavomat and started programs in usr/bin, both under the same usr prefix.
TEST_F(InstalledLayout, ProgramsFindTheirDataAndEachOther) {
    const struct {
        const char* executable;
        const char* data;
        const char* started;
        const char* helpers;
    } cases[] = {
        {"usr/bin", "usr/share/quavomat", "usr/bin", "usr/libexec/quavomat"},
        {"usr/libexec/quavomat", "usr/share/quavomat", "usr/bin", "usr/libexec/quavomat"},
        // The build folder: everything beside the executable.
        {"build/bin", "build/bin", "build/bin", "build/bin"},
        // A bin folder without an installed share folder is no installed tree.
        {"lonely/bin", "lonely/bin", "lonely/bin", "lonely/bin"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShippedDataFolder(At(c.executable)), At(c.data)) << c.executable;
        EXPECT_EQ(StartedProgramFolder(At(c.executable)), At(c.started)) << c.executable;
        EXPECT_EQ(HelperProgramFolder(At(c.executable)), At(c.helpers)) << c.executable;
    }
}

// Only --help, --version and other options starting with two dashes are answered. Program switches
// with a slash, plain file arguments and a bare "--" give no answer. An unknown option answers
// with status 2 and the usage on stderr.
TEST(InformationOptions, AnswerHelpVersionAndUnknownOptionsOnly) {
    constexpr ProgramInformation tool{"tool", "[FILE]", "Does things.\n"};
    const struct {
        std::vector<const char*> arguments;
        bool answered;
        int status;
        const char* outStart;
        const char* errHas;
    } cases[] = {
        {{"tool"}, false, 0, "", ""},
        {{"tool", "file.nod"}, false, 0, "", ""},
        // The program's own switches, and a bare "--", stay the program's.
        {{"tool", "/lng", "deu.lng"}, false, 0, "", ""},
        {{"tool", "/tray"}, false, 0, "", ""},
        {{"tool", "/Once"}, false, 0, "", ""},
        {{"tool", "--"}, false, 0, "", ""},
        {{"tool", "--help"}, true, 0, "Usage: tool [FILE]\nDoes things.\n", ""},
        {{"tool", "--version"}, true, 0, "tool (Quavomat) ", ""},
        {{"tool", "--frobnicate"}, true, 2, "", "unknown option \"--frobnicate\"\nUsage: tool"},
    };
    for (const auto& c : cases) {
        const auto answer =
            AnswerInformationOption(static_cast<int>(c.arguments.size()), c.arguments.data(), tool);
        // Labels failures with the first argument, or "(none)" when only the program name is
        // given.
        const std::string shown = c.arguments.size() > 1 ? c.arguments[1] : "(none)";
        ASSERT_EQ(answer.has_value(), c.answered) << shown;
        if (!answer)
            continue;
        EXPECT_EQ(answer->status, c.status) << shown;
        EXPECT_TRUE(answer->out.starts_with(c.outStart)) << answer->out;
        // An empty errHas is found at position 0 of any string, so cases with "" check nothing
        // here.
        EXPECT_NE(answer->err.find(c.errHas), std::string::npos) << answer->err;
    }
    EXPECT_NE(VersionText("tool").find("GNU GPL version 3 or later"), std::string::npos);
}

} // namespace
} // namespace ombrix::platform
