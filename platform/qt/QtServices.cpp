// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/qt/QtServices.h"

#include "platform/qt/Win1252.h"

#include "platform/posix/Paths.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

namespace ombrix::platform {

namespace {

QMessageBox::Icon ToQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

MessageAnswer FromQt(int button, MessageButtons buttons) {
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Retry:
        return MessageAnswer::Retry;
    case QMessageBox::Abort:
        return MessageAnswer::Abort;
    case QMessageBox::Ignore:
        return MessageAnswer::Ignore;
    default:
        // Closing the box answers as its cancelling button would.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

std::string ChosenPath(const QString& path) {
    if (path.isEmpty()) {
        return {};
    }
    return StoredFileName(QFileInfo(path).absoluteFilePath());
}

} // namespace

QStringList NameFilters(const std::string& filter) {
    QStringList result;
    const QStringList parts = FromWin1252(filter).split(u'|');
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString pattern = i + 1 < parts.size() ? parts[i + 1] : QString();
        result << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
    }
    return result;
}

namespace {

// A zero byte in a message (a file name read from a damaged catalogue, say)
// would end the text where the box draws it; it is shown as a sign instead,
// so the rest of the message is still read.
QString ShownText(std::string_view text) {
    QString shown = FromWin1252(text);
    shown.replace(QChar(u'\0'), QChar(0x2400));
    return shown;
}

} // namespace

MessageAnswer QtMessageSink::Show(const Message& message) {
    const bool groupable = message.buttons == MessageButtons::Ok && grouping_ && grouping_();
    if (groupable && grouped_ != nullptr) {
        ++groupedMore_;
        grouped_->setText(groupedText_ +
                          QStringLiteral("\n\n%1 more command line(s) handed over since then "
                                         "failed as well.")
                              .arg(groupedMore_));
        // The hand-over brought the main window forward; the box stays above it.
        grouped_->raise();
        grouped_->activateWindow();
        return MessageAnswer::Ok;
    }
    QWidget* owner = owner_.Current();
    QMessageBox box(ToQt(message.icon),
                    message.title.empty() ? appTitle_ : ShownText(message.title),
                    ShownText(message.text), ToQt(message.buttons), owner);
    WindowInUse::KeepAbove(box, owner);
    // A name or an address in a message can be copied from it.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (groupable) {
        grouped_ = &box;
        groupedText_ = box.text();
        groupedMore_ = 0;
    }
    const int pressed = box.exec();
    if (grouped_ == &box) {
        grouped_ = nullptr;
    }
    return FromQt(pressed, message.buttons);
}

namespace {

// What both dialogs share: one filter pair, the default extension, and any
// name at all (the caller reports a file that does not exist). The chosen
// path, or the empty text when the dialog was cancelled.
std::string RunFileDialog(QFileDialog& dialog, const std::string& filter,
                          const std::string& defaultExtension) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(filter));
    dialog.setDefaultSuffix(FromWin1252(defaultExtension).remove(QStringLiteral("*.")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return ChosenPath(dialog.selectedFiles().constFirst());
}

} // namespace

std::string QtFileDialogs::ShowOpenDialog(const std::string& title, const std::string& filter,
                                          const std::string& defaultExtension,
                                          const std::string& startFolder) {
    QWidget* owner = owner_.Current();
    QFileDialog dialog(owner, FromWin1252(title));
    WindowInUse::KeepAbove(dialog, owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!startFolder.empty()) {
        dialog.setDirectory(QtFileName(startFolder));
    }
    return RunFileDialog(dialog, filter, defaultExtension);
}

