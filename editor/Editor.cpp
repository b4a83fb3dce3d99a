// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/Editor.h"

#include "editor/DefinitionTextBox.h"
#include "editor/rules/Diagnostics.h"
#include "editor/rules/DroppedFiles.h"
#include "editor/rules/TextCommands.h"
#include "editor/rules/WorkbenchChecks.h"
#include "guikit/Twips.h"
#include "guikit/WindowTexts.h"
#include "guikit/rules/HelpLauncher.h"
#include "platform/qt/Win1252.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <QPointer>

#include <chrono>

#include <sched.h>
#include <unistd.h>

namespace ombrix {

namespace {

// The pause in typing after which the text is checked again.
constexpr int DiagnosticsPauseMs = 300;
// How long the window gathers the text for a pass before it looks at its
// events again, and how many lines it gathers between looks at the clock.
constexpr std::chrono::microseconds GatherSliceTime{1500};
// The clock is read only on every 64th line, at i = 64, 128 and so on, so a slice can run past its
// 1.5 ms by up to 63 lines of copying.
constexpr int LinesBetweenClockReads = 64;

// Turns the Win1252 bytes that the rules and the workbench texts produce into a QString for the
// widgets.
QString Q(const std::string& text) {
    return platform::FromWin1252(text);
}

// A status text that a screen reader reads as it changes, not only sees painted.
void SetSpoken(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
}

} // namespace

// The window as the session sees it.
class Editor::View : public EditorView {
public:
    // Holds a reference to the window. It lives in view_, which the window owns, and it is handed
    // to the session that the constructor builds after it.
    explicit View(Editor& window) : w_(window) {}
    void LoadText(const std::string& bytes) override { w_.box_.LoadText(bytes); }
    void ClearText() override { w_.box_.ClearText(); }
    void Replace(int position, const std::string& current,
                 const std::string& replacement) override {
        w_.box_.Replace(position, current, replacement);
    }
    FileText TextForFile() const override { return w_.box_.TextForFile(); }
    void SetCaption(const std::string& caption) override {
        w_.setWindowTitle(platform::FromWin1252(caption));
    }
    void GoToLine(int line) override {
        QTextCursor cursor(w_.Text1->document()->findBlockByNumber(line - 1));
        w_.Text1->setTextCursor(cursor);
        w_.Text1->centerCursor();
    }
    void SetUndoRedoEnabled(bool enabled) override {
        // The session gives one flag for both, so Undo and Redo are always enabled or disabled
        // together.
        w_.undo->setEnabled(enabled);
        w_.Redoclick->setEnabled(enabled);
    }
    void ShowRecent(int slot, const std::string& caption) override {
        // Slot counts from 1 and must be 1 to 3: these are the three items BuildMenus stores in
        // lastused at indexes 0 to 2.
        QAction* item = w_.lastused[static_cast<std::size_t>(slot - 1)];
        item->setText(platform::FromWin1252(caption));
        item->setVisible(true);
        // The separator above the recent files stays hidden until the first recent entry is shown.
        w_.line1->setVisible(true);
    }

private:
    Editor& w_;
};

// box_ is built on *Text1, which is the same widget as textBox_. findRules_ takes the sink and the
// texts from s_, which is already moved in by then.
Editor::Editor(EditorWindowServices services)
    : s_(std::move(services)), textBox_(new DefinitionTextBox(this)), Text1(textBox_), box_(*Text1),
      view_(std::make_unique<View>(*this)), findRules_(s_.sink, s_.texts) {
    setObjectName(QStringLiteral("Editor"));
    setWindowTitle(QStringLiteral("Editor - "));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    // The box is moved into the client widget before the layout takes it, so the client owns it
    // from then on.
    Text1->setParent(client);
    // The box fills the client area. The designed margins of 120 and 689
    // twips on the outer window are that platform's frame, title and menu
    // bar, which the client area here already leaves out.
    auto* fill = new QVBoxLayout(client);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Text1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setWordWrapMode(QTextOption::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Undo and redo are the window's own 51 snapshots.
    Text1->setUndoRedoEnabled(false);
    // The window filters the box's own events so that it can take Ctrl+Z from the box, as
    // eventFilter shows.
    Text1->installEventFilter(this);

    // With a single thread, two diagnostic passes never run at the same time; diagnosing_ also
    // keeps a second one from being queued.
    diagnosticsPool_.setMaxThreadCount(1);
    diagnosticsTimer_ = new QTimer(this);
    // Each change restarts the single-shot timer, so it fires 300 ms after the last change. Typing
    // every 100 ms keeps pushing it back.
    diagnosticsTimer_->setSingleShot(true);
    diagnosticsTimer_->setInterval(DiagnosticsPauseMs);
    connect(diagnosticsTimer_, &QTimer::timeout, this, &Editor::StartDiagnostics);
    // Menus come first: BuildWorkbench adds to the Edit menu and puts Tools before Help, and
    // ApplyTexts reads undo's object name and the panels' toggle actions.
    BuildMenus();
    BuildWorkbench();
    ApplyWindowTexts(*this, DesignAccessibleNames(EditorWindow));
    ApplyTexts();

    // The session is built only once editorTitle_ has been read by ApplyTexts. The menu lambdas
    // reach session_ only when an item is triggered.
    session_ = std::make_unique<EditorSession>(
        EditorServices{*view_, s_.sink, s_.texts, s_.dialogs, s_.registry, s_.validator,
                       s_.currentFile, editorTitle_, s_.folders, s_.host});
    connect(Text1->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                // The session hears of each change first. The generation then rises, so any gather
                // or result still in flight is dropped, and the pause starts again.
                session_->TextChanged(box_.Changed(position, removed, added));
                ++generation_;
                diagnosticsTimer_->start();
            });
    statusBar()->setObjectName(QStringLiteral("status"));
    UpdatePosition();
    resize(Px(9000), Px(6500));
    // The text keeps most of the window; the problem list shows a few lines.
    resizeDocks({findChild<QDockWidget*>(QStringLiteral("problems"))}, {Px(1100)}, Qt::Vertical);
}

Editor::~Editor() = default;

// The object name is what ApplyWindowTexts matches captions against. A window shortcut works
// wherever the focus is in this window, the panels included. An empty sequence sets no shortcut.
QAction* Editor::AddItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

void Editor::BuildMenus() {
    // With no host the window runs on its own: some object names differ, and Find Next is added.
    const bool standalone = s_.host == nullptr;
    file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("file"));
    connect(AddItem(file, "new", QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, [this] { session_->New(); });
    connect(AddItem(file, "open", QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, [this] { session_->OpenText(); });
    connect(AddItem(file, "save", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [this] { session_->SaveText(); });
    connect(AddItem(file, "SaveAs", QStringLiteral("Save As")), &QAction::triggered, this,
            [this] { session_->SaveTextAs(); });
    line1 = file->addSeparator();
    line1->setObjectName(QStringLiteral("line1"));
    line1->setVisible(false);
    // The three recent-file items stay hidden until ShowRecent fills them. Captions "&1" to "&3"
    // give each one an access key, and i is captured by value so each item passes its own slot.
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "lastused_" + std::to_string(i);
        QAction* item = AddItem(file, name.c_str(), QStringLiteral("&%1").arg(i));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, i] { session_->ChooseRecent(i); });
        lastused[static_cast<std::size_t>(i - 1)] = item;
    }
    file->addSeparator()->setObjectName(QStringLiteral("line"));
    connect(AddItem(file, "close", QStringLiteral("Exit")), &QAction::triggered, this,
            &QWidget::close);

