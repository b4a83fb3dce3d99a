// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
// A conversion at a past date's rates, as the window makes it: a file of its
// own, titled with the day used, so the current rate's entry is not taken
// for it; a weekend takes Friday's rates and says so.

#include "ratesdialog/rules/DatedRates.h"
#include "TestFolder.h"
#include "rates/RateDefinitions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ombrix {
namespace {

namespace fs = std::filesystem;
using rates::ParseDate;

// Local files only: a test that reached for a server would fail here.
class NoServer : public rates::Fetcher {
public:
    // Any call records a test failure and returns a default FetchResult, so the conversions below
    // must be served from the copied files alone.
    rates::FetchResult Fetch(const std::string&, const rates::FetchLimits&) override {
        ADD_FAILURE() << "a server was asked";
        return {};
    }
};

// Only USD, JPY and CHF are named, so these are the only codes the conversions can name.
rates::CurrencyNames Names() {
    std::string error;
    std::optional<rates::CurrencyNames> names = rates::CurrencyNames::FromJson(
        R"({"4217": [{"alpha_3": "USD", "name": "US Dollar"},
                     {"alpha_3": "JPY", "name": "Yen"}, {"alpha_3": "CHF", "name": "Swiss Franc"}]})",
        error);
    EXPECT_TRUE(names) << error;
    return *names;
}

// Each test gets a fresh folder: a source folder holding the daily file, and the same history
// fixture under both history file names.
class DatedRates : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testing::TestFolderPath("ombrix_dated_");
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "source");
        // OMBRIX_FIXTURES is the fixtures folder given to the build.
        const std::string fixtures = std::string(OMBRIX_FIXTURES) + "/rates/";
        fs::copy_file(fixtures + "good-daily.xml", folder_ / "source" / rates::DailyFileName);
        for (const char* name : {rates::RecentHistoryFileName, rates::FullHistoryFileName})
            fs::copy_file(fixtures + "history.xml", folder_ / "source" / name);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Every request fixes today at 2024-03-19 and writes under folder_/data; only the wanted day
    // changes from test to test.
    rates::PastRatesRequest Request(const char* wanted) const {
        rates::PastRatesRequest request;
        request.dataFolder = (folder_ / "data").string();
        request.source = (folder_ / "source" / rates::DailyFileName).string();
        request.today = ParseDate("2024-03-19");
        request.wanted = ParseDate(wanted);
        return request;
    }

    fs::path folder_;
};

// 2024-03-16 is a Saturday. The conversion uses Friday 2024-03-15, and both the file name and the
// NAME line carry the day used rather than the day asked for. The file lands in RatesDated with
// CRLF line ends.
TEST_F(DatedRates, AWeekendTakesFridaysRatesInAFileOfItsOwn) {
    NoServer fetcher;
    const DatedResult result = MakeDatedConversion(Request("2024-03-16"), "USD", fetcher, Names());
    EXPECT_EQ(result.message, "2024-03-16 has no reference rates; the rates of 2024-03-15, the "
                              "working day before, are used.");
    EXPECT_EQ(fs::path(result.path).filename(), "USD 2024-03-15.nod");
    EXPECT_EQ(fs::path(result.path).parent_path(), folder_ / "data" / "RatesDated");
    std::ifstream in(result.path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("\r\nURLN USD 2024-03-15\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nNAME US Dollar - Euro (2024-03-15)\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nMATH USD / 1.0856\r\n"), std::string::npos) << text;
    // The source line written into the file reads back as the day actually used.
    EXPECT_EQ(rates::DateText(rates::FindSourceLine(text)->date), "2024-03-15");
}

// 2024-03-13 has its own rates, so the message names that day alone and gives no fallback note.
TEST_F(DatedRates, PairsAndFailures) {
    NoServer fetcher;
    const DatedResult pair =
        MakeDatedConversion(Request("2024-03-13"), "USD-JPY", fetcher, Names());
    EXPECT_EQ(pair.message, "Reference rates of 2024-03-13.");
    EXPECT_EQ(fs::path(pair.path).filename(), "USD-JPY 2024-03-13.nod");

    // Here a day is found, but it has no CHF rate, so no path comes back. The message is only
    // checked to begin with the day asked for; rfind from position 0 is a starts-with test.
    const DatedResult missing = MakeDatedConversion(Request("2024-03-14"), "CHF", fetcher, Names());
    EXPECT_TRUE(missing.path.empty());
    EXPECT_EQ(missing.message.rfind("No rates of 2024-03-14: ", 0), 0u) << missing.message;

    // A failed conversion must leave no file behind as well as return no path.
    const DatedResult early = MakeDatedConversion(Request("2024-03-01"), "USD", fetcher, Names());
    EXPECT_TRUE(early.path.empty());
    EXPECT_FALSE(fs::exists(folder_ / "data" / "RatesDated" / "USD 2024-03-01.nod"));
}

} // namespace
} // namespace ombrix
