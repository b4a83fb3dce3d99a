// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "ratesdialog/RatesWorker.h"

#include "rates/CurlFetcher.h"
#include "rates/DesktopProxy.h"

#include <QMetaObject>

namespace ombrix {

RatesWorker::RatesWorker(QObject* parent) : QObject(parent) {}

// Cancel first so a running transfer stops at its next check of the flag, then Join waits for the
// thread. Without the cancel, the wait could last the whole download.
RatesWorker::~RatesWorker() {
    Cancel();
    Join();
}

void RatesWorker::Join() {
    if (thread_.joinable())
        thread_.join();
}

void RatesWorker::Prepare(rates::FetchLimits& limits, const Progress& progress) {
    // The flag is replaced rather than cleared, so a Cancel meant for the previous job cannot stop
    // this one. The job's check holds its own shared copy, which stays valid after cancelled_
    // points to a newer flag.
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    limits.cancelled = [cancelled = cancelled_] { return cancelled->load(); };
    if (!progress)
        return;
    // The transfer reports many times a second; only a change is worth a repaint.
    auto last = std::make_shared<std::size_t>(std::size_t(-1));
    // `last` starts at the largest size_t, so the first report always passes. Reports of 100, 100
    // and 250 bytes post 100 and 250. Only `received` is compared, so a change of `total` alone is
    // not posted. The call is queued to this object's thread, and `progress` runs there.
    limits.progress = [this, progress, last](std::size_t received, std::size_t total) {
        if (received == *last)
            return;
        *last = received;
        QMetaObject::invokeMethod(
            this, [progress, received, total] { progress(received, total); }, Qt::QueuedConnection);
    };
}

void RatesWorker::Start(std::function<std::function<void()>()> job) {
    // Assigning to a std::thread that is still joinable calls std::terminate, so any earlier
    // thread is joined first.
    Join();
    busy_ = true;
    thread_ = std::thread([this, job = std::move(job)] {
        std::function<void()> deliver = job();
        QMetaObject::invokeMethod(
            this,
            [this, deliver = std::move(deliver)] {
                // The thread has posted this call and is returning, so the join waits at most a
                // moment and leaves thread_ free for the next Start. busy_ is cleared before
                // Finished and `deliver`, so both see Busy false and may start another job.
                Join();
                busy_ = false;
                emit Finished();
                deliver();
            },
            Qt::QueuedConnection);
    });
}

bool RatesWorker::Update(rates::UpdateRequest request, rates::CurrencyNames names,
                         const Progress& progress,
                         std::function<void(const rates::UpdateResult&)> done) {
    if (busy_)
        return false;
    // Prepare fills request.limits before the request is moved into the job. The job's copy
    // therefore carries the cancel check and the progress report.
    Prepare(request.limits, progress);
    Start([request = std::move(request), names = std::move(names),
           done = std::move(done)]() -> std::function<void()> {
        rates::DesktopProxy proxies;
        rates::CurlFetcher fetcher(proxies);
        rates::UpdateResult result = rates::UpdateRates(request, fetcher, names);
        return [done, result = std::move(result)] { done(result); };
    });
    return true;
}

bool RatesWorker::Dated(rates::PastRatesRequest request, std::string stem,
                        rates::CurrencyNames names, const Progress& progress,
                        std::function<void(const DatedResult&)> done) {
    if (busy_)
        return false;
    Prepare(request.limits, progress);
    Start([request = std::move(request), stem = std::move(stem), names = std::move(names),
           done = std::move(done)]() -> std::function<void()> {
        rates::DesktopProxy proxies;
        rates::CurlFetcher fetcher(proxies);
        DatedResult result = MakeDatedConversion(request, stem, fetcher, names);
        return [done, result = std::move(result)] { done(result); };
    });
    return true;
}

} // namespace ombrix
