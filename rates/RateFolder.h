// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Where the rates live in the user's data folder, and the all-or-nothing
// replacement of their folder: a complete new folder is written beside the
// old one, flushed to disk, and exchanged with it in one rename, so a reader
// (or a restart after a power cut) finds the old set or the new set, never
// a mixture and never none.

#include <map>
#include <string>

namespace ombrix::rates {

// The file `name` in `folder`.
std::string InFolder(const std::string& folder, const std::string& name);

// data/Rates: the generated definitions, the cached daily XML and its source.
std::string RatesFolder(const std::string& dataFolder);
// data/RatesHistory: the cached history files, for past dates.
std::string HistoryFolder(const std::string& dataFolder);

inline constexpr const char* CachedDailyFile = "eurofxref-daily.xml";
inline constexpr const char* SourceFile = "source.txt";

// Makes `folder` hold exactly `files` (name to bytes). False, with `error`
// saying why and the previous folder untouched, when any step fails.
bool ReplaceFolder(const std::string& folder, const std::map<std::string, std::string>& files,
                   std::string& error);

// Puts back a folder left aside by a replacement that was cut off between
// its two renames (only where the file system cannot exchange two names).
void RecoverFolder(const std::string& folder);

} // namespace ombrix::rates
