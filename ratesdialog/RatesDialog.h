// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// Tools, Exchange Rates...: the date and source of the rates in use, Update
// now with its progress and Cancel, the currencies to add to the conversion
// list, the pair maker, the rates of a past date, and the automatic update
// setting (offered once). Downloads run on the worker's thread; the dialog
// only shows what the rules decide.

#include "base/Registry.h"
#include "guikit/rules/WindowLanguage.h"
#include "rates/CurrencyNames.h"
#include "ratesdialog/RatesWorker.h"
#include "ratesdialog/rules/RatesText.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ombrix {

struct RatesDialogServices {
    Registry& registry;
    WindowLanguage& language;
    RatesWorker& worker;
    std::string dataFolder;
    // The language of the window texts ("de", "nl"; empty for English), for
    // the currency names.
    std::string namesLanguage;
    // Adds a definition file to the conversion list and selects it.
    std::function<void(const std::string& path)> addConversion;
    // The rates in use changed: conversions loaded from them are reloaded.
    std::function<void()> ratesChanged;
};

class RatesDialog : public QDialog {
    Q_OBJECT
public:
    RatesDialog(RatesDialogServices services, QWidget* parent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void Refresh();
    void SetBusy(bool busy, const QString& status);
    void ShowProgress(std::size_t received, std::size_t total);
    void ShowStatus(const QString& text);
    void UpdateNow();
    void AddCurrency();
    void MakePairClicked();
    void UsePastDate();
    void AnswerOffer(bool yes);
    std::string SelectedCode(const QComboBox& list) const;
    // A status text of the language file with its %1 filled in.
    QString Text(const char* name, const std::string& argument = {}) const;
    // The sentences of the rates' lines in the language file's words.
    RatesWording Wording() const;

    RatesDialogServices s_;
    std::optional<rates::CurrencyNames> names_;
    std::string namesError_;
    bool startedHere_ = false; // the running job is this dialog's

    QLabel* inUse_ = nullptr;
    QString idleTitle_;
    QFrame* offer_ = nullptr;
    QCheckBox* autoUpdate_ = nullptr;
    QPushButton* updateNow_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QComboBox* currencies_ = nullptr;
    QPushButton* add_ = nullptr;
    QComboBox* pairFrom_ = nullptr;
    QComboBox* pairTo_ = nullptr;
    QPushButton* makePair_ = nullptr;
    QDateEdit* pastDate_ = nullptr;
    QPushButton* usePastDate_ = nullptr;
};

} // namespace ombrix