    edit = menuBar()->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("edit"));
    connect(edit, &QMenu::aboutToShow, this, &Editor::UpdateEditMenu);
    // ApplyTexts renames captions meant for "UndoClick" to whichever of these names is chosen
    // here.
    undo = AddItem(edit, standalone ? "Undoclick" : "UndoClick", QStringLiteral("Undo"),
                   QKeySequence(Qt::CTRL | Qt::Key_Z));
    // It stays disabled until the session reports a history through SetUndoRedoEnabled.
    undo->setEnabled(false);
    connect(undo, &QAction::triggered, this, [this] { session_->Undo(); });
    Redoclick =
        AddItem(edit, "Redoclick", QStringLiteral("R&edo"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Both keys people know for Redo.
    Redoclick->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Redoclick->setEnabled(false);
    connect(Redoclick, &QAction::triggered, this, [this] { session_->Redo(); });
    edit->addSeparator()->setObjectName(standalone ? QStringLiteral("sep61")
                                                   : QStringLiteral("sep_2"));
    cut = AddItem(edit, "cut", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(cut, &QAction::triggered, this,
            [this] { Edit(CutEdit(box_.Text(), CurrentSelection())); });
    copy = AddItem(edit, "copy", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copy, &QAction::triggered, this, [this] {
        // The clipboard is cleared before the new text is set.
        s_.clipboard.Clear();
        s_.clipboard.SetText(SelectedText(box_.Text(), CurrentSelection()));
    });
    paste = AddItem(edit, "paste", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    // UpdateEditMenu sets Paste, Cut, Copy and Delete each time the Edit menu opens.
    paste->setEnabled(false);
    connect(paste, &QAction::triggered, this,
            [this] { Edit(PasteEdit(CurrentSelection(), s_.clipboard.Text())); });
    Delete = AddItem(edit, "Delete", QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete));
    connect(Delete, &QAction::triggered, this, [this] { Edit(DeleteEdit(CurrentSelection())); });
    edit->addSeparator()->setObjectName(standalone ? QStringLiteral("sep")
                                                   : QStringLiteral("sep1"));
    connect(
        AddItem(edit, "eselect", QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A)),
        &QAction::triggered, this, [this] { Text1->selectAll(); });
    edit->addSeparator()->setObjectName(QStringLiteral("se4"));
    connect(AddItem(edit, "mnufind", QStringLiteral("Find"), QKeySequence(Qt::CTRL | Qt::Key_F)),
            &QAction::triggered, this, [this] { ShowFindDialog(false, {}); });
    // Only the window that runs on its own gets F3.
    if (standalone) {
        connect(AddItem(edit, "findnext", QStringLiteral("Find Next"), QKeySequence(Qt::Key_F3)),
                &QAction::triggered, this, &Editor::FindNextCommand);
    }
    connect(
        AddItem(edit, "mnureplace", QStringLiteral("Replace"), QKeySequence(Qt::CTRL | Qt::Key_H)),
        &QAction::triggered, this, [this] { ShowFindDialog(true, {}); });

    help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("help"));
    connect(AddItem(help, "help2", QStringLiteral("Help"), QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this,
            [this] { ShowHelp(s_.links.HelpTarget, s_.folders.program, s_.shell); });
    connect(AddItem(help, "help1", QStringLiteral("Bugreports")), &QAction::triggered, this,
            [this] { s_.shell.Open(BugReportText(s_.links.BugReportTarget), "c:\\"); });
    connect(AddItem(help, "help0", QStringLiteral("www.quavomat.example")), &QAction::triggered,
            this, [this] { s_.shell.Open(s_.links.WebLinkTarget, "c:\\"); });
    connect(AddItem(help, "about", QStringLiteral("About")), &QAction::triggered, this, [this] {
        // The About action does nothing when no opener was given.
        if (s_.openAbout) {
            s_.openAbout();
        }
    });
}

void Editor::ApplyTexts() {
    std::vector<ControlText> captions;
    // Only texts owned by "Editor" are used. A Text entry is either the editor title or a
    // workbench string, and any other entry that converts to a control caption is collected.
    for (const WindowText& t : s_.windowTexts) {
        if (t.owner != "Editor") {
            continue;
        }
        if (t.property == TextProperty::Text && t.target == "EditorTitle") {
            editorTitle_ = t.text;
        } else if (t.property == TextProperty::Text) {
            // These strings are the ones workbench_.Get and workbench_.Format look up by key later
            // on.
            workbench_.Set(t.target, t.text);
        } else if (std::optional<ControlText> control = AsControlText(t)) {
            // The stand-alone program names its Undo item a little differently.
            if (control->control == "UndoClick") {
                control->control = undo->objectName().toStdString();
            }
            captions.push_back(std::move(*control));
        }
    }
    ApplyWindowTexts(*this, captions);
    // A panel is titled as the menu item that shows it.
    for (auto* dock : findChildren<QDockWidget*>()) {
        // The '&' access-key markers are removed, so that "Sho&w" gives the title "Show".
        dock->setWindowTitle(dock->toggleViewAction()->text().remove(QLatin1Char('&')));
    }
}

void Editor::OpenHosted() {
    session_->OpenHosted();
}

void Editor::OpenStandalone(const std::string& commandLine) {
    session_->OpenStandalone(commandLine);
}

Selection Editor::CurrentSelection() const {
    // The selection is taken as start and length from box_, the form the text-command rules use.
    return Selection{box_.SelStart(), box_.SelLength()};
}

void Editor::UpdateEditMenu() {
    // The edit rules decide from the selection and the clipboard which items can be used.
    const EditMenuState state = EditMenuOnOpening(CurrentSelection(), s_.clipboard.Text());
    paste->setEnabled(state.paste);
    cut->setEnabled(state.cut);
    copy->setEnabled(state.copy);
    Delete->setEnabled(state.del);
}

void Editor::Edit(const TextEdit& change) {
    if (change.clipboard) {
        s_.clipboard.Clear();
        s_.clipboard.SetText(*change.clipboard);
    }
    // The edit says where the caret goes afterwards, and box_ puts it there.
    box_.ReplaceRange(change.start, change.length, change.insert, change.caretAfter);
}

void Editor::ShowFindDialog(bool replace, const std::string& replacement) {
    // Only one find dialog at a time: if the slot already has one open, nothing happens.
    if (s_.findSlot.Open()) {
        return;
    }
    const std::string selected = SelectedText(box_.Text(), CurrentSelection());
    // With nothing selected, the search starts from DefaultFindText.
    const std::string find = selected.empty() ? std::string(DefaultFindText) : selected;
    auto* dialog = new FindReplaceDialog(this, replace, InitialFindFlags, find, replacement);
    s_.findSlot.Take(dialog);
    connect(dialog, &FindReplaceDialog::Notified, this,
            [this](const std::string& f, const std::string& r, std::uint32_t flags) {
                // The DialogTerm flag reports the dialog closing: no search runs and the focus
                // goes back to the text.
                if ((flags & FindFlag::DialogTerm) != 0) {
                    Text1->setFocus();
                    return;
                }
                // Replace All is one step of the history, undone by one Undo.
                session_->BeginCompound();
                // Between BeginCompound and EndCompound every replacement findRules_ makes counts
                // as one history step.
                findRules_.Handle(box_, f, r, flags);
                session_->EndCompound();
                ShowWrapNotice();
            });
    connect(dialog, &FindReplaceDialog::HelpRequested, this,
            [this] { ShowHelp(s_.links.HelpTarget, s_.folders.program, s_.shell); });
    dialog->show();
}

void Editor::FindNextCommand() {
    // When FindAgain returns false, the find dialog opens instead and no wrap notice is shown.
    if (!findRules_.FindAgain(box_, SelectedText(box_.Text(), CurrentSelection()))) {
        ShowFindDialog(false, {});
        return;
    }
    ShowWrapNotice();
}

void Editor::ShowWrapNotice() {
    // An empty notice clears the status line. Any other notice shows for 5000 ms and hides the
    // plain status widgets, such as the note, for that time.
    const std::string notice = findRules_.WrapNotice();
    if (notice.empty()) {
        statusBar()->clearMessage();
    } else {
        statusBar()->showMessage(platform::FromWin1252(notice), 5000);
    }
}

bool Editor::AskToClose() {
    // close() runs closeEvent, where the session decides, and returns whether the window closed.
    if (!session_->HasUnsavedWork()) {
        return close();
    }
    // The question is about this window: it comes up in front with it.
    showNormal();
    raise();
    activateWindow();
    // The session asks its question inside closeEvent, with the window already brought to the
    // front.
    return close();
}

bool Editor::event(QEvent* event) {
    // Drags are handled before the base class sees the event, so a file drop never goes on to
    // ordinary handling.
    if (TakeFileDrag(event)) {
        return true;
    }
    if (event->type() == QEvent::WindowActivate) {
        // After the activation is done: the question may take the focus again.
        QTimer::singleShot(0, this, [this] { session_->CheckDisk(); });
    }
    return QMainWindow::event(event);
}

void Editor::closeEvent(QCloseEvent* event) {
    // When the session refuses, the event is ignored and the window stays open.
    if (!session_->Closing()) {
        event->ignore();
        return;
    }
    if (FindReplaceDialog* dialog = s_.findSlot.Dialog();
        dialog != nullptr && dialog->parent() == this) {
        dialog->close();
    }
    // Accepting lets the close go ahead; WA_DeleteOnClose then deletes the window.
    event->accept();
}

bool Editor::eventFilter(QObject* watched, QEvent* event) {
    // Files dragged over the text or the Try value are the window's: those
    // boxes would take their names as text.
    if ((watched == Text1->viewport() || watched == tryValue_) && TakeFileDrag(event)) {
        return true;
    }
    // Ctrl+Z belongs to the window's Undo item, not to the text box.
    if (watched == Text1 && event->type() == QEvent::ShortcutOverride) {
        // Ignoring the override and returning true keeps the box from claiming the key, so the
        // Undo action's shortcut fires.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo)) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Editor::BuildWorkbench() {
    // Drops have to be accepted on the window itself for event() to receive drag events outside
    // the boxes.
    setAcceptDrops(true);
    Text1->viewport()->installEventFilter(this);

    // Go to Line is added to the end of the Edit menu, after Replace.
    QAction* gotoLine = AddItem(edit, "gotoline", QStringLiteral("Go to Line..."),
                                QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(gotoLine, &QAction::triggered, this, &Editor::GoToLineCommand);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("tools"));
    // Before Help, where a menu bar keeps it.
    menuBar()->insertMenu(help->menuAction(), tools);
    connect(AddItem(tools, "runchecks", QStringLiteral("Run Checks"), QKeySequence(Qt::Key_F5)),
            &QAction::triggered, this, &Editor::RunChecks);
    connect(AddItem(tools, "nextproblem", QStringLiteral("Next Problem"), QKeySequence(Qt::Key_F8)),
            &QAction::triggered, this, &Editor::NextProblem);
    tools->addSeparator();

    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("position"));
    position_->setAccessibleDescription(QStringLiteral("Cursor position"));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("statusNote"));
    note_->setAccessibleDescription(QStringLiteral("Problem or check at the cursor"));
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The note stretches over the free space. The position is a permanent widget on the right,
    // which temporary messages do not hide.
    statusBar()->addWidget(note_, 1);
    statusBar()->addPermanentWidget(position_);
    connect(Text1, &QPlainTextEdit::cursorPositionChanged, this, &Editor::UpdatePosition);

    auto* problems = new QDockWidget(QStringLiteral("Problems"), this);
    problems->setObjectName(QStringLiteral("problems"));
    problemList_ = new QListWidget(problems);
    problemList_->setObjectName(QStringLiteral("problemList"));
    problemList_->setAccessibleName(QStringLiteral("Problems"));
    problems->setWidget(problemList_);
    addDockWidget(Qt::BottomDockWidgetArea, problems);
    // Each item carries its 1-based line in UserRole, set by FillProblemList.
    connect(problemList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        view_->GoToLine(item->data(Qt::UserRole).toInt());
        Text1->setFocus();
    });

    auto* trying = new QDockWidget(QStringLiteral("Try"), this);
    trying->setObjectName(QStringLiteral("try"));
    auto* tryPane = new QWidget(trying);
    auto* row = new QHBoxLayout(tryPane);
    tryValue_ = new QLineEdit(tryPane);
    tryValue_->setObjectName(QStringLiteral("tryValue"));
    tryValue_->setAccessibleName(QStringLiteral("Value to try"));
    tryValue_->installEventFilter(this);
    auto* forward = new QPushButton(QStringLiteral("Convert \u2192"), tryPane);
    forward->setObjectName(QStringLiteral("tryForward"));
    auto* reverse = new QPushButton(QStringLiteral("\u2190 Reverse"), tryPane);
    reverse->setObjectName(QStringLiteral("tryReverse"));
    tryResult_ = new QLabel(tryPane);
    tryResult_->setObjectName(QStringLiteral("tryResult"));
    tryResult_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(tryValue_, 1);
    row->addWidget(forward);
    row->addWidget(reverse);
    row->addWidget(tryResult_, 2);
    trying->setWidget(tryPane);
    addDockWidget(Qt::BottomDockWidgetArea, trying);
    // Shown from the Tools menu: most of the time the text is what is worked on.
    trying->hide();
    connect(forward, &QPushButton::clicked, this, [this] { Try(Forward); });
    connect(reverse, &QPushButton::clicked, this, [this] { Try(Reverse); });
    // Pressing Enter in the value field converts forward, the same as the Convert button.
    connect(tryValue_, &QLineEdit::returnPressed, this, [this] { Try(Forward); });

    tools->addAction(problems->toggleViewAction());
    tools->addAction(trying->toggleViewAction());
    // These object names let ApplyWindowTexts caption the toggle actions; ApplyTexts then copies
    // those captions to the panel titles.
    problems->toggleViewAction()->setObjectName(QStringLiteral("showproblems"));
    trying->toggleViewAction()->setObjectName(QStringLiteral("showtry"));
    UpdatePosition();
}

