// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Qt implementations of the GUI services.

#include "base/MessageSink.h"
#include "base/MessageTexts.h"
#include "platform/qt/WindowInUse.h"
#include "services/Beeper.h"
#include "services/Clipboard.h"
#include "services/FileDialogs.h"
#include "services/ProgramStarter.h"
#include "services/ShellOpener.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QMessageBox;
class QWidget;

namespace ombrix::platform {

// "nod files|*.nod" as Qt's name filters: "nod files (*.nod)".
QStringList NameFilters(const std::string& filter);

class QtMessageSink : public MessageSink {
public:
    // appTitle: the title of a message that gives none of its own.
    explicit QtMessageSink(QString appTitle) : appTitle_(std::move(appTitle)) {}
    MessageAnswer Show(const Message& message) override;
    // While `grouping` says so (a handed-over command line runs), a message
    // with only an OK button that comes while another such message is open
    // is counted into the open box instead of opening a box above it, so a
    // flood of failing hand-overs cannot stack boxes.
    void GroupWhile(std::function<bool()> grouping) { grouping_ = std::move(grouping); }

private:
    QString appTitle_;
    WindowInUse owner_;
    std::function<bool()> grouping_;
    QMessageBox* grouped_ = nullptr;
    QString groupedText_;
    int groupedMore_ = 0;
};

// Qt's own file dialogs: no read-only option, no existence check on open,
// no overwrite question on save, an empty name to start with.
class QtFileDialogs : public FileDialogs {
public:
    std::string ShowOpenDialog(const std::string& title, const std::string& filter,
                               const std::string& defaultExtension,
                               const std::string& startFolder) override;
    std::string ShowSaveDialog(const std::string& filter, const std::string& defaultExtension,
                               const std::string& title) override;

private:
    WindowInUse owner_;
};

class QtClipboard : public Clipboard {
public:
    QtClipboard() = default;
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;
    ~QtClipboard() override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void Clear() override;
    bool NotifiesChanges() const override;
    bool HoldsOwnText() const override;
    void SetChangeHandler(std::function<void()> handler) override;

private:
    std::function<void()> handler_;
    QMetaObject::Connection connection_;
};

class QtBeeper : public Beeper {
public:
    void Beep() override;
};

// Opens through the desktop's opener. With a sink, a target that nothing
// opens (no browser, no handler, no opener at all) is told to the user with
// the target, so it can be copied from the box; else only stderr hears of it.
class QtShellOpener : public ShellOpener {
public:
    QtShellOpener() = default;
    // The message is text 111 of `texts`.
    QtShellOpener(MessageSink& sink, const MessageTexts& texts) : sink_(&sink), texts_(&texts) {}
    bool Open(const std::string& target, const std::string& workingFolder) override;

private:
    void Failed(const std::string& target) const;

    MessageSink* sink_ = nullptr;
    const MessageTexts* texts_ = nullptr;
};

// Starts a program, its stored path turned into the file system's form.
class QtProgramStarter : public ProgramStarter {
public:
    bool Start(const std::string& path) override;
};

// Where the shell opener sends a target: an address as it stands, a file
// name in the file system's form, a relative one inside `workingFolder`.
QUrl ShellTarget(const std::string& target, const std::string& workingFolder);

// Keeps a window above the others, or takes it out of that band.
void SetTopmost(QWidget& window, bool on);

} // namespace ombrix::platform
