// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The desktop converter's windows, started by the launcher (ombrixgo) once no
// running copy took the command line; the start-up decides that again, so a
// copy started at the same moment still ends as a hand-over.

#include "programs/ombrixgo/ConverterRoot.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return ombrix::RunConverter();
}
