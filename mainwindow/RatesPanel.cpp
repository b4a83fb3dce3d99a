// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "mainwindow/RatesPanel.h"

#include "engine/ConversionPath.h"
#include "platform/posix/FileIo.h"
#include "rates/CurrencyNames.h"
#include "rates/CurrencyNamesLanguage.h"
#include "ratesdialog/RateNote.h"
#include "ratesdialog/RatesDialog.h"
#include "ratesdialog/rules/RatesSettings.h"
#include "ratesdialog/rules/RatesText.h"

#include <QLabel>
#include <QWidget>

namespace ombrix {

RatesPanel::RatesPanel(RatesPanelServices services, QLabel& note, QWidget& owner)
    : QObject(&owner), s_(std::move(services)), note_(note), owner_(owner) {
    note_.hide();
    // The subscription is held in listening_, and each change of conversion recomputes the source
    // line.
    listening_ = s_.session.Listen([this](SessionEvent event) {
        if (event == SessionEvent::ConversionChanged)
            ShowSourceNote();
    });
}

void RatesPanel::ShowSourceNote() {
    std::optional<SourceNote> note;
    const std::int16_t index = s_.selection();
    // An index of -1 or one past the list leaves note empty, so the line is hidden. The same
    // happens for a file that cannot be read or for which SourceNoteFor gives nothing.
    if (index >= 0 && index < s_.catalogue.Count()) {
        std::string path = s_.catalogue.File(index);
        path = ResolveConversionPath(path, s_.folders);
        if (const std::optional<std::string> text = ReadWholeFile(path))
            note = SourceNoteFor(*text, TodayUtc());
    }
    // The visibility before the change is taken first, so noteShown fires only when the line
    // actually appears or disappears and the window adds or removes room once.
    const bool wasShown = !note_.isHidden();
    if (note)
        ShowRateNote(note_, note->text, note->stale);
    note_.setVisible(note.has_value());
    if (wasShown != note.has_value() && s_.noteShown)
        s_.noteShown(note.has_value());
}

void RatesPanel::RatesChanged() {
    // A conversion loaded from the replaced files still holds the old rate.
    if (!note_.isHidden())
        s_.reloadSelected();
}

void RatesPanel::ShowDialog() {
    // dialog_ is a QPointer, so it is null again once the dialog is destroyed and a new one is
    // built. A dialog that is still open is only brought to the front.
    if (dialog_ == nullptr) {
        dialog_ = new RatesDialog({s_.registry, s_.language, worker_, s_.folders.data,
                                   rates::NamesLanguageOf(s_.catalogue.LanguageFile()),
                                   s_.addConversion, [this] { RatesChanged(); }},
                                  &owner_);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void RatesPanel::StartUpdateIfDue() {
    const rates::Date today = TodayUtc();
    // ClaimStartUpdate decides whether an update is due today. When it returns false, no update
    // starts.
    if (!ClaimStartUpdate(s_.registry, today))
        return;
    std::string error;
    std::optional<rates::CurrencyNames> names =
        rates::CurrencyNames::Load(rates::IsoCurrencyFile, error);
    // Without the currency names no update is started, and nothing is shown.
    if (!names)
        return;
    names = rates::NamesInLanguage(*names, rates::NamesLanguageOf(s_.catalogue.LanguageFile()));
    rates::UpdateRequest request;
    request.dataFolder = s_.folders.data;
    request.source = RatesSource(s_.registry);
    request.today = today;
    // A failed automatic update keeps the rates in use; the source line's
    // warning style tells when they grow old.
    worker_.Update(std::move(request), std::move(*names), {},
                   [this](const rates::UpdateResult& result) {
                       if (result.ok)
                           RatesChanged();
                   });
}

} // namespace ombrix