void Editor::UpdatePosition() {
    const QTextCursor cursor = Text1->textCursor();
    const int line = cursor.blockNumber() + 1;
    SetSpoken(position_,
              Q(workbench_.Format("Position", {std::to_string(line),
                                               std::to_string(cursor.positionInBlock() + 1)})));
    // MarkAt gives a problem first, else a failed check, and null for a line with neither, which
    // includes a line with only a held check. Such a line shows the run summary.
    const LineMark* mark = textBox_->MarkAt(line);
    if (mark == nullptr) {
        ShowNote(summary_);
    } else if (mark->kind == LineMark::Kind::FailedCheck) {
        // A failed check is read with the run's summary, which it belongs to.
        ShowNote(summary_ + QStringLiteral(" \u2014 ") + mark->message);
    } else {
        // Here the mark is a problem, and its message is shown on its own.
        ShowNote(mark->message);
    }
}

void Editor::ShowNote(const QString& text) {
    // The label is set only when the text changes, so moving within the same line does not have
    // the note read out again.
    if (note_->text() != text) {
        SetSpoken(note_, text);
    }
}

bool Editor::DiagnosticsPending() const {
    // Work is pending while the pause is counting down and while a pass is gathering or running.
    return diagnosticsTimer_->isActive() || diagnosing_;
}

