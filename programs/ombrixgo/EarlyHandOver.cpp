#include "programs/ombrixgo/EarlyHandOver.h"

#include "mainwindow/rules/CommandLine.h"
#include "platform/ipc/QuickHandOver.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/Win1252.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace ombrix {

namespace {

// As long as the full start's channel waits for the running copy's answer.
constexpr int AnswerTimeoutMs = 10000;

} // namespace

std::optional<std::string> EarlyCommandLine(int argc, char** argv) {
    // As the toolkit reads the arguments: the local 8-bit encoding, joined by spaces.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    platform::CodePageText stored = platform::StoredFileName(arguments.join(u' '));
    if (!stored.Ok()) {
        return std::nullopt;
    }
    return WithFileFromStartFolder(stored.text, platform::StoredFileName(QDir::currentPath()).text);
}

int HandOverOrStart(int argc, char** argv, const std::function<int()>& start) {
    const std::optional<std::string> commandLine = EarlyCommandLine(argc, argv);
    const QString socket = platform::InstanceSocketName();
    if (!commandLine || socket.isEmpty()) {
        return start();
    }
    const QuickHandOverResult handed =
        HandOverQuickly(QFile::encodeName(socket).toStdString(), *commandLine, AnswerTimeoutMs);
    switch (handed.outcome) {
    case QuickHandOverOutcome::Delivered:
        return 0;
    case QuickHandOverOutcome::Failed:
        std::fprintf(stderr, "ombrixgo: %s.\n", handed.failure.c_str());
        return 1;
    case QuickHandOverOutcome::NoRunningCopy:
        break;
    }
    return start();
}

} // namespace ombrix
