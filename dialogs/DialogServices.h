// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// What the options, properties and intro dialogs are given by the program.

#include "base/MessageSink.h"
#include "base/MessageTexts.h"
#include "dialogs/rules/DialogHosts.h"
#include "editor/rules/EditorHost.h"
#include "guikit/rules/WindowLanguage.h"
#include "platform/posix/Paths.h"
#include "services/Beeper.h"
#include "services/FileDialogs.h"
#include "settings/Catalogue.h"

#include <functional>

class QWidget;

namespace ombrix {

struct DialogServices {
    Catalogue& catalogue;
    OptionsHost& optionsHost;
    IntroHost& introHost;
    WindowLanguage& language;
    MessageSink& sink;
    const MessageTexts& texts;
    FileDialogs& fileDialogs;
    Beeper& beeper;
    platform::ProgramFolders folders;
    // Opens the editor window in hosted mode on the properties dialog's file.
    std::function<void(EditorHost&)> openEditor;
    // The main window, which owns the options and intro dialogs.
    const QWidget* owner = nullptr;
};

} // namespace ombrix