void Editor::StartDiagnostics() {
    if (diagnosing_) {
        // One at a time: the newer text is taken up when this one is done.
        diagnosticsTimer_->start();
        return;
    }
    diagnosing_ = true;
    gathered_.clear();
    // The document's character count is used as the size to reserve, since Win1252 gives about one
    // byte per character.
    gathered_.reserve(static_cast<std::size_t>(Text1->document()->characterCount()));
    // The generation is noted at the start of the gather; GatherSlice and ApplyDiagnostics compare
    // it with the current one.
    gathering_ = Text1->document()->begin();
    gatheringGeneration_ = generation_;
    // The first slice runs on a later turn of the event loop, after any events already waiting.
    QTimer::singleShot(0, this, &Editor::GatherSlice);
}

void Editor::GatherSlice() {
    if (gatheringGeneration_ != generation_) {
        // Typed into meanwhile: the blocks may be gone, and the pause after
        // that typing starts a fresh pass. Its copy is let go: kept, the
        // next pass's slightly longer text would double its size.
        diagnosing_ = false;
        gathered_ = std::string();
        return;
    }
    // A slice of lines a turn, ended after a short time, so that a key press
    // waits for one slice at most, never for a copy of the whole text. A
    // count of lines alone was no bound: on a busy machine 4,000 lines took
    // 5 to 70 ms.
    const auto sliceEnd = std::chrono::steady_clock::now() + GatherSliceTime;
    // Each turn copies blocks until the document ends or the slice time is used up. Lines are
    // joined with '\n' and none follows the last one, so three lines "a", "b", "c" give "a\nb\nc".
    for (int i = 1; gathering_.isValid(); ++i) {
        if (i % LinesBetweenClockReads == 0 && std::chrono::steady_clock::now() >= sliceEnd) {
            break;
        }
        gathered_ += platform::ToWin1252(gathering_.text());
        gathering_ = gathering_.next();
        if (gathering_.isValid()) {
            gathered_ += '\n';
        }
    }
    // Blocks are left, so the next slice is queued and the window handles its events in between.
    if (gathering_.isValid()) {
        QTimer::singleShot(0, this, &Editor::GatherSlice);
        return;
    }
    // The QPointer becomes null if the window is deleted while the pass is running.
    QPointer<Editor> self(this);
    // The gathered text is moved into the task with the generation it was gathered at; the window
    // keeps no copy.
    diagnosticsPool_.start([self, text = std::move(gathered_), generation = gatheringGeneration_] {
        // Typing comes first: where the two meet on one core, the window
        // takes it at once. A nice value (10 was tried) still let the pass
        // hold a key press up for its share of the core, 4 to 5 ms.
        const sched_param idle{};
        ::sched_setscheduler(0, SCHED_IDLE, &idle);
        // The pass runs on the pool's single thread, which the call above sets to idle scheduling
        // for itself only.
        std::vector<Diagnostic> found = DiagnoseDefinition(text);
        // Back on the window's thread, where a closed window is seen as gone.
        QMetaObject::invokeMethod(
            qApp,
            [self, generation, found = std::move(found)] {
                if (self) {
                    self->ApplyDiagnostics(generation, found);
                }
            },
            Qt::QueuedConnection);
    });
    // The moved-from string is reset to a known empty state for the next pass.
    gathered_ = std::string();
}

