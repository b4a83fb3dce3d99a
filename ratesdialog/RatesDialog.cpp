// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "ratesdialog/RatesDialog.h"

#include "guikit/WindowTexts.h"
#include "guikit/rules/Mnemonics.h"
#include "platform/qt/Win1252.h"
#include "rates/CurrencyNamesLanguage.h"
#include "rates/RateDefinitions.h"
#include "rates/RateFolder.h"
#include "ratesdialog/RateNote.h"
#include "ratesdialog/rules/RatesSettings.h"
#include "ratesdialog/rules/RatesText.h"
#include "settings/WindowTextTables.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ombrix {

namespace {

// Object names are how captions and tests find the widgets. Returning the widget lets creation and
// naming happen in one expression.
template <typename W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Captions come from the language file; before it is read, from the table.
QPushButton* Button(const char* name) {
    // The button starts without a caption. ApplyWindowTexts and the language texts fill it in by
    // the object name given here.
    return Named(new QPushButton, name);
}

// Copies field by field. A rates::Date that is not ok() gives a QDate that is not valid either.
QDate ToQDate(const rates::Date& date) {
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

// The inverse of ToQDate, used for the date chosen in the past-date editor.
rates::Date FromQDate(const QDate& date) {
    return rates::Date{std::chrono::year(date.year()), std::chrono::month(unsigned(date.month())),
                       std::chrono::day(unsigned(date.day()))};
}

// Loads the ISO currency file, then passes the names through NamesInLanguage. If loading fails,
// the result is nullopt and error holds what Load wrote.
std::optional<rates::CurrencyNames> LoadNames(const std::string& language, std::string& error) {
    std::optional<rates::CurrencyNames> names =
        rates::CurrencyNames::Load(rates::IsoCurrencyFile, error);
    if (names)
        names = rates::NamesInLanguage(*names, language);
    return names;
}

// The style leaves a long caption a few pixels of its button's bevel: each
// button keeps room for its text with eight pixels on either side.
void RoomForCaptions(QWidget& dialog) {
    constexpr int Margins = 16;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        // The caption is converted to Windows-1252 for WithoutMnemonics and back again, so the
        // width measured is that of the text after WithoutMnemonics.
        const QString text =
            platform::FromWin1252(WithoutMnemonics(platform::ToWin1252(button->text())));
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(text) + Margins);
    }
}

// The bank's first reference rates.
const QDate FirstRates(1999, 1, 4);

} // namespace

// The order matters. Widgets must exist before texts are applied. RoomForCaptions measures the
// final captions, so it comes after the language texts. Refresh fills the lists before SetBusy
// reads their count.
RatesDialog::RatesDialog(RatesDialogServices services, QWidget* parent)
    : QDialog(parent), s_(std::move(services)) {
    setObjectName(QString::fromLatin1(WindowObjectName(RatesWindow).data()));
    setAttribute(Qt::WA_DeleteOnClose);
    names_ = LoadNames(s_.namesLanguage, namesError_);
    Build();
    ApplyWindowTexts(*this, DesignCaptions(RatesWindow));
    s_.language.ApplyTexts(RatesWindow);
    RoomForCaptions(*this);
    Refresh();
    // The first SetBusy also records idleTitle_ from the title the language texts just set.
    SetBusy(false, {});
    // Without names no update can run. The status says why, and UpdateNow is disabled again after
    // SetBusy enabled it.
    if (!names_) {
        SetBusy(false, Text("NoNames", namesError_));
        updateNow_->setEnabled(false);
    }
    // An update already running, such as one started at start-up, is shown as busy.
    if (s_.worker.Busy())
        SetBusy(true, Text("StartupRunning"));
    // Finished also fires for updates this dialog did not start. For its own updates startedHere_
    // is true, and the done callback does the work.
    connect(&s_.worker, &RatesWorker::Finished, this, [this] {
        if (startedHere_)
            return; // its own `done` tells how it ended
        SetBusy(false, Text("StartupEnded"));
        Refresh();
    });
}

