// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// ombrixconv's rate commands end to end, against a local server on
// 127.0.0.1 and local files: updates that work, updates that fail and leave
// the rates in use untouched, pairs, and conversions at past dates.

#include "RateServer.h"
#include "RunProcess.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace ombrix {
namespace {

namespace fs = std::filesystem;

// The built converter; every Run starts a fresh process of it with environment_.
const std::string program = std::string(OMBRIX_BIN_DIR) + "/ombrixconv";
// Ends in a slash so fixture names append directly; it is the same folder RateServer hands to the
// script.
const std::string fixtures = std::string(OMBRIX_FIXTURES) + "/rates/";

// Each test gets an empty data home, so rate files written by one test never reach another.
class RatesCommand : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = testing::TestFolderPath("ombrix_rates_");
        // Clears whatever an earlier run left under the same path before the test starts.
        fs::remove_all(home_);
        fs::create_directories(home_);
        environment_ = {"XDG_DATA_HOME=" + home_.string(), "no_proxy=*", "NO_PROXY=*", "LC_ALL=C"};
    }
    void TearDown() override { fs::remove_all(home_); }

    testing::ProcessResult Run(const std::vector<std::string>& arguments) {
        return testing::RunProcess(program, arguments, "", environment_);
    }
    // The folder the update reports writing to, as the first test checks against the program's own
    // output.
    fs::path Rates() const { return home_ / "Quavomat" / "Rates"; }

    // Every file of the rate folders, by name, with its bytes.
    std::map<std::string, std::string> Snapshot() const {
        // Keys are paths relative to home_, such as "Quavomat/Rates/USD.nod", so two snapshots are
        // equal only when the same files hold the same bytes. The iterator throws if
        // home_/Quavomat does not exist, so a snapshot is only taken after an update has
        // succeeded.
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(home_ / "Quavomat")) {
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                files[fs::relative(entry.path(), home_).string()] =
                    std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        return files;
    }

    fs::path home_;
    std::vector<std::string> environment_;
};

