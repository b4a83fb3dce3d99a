// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/RateDefinitions.h"

#include "rates/ExactAmount.h"

#include "platform/posix/CodePage.h"

#include <initializer_list>

namespace ombrix::rates {
namespace {

// The amounts the check lines convert: a small one, a round one, a large one.
constexpr std::initializer_list<const char*> CheckAmounts = {"1", "100", "1234567"};

// A name in the file's code page; a name the code page cannot hold, or one
// that would break a line, is replaced by the code.
std::string InCodePage(const std::string& utf8, const std::string& code) {
    // If the name cannot be converted, the code stands in as the name.
    platform::CodePageText text = platform::Utf8ToCodePage(utf8);
    if (!text.Ok())
        return code;
    // A control byte would split or corrupt a CR LF line. Bytes of 0x80 and above are kept, since
    // they are the code page's own letters.
    for (unsigned char c : text.text) {
        if (c < 0x20 || c == 0x7F)
            return code;
    }
    return text.text;
}

// One line of printable text: a source named on a command line may hold anything.
std::string OneLine(const std::string& text) {
    std::string line;
    // Only printable ASCII survives, so CR, LF and any non-ASCII byte are dropped rather than
    // converted. The result is cut to 200 characters.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F)
            line += char(c);
    }
    return line.substr(0, 200);
}

// Every line ends in CR LF, the last one included.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The forward lines compute amount * multiplyForward / divideForward, and CHECK-R swaps the two.
// For a currency with rate "1.0850", Checks("1", "1.0850") gives CHECK 100 = 92.17 (100 / 1.085 =
// 92.1659...) and CHECK-R 100 = 108.50. A rate that is not a plain decimal yields "?".
std::string Checks(const std::string& multiplyForward, const std::string& divideForward) {
    std::string text;
    for (const char* amount : CheckAmounts)
        text += "'CHECK " + std::string(amount) + " = " +
                CentsOf(amount, multiplyForward, divideForward).value_or("?") + "\r\n";
    for (const char* amount : CheckAmounts)
        text += "'CHECK-R " + std::string(amount) + " = " +
                CentsOf(amount, divideForward, multiplyForward).value_or("?") + "\r\n";
    return text;
}

// Shared by currency and pair definitions.
const char* const ErrorLine = "ERRRES Please type an amount in figures, for example 100 or 12.50.";

} // namespace

// OneLine keeps the source on one printable line, which FindSourceLine needs, since it parses line
// by line.
std::string SourceLine(const RateOrigin& origin) {
    return "'SOURCE " + OneLine(origin.source) + " reference rate of " + DateText(origin.date);
}

std::optional<RateOrigin> FindSourceLine(std::string_view text) {
    constexpr std::string_view start = "'SOURCE ", middle = " reference rate of ";
    // `at` moves past each '\n', and a final line without a newline is taken up to the end of the
    // text.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The line needs the prefix, the middle text and ten characters for the date; shorter
        // lines are skipped.
        if (line.substr(0, start.size()) != start ||
            line.size() < start.size() + middle.size() + 10)
            continue;
        // The date is read from the last ten characters. The middle text must end right before
        // them, so a source that itself contains " reference rate of " is split at the last
        // occurrence.
        const Date date = ParseDate(line.substr(line.size() - 10));
        const std::string_view rest = line.substr(0, line.size() - 10);
        if (!date.ok() || rest.substr(rest.size() - middle.size()) != middle)
            continue;
        // The first line that reads fully wins, and the source between prefix and middle may be
        // empty.
        return RateOrigin{
            std::string(rest.substr(start.size(), rest.size() - start.size() - middle.size())),
            date};
    }
    return std::nullopt;
}

// Rates from a Friday are still fresh on Tuesday (4 days) and stale on Wednesday (5 days). A date
// after today gives a negative gap, which is never stale.
bool IsStale(const Date& date, const Date& today) {
    return std::chrono::sys_days(today) - std::chrono::sys_days(date) > std::chrono::days{4};
}

std::string CurrencyFileName(const std::string& code) {
    return code + ".nod";
}

std::string PairFileName(const std::string& from, const std::string& to) {
    return from + "-" + to + ".nod";
}

std::string CurrencyDefinition(const CurrencyRate& rate, const CurrencyNames& names,
                               const RateOrigin& origin) {
    const std::string name = InCodePage(names.NameOf(rate.code), rate.code);
    // The rate text is written as published, not reformatted, so the comment, the MATH line and
    // the check lines all use the same digits.
    return Lines(
               {"' Quavomat conversion: " + name + " and euro, generated from a reference rate.",
                "' Reference rates are indicative, not the rates of a transaction.",
                SourceLine(origin), "' 1 euro = " + rate.rate + " " + rate.code,
                "NAME " + name + " - Euro", "URLN " + rate.code, "INPUT1 " + name, "INPUT2 Euro",
                "SYMB3 " + rate.code, "SYMB4 EUR", "MATH " + rate.code + " / " + rate.rate,
                "FORMAT 0.00", ErrorLine,
                "' Checks worked out apart from the engine, rounded half up to the cent:",
                "' to euros amount / " + rate.rate + ", from euros amount * " + rate.rate + "."}) +
           Checks("1", rate.rate);
}

std::string PairDefinition(const CurrencyRate& from, const CurrencyRate& to,
                           const CurrencyNames& names, const RateOrigin& origin) {
    const std::string fromName = InCodePage(names.NameOf(from.code), from.code);
    const std::string toName = InCodePage(names.NameOf(to.code), to.code);
    // Two MATH lines go from the first currency to EUR and on to the second. The checks pass
    // to.rate as multiplier and from.rate as divisor, matching amount * to / from.
    return Lines({"' Quavomat conversion: " + fromName + " and " + toName +
                      ", through the euro, generated from reference rates.",
                  "' Reference rates are indicative, not the rates of a transaction.",
                  SourceLine(origin),
                  "' 1 euro = " + from.rate + " " + from.code + " = " + to.rate + " " + to.code,
                  "' The euro amount is not rounded between the two steps.",
                  "NAME " + fromName + " - " + toName, "URLN " + from.code + "-" + to.code,
                  "INPUT1 " + fromName, "INPUT2 " + toName, "SYMB3 " + from.code,
                  "SYMB4 " + to.code, "MATH " + from.code + " / " + from.rate,
                  "MATH EUR * " + to.rate, "FORMAT 0.00", ErrorLine,
                  "' Checks worked out apart from the engine, rounded half up to the cent:",
                  "' amount * " + to.rate + " / " + from.rate + ", and the reverse."}) +
           Checks(to.rate, from.rate);
}

} // namespace ombrix::rates
