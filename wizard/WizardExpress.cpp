// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "wizard/WizardExpress.h"

#include "platform/qt/QtServices.h"
#include "platform/qt/Win1252.h"
#include "settings/WindowTextTables.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <unordered_set>

namespace ombrix {

namespace {

// The window's layout, in pixels.
constexpr int Margin = 8;
// The layout is a single column: the status box on top, the two option buttons side by side below
// it, then the OK button across the full inner width. Each row's top is derived from the one
// above, 6 px apart.
constexpr int Width = 240;
constexpr int InnerWidth = Width - 2 * Margin;
constexpr int StatusHeight = 58;
constexpr int OptionTop = Margin + StatusHeight + 6;
constexpr int OptionHeight = 24;
constexpr int ButtonTop = OptionTop + OptionHeight + 6;
constexpr int ButtonHeight = 30;
// The worked numbers are OptionTop 8 + 58 + 6 = 72, ButtonTop 72 + 24 + 6 = 102 and Height 102 +
// 30 + 8 = 140. InnerWidth is 240 - 16 = 224.
constexpr int Height = ButtonTop + ButtonHeight + Margin;

// Rows of a table are handed to the converter in pieces of about this size,
// each far shorter than a step.
constexpr std::size_t PieceBytes = 16 * 1024;

// While the rules ask for polling, the timer calls them twice a second.
constexpr int TimerMilliseconds = 500;

// A colour value (0x00BBGGRR) as a colour.
QColor FromColourValue(int value) {
    // The lowest byte is red and the third is blue. For example, 0x0000FF gives pure red and
    // 0xFF0000 gives pure blue.
    return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
}

// These are the events the filter swallows for blocked windows while a table converts. Close is
// among them, so a blocked window cannot be closed mid-conversion. Paint, timer and other events
// still pass.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

// The rules get a subset of the services and this window as their view. Because s_ is declared
// before rules_, it is already set when rules_ reads from it.
WizardExpress::WizardExpress(WizardExpressServices services)
    : s_(services),
      rules_({s_.session, s_.engine, s_.registry, s_.clipboard, s_.errorBoxes}, *this) {
    setObjectName(QStringLiteral("WizardExpress"));
    setWindowTitle(QStringLiteral("Wizard"));
    // The window deletes itself once closed, so closeEvent is the last place it can record closed_
    // and unload the rules.
    setAttribute(Qt::WA_DeleteOnClose);

    file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("file"));
    exit = file->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("exit"));
    // Exit goes through QWidget::close, so it runs the same closeEvent as the title bar's close
    // button.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    tool = menuBar()->addMenu(QStringLiteral("Tool"));
    tool->setObjectName(QStringLiteral("tool"));
    symbool = tool->addAction(QStringLiteral("Symbool"));
    symbool->setObjectName(QStringLiteral("symbool"));
    symbool->setCheckable(true);
    // The rules decide the check mark; the click only asks them.
    connect(symbool, &QAction::triggered, this, [this] { rules_.symbool_Click(); });

    auto* surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("surface"));
    setCentralWidget(surface);
    Status = new QGroupBox(QStringLiteral("Status"), surface);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setGeometry(Margin, Margin, InnerWidth, StatusHeight);
    Label1 = new QLabel(QStringLiteral("Start"), Status);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    Label1->setGeometry(Margin, 22, InnerWidth - 2 * Margin, 26);

    Option1 = new QRadioButton(QStringLiteral("1"), surface);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(Margin, OptionTop, InnerWidth / 2, OptionHeight);
    Option1->setChecked(true);
    connect(Option1, &QRadioButton::clicked, this, [this] { rules_.Option1_Click(); });
    Option2 = new QRadioButton(QStringLiteral("2"), surface);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(Margin + InnerWidth / 2, OptionTop, InnerWidth / 2, OptionHeight);
    connect(Option2, &QRadioButton::clicked, this, [this] { rules_.Option2_Click(); });

    OK = new QPushButton(QStringLiteral("OK"), surface);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(Margin, ButtonTop, InnerWidth, ButtonHeight);
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(TimerMilliseconds);
    connect(Timer1, &QTimer::timeout, this, [this] { rules_.Timer1_Timer(); });

    // The surface is fixed first. adjustSize then fits the window to the menu bar plus the
    // surface, and setFixedSize freezes that result against resizing.
    surface->setFixedSize(Width, Height);
    adjustSize();
    setFixedSize(size());

    // The load.
    s_.language.ApplyTexts(WizardWindow);
    // The texts must be applied before Load, and Load before ShowStatus and StartTimer. The status
    // and the need for polling both come from the loaded rules.
    rules_.Load();
    // The status shows its text from the language file just applied.
    ShowStatus(rules_.Status());
    StartTimer();
}

void WizardExpress::StartTimer() {
    // The timer stands in for the desktop's news of a changed clipboard.
    if (rules_.NeedsPolling()) {
        Timer1->start();
    }
}

void WizardExpress::ShowWindow() {
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
    // During a conversion the timer stays stopped. OK_Click restarts it afterwards if it had been
    // running.
    if (!converting_) {
        StartTimer();
    }
}

void WizardExpress::HideWindow() {
    Timer1->stop();
    hide();
}

void WizardExpress::SetTopmost(bool on) {
    platform::SetTopmost(*this, on);
}

// Unlike SetTopmost, this only calls the platform when the current stay-on-top flag differs from
// the wanted one.
void WizardExpress::ApplyTopmostRule(bool on) {
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on) {
        platform::SetTopmost(*this, on);
    }
}

