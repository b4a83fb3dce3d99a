// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The editor window for conversion definition files: one plain-text box, the
// File, Edit and Help menus, find and replace. Its rules decide everything;
// the window turns menu commands and text changes into their calls. Hosted
// by the conversion properties dialog in the main program, or the
// stand-alone program's only window.

#include "base/MessageSink.h"
#include "base/MessageTexts.h"
#include "base/Registry.h"
#include "editor/FindReplaceDialog.h"
#include "editor/TextBoxAdapter.h"
#include "editor/rules/DroppedFiles.h"
#include "editor/rules/EditorSession.h"
#include "editor/rules/FindRules.h"
#include "editor/rules/TextCommands.h"
#include "editor/rules/WorkbenchTexts.h"
#include "engine/Engine.h"
#include "services/Clipboard.h"
#include "services/FileDialogs.h"
#include "services/ShellOpener.h"
#include "settings/LanguageFile.h"

#include <QMainWindow>
#include <QTextBlock>
#include <QThreadPool>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTimer;

namespace ombrix {

class DefinitionTextBox;
struct Diagnostic;

struct EditorWindowServices {
    MessageSink& sink;
    const MessageTexts& texts;
    FileDialogs& dialogs;
    Registry& registry;
    Clipboard& clipboard;
    ShellOpener& shell;
    FileValidator& validator;
    std::string& currentFile; // outlives the window
    const LinkTargets& links;
    FindDialogSlot& findSlot; // one find or replace dialog a program
    platform::ProgramFolders folders;
    // The language file's texts of window 8, loaded by the caller.
    std::vector<WindowText> windowTexts;
    // Opens the about box as the editor's (not modal, nothing disabled).
    std::function<void()> openAbout;
    EditorHost* host = nullptr; // the properties dialog; null in the stand-alone program
};

class Editor : public QMainWindow {
    Q_OBJECT
public:
    explicit Editor(EditorWindowServices services);
    ~Editor() override;

    // Hosted: opens the host's file. Stand-alone: opens the command line's file.
    void OpenHosted();
    void OpenStandalone(const std::string& commandLine);

    EditorSession& Session() { return *session_; }
    const EditorSession& Session() const { return *session_; }
    const std::string& EditorTitle() const { return editorTitle_; }
    FindReplaceDialog* OpenFindDialog() const { return s_.findSlot.Dialog(); }

    // The menu commands, as the menu items run them.
    void ShowFindDialog(bool replace, const std::string& replacement);
    void FindNextCommand();
    // The workbench: the check lines run on the text as it stands (F5), the
    // next problem (F8), a line chosen by number (Ctrl+G).
    void RunChecks();
    void NextProblem();
    void GoToLineCommand();
    // The problems of the text are found again after a short pause in
    // typing; true while that is pending or running.
    bool DiagnosticsPending() const;
    // Where a pass stands: the text being gathered between key presses,
    // or its problems being found away from the window.
    enum class DiagnosticsStage { Idle, Gathering, Finding };
    DiagnosticsStage Stage() const {
        if (!diagnosing_) {
            return DiagnosticsStage::Idle;
        }
        return gathering_.isValid() ? DiagnosticsStage::Gathering : DiagnosticsStage::Finding;
    }

    // The main program is closing: asks as closing this window does, with
    // the window brought up first when it holds unsaved work. False when
    // the user keeps it open (Cancel, or a save that did not happen).
    bool AskToClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class View;
    void BuildMenus();
    void ApplyTexts();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {});
    void UpdateEditMenu();
    void Edit(const TextEdit& edit);
    Selection CurrentSelection() const;
    void ShowWrapNotice();
    void BuildWorkbench();
    void UpdatePosition();
    void ShowNote(const QString& text);
    void StartDiagnostics();
    void GatherSlice();
    void ApplyDiagnostics(unsigned generation, const std::vector<Diagnostic>& found);
    void FillProblemList();
    void Try(Direction direction);
    // A drag of files over the window: one file opens as Open opens it,
    // other files are refused. False for anything else.
    bool TakeFileDrag(QEvent* event);

    EditorWindowServices s_;
    std::string editorTitle_;
    DefinitionTextBox* textBox_ = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    TextBoxAdapter box_;
    std::unique_ptr<View> view_;
    std::unique_ptr<EditorSession> session_;
    FindRules findRules_;

    QMenu* file = nullptr;
    QMenu* edit = nullptr;
    QMenu* help = nullptr;
    QAction* line1 = nullptr;
    std::array<QAction*, 3> lastused{};
    QAction* undo = nullptr;
    QAction* Redoclick = nullptr;
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* Delete = nullptr;

    WorkbenchTexts workbench_;
    QLabel* position_ = nullptr; // "Ln 3, Col 1"
    QLabel* note_ = nullptr;     // the problem at the cursor, or the checks' summary
    QString summary_;            // the last checks' summary
    QListWidget* problemList_ = nullptr;
    QLineEdit* tryValue_ = nullptr;
    QLabel* tryResult_ = nullptr;
    QTimer* diagnosticsTimer_ = nullptr;
    unsigned generation_ = 0; // of the text; a result for an older text is dropped
    bool diagnosing_ = false;
    // One pass at a time, on a thread of its own, done before the window goes.
    QThreadPool diagnosticsPool_;
    // The text being gathered for a pass, line by line between key presses.
    std::string gathered_;
    QTextBlock gathering_;
    unsigned gatheringGeneration_ = 0;
    // What the drag over the window was judged to be when it entered.
    DropVerdict dragVerdict_;
};

} // namespace ombrix
