// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/RatesUpdate.h"

#include "rates/RateChecks.h"
#include "rates/RateDefinitions.h"
#include "rates/RateFolder.h"
#include "rates/RateXml.h"

#include "platform/posix/FileIo.h"

#include <filesystem>
#include <map>

namespace ombrix::rates {
namespace {

// The daily file holds one day; a few more are tolerated, the newest used.
constexpr std::size_t MaxDailyDays = 10;

// "USD-JPY.nod" gives USD and JPY; anything else is not a generated pair.
std::optional<std::pair<std::string, std::string>> PairOfFileName(const std::string& name) {
    // Exactly eleven characters: three letters, a dash, three letters, ".nod". "usd-JPY.nod"
    // passes this test but is rejected by the uppercase loop below.
    if (name.size() != 11 || name[3] != '-' || name.substr(7) != ".nod")
        return std::nullopt;
    // The six letter positions. Position 3 and the suffix from 7 onward were checked above.
    for (std::size_t i : {0u, 1u, 2u, 4u, 5u, 6u}) {
        if (name[i] < 'A' || name[i] > 'Z')
            return std::nullopt;
    }
    return std::make_pair(name.substr(0, 3), name.substr(4, 3));
}

// A folder that is missing or cannot be listed yields an empty list, because the error code ends
// the loop instead of throwing.
std::vector<std::pair<std::string, std::string>> PairsIn(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (auto pair = PairOfFileName(it->path().filename().string()))
            pairs.push_back(*pair);
    }
    return pairs;
}

// Compares dates as day counts, and the earlier entry wins a tie. days must be non-empty, which a
// parse that passed Ok() ensures.
const DayRates& Newest(const std::vector<DayRates>& days) {
    const DayRates* newest = &days.front();
    for (const DayRates& day : days) {
        if (std::chrono::sys_days(day.date) > std::chrono::sys_days(newest->date))
            newest = &day;
    }
    return *newest;
}

// source.txt is written with "\n" by UpdateRates. This strips that newline, and "\r\n" too, so the
// bare source reads back.
std::string WithoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// TimedOut tells a lock held by another update apart from one that could not be created at all.
std::string LockProblem(const FileLock& lock, const std::string& folder) {
    return lock.TimedOut() ? "another update of the rates is running"
                           : "the lock file " + folder + ".lock could not be made";
}

} // namespace

std::string SourceName(const std::string& source) {
    return source == DefaultSource ? "European Central Bank" : source;
}

// The order is fetch, parse, check, make the data folder, take the lock, then build the files.
// Nothing on disk changes until ReplaceFolder, so any failure before it leaves the rates in use as
// they were.
UpdateResult UpdateRates(const UpdateRequest& request, Fetcher& fetcher,
                         const CurrencyNames& names) {
    UpdateResult result;
    const std::string folder = RatesFolder(request.dataFolder);
    result.folder = folder;
    FetchResult fetched = ReadSource(request.source, fetcher, request.limits);
    if (!fetched.Ok()) {
        result.message = fetched.message;
        return result;
    }
    // A daily file with more than MaxDailyDays days counts as malformed.
    const ParsedRates parsed = ParseRateXml(fetched.body, MaxDailyDays);
    if (!parsed.Ok()) {
        result.message = "malformed data from " + request.source + ": " + parsed.error;
        return result;
    }
    // Rates for codes unknown to names are refused, not skipped.
    if (std::string problem = CheckRates(parsed.days, request.today, names, UnknownCodes::Refuse);
        !problem.empty()) {
        result.message = "unusable data from " + request.source + ": " + problem;
        return result;
    }
    // Only the newest day becomes definitions, whatever order the file lists its days in.
    const DayRates& day = Newest(parsed.days);
    const RateOrigin origin{SourceName(request.source), day.date};

    if (!EnsureFolder(request.dataFolder)) {
        result.message = "the data folder " + request.dataFolder + " could not be made";
        return result;
    }
    // One update or pair at a time; readers need no lock, they see whole folders.
    const FileLock lock(folder);
    if (!lock.Held()) {
        result.message = LockProblem(lock, folder);
        return result;
    }
    // The complete content of the new folder. Any file not in this map is gone after
    // ReplaceFolder.
    std::map<std::string, std::string> files;
    for (const CurrencyRate& rate : day.rates)
        files[CurrencyFileName(rate.code)] = CurrencyDefinition(rate, names, origin);
    // Runs before the pairs are listed, so that a folder left aside by a cut-off replacement is
    // back and its pairs are found.
    RecoverFolder(folder);
    // Each pair file in the old folder is remade from the new rates. If either currency is missing
    // from the new day, the pair is reported as dropped, and since it is not in the map the
    // replacement removes its file.
    for (const auto& [from, to] : PairsIn(folder)) {
        const CurrencyRate* a = day.Find(from);
        const CurrencyRate* b = day.Find(to);
        if (a == nullptr || b == nullptr) {
            result.dropped.push_back(from + "-" + to);
            continue;
        }
        files[PairFileName(from, to)] = PairDefinition(*a, *b, names, origin);
        result.pairs.push_back(from + "-" + to);
    }
    // The XML is kept as received so that ReadRatesInUse can rebuild the day later without
    // fetching.
    files[CachedDailyFile] = fetched.body;
    files[SourceFile] = request.source + "\n";
    // ReplaceFolder fills result.message itself on failure, and ok stays false.
    if (!ReplaceFolder(folder, files, result.message))
        return result;
    result.ok = true;
    result.date = day.date;
    result.currencies = day.rates.size();
    return result;
}