void WizardExpress::ReloadTexts() {
    s_.language.ApplyTexts(WizardWindow);
    // The status text comes from the texts just loaded.
    ShowStatus(rules_.Status());
}

void WizardExpress::ShowStatus(WizardStatus status) {
    QPalette palette = Label1->palette();
    switch (status) {
    case WizardStatus::Start: {
        // Before any language file, the design's word.
        const QString start = property("StartStatusText").toString();
        Label1->setText(start.isEmpty() ? QStringLiteral("Start") : start);
        // Start resets the label to the default palette, so no colour from an earlier state
        // remains. Every other state paints the background.
        palette = QPalette();
        break;
    }
    case WizardStatus::NotConverted:
        Label1->setText(property("PendingStatusText").toString());
        palette.setColor(QPalette::Window, FromColourValue(NotConvertedColour));
        break;
    case WizardStatus::Converted:
        Label1->setText(property("ConvertedStatusText").toString());
        palette.setColor(QPalette::Window, FromColourValue(ConvertedColour));
        break;
    case WizardStatus::AlreadyConverted: {
        // A language file without this text still names the state in its own words.
        const QString already = property("AlreadyConvertedStatusText").toString();
        Label1->setText(already.isEmpty() ? property("ConvertedStatusText").toString() : already);
        palette.setColor(QPalette::Window, FromColourValue(ConvertedColour));
        break;
    }
    }
    Label1->setPalette(palette);
}

void WizardExpress::ShowUnits(const UnitCaptions& captions) {
    Option1->setText(platform::FromWin1252(captions.option1));
    Option2->setText(platform::FromWin1252(captions.option2));
    symbool->setEnabled(captions.symbolsEnabled);
}

void WizardExpress::CheckSymbolItem(bool checked) {
    symbool->setChecked(checked);
}

void WizardExpress::OK_Click() {
    // This guards against a second click arriving through processEvents while a table is still
    // converting.
    if (converting_) {
        return;
    }
    // A null table means the rules found nothing to convert, and the click ends with the window
    // unchanged.
    std::unique_ptr<ClipboardTable> table = rules_.OK_Click();
    if (table == nullptr) {
        return;
    }
    converting_ = true;
    // The timer is restarted at the end only if it was running before and the window is still
    // visible.
    const bool ticking = Timer1->isActive();
    Timer1->stop();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Until the table is done, the windows open now take no input: their
    // clicks would change the conversion or the clipboard under the table.
    // Boxes that open meanwhile (the error box, the progress) take it.
    std::unordered_set<QWidget*> blocked;
    // This snapshot is taken before anything opens. Windows created during the conversion, such as
    // the progress dialog or an error box, are not in the set and so still take input.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        blocked.insert(window);
    }
    // blocked_ points at this local set only while the filter is installed. It is cleared before
    // the set goes out of scope.
    blocked_ = &blocked;
    qApp->installEventFilter(this);
    const bool done = RunConversion(*table);
    qApp->removeEventFilter(this);
    blocked_ = nullptr;
    delete progress_;
    progress_ = nullptr;
    QApplication::restoreOverrideCursor();
    // A cancelled conversion is not reported to the rules.
    if (done) {
        rules_.Converted(*table);
    }
    converting_ = false;
    if (ticking && isVisible()) {
        StartTimer();
    }
}

bool WizardExpress::RunConversion(ClipboardTable& table) {
    QElapsedTimer clock;
    clock.start();
    qint64 stepStart = 0;
    // Step handles up to PieceBytes per call and returns true when the table is done. Pieces run
    // back to back until 30 ms have passed since the last yield. Only then does the loop update
    // the progress and handle events.
    while (!table.Step(PieceBytes)) {
        const qint64 now = clock.elapsed();
        if (now - stepStart < StepMilliseconds) {
            continue;
        }
        // The dialog appears once the whole conversion has run for at least progressDelay_ ms, 500
        // by default.
        if (progress_ == nullptr && now >= progressDelay_) {
            progress_ = new QProgressDialog(this);
            progress_->setObjectName(QStringLiteral("Progress"));
            progress_->setWindowTitle(windowTitle());
            progress_->setWindowModality(Qt::ApplicationModal);
            progress_->setRange(0, 1000);
            progress_->setMinimumDuration(0);
            // Without these two settings, reaching the maximum would hide or reset the dialog.
            // Here it stays until OK_Click deletes it.
            progress_->setAutoClose(false);
            progress_->setAutoReset(false);
            progress_->show();
            emit progressShown(progress_);
        }
        if (progress_ != nullptr) {
            // Progress is scaled to 0..1000. For example, 250 000 bytes done of 1 000 000 gives
            // 250.
            progress_->setValue(static_cast<int>(table.Done() * 1000 / table.Total()));
        }
        QCoreApplication::processEvents();
        if (progress_ != nullptr && progress_->wasCanceled()) {
            return false;
        }
        // The clock restarts after processEvents, so time spent handling events does not eat into
        // the next step.
        stepStart = clock.elapsed();
    }
    return true;
}

bool WizardExpress::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed on the application, so it sees the events of every object. Widgets
    // are mapped to their top-level window. Events for non-widget objects, and event types outside
    // IsUserInput, pass through unchanged.
    if (blocked_ != nullptr && IsUserInput(event->type()) && watched->isWidgetType()) {
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (blocked_->contains(window)) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void WizardExpress::closeEvent(QCloseEvent* event) {
    // closed_ is set first, so Closed() reports the close to callers. The timer is stopped so it
    // no longer calls the unloaded rules.
    closed_ = true;
    Timer1->stop();
    rules_.Unload();
    event->accept();
}

} // namespace ombrix
