// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The desktop converter as the user starts it. A copy that only passes its
// command line to the running copy does so here and ends, having loaded
// nothing of the toolkit; any other start becomes the converter's windows,
// the program beside this one, with the same arguments and process.

#include "platform/posix/InformationOptions.h"
#include "platform/posix/Paths.h"
#include "programs/ombrixgo/ConverterInformation.h"
#include "programs/ombrixgo/EarlyHandOver.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (const auto answer =
            ombrix::platform::AnswerInformationOption(argc, argv, ombrix::ConverterInformation))
        return ombrix::platform::Print(*answer);
    return ombrix::HandOverOrStart(argc, argv, [argv] {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
        const std::string windows =
            ombrix::platform::HelperProgramFolder(self.parent_path().string()) + '/' +
            ombrix::WindowProgramName;
        ::execv(windows.c_str(), argv);
        std::fprintf(stderr, "ombrixgo: %s could not be started (%s).\n", windows.c_str(),
                     std::strerror(errno));
        return 127;
    });
}
