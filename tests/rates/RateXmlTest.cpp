// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The rate file reader on hostile and broken input, and the checks that
// decide whether parsed rates may be used.

#include "rates/RateXml.h"
#include "rates/CurrencyNames.h"
#include "rates/RateChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrix::rates {
namespace {

// The rate Cubes sit in the default namespace inside an outer Cube that has no time attribute. A
// rate placed straight inside that outer Cube is therefore "outside a dated Cube".
std::string Envelope(const std::string& cubes) {
    return "<?xml version='1.0'?><e:Envelope xmlns:e='urn:e' xmlns='urn:r'><Cube>" + cubes +
           "</Cube></e:Envelope>";
}

// The second argument caps how many days are accepted; the test at the end of
// RefusesWhatIsNoRateFile shows it.
TEST(RateXml, ReadsDaysInFileOrder) {
    // Days are not sorted by date: 2024-03-15 comes first because the file lists it first.
    const ParsedRates parsed = ParseRateXml(
        Envelope("<Cube time='2024-03-15'><Cube currency='USD' rate='1.0856'/>"
                 "<Cube currency='JPY' rate='163.45'/></Cube>"
                 "<Cube time='2024-03-14'><Cube currency='USD' rate='1.0925'/></Cube>"),
        10);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    ASSERT_EQ(parsed.days.size(), 2u);
    EXPECT_EQ(DateText(parsed.days[0].date), "2024-03-15");
    ASSERT_EQ(parsed.days[0].rates.size(), 2u);
    // Rates inside a day also keep file order, and the rate stays text exactly as written
    // ("163.45").
    EXPECT_EQ(parsed.days[0].rates[1].code, "JPY");
    EXPECT_EQ(parsed.days[0].rates[1].rate, "163.45");
    // Find looks a rate up by currency code within one day.
    EXPECT_EQ(parsed.days[1].Find("USD")->rate, "1.0925");
}

// Each case gives a piece of text that the error must contain, so the messages may carry more
// detail than the tests name.
TEST(RateXml, RefusesWhatIsNoRateFile) {
    const std::string usd = "<Cube currency='USD' rate='1.0856'/>";
    struct Case {
        const char* what;
        std::string xml;
        std::string error;
    };
    // In "truncated", cutting at 80 characters ends the document inside the markup. The entity
    // case is refused for its document type declaration and never reaches expansion. In "rate
    // after its day closed", the second Cube has no time, so its rate is undated.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"not XML", "hello", "not well-formed"},
        {"truncated", Envelope("<Cube time='2024-03-15'>" + usd + "</Cube>").substr(0, 80),
         "not well-formed"},
        {"entity expansion",
         "<?xml version='1.0'?><!DOCTYPE e [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;'>]>"
         "<e>&b;</e>",
         "document type"},
        {"no days", Envelope(""), "no dated rates"},
        {"day without rates", Envelope("<Cube time='2024-03-15'/>"), "holds no rates"},
        {"rate outside a day", Envelope(usd), "outside a dated Cube"},
        {"rate nested too deep", Envelope("<Cube time='2024-03-15'><x>" + usd + "</x></Cube>"),
         "outside a dated Cube"},
        {"rate after its day closed",
         Envelope("<Cube time='2024-03-15'>" + usd + "</Cube><Cube>" + usd + "</Cube>"),
         "outside a dated Cube"},
        {"impossible date", Envelope("<Cube time='2024-02-30'>" + usd + "</Cube>"), "not a date"},
        {"date twice",
         Envelope("<Cube time='2024-03-15'>" + usd + "</Cube><Cube time='2024-03-15'>" + usd +
                  "</Cube>"),
         "appears twice"},
        {"currency twice", Envelope("<Cube time='2024-03-15'>" + usd + usd + "</Cube>"),
         "USD appears twice"},
        {"rate without currency", Envelope("<Cube time='2024-03-15'><Cube rate='1'/></Cube>"),
         "without"},
        {"long attribute",
         Envelope("<Cube time='2024-03-15'><Cube currency='USD' rate='" + std::string(100, '1') +
                  "'/></Cube>"),
         "far longer"},
    };
    // Every case must fail Ok() and must also say why, so a refusal for the wrong reason still
    // fails the test.
    for (const Case& c : cases) {
        const ParsedRates parsed = ParseRateXml(c.xml, 10);
        EXPECT_FALSE(parsed.Ok()) << c.what;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.what << ": " << parsed.error;
    }
    // These are three days, 2024-03-01 to 2024-03-03, each holding the same rate, checked against
    // a limit of 2.
    std::string days;
    for (int d = 1; d <= 3; ++d)
        days += "<Cube time='2024-03-0" + std::to_string(d) + "'>" + usd + "</Cube>";
    EXPECT_NE(ParseRateXml(Envelope(days), 2).error.find("more than 2 days"), std::string::npos);
}