std::string QtFileDialogs::ShowSaveDialog(const std::string& filter,
                                          const std::string& defaultExtension,
                                          const std::string& title) {
    QWidget* owner = owner_.Current();
    QFileDialog dialog(owner, FromWin1252(title));
    WindowInUse::KeepAbove(dialog, owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    return RunFileDialog(dialog, filter, defaultExtension);
}

std::string QtClipboard::Text() const {
    return ToWin1252(QApplication::clipboard()->text());
}
void QtClipboard::SetText(const std::string& text) {
    QApplication::clipboard()->setText(FromWin1252(text));
}
void QtClipboard::Clear() {
    QApplication::clipboard()->clear();
}
QtClipboard::~QtClipboard() {
    QObject::disconnect(connection_);
}
bool QtClipboard::NotifiesChanges() const {
    // X11 reports every change of the clipboard's owner, and the offscreen
    // clipboard lives in the process; under Wayland a client hears of changes
    // only while it has the focus.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}
bool QtClipboard::HoldsOwnText() const {
    // The offscreen clipboard lives in the process; elsewhere another
    // program may own it.
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QApplication::clipboard()->ownsClipboard();
}
void QtClipboard::SetChangeHandler(std::function<void()> handler) {
    handler_ = std::move(handler);
    if (!connection_) {
        // Made at the first use: the clipboard exists only once the application does.
        connection_ = QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, [this] {
            if (handler_) {
                handler_();
            }
        });
    }
}

void QtBeeper::Beep() {
    QApplication::beep();
}

QUrl ShellTarget(const std::string& target, const std::string& workingFolder) {
    if (target.empty()) {
        return {};
    }
    // "scheme:..." is an address; a drive-letter name is not.
    static const QRegularExpression Scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QString text = FromWin1252(target);
    if (!IsAbsolutePath(target) && Scheme.match(text).hasMatch()) {
        return QUrl(text, QUrl::TolerantMode);
    }
    QString path = QtFileName(target);
    if (!IsAbsolutePath(target) && !workingFolder.empty()) {
        path = QDir(QtFileName(workingFolder)).filePath(path);
    }
    return QUrl::fromLocalFile(QDir::cleanPath(path));
}

bool QtShellOpener::Open(const std::string& target, const std::string& workingFolder) {
    const QUrl url = ShellTarget(target, workingFolder);
    if (!url.isValid() || url.isEmpty()) {
        return false;
    }
    // The desktop's opener tells by its exit status whether anything opened
    // the address, which Qt's own call does not pass on.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (QDesktopServices::openUrl(url)) {
            return true;
        }
        Failed(target);
        return false;
    }
    // Not owned by the program: a browser the opener runs in the foreground
    // outlives the program instead of being ended with it.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [this, process, target](int status, QProcess::ExitStatus how) {
                         if (how != QProcess::NormalExit || status != 0) {
                             Failed(target);
                         }
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [this, process, target](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             Failed(target);
                             process->deleteLater();
                         }
                     });
    process->start();
    return true;
}

void QtShellOpener::Failed(const std::string& target) const {
    if (sink_ == nullptr) {
        return;
    }
    std::string text = texts_ != nullptr ? texts_->Get(OpenFailedMessage) : std::string();
    if (text.empty()) {
        text = "Nothing on this computer could open this address. You can copy it from here:";
    }
    sink_->Show({MessageIcon::Exclamation, MessageButtons::Ok, "", text + "\n\n" + target});
}

bool QtProgramStarter::Start(const std::string& path) {
    return !path.empty() && QProcess::startDetached(QtFileName(path), {});
}

void SetTopmost(QWidget& window, bool on) {
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on) {
        // Changing a widget's flags re-creates its native window (it flickers,
        // loses its place in the window list); the native window's own flags
        // change the stacking state in place.
        Qt::WindowFlags flags = window.windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, on);
        window.overrideWindowFlags(flags);
        if (QWindow* native = window.windowHandle()) {
            native->setFlags(flags);
        }
    }
    // Coming back into the band activates the window; leaving it must not,
    // for it leaves it to make room for a dialog, which would lose the front.
    if (on && window.isVisible()) {
        window.raise();
        window.activateWindow();
    }
}

} // namespace ombrix::platform