void Editor::ApplyDiagnostics(unsigned generation, const std::vector<Diagnostic>& found) {
    // diagnosing_ is cleared before the generation test, so a later pass can start in either case.
    diagnosing_ = false;
    if (generation != generation_) {
        return; // the text changed meanwhile; its own run follows
    }
    std::vector<LineMark> marks;
    marks.reserve(found.size());
    for (const Diagnostic& d : found) {
        // Every diagnostic becomes a problem mark, and its message is built with the "LineColumn"
        // workbench format.
        marks.push_back(
            {d.line, d.column, LineMark::Kind::Problem,
             Q(workbench_.Format("LineColumn", {std::to_string(d.line), std::to_string(d.column),
                                                DiagnosticText(d.kind, workbench_)}))});
    }
    // Problems are replaced, and the list is then rebuilt from every mark, check marks included.
    textBox_->SetProblems(marks);
    FillProblemList();
    UpdatePosition();
}

void Editor::FillProblemList() {
    // The list is emptied and filled again each time, so it never keeps marks that are gone.
    problemList_->clear();
    for (const LineMark& mark : textBox_->AllMarks()) {
        auto* item = new QListWidgetItem(mark.message, problemList_);
        item->setData(Qt::UserRole, mark.line);
    }
}

void Editor::RunChecks() {
    // The checks run right here on the window's thread, on the text's bytes as they are now.
    const std::string text = box_.TextBytes();
    const WorkbenchCheckRun run =
        RunWorkbenchChecks(text, s_.currentFile, s_.folders, s_.texts, workbench_);
    std::vector<LineMark> marks;
    int firstFailed = 0;
    for (const CheckMark& mark : run.marks) {
        const QString message =
            mark.held ? QString()
                      : Q(workbench_.Format("LineColumn",
                                            {std::to_string(mark.line), "1", mark.message}));
        marks.push_back({mark.line, 1,
                         mark.held ? LineMark::Kind::HeldCheck : LineMark::Kind::FailedCheck,
                         message});
        // firstFailed keeps the line of the first failed check in the run's order; 0 means none
        // failed.
        if (!mark.held && firstFailed == 0) {
            firstFailed = mark.line;
        }
    }
    textBox_->SetCheckMarks(marks);
    FillProblemList();
    // The summary is set before UpdatePosition, so the note for the cursor's line already uses the
    // new one.
    summary_ = Q(run.summary);
    if (firstFailed != 0) {
        view_->GoToLine(firstFailed);
    }
    UpdatePosition();
}

