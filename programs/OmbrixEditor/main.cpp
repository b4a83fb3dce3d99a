// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The stand-alone editor for conversion definition files.

#include "platform/posix/InformationOptions.h"
#include "programs/OmbrixEditor/EditorInformation.h"
#include "programs/OmbrixEditor/EditorRoot.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Answered before the toolkit starts: no display is needed for them.
    if (const auto answer =
            ombrix::platform::AnswerInformationOption(argc, argv, ombrix::EditorInformation))
        return ombrix::platform::Print(*answer);
    QApplication app(argc, argv);
    return ombrix::RunEditor();
}
