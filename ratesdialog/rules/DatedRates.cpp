// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "ratesdialog/rules/DatedRates.h"

#include "platform/posix/FileIo.h"
#include "rates/RateFolder.h"

namespace ombrix {

namespace {

// Replaces the value of the first `key` line. Generated files open with
// comments, so the key never starts the text.
void SetLine(std::string& text, const std::string& key, const std::string& value) {
    // A newline must come before the key, so the key matches only at the start of a line and only
    // when a space follows it. A missing key leaves the text unchanged.
    const std::size_t at = text.find('\n' + key + " ");
    if (at == std::string::npos)
        return;
    const std::size_t from = at + 1;
    // The line is replaced up to its CR LF, which stays. When no CR LF follows, the count runs
    // past the text and replace takes everything to the end.
    text.replace(from, text.find("\r\n", from) - from, key + " " + value);
}

std::string LineValue(const std::string& text, const std::string& key) {
    const std::string start = '\n' + key + " ";
    const std::size_t at = text.find(start);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + start.size();
    // The value runs from after the key and its space to the CR LF, or to the end of the text when
    // none follows. A missing key gives the empty text.
    return text.substr(from, text.find("\r\n", from) - from);
}

} // namespace

std::string DatedFolder(const std::string& dataFolder) {
    return rates::InFolder(dataFolder, "RatesDated");
}

std::optional<std::string> DatedDefinition(const std::string& stem, const rates::PastRates& past,
                                           const rates::CurrencyNames& names, std::string& error) {
    std::optional<std::string> text = rates::DefinitionOnDay(stem, past, names, error);
    if (!text)
        return std::nullopt;
    const std::string day = rates::DateText(past.day.date);
    // The title and name carry the day, so the current rate's entry is not taken for it.
    SetLine(*text, "URLN", stem + " " + day);
    // NAME is read before it is replaced, so a NAME of Dollar becomes "Dollar (D)", with D the day
    // used. Without a NAME line, both calls do nothing.
    SetLine(*text, "NAME", LineValue(*text, "NAME") + " (" + day + ")");
    return text;
}

std::string DatedFileName(const std::string& stem, const rates::Date& day) {
    return stem + " " + rates::DateText(day) + ".nod";
}

std::string PastDayNote(const rates::Date& wanted, const rates::Date& used) {
    if (wanted == used)
        return "Reference rates of " + rates::DateText(used) + ".";
    return rates::DateText(wanted) + " has no reference rates; the rates of " +
           rates::DateText(used) + ", the working day before, are used.";
}

DatedResult MakeDatedConversion(const rates::PastRatesRequest& request, const std::string& stem,
                                rates::Fetcher& fetcher, const rates::CurrencyNames& names) {
    std::string error;
    // `error` is filled by whichever step fails. text stays nullopt when no rates came, so both
    // failures lead to the one message below.
    const std::optional<rates::PastRates> past = rates::RatesOnDate(request, fetcher, names, error);
    std::optional<std::string> text;
    if (past)
        text = DatedDefinition(stem, *past, names, error);
    if (!text)
        return {{}, "No rates of " + rates::DateText(request.wanted) + ": " + error + "."};
    const std::string folder = DatedFolder(request.dataFolder);
    // The file is named by the day used, not the day asked for. Two requests answered with the
    // same day therefore write to the same path.
    const std::string path = rates::InFolder(folder, DatedFileName(stem, past->day.date));
    if (!EnsureFolder(folder) || !ReplaceFileContents(path, *text))
        return {{},
                "The rates of " + rates::DateText(past->day.date) + " could not be written to " +
                    path + "."};
    return {path, PastDayNote(request.wanted, past->day.date)};
}

} // namespace ombrix
