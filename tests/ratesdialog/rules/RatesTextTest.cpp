// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
// What the rates dialog and the main window's source line say.

#include "ratesdialog/rules/RatesText.h"
#include "rates/RateDefinitions.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

using rates::ParseDate;

// Only USD and JPY are named, matching the two rates InUse supplies.
rates::CurrencyNames Names() {
    std::string error;
    std::optional<rates::CurrencyNames> names = rates::CurrencyNames::FromJson(
        R"({"4217": [{"alpha_3": "USD", "name": "US Dollar"},
                     {"alpha_3": "JPY", "name": "Yen"}]})",
        error);
    EXPECT_TRUE(names) << error;
    return *names;
}

// InUse builds one day holding USD and JPY, together with the source name.
rates::RatesInUse InUse(const char* date) {
    return {{ParseDate(date), {{"USD", "1.0856"}, {"JPY", "163.45"}}}, "European Central Bank"};
}

// From a today of 2024-03-19, rates of 2024-03-15 are 4 days old and rates of 2024-03-01 are 18.
TEST(RatesText, RatesInUseSayTheirDaySourceAndAge) {
    const rates::Date today = ParseDate("2024-03-19");
    // With no rates at all, the view is never marked stale.
    const RatesInUseView none = DescribeRatesInUse(std::nullopt, today);
    EXPECT_EQ(none.text, "No exchange rates yet. Update now fetches the reference rates.");
    EXPECT_FALSE(none.stale);

    const RatesInUseView fresh = DescribeRatesInUse(InUse("2024-03-15"), today);
    EXPECT_EQ(fresh.text,
              "Reference rates of 2024-03-15 from European Central Bank, 2 currencies.");
    EXPECT_FALSE(fresh.stale);

    // An 18-day age is stale, and the age sentence is added after the day, source and count.
    const RatesInUseView old = DescribeRatesInUse(InUse("2024-03-01"), today);
    EXPECT_TRUE(old.stale);
    EXPECT_EQ(old.text, "Reference rates of 2024-03-01 from European Central Bank, 2 currencies. "
                        "They are 18 days old.");
}

// Across the cases the limit shows up: at 4 days old (2024-03-19) the note is plain, while at 5
// days (2024-03-20) it is stale and the age goes in parentheses.
TEST(RatesText, SourceLineOfAGeneratedDefinition) {
    const std::string definition = rates::CurrencyDefinition(
        {"USD", "1.0856"}, Names(), {"European Central Bank", ParseDate("2024-03-15")});
    struct Case {
        const char* today;
        const char* text;
        bool stale;
    } cases[] = {
        {"2024-03-15", "Rate of 2024-03-15, European Central Bank", false},
        {"2024-03-19", "Rate of 2024-03-15, European Central Bank", false},
        {"2024-03-20", "Rate of 2024-03-15 (5 days old), European Central Bank", true},
    };
    // The note is read from the definition text itself, through its source line.
    for (const Case& c : cases) {
        const std::optional<SourceNote> note = SourceNoteFor(definition, ParseDate(c.today));
        ASSERT_TRUE(note) << c.today;
        EXPECT_EQ(note->text, c.text);
        EXPECT_EQ(note->stale, c.stale) << c.today;
    }
    // A hand-written definition has no source line, so none is shown.
    EXPECT_FALSE(SourceNoteFor("NAME Miles\r\nMATH x * 1.609\r\n", ParseDate("2024-03-15")));
    // The file's Windows-1252 reaches the window as UTF-8.
    EXPECT_EQ(SourceNoteFor("'SOURCE Banco de Espa\xF1"
                            "a reference rate of 2024-03-15\r\n",
                            ParseDate("2024-03-15"))
                  ->text,
              "Rate of 2024-03-15, Banco de Espa\xC3\xB1"
              "a");
}

// The message of a failed update is placed inside the sentence, which also says the old rates
// remain.
TEST(RatesText, UpdateOutcomes) {
    rates::UpdateResult failed;
    failed.message = "timed out after 30 seconds";
    EXPECT_EQ(UpdateOutcomeText(failed), "The rates were not updated: timed out after 30 seconds. "
                                         "The rates in use stay as they were.");
    rates::UpdateResult done;
    done.ok = true;
    done.date = ParseDate("2024-03-15");
    done.currencies = 30;
    EXPECT_EQ(UpdateOutcomeText(done), "Updated: reference rates of 2024-03-15, 30 currencies.");
    // A single dropped pair is counted in the singular, "1 pair".
    done.dropped = {"USD-XXX"};
    EXPECT_EQ(UpdateOutcomeText(done), "Updated: reference rates of 2024-03-15, 30 currencies. "
                                       "No longer published, so removed: 1 pair.");
}

// The language file's sentences take the figures where they put them; a
// source address holding "%2" (an escaped character) is not filled in again.
TEST(RatesText, WordingOfTheLanguageFile) {
    // The German "updated" sentence puts %2 (the count) before %1 (the date), which shows that
    // figures go wherever the marks stand.
    RatesWording german;
    german.inUse = "Referenzkurse vom %1, Quelle: %2, %3 W\xC3\xA4hrungen.";
    german.age = "Sie sind %1 Tage alt.";
    german.notUpdated = "Die Kurse wurden nicht aktualisiert: %1.";
    german.updated = "%2 Kurse vom %1.";
    german.droppedPairs = "Entfernt: %1 Paare.";
    rates::RatesInUse inUse = InUse("2024-03-01");
    // The "%20" in this address contains "%2", which must come through unchanged after it has been
    // put in for %2 itself.
    inUse.source = "http://example.org/rates%201.xml";
    EXPECT_EQ(DescribeRatesInUse(inUse, ParseDate("2024-03-19"), german).text,
              "Referenzkurse vom 2024-03-01, Quelle: http://example.org/rates%201.xml, 2 "
              "W\xC3\xA4hrungen. Sie sind 18 Tage alt.");

    rates::UpdateResult failed;
    // A "%1" inside an error message must likewise not be filled with anything.
    failed.message = "HTTP status 404 from http://x/%1";
    EXPECT_EQ(UpdateOutcomeText(failed, german),
              "Die Kurse wurden nicht aktualisiert: HTTP status 404 from http://x/%1.");
    rates::UpdateResult done;
    done.ok = true;
    done.date = ParseDate("2024-03-15");
    done.currencies = 30;
    done.dropped = {"USD-XXX", "JPY-XXX"};
    EXPECT_EQ(UpdateOutcomeText(done, german), "30 Kurse vom 2024-03-15. Entfernt: 2 Paare.");
    // A sentence with a mark it has no figure for keeps it.
    EXPECT_EQ(Fill("%1 and %4, 100%", {"one"}), "one and %4, 100%");
}

// InUse lists USD first, but the choices come out ordered by code. Each label is the code, two
// spaces, then the name.
TEST(RatesText, CurrencyChoicesAreSortedByCode) {
    const std::vector<CurrencyChoice> choices = CurrencyChoices(InUse("2024-03-15").day, Names());
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].code, "JPY");
    EXPECT_EQ(choices[0].label, "JPY  Yen");
    EXPECT_EQ(choices[1].label, "USD  US Dollar");
}

} // namespace
} // namespace ombrix