void Editor::NextProblem() {
    // The search starts after the cursor's 1-based line, wraps to the top, and gives 0 when
    // nothing is marked.
    const int line = textBox_->NextMarkedLine(Text1->textCursor().blockNumber() + 1);
    if (line != 0) {
        view_->GoToLine(line);
        if (const LineMark* mark = textBox_->MarkAt(line)) {
            QTextCursor cursor = Text1->textCursor();
            // A block's length counts its end-of-line position, so length - 1 is the end of the
            // line. For column 10 on a 5-character line, min(9, 5) puts the caret at the end.
            cursor.setPosition(cursor.block().position() +
                               std::min(mark->column - 1, cursor.block().length() - 1));
            Text1->setTextCursor(cursor);
        }
    }
}

void Editor::GoToLineCommand() {
    // The number asked for runs from 1 to the block count, starts at the current line and moves in
    // steps of 1. ok stays false when the dialog is cancelled.
    const int lines = Text1->document()->blockCount();
    bool ok = false;
    const int line =
        QInputDialog::getInt(this, Q(workbench_.Get("GoToLineTitle")),
                             Q(workbench_.Format("GoToLineLabel", {std::to_string(lines)})),
                             Text1->textCursor().blockNumber() + 1, 1, lines, 1, &ok);
    if (ok) {
        view_->GoToLine(line);
    }
}