TEST_F(RatesCommand, UpdateWritesDefinitionsThatPassTheirChecks) {
    testing::RateServer server;
    const testing::ProcessResult update =
        Run({"--update-rates", "--rates-source", server.Url("good/eurofxref-daily.xml")});
    EXPECT_EQ(update.exitCode, 0) << update.err;
    EXPECT_EQ(update.out,
              "Reference rates of 2024-03-15: 8 currencies written to " + Rates().string() + "\n");

    std::ifstream usd(Rates() / "USD.nod", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(usd), {});
    // The definition records its source URL and date, with CRLF line ends that the search must
    // match exactly.
    EXPECT_NE(text.find("'SOURCE " + server.Url("good/eurofxref-daily.xml") +
                        " reference rate of 2024-03-15\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("MATH USD / 1.0856\r\n"), std::string::npos);
    // The downloaded file is kept beside the definitions it produced.
    EXPECT_TRUE(fs::exists(Rates() / "eurofxref-daily.xml"));

    const testing::ProcessResult check = Run({"--check", Rates().string()});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    // Eight currency files at six checks each give the 48.
    EXPECT_NE(check.out.find("8 files checked, 48 checks: 48 held, 0 failed"), std::string::npos)
        << check.out;
    // Rates/USD names the file in the data folder, to convert and to check.
    const testing::ProcessResult convert = Run({"--decimal-separator=.", "Rates/USD", "100", "-r"});
    EXPECT_EQ(convert.out, "108.56\n") << convert.err;
    // A name with or without .nod and the whole folder all resolve against the data folder.
    const struct {
        const char* argument;
        const char* summary;
    } names[] = {{"Rates/USD", "1 file checked, 6 checks: 6 held, 0 failed"},
                 {"Rates/USD.nod", "1 file checked, 6 checks: 6 held, 0 failed"},
                 {"Rates", "8 files checked, 48 checks: 48 held, 0 failed"}};
    for (const auto& name : names) {
        const testing::ProcessResult byName = Run({"--check", name.argument});
        EXPECT_EQ(byName.exitCode, 0) << name.argument << "\n" << byName.out;
        EXPECT_NE(byName.out.find(name.summary), std::string::npos) << name.argument << "\n"
                                                                    << byName.out;
    }
    // An unknown currency name is a failure (1), not a usage error.
    const testing::ProcessResult absent = Run({"--check", "Rates/XYZ"});
    EXPECT_EQ(absent.exitCode, 1) << absent.out;
}

TEST_F(RatesCommand, FailedUpdatesSayWhyAndKeepThePreviousRates) {
    testing::RateServer server;
    // Seeds the 2024-03-14 rates from a local file, so each failing case below has earlier rates
    // to keep.
    ASSERT_EQ(Run({"--update-rates", "--rates-source", fixtures + "older-daily.xml"}).exitCode, 0);
    const std::map<std::string, std::string> before = Snapshot();
    ASSERT_FALSE(before.empty());

    struct Case {
        const char* what;
        std::string source;
        std::string errContains;
    };
    // One source per way an update can fail: HTTP status, body content, rate values, size limits,
    // redirects, timeout, no listener and local files.
    const Case cases[] = {
        {"404", server.Url("status/404/eurofxref-daily.xml"), "HTTP status 404"},
        {"500", server.Url("status/500/eurofxref-daily.xml"), "HTTP status 500"},
        {"empty body", server.Url("empty/eurofxref-daily.xml"), "the file is empty"},
        {"truncated", server.Url("file/truncated/x.xml"), "malformed data"},
        {"malformed", server.Url("file/malformed/x.xml"), "not well-formed"},
        {"zero rate", server.Url("file/zero-rate/x.xml"), "(\"0\") is zero"},
        {"negative rate", server.Url("file/negative-rate/x.xml"), "is negative"},
        {"absurd rate", server.Url("file/huge-rate/x.xml"), "(\"1e30\")"},
        {"unknown code", server.Url("file/unknown-code/x.xml"), "XQZ on 2024-03-15 is not a known"},
        {"future date", server.Url("file/future-date/x.xml"), "2999-01-04 lies in the future"},
        {"redirect loop", server.Url("loop/eurofxref-daily.xml"), "redirections"},
        {"announced size", server.Url("big/eurofxref-daily.xml"), "larger than 1048576 bytes"},
        {"streamed size", server.Url("bigstream/eurofxref-daily.xml"), "larger than 1048576"},
        {"stall", server.Url("stall/eurofxref-daily.xml"), "timeout"},
        {"no server", testing::ClosedPortUrl("eurofxref-daily.xml"), "no network"},
        {"missing file", fixtures + "absent.xml", "could not be read"},
        {"local malformed file", fixtures + "malformed.xml", "not well-formed"},
    };
    for (const Case& c : cases) {
        const testing::ProcessResult r =
            Run({"--update-rates", "--rates-timeout", "1", "--rates-source", c.source});
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_NE(r.err.find("the rates were not updated: "), std::string::npos) << c.what;
        EXPECT_NE(r.err.find(c.errContains), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("the rates of 2024-03-14 stay in use"), std::string::npos)
            << c.what << ": " << r.err;
        // A failed update must leave every file unchanged, including the kept download, not just
        // the definitions.
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
}

// GNOME's proxy settings, given by a settings file of the test's own; the
// proxy answers with the rates of 2024-03-14, the server itself with those
// of 2024-03-15.
TEST_F(RatesCommand, UpdatesGoThroughTheProxyTheDesktopOrTheEnvironmentNames) {
    const fs::path log = home_ / "proxy.log";
    testing::RateServer origin;
    testing::RateServer proxy(log.string());
    // Without a port, proxyUrl and atProxy would name port 0 and every proxied case would fail for
    // the wrong reason.
    ASSERT_GT(proxy.Port(), 0);
    const std::string source = origin.Url("good/eurofxref-daily.xml");
    const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.Port());
    const std::string nowhere = testing::ClosedPortUrl("");
    const fs::path config = home_ / "config";
    fs::create_directories(config / "glib-2.0" / "settings");

    struct Case {
        const char* what;
        std::string mode;
        std::string desktopProxy; // host and port, "127.0.0.1:N"
        std::vector<std::string> environment;
        bool proxied;
    };
    const std::string atProxy = "127.0.0.1:" + std::to_string(proxy.Port());
    const std::string atNowhere = nowhere.substr(7, nowhere.size() - 8);
    // In the two cases naming atNowhere, success proves that the http_proxy variable was used and
    // the desktop proxy was not.
    const Case cases[] = {
        {"desktop proxy", "manual", atProxy, {}, true},
        {"desktop says none", "none", atProxy, {}, false},
        {"no_proxy=* still goes direct", "manual", atProxy, {"no_proxy=*"}, false},
        {"environment variable wins", "manual", atNowhere, {"http_proxy=" + proxyUrl}, true},
        {"environment variable alone", "none", atNowhere, {"http_proxy=" + proxyUrl}, true},
    };
    for (const Case& c : cases) {
        const std::size_t colon = c.desktopProxy.find(':');
        // Rewritten from scratch for each case. With GSETTINGS_BACKEND=keyfile and
        // XDG_CONFIG_HOME, GLib reads its settings from config/glib-2.0/settings/keyfile. The host
        // and port are split at the colon.
        std::ofstream(config / "glib-2.0" / "settings" / "keyfile", std::ios::trunc)
            << "[system/proxy]\nmode='" << c.mode << "'\nignore-hosts=@as []\n\n"
            << "[system/proxy/http]\nhost='" << c.desktopProxy.substr(0, colon)
            << "'\nport=" << c.desktopProxy.substr(colon + 1) << "\n";
        // Removes the previous case's requests. When nothing is proxied the file is never created,
        // and the read below yields an empty string.
        fs::remove(log);
        // Replaces SetUp's environment, including its no_proxy=*. Every proxy variable is listed
        // empty, so a proxy is named only by the desktop settings or by the case's own entries
        // appended next.
        environment_ = {"XDG_DATA_HOME=" + home_.string(),
                        "LC_ALL=C",
                        "DESKTOP_SESSION=gnome",
                        "GSETTINGS_BACKEND=keyfile",
                        "XDG_CONFIG_HOME=" + config.string(),
                        "http_proxy=",
                        "https_proxy=",
                        "HTTPS_PROXY=",
                        "all_proxy=",
                        "ALL_PROXY=",
                        "no_proxy=",
                        "NO_PROXY="};
        environment_.insert(environment_.end(), c.environment.begin(), c.environment.end());
        const testing::ProcessResult r = Run({"--update-rates", "--rates-source", source});
        EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
        std::ifstream in(log);
        const std::string seen(std::istreambuf_iterator<char>(in), {});
        if (c.proxied) {
            // A proxy receives the absolute URL in the request line, which is what the proxy
            // server logs.
            EXPECT_EQ(seen, "GET " + source + " HTTP/1.1\n") << c.what;
            EXPECT_NE(r.out.find("rates of 2024-03-14"), std::string::npos)
                << c.what << ": " << r.out;
        } else {
            EXPECT_EQ(seen, "") << c.what;
            EXPECT_NE(r.out.find("rates of 2024-03-15"), std::string::npos)
                << c.what << ": " << r.out;
        }
    }
}

TEST_F(RatesCommand, PairGoesThroughTheUnroundedEuroAndFollowsUpdates) {
    ASSERT_EQ(Run({"--update-rates", "--rates-source", fixtures + "good-daily.xml"}).exitCode, 0);
    // The lower-case code is accepted, and the pair is written under its upper-case name.
    const testing::ProcessResult pair = Run({"--pair", "usd", "JPY"});
    EXPECT_EQ(pair.exitCode, 0) << pair.err;
    EXPECT_EQ(pair.out, "Pair written to " + (Rates() / "USD-JPY.nod").string() + "\n");
    // 1 USD = 1 / 1.0856 EUR = 0.92114...; * 163.45 = 150.5619... JPY. Rounding
    // the euro amount to the cent first would give 0.92 * 163.45 = 150.37.
    const testing::ProcessResult forward =
        Run({"--decimal-separator=.", "Rates/USD-JPY", "1", "100"});
    // 100 USD gives 100 / 1.0856 * 163.45 = 15056.19, which is the forward result times 100 and
    // again unrounded through the euro.
    EXPECT_EQ(forward.out, "150.56\n15056.19\n") << forward.err;
    // 1000 JPY / 163.45 * 1.0856 = 6.64178...
    EXPECT_EQ(Run({"--decimal-separator=.", "-r", "Rates/USD-JPY", "1000"}).out, "6.64\n");
    // The pair file must pass the same checks as the currency files beside it.
    EXPECT_EQ(Run({"--check", Rates().string()}).exitCode, 0);

    // An update makes the pair again with its own rates.
    const testing::ProcessResult update =
        Run({"--update-rates", "--rates-source", fixtures + "older-daily.xml"});
    // Existing pairs are rebuilt from the new rates during the update itself.
    EXPECT_NE(update.out.find("Pair USD-JPY made again"), std::string::npos) << update.out;
    // 1 / 1.0810 * 161.20 = 149.1212...
    EXPECT_EQ(Run({"--decimal-separator=.", "Rates/USD-JPY", "1"}).out, "149.12\n");
    EXPECT_FALSE(
        fs::exists(Rates() / "CHF.nod")); // not in the older file: the set is replaced whole

    // A pair with the euro itself is refused.
    const testing::ProcessResult euro = Run({"--pair", "USD", "EUR"});
    EXPECT_EQ(euro.exitCode, 1);
    const testing::ProcessResult absent = Run({"--pair", "USD", "CHF"});
    EXPECT_EQ(absent.exitCode, 1);
    // The error names the date of the rates now in use, 2024-03-14 after the older update.
    EXPECT_NE(absent.err.find("CHF is not among the rates of 2024-03-14"), std::string::npos);
}

TEST_F(RatesCommand, PastDatesUseTheWorkingDayOnOrBefore) {
    testing::RateServer server;
    // Only the dated cases that must fetch name this source; the others name a port with no
    // listener.
    const std::string source = server.Url("good/eurofxref-daily.xml");
    // Cases that must not fetch still name a source: nothing here may reach the bank.
    const std::string nowhere = testing::ClosedPortUrl("eurofxref-daily.xml");
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
        std::string errContains; // "" expects nothing on stderr
    };
    // Exit code 1 means the rates cannot answer the date, and 2 means the arguments themselves are
    // wrong (an impossible date, or a file that is not a rate file).
    const Case cases[] = {
        // Saturday 16 March 2024 takes Friday's rates: 100 / 1.0856.
        {"weekend",
         {"--rates-date", "2024-03-16", "--rates-source", source, "Rates/USD", "100"},
         0,
         "92.11\n",
         "the rates of 2024-03-15, the working day before, are used"},
        {"working day",
         {"--rates-date", "2024-03-14", "--rates-source", nowhere, "Rates/USD", "100"},
         0,
         "91.53\n",
         ""},
        // 100 * 161.64 / 1.0939, with the history cached by the first case.
        {"pair, cached history, no server",
         {"--rates-date", "2024-03-13", "--rates-source", nowhere, "Rates/USD-JPY", "100"},
         0,
         "14776.49\n",
         ""},
        {"before the history",
         {"--rates-date", "2024-03-01", "--rates-source", source, "Rates/USD", "1"},
         1,
         "",
         "begins on 2024-03-13"},
        // A history that stops short of the date does not lend it its last day.
        {"after the history",
         {"--rates-date", "2024-04-15", "--rates-source", source, "Rates/USD", "1"},
         1,
         "",
         "ends on 2024-03-15, so it has no rates of 2024-04-15"},
        {"no rate that day",
         {"--rates-date", "2024-03-14", "--rates-source", source, "Rates/CHF", "1"},
         1,
         "",
         "CHF has no reference rate on 2024-03-14"},
        {"future",
         {"--rates-date", "2999-01-01", "--rates-source", nowhere, "Rates/USD", "1"},
         1,
         "",
         "in the future"},
        {"not a date",
         {"--rates-date", "2024-02-30", "--rates-source", nowhere, "Rates/USD", "1"},
         2,
         "",
         "YYYY-MM-DD"},
        {"not a rate file",
         {"--rates-date", "2024-03-14", "--rates-source", nowhere, fixtures + "x.nod", "1"},
         2,
         "",
         "goes with a rate file"},
    };
    // The cases run in table order and share one data folder. Cases with no server succeed only
    // because an earlier case cached the history, so moving the weekend case breaks them.
    for (const Case& c : cases) {
        // Fixes the decimal point so that the expected output does not depend on the locale.
        std::vector<std::string> arguments{"--decimal-separator=."};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const testing::ProcessResult r = Run(arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.what;
        // An empty errContains demands silence on stderr, so working-day conversions must not
        // print the "day before" note.
        if (c.errContains.empty())
            EXPECT_EQ(r.err, "") << c.what;
        else
            EXPECT_NE(r.err.find(c.errContains), std::string::npos) << c.what << ": " << r.err;
    }
}

TEST_F(RatesCommand, UsageErrorsExitWithTwo) {
    const std::string nowhere = testing::ClosedPortUrl("eurofxref-daily.xml");
    // Each case combines options that do not go together, or lacks a needed one; a timeout of 0 is
    // also refused. The nowhere source ensures that nothing is fetched if an option is wrongly
    // accepted.
    const std::vector<std::string> cases[] = {
        {"--update-rates", "--rates-source", nowhere, "Rates/USD"},
        {"--update-rates", "--rates-source", nowhere, "--pair", "USD", "JPY"},
        {"--rates-source", fixtures + "good-daily.xml"},
        {"--pair", "USD"},
        {"--pair", "USD", "JPY", "--list"},
        {"--update-rates", "--rates-source", nowhere, "--rates-timeout", "0"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const testing::ProcessResult r = Run(arguments);
        // The first two arguments are enough to tell the cases apart in a failure message.
        EXPECT_EQ(r.exitCode, 2) << arguments[0] << " " << arguments[1];
        EXPECT_EQ(r.out, "");
    }
    // Nothing to pair with before a first update; not a usage error.
    const testing::ProcessResult pair = Run({"--pair", "USD", "JPY"});
    EXPECT_EQ(pair.exitCode, 1);
    EXPECT_NE(pair.err.find("no rates are in use yet"), std::string::npos) << pair.err;
}

} // namespace
} // namespace ombrix