void RatesDialog::Build() {
    auto* layout = new QVBoxLayout(this);

    inUse_ = Named(new QLabel, "InUse");
    inUse_->setWordWrap(true);
    layout->addWidget(inUse_);

    // Asked once, the first time the dialog opens; no server is contacted before a yes.
    offer_ = Named(new QFrame, "Offer");
    offer_->setFrameShape(QFrame::StyledPanel);
    auto* offerRow = new QHBoxLayout(offer_);
    auto* offerText = Named(new QLabel, "OfferText");
    offerText->setWordWrap(true);
    offerRow->addWidget(offerText, 1);
    QPushButton* yes = Button("OfferYes");
    QPushButton* no = Button("OfferNo");
    // Enter must not say yes to contacting a server: Close is the default.
    for (QPushButton* answer : {yes, no}) {
        answer->setAutoDefault(false);
        offerRow->addWidget(answer);
    }
    // The offer shows only while ShouldOfferAutoUpdate says so. Answering it, or toggling the box,
    // hides it.
    offer_->setVisible(ShouldOfferAutoUpdate(s_.registry));
    layout->addWidget(offer_);
    connect(yes, &QPushButton::clicked, this, [this] { AnswerOffer(true); });
    connect(no, &QPushButton::clicked, this, [this] { AnswerOffer(false); });

    auto* updateRow = new QHBoxLayout;
    updateNow_ = Button("UpdateNow");
    cancel_ = Button("CancelUpdate");
    updateNow_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    cancel_->setEnabled(false);
    progress_ = Named(new QProgressBar, "UpdateProgress");
    // A range of 0 to 1 at value 0 is an empty idle bar. SetBusy switches to 0 to 0 for the moving
    // bar.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    updateRow->addWidget(updateNow_);
    updateRow->addWidget(progress_, 1);
    updateRow->addWidget(cancel_);
    layout->addLayout(updateRow);
    status_ = Named(new QLabel, "Status");
    status_->setWordWrap(true);
    layout->addWidget(status_);
    autoUpdate_ = Named(new QCheckBox, "AutoUpdate");
    autoUpdate_->setChecked(AutoUpdateOn(s_.registry));
    layout->addWidget(autoUpdate_);
    connect(updateNow_, &QPushButton::clicked, this, [this] { UpdateNow(); });
    // Cancel only asks the worker to stop. The dialog leaves the busy state when the done callback
    // or Finished arrives.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        s_.worker.Cancel();
        ShowStatus(Text("Cancelling"));
    });
    // Toggling the box saves the choice and hides the offer, just as answering it would.
    connect(autoUpdate_, &QCheckBox::toggled, this, [this](bool on) {
        SetAutoUpdate(s_.registry, on);
        offer_->hide();
    });

    auto* addBox = Named(new QGroupBox, "ListBox");
    auto* addGrid = new QVBoxLayout(addBox);
    auto* addRow = new QHBoxLayout;
    currencies_ = Named(new QComboBox, "Currencies");
    add_ = Button("AddCurrency");
    addRow->addWidget(currencies_, 1);
    addRow->addWidget(add_);
    addGrid->addLayout(addRow);
    auto* pairRow = new QHBoxLayout;
    pairFrom_ = Named(new QComboBox, "PairFrom");
    pairTo_ = Named(new QComboBox, "PairTo");
    makePair_ = Button("MakePair");
    pairRow->addWidget(pairFrom_, 1);
    pairRow->addWidget(Named(new QLabel, "PairToLabel"));
    pairRow->addWidget(pairTo_, 1);
    pairRow->addWidget(makePair_);
    addGrid->addLayout(pairRow);
    layout->addWidget(addBox);
    connect(add_, &QPushButton::clicked, this, [this] { AddCurrency(); });
    connect(makePair_, &QPushButton::clicked, this, [this] { MakePairClicked(); });

    auto* pastBox = Named(new QGroupBox, "PastBox");
    auto* pastRow = new QHBoxLayout(pastBox);
    pastDate_ = Named(new QDateEdit, "PastDate");
    pastDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    pastDate_->setCalendarPopup(true);
    pastDate_->setMinimumDate(FirstRates);
    // Past dates run from FirstRates to today in UTC, and the editor starts at yesterday.
    const QDate today = ToQDate(TodayUtc());
    pastDate_->setMaximumDate(today);
    pastDate_->setDate(today.addDays(-1));
    usePastDate_ = Button("UsePastDate");
    pastRow->addWidget(Named(new QLabel, "PastLabel"));
    pastRow->addWidget(pastDate_);
    pastRow->addWidget(usePastDate_);
    layout->addWidget(pastBox);
    connect(usePastDate_, &QPushButton::clicked, this, [this] { UsePastDate(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true);
    // Close goes through close(), so closeEvent runs and can cancel work this dialog started.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

// Rebuilds the three lists from the rates in use and restores the currency selection by code. When
// names failed to load, no rates are read, and the note is built from an empty inUse.
void RatesDialog::Refresh() {
    std::optional<rates::RatesInUse> inUse;
    if (names_) {
        std::string error;
        inUse = rates::ReadRatesInUse(s_.dataFolder, *names_, TodayUtc(), error);
    }
    const RatesInUseView view = DescribeRatesInUse(inUse, TodayUtc(), Wording());
    ShowRateNote(*inUse_, view.text, view.stale);

    // Saved before clearing, because clear() drops the selection.
    const std::string chosen = SelectedCode(*currencies_);
    for (QComboBox* list : {currencies_, pairFrom_, pairTo_})
        list->clear();
    if (inUse) {
        for (const CurrencyChoice& choice : CurrencyChoices(inUse->day, *names_)) {
            for (QComboBox* list : {currencies_, pairFrom_, pairTo_})
                list->addItem(QString::fromStdString(choice.label),
                              QString::fromStdString(choice.code));
        }
    }
    // If the saved code is gone from the new rates, whatever selection the refilled list has
    // stays.
    if (const int at = currencies_->findData(QString::fromStdString(chosen)); at >= 0)
        currencies_->setCurrentIndex(at);
    // A pair of a currency with itself is no pair.
    if (pairTo_->count() > 1)
        pairTo_->setCurrentIndex(1);
    // Every list holds the same items, so one count stands for all of them.
    const bool any = currencies_->count() > 0;
    for (QWidget* needsRates : std::initializer_list<QWidget*>{add_, makePair_, pairFrom_, pairTo_})
        needsRates->setEnabled(any);
    // Fetching a past date also needs an idle worker, as in SetBusy.
    usePastDate_->setEnabled(any && !s_.worker.Busy());
}

std::string RatesDialog::SelectedCode(const QComboBox& list) const {
    return list.currentData().toString().toStdString();
}

// Kept texts are Windows-1252 and are converted here. %1 is filled only when present, so a text
// without it ignores the argument.
QString RatesDialog::Text(const char* name, const std::string& argument) const {
    const QString text = platform::FromWin1252(KeptText(*this, RatesWindow, name));
    return text.contains(QStringLiteral("%1")) ? text.arg(QString::fromStdString(argument)) : text;
}

void RatesDialog::ShowStatus(const QString& text) {
    status_->setText(text);
    // A status of several wrapped lines needs more height than the layout's
    // least size counts: the window grows instead of squeezing the rows below.
    layout()->activate();
    // totalHeightForWidth gives the height the wrapped labels need at the current width. The
    // window only grows here and never shrinks.
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

// Aggregate initialisation, so these seven texts fill RatesWording's members in declaration order.
RatesWording RatesDialog::Wording() const {
    const auto kept = [this](const char* name) {
        return platform::FromWin1252(KeptText(*this, RatesWindow, name)).toStdString();
    };
    return {kept("NoRates"), kept("InUse"),       kept("RatesAge"),    kept("NotUpdated"),
            kept("Updated"), kept("DroppedPair"), kept("DroppedPairs")};
}

void RatesDialog::SetBusy(bool busy, const QString& status) {
    // names_ is tested as an optional: no names, no updates.
    updateNow_->setEnabled(!busy && names_);
    usePastDate_->setEnabled(!busy && currencies_->count() > 0);
    cancel_->setEnabled(busy);
    // The title tells a busy dialog from an idle one in the task bar too; the
    // idle title is the language file's caption, kept on the first call.
    if (idleTitle_.isEmpty())
        idleTitle_ = windowTitle();
    setWindowTitle(busy ? Text("BusyTitle") : idleTitle_);
    // Busy with no size known yet: a moving bar.
    progress_->setRange(0, busy ? 0 : 1);
    progress_->setValue(0);
    ShowStatus(status);
}

void RatesDialog::ShowProgress(std::size_t received, std::size_t total) {
    // A total of 0 means the size is unknown, so the moving bar stays.
    if (total == 0)
        return;
    // QProgressBar takes int, so the total is clipped at 1 << 30 (1073741824) and received is
    // capped at total.
    progress_->setRange(0, int(std::min<std::size_t>(total, 1 << 30)));
    progress_->setValue(int(std::min(received, total)));
}

void RatesDialog::UpdateNow() {
    if (!names_)
        return;
    rates::UpdateRequest request;
    request.dataFolder = s_.dataFolder;
    request.source = RatesSource(s_.registry);
    request.today = TodayUtc();
    // The dialog deletes itself on close, so it can be gone before the worker calls back. QPointer
    // then reads null, and the callbacks check it before touching widgets.
    QPointer<RatesDialog> self(this);
    const bool started = s_.worker.Update(
        request, *names_,
        [self](std::size_t received, std::size_t total) {
            if (self)
                self->ShowProgress(received, total);
        },
        [self, ratesChanged = s_.ratesChanged](const rates::UpdateResult& result) {
            if (result.ok && ratesChanged)
                ratesChanged();
            if (!self)
                return;
            self->startedHere_ = false;
            self->SetBusy(false,
                          QString::fromStdString(UpdateOutcomeText(result, self->Wording())));
            self->Refresh();
        });
    // A false from Update, when the worker is already busy, does not clear a startedHere_ that was
    // already set.
    startedHere_ = startedHere_ || started;
    if (started)
        SetBusy(true, Text("Fetching", rates::SourceName(request.source)));
}

// Hands addConversion the path of the currency file that UpdateRates writes for this code.
void RatesDialog::AddCurrency() {
    const std::string code = SelectedCode(*currencies_);
    if (code.empty())
        return;
    s_.addConversion(
        rates::InFolder(rates::RatesFolder(s_.dataFolder), rates::CurrencyFileName(code)));
}

// Runs on the calling thread. MakePair takes the folder lock, so it fails with the lock message
// while an update holds it.
void RatesDialog::MakePairClicked() {
    const std::string from = SelectedCode(*pairFrom_);
    const std::string to = SelectedCode(*pairTo_);
    if (!names_ || from.empty() || to.empty())
        return;
    std::string error;
    const std::optional<std::string> path =
        rates::MakePair(s_.dataFolder, from, to, *names_, TodayUtc(), error);
    if (!path) {
        ShowStatus(Text("NoPair", error));
        return;
    }
    ShowStatus(Text("PairMade", from + "-" + to));
    s_.addConversion(*path);
}

// Like UpdateNow, but for one currency at a past date. A non-empty result path is added even after
// the dialog has closed, because add is a copy.
void RatesDialog::UsePastDate() {
    const std::string code = SelectedCode(*currencies_);
    if (!names_ || code.empty())
        return;
    rates::PastRatesRequest request;
    request.dataFolder = s_.dataFolder;
    request.source = RatesSource(s_.registry);
    request.today = TodayUtc();
    request.wanted = FromQDate(pastDate_->date());
    QPointer<RatesDialog> self(this);
    const bool started = s_.worker.Dated(
        request, code, *names_,
        [self](std::size_t received, std::size_t total) {
            if (self)
                self->ShowProgress(received, total);
        },
        [self, add = s_.addConversion](const DatedResult& result) {
            if (!result.path.empty())
                add(result.path);
            if (!self)
                return;
            self->startedHere_ = false;
            self->SetBusy(false, QString::fromStdString(result.message));
        });
    startedHere_ = startedHere_ || started;
    if (started)
        SetBusy(true, Text("FetchingDate", rates::DateText(request.wanted)));
}

// If the box's value changes, its toggled handler also saves the choice and hides the offer, so
// both routes end the same way.
void RatesDialog::AnswerOffer(bool yes) {
    SetAutoUpdate(s_.registry, yes);
    autoUpdate_->setChecked(yes);
    offer_->hide();
}

// This runs for the Close button and for the window's own close, since both go through close().
void RatesDialog::closeEvent(QCloseEvent* event) {
    // Nothing this dialog started runs on after it is gone; an update the
    // program started at start-up goes on.
    if (startedHere_ && s_.worker.Busy())
        s_.worker.Cancel();
    QDialog::closeEvent(event);
}

} // namespace ombrix
