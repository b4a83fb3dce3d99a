// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// The main window's part in exchange rates: the line below the fields that
// names the selected conversion's source and date, the Exchange Rates
// dialog, and the automatic update at start-up when the user chose it.

#include "base/Registry.h"
#include "guikit/rules/WindowLanguage.h"
#include "mainwindow/rules/CataloguePort.h"
#include "platform/posix/Paths.h"
#include "ratesdialog/RatesWorker.h"
#include "session/Session.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QWidget;

namespace ombrix {

class RatesDialog;

struct RatesPanelServices {
    Registry& registry;
    // Gives the exchange-rate dialog the language file's texts.
    WindowLanguage& language;
    Session& session;
    const CataloguePort& catalogue;
    platform::ProgramFolders folders;
    // The conversion list's selected entry.
    std::function<std::int16_t()> selection;
    // Adds a definition file to the conversion list and selects it.
    std::function<void(const std::string& path)> addConversion;
    // Loads the selected entry again, after its rate changed.
    std::function<void()> reloadSelected;
    // The source line was shown or hidden: the window makes room for it.
    std::function<void(bool shown)> noteShown;
};

class RatesPanel : public QObject {
    Q_OBJECT
public:
    RatesPanel(RatesPanelServices services, QLabel& note, QWidget& owner);

    void ShowDialog();
    // At start-up: an update in the background when automatic updating is
    // on and none was tried today. Nothing else ever starts one unasked.
    void StartUpdateIfDue();

private:
    void ShowSourceNote();
    void RatesChanged();

    RatesPanelServices s_;
    QLabel& note_;
    QWidget& owner_;
    RatesWorker worker_;
    QPointer<RatesDialog> dialog_;
    Session::Subscription listening_;
};

} // namespace ombrix