// Takes no lock because the folder is replaced whole. Recovery runs first so that a cut-off
// replacement does not look like missing rates. The cached XML is parsed and checked again, just
// as a fresh download would be.
std::optional<RatesInUse> ReadRatesInUse(const std::string& dataFolder, const CurrencyNames& names,
                                         const Date& today, std::string& error) {
    const std::string folder = RatesFolder(dataFolder);
    RecoverFolder(folder);
    const std::optional<std::string> xml = ReadWholeFile(InFolder(folder, CachedDailyFile));
    if (!xml) {
        error = "no rates are in use yet: run ombrixconv --update-rates first";
        return std::nullopt;
    }
    const ParsedRates parsed = ParseRateXml(*xml, MaxDailyDays);
    std::string problem =
        parsed.Ok() ? CheckRates(parsed.days, today, names, UnknownCodes::Refuse) : parsed.error;
    if (!problem.empty()) {
        error = "the cached rates in " + folder + " cannot be used: " + problem;
        return std::nullopt;
    }
    // A missing source.txt falls back to DefaultSource.
    const std::string source =
        WithoutLineEnd(ReadWholeFile(InFolder(folder, SourceFile)).value_or(DefaultSource));
    return RatesInUse{Newest(parsed.days), SourceName(source)};
}

std::optional<std::string> MakePair(const std::string& dataFolder, const std::string& from,
                                    const std::string& to, const CurrencyNames& names,
                                    const Date& today, std::string& error) {
    // Checked before anything is read or locked.
    if (from == to || from == "EUR" || to == "EUR") {
        error = "a pair takes two different currencies other than the euro "
                "(each currency's file already converts to and from euros)";
        return std::nullopt;
    }
    const std::string folder = RatesFolder(dataFolder);
    // This first read, without the lock, fails early when there are no usable rates, so no lock is
    // waited for. Its result is thrown away.
    if (!ReadRatesInUse(dataFolder, names, today, error))
        return std::nullopt;
    const FileLock lock(folder);
    if (!lock.Held()) {
        error = LockProblem(lock, folder);
        return std::nullopt;
    }
    // Read again under the lock: an update may have ended meanwhile.
    const std::optional<RatesInUse> inUse = ReadRatesInUse(dataFolder, names, today, error);
    if (!inUse)
        return std::nullopt;
    // Both rates come from the second read, made under the lock.
    const CurrencyRate* a = inUse->day.Find(from);
    const CurrencyRate* b = inUse->day.Find(to);
    if (a == nullptr || b == nullptr) {
        error =
            (a == nullptr ? from : to) + " is not among the rates of " + DateText(inUse->day.date);
        return std::nullopt;
    }
    const std::string path = InFolder(folder, PairFileName(from, to));
    // Writes one file into the live folder. Holding the lock stops UpdateRates from replacing the
    // folder during the write.
    if (!WriteFileAtomically(path,
                             PairDefinition(*a, *b, names, {inUse->source, inUse->day.date}))) {
        error = "the file " + path + " could not be written";
        return std::nullopt;
    }
    return path;
}

} // namespace ombrix::rates
