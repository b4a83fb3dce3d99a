// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "programs/ombrixgo/ConverterRoot.h"

#include "calculator/CalculatorToolWindow.h"
#include "dialogs/DialogWindows.h"
#include "editor/Editor.h"
#include "editor/rules/LoaderValidator.h"
#include "engine/Engine.h"
#include "guikit/OwnedWindow.h"
#include "guikit/frmAbout.h"
#include "guikit/rules/ToolWindow.h"
#include "mainwindow/Form1.h"
#include "mainwindow/rules/CalculatorHostAdapter.h"
#include "mainwindow/rules/CommandLine.h"
#include "mainwindow/rules/DialogHostAdapter.h"
#include "mainwindow/rules/EngineConversion.h"
#include "mainwindow/rules/MainDialogs.h"
#include "mainwindow/tray1.h"
#include "platform/posix/LocaleSeparator.h"
#include "platform/posix/Paths.h"
#include "platform/qt/DesktopAbilities.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/QtTrayIcon.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/Win1252.h"
#include "programs/ombrixgo/EarlyHandOver.h"
#include "programs/ombrixgo/LateDialogs.h"
#include "programs/ombrixgo/OpenEditors.h"
#include "programs/ombrixgo/SettingsSide.h"
#include "services/OwnerWindows.h"
#include "settings/DataFolder.h"
#include "settings/DesktopLanguage.h"
#include "settings/SettingsEnvironment.h"
#include "settings/WindowTextTables.h"
#include "wizard/WizardToolWindow.h"
#include "wizard/rules/MessageGate.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPointer>
#include <QSessionManager>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace ombrix {

std::string CommandLineText(const QStringList& arguments) {
    return platform::StoredFileName(arguments.mid(1).join(u' '));
}