// CheckRates returns an empty string when the rates may be used, and otherwise a sentence naming
// the first problem.
TEST(RateChecks, RefusesAbsurdFiguresAndDates) {
    std::string error;
    const std::optional<CurrencyNames> names = CurrencyNames::FromJson(
        R"({"4217": [{"alpha_3": "USD", "name": "US Dollar"}, {"alpha_3": "EUR", "name": "Euro"}]})",
        error);
    ASSERT_TRUE(names) << error;
    const Date today = ParseDate("2024-03-15");
    struct Case {
        const char* what;
        std::string date, code, rate;
        std::string error; // "" when the rates may be used
    };
    // The bounds include both ends: 0.0001 and 10000000 pass, but 0.00001 and 10000001 do not. The
    // "too many digits" rate has eleven decimals. A rate for the day after today is refused. So
    // are EUR itself and lower-case codes.
    const Case cases[] = {
        {"good", "2024-03-15", "USD", "1.0856", ""},
        {"smallest", "2024-03-15", "USD", "0.0001", ""},
        {"largest", "2024-03-15", "USD", "10000000", ""},
        {"too small", "2024-03-15", "USD", "0.00001", "outside the sane bounds"},
        {"too large", "2024-03-15", "USD", "10000001", "outside the sane bounds"},
        {"zero", "2024-03-15", "USD", "0.000", "is zero"},
        {"negative", "2024-03-15", "USD", "-1", "is negative"},
        {"exponent", "2024-03-15", "USD", "1e3", "not a plain decimal"},
        {"comma", "2024-03-15", "USD", "1,5", "not a plain decimal"},
        {"empty rate", "2024-03-15", "USD", "", "not a plain decimal"},
        {"too many digits", "2024-03-15", "USD", "1.23456789012", "not a plain decimal"},
        {"tomorrow", "2024-03-16", "USD", "1", "in the future"},
        {"before the euro", "1998-12-31", "USD", "1", "before the euro"},
        {"unknown", "2024-03-15", "XQZ", "1", "not a known currency"},
        {"lower case", "2024-03-15", "usd", "1", "not a three-letter code"},
        {"euro itself", "2024-03-15", "EUR", "1", "euro to itself"},
    };
    for (const Case& c : cases) {
        // Each case wraps its one rate in a single day of its own date.
        const std::vector<DayRates> days{{ParseDate(c.date), {{c.code, c.rate}}}};
        const std::string problem = CheckRates(days, today, *names, UnknownCodes::Refuse);
        if (c.error.empty())
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.error), std::string::npos) << c.what << ": " << problem;
    }
    // History files may name withdrawn currencies; they are not refused there.
    const std::vector<DayRates> withdrawn{{ParseDate("2001-03-15"), {{"CYP", "0.57"}}}};
    // CYP is not among the names given, yet UnknownCodes::Pass lets it through where Refuse would
    // not.
    EXPECT_EQ(CheckRates(withdrawn, today, *names, UnknownCodes::Pass), "");
}

// This reads the iso-codes file installed on the machine, so it depends on the system rather than
// on a fixture. FromJson refuses a "4217" that is not an array, and it refuses JSON that is cut
// short.
TEST(CurrencyNames, ReadsTheInstalledIsoCodes) {
    std::string error;
    const std::optional<CurrencyNames> names = CurrencyNames::Load(IsoCurrencyFile, error);
    ASSERT_TRUE(names) << error;
    EXPECT_EQ(names->NameOf("USD"), "US Dollar");
    EXPECT_FALSE(names->Knows("XQZ"));
    EXPECT_FALSE(CurrencyNames::FromJson("{\"4217\": 5}", error));
    EXPECT_FALSE(CurrencyNames::FromJson("{\"4217\": [", error));
}

} // namespace
} // namespace ombrix::rates
