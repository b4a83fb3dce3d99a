// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Getting a rate file: over HTTP(S) through a Fetcher the caller passes in,
// or from a local file. The window and the command line each give their own
// limits; the program contacts a server only when the user asks.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace ombrix::rates {

inline constexpr const char* DefaultSource =
    "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml";
inline constexpr const char* DailyFileName = "eurofxref-daily.xml";
inline constexpr const char* RecentHistoryFileName = "eurofxref-hist-90d.xml";
inline constexpr const char* FullHistoryFileName = "eurofxref-hist.xml";

struct FetchLimits {
    std::chrono::milliseconds timeout{30000}; // the whole transfer
    long maxRedirects = 5;
    std::size_t maxBytes = 1024 * 1024;
    // Asked now and then during a transfer; true ends it (the window's Cancel).
    std::function<bool()> cancelled;
    // Told the bytes received and the bytes announced (0 when unknown), for
    // the window's progress bar.
    std::function<void(std::size_t received, std::size_t total)> progress;
};

enum class FetchOutcome {
    Ok,
    NoNetwork,
    HttpStatus,
    Timeout,
    TooLarge,
    TooManyRedirects,
    Cancelled,
    Failed
};

struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Failed;
    long httpStatus = 0;
    std::string body;
    std::string message; // why it failed, for the user
    bool Ok() const { return outcome == FetchOutcome::Ok; }
};

class Fetcher {
public:
    virtual ~Fetcher() = default;
    virtual FetchResult Fetch(const std::string& url, const FetchLimits& limits) = 0;
};

// Whether a source names a server (http:// or https://) rather than a file.
bool IsUrl(const std::string& source);

// The file `name` beside the source's own file: the history files are looked
// for there under the bank's names.
std::string Beside(const std::string& source, const std::string& name);

// The source's bytes: fetched when it is a URL, read when it is a file (with
// the same size limit; no network then).
FetchResult ReadSource(const std::string& source, Fetcher& fetcher, const FetchLimits& limits);

} // namespace ombrix::rates
