// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/RateXml.h"

#include <libxml/xmlreader.h>

#include <memory>
#include <optional>

namespace ombrix::rates {
namespace {

// Longer than any code, date or rate; a longer one is not ours.
constexpr std::size_t MaxAttributeLength = 32;
// A cap on rates for each day. Together with maxDays it bounds how much one file can make the
// parser hold.
constexpr std::size_t MaxCurrenciesADay = 400;

// Lets unique_ptr free the reader through libxml2 on every early return in ParseRateXml.
struct ReaderDeleter {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

// The first problem libxml2 reports, kept for the message.
void KeepFirstError(void* arg, const xmlError* error) {
    // arg is the std::string that ParseRateXml registers with the reader. Once that string is
    // non-empty, later calls change nothing. Trailing newlines and spaces are trimmed so that "
    // (line N)" follows the message text directly.
    auto* first = static_cast<std::string*>(arg);
    if (first->empty() && error != nullptr && error->message != nullptr) {
        *first = error->message;
        while (!first->empty() && (first->back() == '\n' || first->back() == ' '))
            first->pop_back();
        *first += " (line " + std::to_string(error->line) + ")";
    }
}

// The libxml2-allocated value is copied into a std::string and then freed. nullopt tells an absent
// attribute apart from an empty one, and the checks below rely on that difference.
std::optional<std::string> Attribute(xmlTextReader* reader, const char* name) {
    xmlChar* value = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr)
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

} // namespace

// Walks the document once with the streaming reader. A Cube with time opens a day, and a Cube with
// currency and rate adds to the day opened last, but only as its direct child. Each failure
// returns at once with the days read so far, so callers must check Ok() before using days.
ParsedRates ParseRateXml(std::string_view xml, std::size_t maxDays) {
    ParsedRates parsed;
    // Empty text gets its own message here instead of whatever libxml2 would report.
    if (xml.empty()) {
        parsed.error = "the file is empty";
        return parsed;
    }
    // No network, no entity substitution, no DTD loading: a rate file needs none.
    std::unique_ptr<xmlTextReader, ReaderDeleter> reader(
        xmlReaderForMemory(xml.data(), int(xml.size()), nullptr, nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // A null reader means libxml2 could not set up reading at all; no structured error exists yet
    // to quote.
    if (!reader) {
        parsed.error = "the file could not be read as XML";
        return parsed;
    }
    std::string libxmlError;
    // Errors go into libxmlError instead of being printed (NOERROR and NOWARNING silence the
    // default output). It is quoted only when reading fails.
    xmlTextReaderSetStructuredErrorHandler(
        reader.get(), [](void* arg, xmlErrorPtr error) { KeepFirstError(arg, error); },
        &libxmlError);

    int dayDepth = -1; // depth of the open day's Cube; -1 when none is open
    int status = 0;
    while ((status = xmlTextReaderRead(reader.get())) == 1) {
        const int type = xmlTextReaderNodeType(reader.get());
        // Any DOCTYPE refuses the file outright, so no entity declarations from it are ever
        // expanded.
        if (type == XML_READER_TYPE_DOCUMENT_TYPE) {
            parsed.error = "the file declares a document type, which a rate file never does";
            return parsed;
        }
        // Text, whitespace, comments and end tags are skipped. The end of a day is noticed instead
        // through the depth of the next element.
        if (type != XML_READER_TYPE_ELEMENT)
            continue;
        const int depth = xmlTextReaderDepth(reader.get());
        // Example: a day Cube at depth 2 holds its rates at depth 3. The next day's Cube, back at
        // depth 2, closes the old day here before it is read as a new one.
        if (dayDepth >= 0 && depth <= dayDepth)
            dayDepth = -1; // the open day has ended
        const xmlChar* local = xmlTextReaderConstLocalName(reader.get());
        // Matching on the local name ignores any namespace prefix on Cube.
        if (local == nullptr || std::string_view(reinterpret_cast<const char*>(local)) != "Cube")
            continue;
        const std::optional<std::string> time = Attribute(reader.get(), "time");
        const std::optional<std::string> currency = Attribute(reader.get(), "currency");
        const std::optional<std::string> rate = Attribute(reader.get(), "rate");
        // Checked before any other use, so an oversized value never reaches the error messages
        // built below.
        for (const auto* value : {&time, &currency, &rate}) {
            if (*value && (*value)->size() > MaxAttributeLength) {
                parsed.error = "an attribute is far longer than a date, code or rate";
                return parsed;
            }
        }
        if (time) {
            if (currency || rate) {
                parsed.error = "a Cube has both a time and a currency or rate";
                return parsed;
            }
            const Date date = ParseDate(*time);
            if (!date.ok()) {
                parsed.error = "the time \"" + *time + "\" is not a date written YYYY-MM-DD";
                return parsed;
            }
            // Checked before appending: with maxDays 10, exactly ten days are allowed and the
            // eleventh fails.
            if (parsed.days.size() >= maxDays) {
                parsed.error = "the file holds more than " + std::to_string(maxDays) + " days";
                return parsed;
            }
            // A linear scan. Since the number of days is bounded by maxDays, the total cost is at
            // most quadratic in that bound.
            for (const DayRates& day : parsed.days) {
                if (day.date == date) {
                    parsed.error = "the date " + *time + " appears twice";
                    return parsed;
                }
            }
            parsed.days.push_back({date, {}});
            // A self-closing dated Cube leaves no day open. It is still pushed, and the final
            // check then refuses it as a day with no rates.
            dayDepth = xmlTextReaderIsEmptyElement(reader.get()) == 1 ? -1 : depth;
            continue;
        }
        // A Cube with none of the three attributes is the wrapper around the days, so it is passed
        // over.
        if (!currency && !rate)
            continue; // the enveloping Cube
        if (!currency || !rate) {
            parsed.error = "a Cube has a currency without a rate or a rate without a currency";
            return parsed;
        }
        // Rates must be direct children of the open day. Under a day at depth 2, a rate at depth
        // 4, or one after the day has closed, is refused.
        if (dayDepth < 0 || depth != dayDepth + 1) {
            parsed.error = "the rate of " + *currency + " stands outside a dated Cube";
            return parsed;
        }
        // back() is the open day: dayDepth becomes non-negative only right after a day is pushed.
        DayRates& day = parsed.days.back();
        if (day.Find(*currency) != nullptr) {
            parsed.error = *currency + " appears twice on " + DateText(day.date);
            return parsed;
        }
        if (day.rates.size() >= MaxCurrenciesADay) {
            parsed.error = "a day holds more than " + std::to_string(MaxCurrenciesADay) + " rates";
            return parsed;
        }
        day.rates.push_back({*currency, *rate});
    }
    // xmlTextReaderRead returns 0 at the end of the document and -1 on an error. Only 0 means the
    // whole text was read.
    if (status != 0) {
        parsed.error = "the XML is not well-formed" +
                       (libxmlError.empty() ? std::string() : ": " + libxmlError);
        return parsed;
    }
    if (parsed.days.empty())
        parsed.error = "the file holds no dated rates";
    // Only the first empty day is reported. Once error is set, including by the "no dated rates"
    // case, the remaining days leave it alone.
    for (const DayRates& day : parsed.days) {
        if (parsed.error.empty() && day.rates.empty())
            parsed.error = "the day " + DateText(day.date) + " holds no rates";
    }
    return parsed;
}

} // namespace ombrix::rates
