// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// Runs one rate job at a time (an update, the rates of a past date) on a
// thread of its own, so no window waits for a server. Progress and the end
// of the job come back on the GUI thread; Cancel stops the transfer within
// a second, and the worker's end cancels and waits for a running job.

#include "rates/CurrencyNames.h"
#include "rates/PastRates.h"
#include "rates/RatesUpdate.h"
#include "ratesdialog/rules/DatedRates.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace ombrix {

class RatesWorker : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(std::size_t received, std::size_t total)>;

    explicit RatesWorker(QObject* parent = nullptr);
    ~RatesWorker() override;
    RatesWorker(const RatesWorker&) = delete;
    RatesWorker& operator=(const RatesWorker&) = delete;

    bool Busy() const { return busy_; }
    // False when a job runs already.
    bool Update(rates::UpdateRequest request, rates::CurrencyNames names, const Progress& progress,
                std::function<void(const rates::UpdateResult&)> done);
    bool Dated(rates::PastRatesRequest request, std::string stem, rates::CurrencyNames names,
               const Progress& progress, std::function<void(const DatedResult&)> done);
    void Cancel() { cancelled_->store(true); }

signals:
    // A job ended (done, failed or cancelled); Busy is false again. Comes
    // just before the job's own `done`.
    void Finished();

private:
    // A fresh cancel flag for the next job, and `limits` asking it and
    // reporting progress to the GUI thread.
    void Prepare(rates::FetchLimits& limits, const Progress& progress);
    // Runs `job` on the thread; what it returns then runs on the GUI thread.
    void Start(std::function<std::function<void()>()> job);
    void Join();

    std::thread thread_;
    bool busy_ = false;
    // Shared with the job, which may outlive a cancelled wait by a moment.
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace ombrix
