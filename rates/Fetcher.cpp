// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/Fetcher.h"

#include "platform/posix/FileIo.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ombrix::rates {

bool IsUrl(const std::string& source) {
    return source.rfind("https://", 0) == 0 || source.rfind("http://", 0) == 0;
}

std::string Beside(const std::string& source, const std::string& name) {
    std::string base = source;
    if (IsUrl(source)) {
        // Query and fragment belong to the daily file's address only.
        base = base.substr(0, base.find_first_of("?#"));
        const std::size_t hostStart = base.find("//") + 2;
        const std::size_t slash = base.rfind('/');
        if (slash == std::string::npos || slash < hostStart)
            return base + "/" + name;
        return base.substr(0, slash + 1) + name;
    }
    // A bare file name has an empty parent path, so the result is just `name`, relative to the
    // working directory.
    return (std::filesystem::path(source).parent_path() / name).string();
}

FetchResult ReadSource(const std::string& source, Fetcher& fetcher, const FetchLimits& limits) {
    if (IsUrl(source))
        return fetcher.Fetch(source, limits);
    FetchResult result;
    std::error_code ec;
    // The size is checked before reading, so an oversized file is refused without loading it.
    const auto size = std::filesystem::file_size(source, ec);
    if (ec) {
        result.message = source + " could not be read (" + ec.message() + ")";
        return result;
    }
    if (size > limits.maxBytes) {
        result.outcome = FetchOutcome::TooLarge;
        result.message = source + " is larger than " + std::to_string(limits.maxBytes) +
                         " bytes, more than a rate file holds";
        return result;
    }
    // Cleared so that a failed read which sets no errno reports EIO rather than an older error.
    errno = 0;
    std::optional<std::string> bytes = ReadWholeFile(source, limits.maxBytes);
    if (!bytes) {
        result.message =
            source + " could not be read (" + std::strerror(errno != 0 ? errno : EIO) + ")";
        return result;
    }
    result.outcome = FetchOutcome::Ok;
    result.body = std::move(*bytes);
    return result;
}

} // namespace ombrix::rates