void Editor::Try(Direction direction) {
    const std::string text = box_.TextBytes();
    // The value is turned into Win1252 bytes, the same as the text, before the conversion runs.
    const TryOutcome outcome = TryConversion(text, platform::ToWin1252(tryValue_->text()),
                                             direction, s_.folders, s_.texts, workbench_);
    SetSpoken(tryResult_, Q(outcome.text));
}

bool Editor::TakeFileDrag(QEvent* event) {
    const QEvent::Type type = event->type();
    // Only entering, moving and dropping are handled; every other event goes on as usual.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto* drag = static_cast<QDropEvent*>(event);
    // A drag moving over the window carries what it carried on entering:
    // its files are asked about (a look at the disk for folders) on entering
    // and on the drop, not on every move of the mouse.
    if (type != QEvent::DragMove) {
        std::vector<DroppedItem> items;
        // A URL that is not a local file gives an empty path and is never looked up on disk.
        for (const QUrl& url : drag->mimeData()->urls()) {
            const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
            items.push_back({url.isLocalFile(), !path.isEmpty() && QFileInfo(path).isDir(),
                             platform::StoredFileName(path)});
        }
        // The verdict is kept in dragVerdict_ and used again for each move until the drop.
        dragVerdict_ = JudgeDrop(items);
    }
    const DropVerdict& verdict = dragVerdict_;
    // A drag that carries no files, such as plain text, goes on to the box's own handling.
    if (verdict.kind == DropVerdict::Kind::NotFiles) {
        return false;
    }
    if (verdict.kind == DropVerdict::Kind::Refused) {
        drag->setDropAction(Qt::IgnoreAction);
        drag->ignore();
        return true;
    }
    // Opening reads the file: never a move, which would have the source
    // delete it once dropped.
    if ((drag->possibleActions() & Qt::CopyAction) == 0) {
        drag->ignore();
        return true;
    }
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (type == QEvent::Drop) {
        // After the drop is done: the save question must not run inside it.
        QTimer::singleShot(0, this, [this, path = verdict.path] { session_->OpenPath(path); });
    }
    return true;
}

} // namespace ombrix