int RunConverter() {
    QApplication::setApplicationName(QStringLiteral("Quavomat"));
    // The installed menu entry's name, so a Wayland compositor matches the
    // windows to its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quavomat.ombrixgo"));
    // The main window may be hidden while the program runs on; it ends the run itself.
    QApplication::setQuitOnLastWindowClosed(false);

    // The folders first: everything built below takes them as they are.
    const SettingsEnvironment environment = ProcessSettingsEnvironment();
    const std::string executableFolder = platform::ExecutableFolder();
    const std::string programFolder = platform::ShippedDataFolder(executableFolder);
    const platform::ProgramFolders folders{programFolder, DataFolder(environment, programFolder)};
    // A file named relative to where the program was started is made whole
    // before any copy resolves it against its own folder.
    const std::string commandLine = WithFileFromStartFolder(
        CommandLineText(QApplication::arguments()), platform::StoredFileName(QDir::currentPath()));
    // Started at login as the user starts it: through the launcher.
    const std::string executable = LauncherName;
    const QIcon icon(platform::QtFileName(programFolder) + QStringLiteral("/icons/ombrixgo.png"));

    MessageTexts texts;
    Session session;
    platform::QtMessageSink sink(QStringLiteral("Quavomat"));
    SettingsSide settings(environment, folders, sink, texts,
                          {LanguageFileForLocale(ProcessLocaleVariables()),
                           platform::CurrentDesktopAbilities().keepOnTop});
    // The wizard limits the engine's error boxes to one per converted table.
    MessageGate engineSink(sink);
    Engine engine(
        {platform::MonetaryDecimalSeparator, engineSink, texts, &settings.Store(), folders});
    EngineConversion conversion(engine);

    platform::QtFileDialogs fileDialogs;
    platform::QtClipboard clipboard;
    platform::QtBeeper beeper;
    platform::QtShellOpener shell(sink, texts);
    platform::QtProgramStarter starter;
    platform::QtTrayIcon tray(icon);
    platform::LocalInstanceChannel channel;
    sink.GroupWhile([&channel] { return channel.Receiving(); });
    LateDialogs dialogs;
    // The main window is the wizard's and the calculator's host, so they get
    // their factories once the main window exists; each is made at its first showing.
    WizardToolWindow wizard;
    CalculatorToolWindow calculator;
    // The editors opened later from the properties dialog; asked before the program ends.
    OpenEditors openEditors;

    QApplication::setWindowIcon(icon);
    Form1 mainWindow(
        {settings.Store(),
         conversion,
         settings.CatalogueAccess(),
         settings,
         settings,
         texts,
         session,
         settings.Links(),
         sink,
         fileDialogs,
         clipboard,
         beeper,
         shell,
         starter,
         tray,
         channel,
         dialogs,
         ToolWindows{wizard, calculator},
         openEditors,
         folders,
         StartAtLoginCommand(platform::StartedProgramFolder(executableFolder), executable)});
    mainWindow.setWindowIcon(icon);
    CalculatorHostAdapter calculatorHost(mainWindow, mainWindow.Panel(), session);
    calculator.SetFactory(
        [&] {
            return new standard(
                {calculatorHost, engine.SharedNumbers(), sink, texts, beeper, settings});
        },
        mainWindow);
    wizard.SetFactory(
        [&] {
            return new WizardExpress(
                {session, engine, settings.Store(), clipboard, engineSink, settings});
        },
        mainWindow);
    DialogHostAdapter dialogHost(
        {mainWindow, mainWindow.Panel(), conversion, session, ToolWindows{wizard, calculator},
         settings, settings.Store(), dialogs,
         [&mainWindow] { mainWindow.TrayWindow().CloseAllAndEnd(); },
         [&mainWindow] { mainWindow.Lifecycle().OptionsClosed(); }, commandLine == "/Once",
         [&settings](const std::string& file) { return settings.LanguageLoads(file); }});
    // The editor, opened from the properties dialog on that dialog's file.
    LoaderValidator validator(sink, texts, folders);
    FindDialogSlot findSlot;
    std::string currentFile;
    NoOwnerWindows noOwners;
    QPointer<frmAbout> editorAbout;
    const auto openEditor = [&](EditorHost& host) {
        auto* editor = new Editor(
            {sink, texts, fileDialogs, settings.Store(), clipboard, shell, validator, currentFile,
             settings.Links(), findSlot, folders, settings.TextsFor(EditorWindow),
             [&] {
                 if (editorAbout.isNull()) {
                     editorAbout = new frmAbout(
                         {noOwners, settings, settings.Store(), starter, sink, "Quavomat"}, true);
                     editorAbout->setAttribute(Qt::WA_DeleteOnClose);
                 }
                 editorAbout->show();
                 editorAbout->raise();
             },
             &host});
        openEditors.Add(*editor);
        editor->OpenHosted();
        if (const auto* owner = dynamic_cast<const QWidget*>(&host)) {
            PlaceOver(*editor, *owner);
        }
        editor->show();
        editor->raise();
        editor->activateWindow();
    };
    DialogWindows dialogWindows({settings.SharedCatalogue(), dialogHost, dialogHost, settings, sink,
                                 texts, fileDialogs, beeper, folders, openEditor, &mainWindow});
    dialogs.windows = &dialogWindows;
    QObject::connect(&tray.Icon(), &QSystemTrayIcon::activated, &mainWindow,
                     [&mainWindow](QSystemTrayIcon::ActivationReason reason) {
                         // A right click asks for the menu, whichever button the desktop uses.
                         const TrayPointer pointer =
                             reason == QSystemTrayIcon::DoubleClick ? TrayPointer::LeftDoubleClick
                             : reason == QSystemTrayIcon::Context   ? TrayPointer::RightButtonUp
                                                                    : TrayPointer::Other;
                         mainWindow.TrayWindow().PointerEvent(pointer);
                     });

#ifndef QT_NO_SESSIONMANAGER
    // The desktop session is ending: unsaved work is answered for first, and
    // Cancel asks the session manager to keep the session.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &mainWindow,
                     [&openEditors](QSessionManager& manager) {
                         if (manager.allowsInteraction()) {
                             if (!AskWindowsWithUnsavedWork(openEditors)) {
                                 manager.cancel();
                             }
                             manager.release();
                         }
                     });
#endif

    switch (mainWindow.Start(commandLine)) {
    case StartupOutcome::SecondCopy:
        if (const auto& failure = channel.Failure()) {
            std::fprintf(stderr, "ombrixgo: %s.\n", failure->c_str());
            return 1;
        }
        return 0;
    case StartupOutcome::LanguageFailed:
        return 0;
    case StartupOutcome::Shown:
        // For measuring start-up: end as soon as the window has been shown.
        if (qEnvironmentVariableIsSet("OMBRIX_QUIT_WHEN_SHOWN")) {
            QTimer::singleShot(0, [] { QApplication::exit(0); });
        }
        break;
    case StartupOutcome::Hidden:
        break;
    }
    return QApplication::exec();
}

} // namespace ombrix
