// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/PastRates.h"

#include "rates/RateChecks.h"
#include "rates/RateDefinitions.h"
#include "rates/RateFolder.h"
#include "rates/RateXml.h"
#include "rates/RatesUpdate.h"

#include "platform/posix/FileIo.h"

namespace ombrix::rates {
namespace {

// The full history is some thousands of working days of about 30 rates.
constexpr std::size_t MaxHistoryBytes = 64 * 1024 * 1024;
constexpr std::size_t MaxHistoryDays = 20000;
constexpr int RecentDays = 90;

using std::chrono::sys_days;

struct History {
    std::vector<DayRates> days;
    Date first, last;
};

std::optional<History> ParseHistory(const std::string& xml, const PastRatesRequest& request,
                                    const CurrencyNames& names, std::string& error) {
    ParsedRates parsed = ParseRateXml(xml, MaxHistoryDays);
    if (parsed.Ok())
        parsed.error = CheckRates(parsed.days, request.today, names, UnknownCodes::Pass);
    if (!parsed.Ok()) {
        error = parsed.error;
        return std::nullopt;
    }
    History history{std::move(parsed.days), {}, {}};
    history.first = history.last = history.days.front().date;
    for (const DayRates& day : history.days) {
        if (sys_days(day.date) < sys_days(history.first))
            history.first = day.date;
        if (sys_days(day.date) > sys_days(history.last))
            history.last = day.date;
    }
    return history;
}

// The longest run of days without rates before a working day.
constexpr int MaxClosedDays = 7;

// The last working day on or before `wanted`.
const DayRates* DayFor(const History& history, const Date& wanted) {
    const DayRates* best = nullptr;
    for (const DayRates& day : history.days) {
        if (sys_days(day.date) <= sys_days(wanted) &&
            (best == nullptr || sys_days(day.date) > sys_days(best->date)))
            best = &day;
    }
    return best;
}

// A cached file answers when the date lies within it; a date after its last
// day may have rates published since, unless that is today's still-open day.
bool Covers(const History& history, const Date& wanted) {
    return sys_days(wanted) >= sys_days(history.first) &&
           sys_days(wanted) <= sys_days(history.last);
}

} // namespace

std::optional<PastRates> RatesOnDate(const PastRatesRequest& request, Fetcher& fetcher,
                                     const CurrencyNames& names, std::string& error) {
    if (sys_days(request.wanted) > sys_days(request.today)) {
        error = "the date " + DateText(request.wanted) + " lies in the future";
        return std::nullopt;
    }
    const std::string cacheFolder = HistoryFolder(request.dataFolder);
    const bool recent =
        sys_days(request.wanted) >= sys_days(request.today) - std::chrono::days{RecentDays};
    // The 90-day file first when the date is recent: it is small.
    std::vector<const char*> files;
    if (recent)
        files.push_back(RecentHistoryFileName);
    files.push_back(FullHistoryFileName);

    for (const char* file : files) {
        std::string ignored;
        const std::optional<std::string> cached =
            ReadWholeFile(InFolder(cacheFolder, file), MaxHistoryBytes);
        if (!cached)
            continue;
        if (std::optional<History> history = ParseHistory(*cached, request, names, ignored);
            history && Covers(*history, request.wanted))
            return PastRates{*DayFor(*history, request.wanted), SourceName(request.source)};
    }
    const char* file = files.front();
    const std::string url = Beside(request.source, file);
    FetchLimits limits = request.limits;
    limits.maxBytes = MaxHistoryBytes;
    FetchResult fetched = ReadSource(url, fetcher, limits);
    if (!fetched.Ok()) {
        error = "the history of the rates could not be had: " + fetched.message;
        return std::nullopt;
    }
    std::string problem;
    std::optional<History> history = ParseHistory(fetched.body, request, names, problem);
    if (!history) {
        error = "the history of the rates from " + url + " cannot be used: " + problem;
        return std::nullopt;
    }
    // Kept for the next date; a cache that cannot be written costs only a fetch.
    if (EnsureFolder(cacheFolder))
        WriteFileAtomically(InFolder(cacheFolder, file), fetched.body);
    const DayRates* day = DayFor(*history, request.wanted);
    if (day == nullptr) {
        error = "the history from " + url + " begins on " + DateText(history->first) + ", after " +
                DateText(request.wanted);
        return std::nullopt;
    }
    // The bank never closes for longer than a long weekend or the days around
    // Christmas; a greater gap means the history stops short of the date, and
    // its last day would be taken for one months or years later.
    if (sys_days(request.wanted) - sys_days(day->date) > std::chrono::days{MaxClosedDays}) {
        error = "the history from " + url + " ends on " + DateText(history->last) +
                ", so it has no rates of " + DateText(request.wanted);
        return std::nullopt;
    }
    return PastRates{*day, SourceName(request.source)};
}

std::optional<std::string> DefinitionOnDay(const std::string& stem, const PastRates& rates,
                                           const CurrencyNames& names, std::string& error) {
    const RateOrigin origin{rates.source, rates.day.date};
    const auto rateOf = [&](const std::string& code) -> const CurrencyRate* {
        const CurrencyRate* rate = rates.day.Find(code);
        if (rate == nullptr)
            error = code + " has no reference rate on " + DateText(rates.day.date);
        return rate;
    };
    if (stem.size() == 3) {
        const CurrencyRate* rate = rateOf(stem);
        return rate ? std::optional(CurrencyDefinition(*rate, names, origin)) : std::nullopt;
    }
    if (stem.size() == 7 && stem[3] == '-') {
        const CurrencyRate* from = rateOf(stem.substr(0, 3));
        const CurrencyRate* to = from ? rateOf(stem.substr(4)) : nullptr;
        return to ? std::optional(PairDefinition(*from, *to, names, origin)) : std::nullopt;
    }
    error = "\"" + stem +
            "\" names no rate file: a currency code such as USD or a pair such as "
            "USD-JPY";
    return std::nullopt;
}

} // namespace ombrix::rates
