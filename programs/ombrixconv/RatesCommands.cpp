// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "programs/ombrixconv/RatesCommands.h"

#include "platform/posix/Paths.h"
#include "rates/CurlFetcher.h"
#include "rates/DesktopProxy.h"
#include "rates/PastRates.h"
#include "rates/RateFolder.h"
#include "rates/RatesUpdate.h"
#include "settings/DataFolder.h"
#include "settings/SettingsEnvironment.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace ombrix {
namespace {

// Matched case-sensitively at the start of an argument, so "rates/USD" is not taken as a rate
// file.
constexpr const char* RatesPrefix = "Rates/";

// Worked out afresh on each call from the process environment and the program's shipped data
// folder.
std::string UserDataFolder() {
    return DataFolder(ProcessSettingsEnvironment(),
                      platform::ShippedDataFolder(platform::ExecutableFolder()));
}

// Rate files are dated by the bank's calendar; UTC is the nearest a program
// can tell without asking a server.
rates::Date TodayUtc() {
    // system_clock counts UTC, so flooring to whole days gives today's UTC date; just after
    // midnight local time east of Greenwich, that date is still yesterday.
    return rates::Date{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
}

// Without --rates-timeout the limits keep their defaults; 2.5 seconds becomes 2500 ms, and the
// option's range of 0.1 to 600 keeps the value at 100 ms or more.
rates::FetchLimits Limits(const RatesOptions& options) {
    rates::FetchLimits limits;
    if (options.timeoutSeconds)
        limits.timeout = std::chrono::milliseconds(long(*options.timeoutSeconds * 1000));
    return limits;
}

// Reports why the names could not be read; the callers then end with exit code 1.
std::optional<rates::CurrencyNames> LoadNames() {
    std::string error;
    std::optional<rates::CurrencyNames> names =
        rates::CurrencyNames::Load(rates::IsoCurrencyFile, error);
    if (!names)
        std::cerr << "ombrixconv: " << error << " (the iso-codes package provides them)\n";
    return names;
}

// Each byte goes through unsigned char so that bytes above 127 are valid input for toupper: "usd"
// gives "USD".
std::string Upper(std::string code) {
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return code;
}

// "USD" of "Rates/USD" and "Rates/USD.nod".
std::string RateStem(const std::string& given) {
    // Callers pass only names that start with RatesPrefix. The ending is cut only when it is a
    // lower-case ".nod" with something before it, so "Rates/.nod" keeps ".nod".
    std::string stem = given.substr(std::string(RatesPrefix).size());
    if (stem.size() > 4 && stem.substr(stem.size() - 4) == ".nod")
        stem.resize(stem.size() - 4);
    return stem;
}

// Returns the exit code: 0 after a summary of the rates written, or 1 when the update failed,
// after telling which earlier rates, if any, stay in use.
int Update(const RatesOptions& options, const rates::CurrencyNames& names) {
    const std::string dataFolder = UserDataFolder();
    rates::UpdateRequest request;
    request.dataFolder = dataFolder;
    request.source = options.source.value_or(rates::DefaultSource);
    request.limits = Limits(options);
    request.today = TodayUtc();
    rates::DesktopProxy proxies;
    rates::CurlFetcher fetcher(proxies);
    const rates::UpdateResult result = rates::UpdateRates(request, fetcher, names);
    if (!result.ok) {
        std::cerr << "ombrixconv: the rates were not updated: " << result.message << '\n';
        // ReadRatesInUse's error text is not needed here: either some rates are in use or none
        // are.
        std::string ignored;
        if (const auto inUse = rates::ReadRatesInUse(dataFolder, names, request.today, ignored))
            std::cerr << "ombrixconv: the rates of " << rates::DateText(inUse->day.date)
                      << " stay in use\n";
        else
            std::cerr << "ombrixconv: no rates were in use before\n";
        return 1;
    }
    std::cout << "Reference rates of " << rates::DateText(result.date) << ": " << result.currencies
              << " currencies written to " << result.folder << '\n';
    for (const std::string& pair : result.pairs)
        std::cout << "Pair " << pair << " made again with these rates\n";
    for (const std::string& pair : result.dropped)
        std::cout << "Pair " << pair << " dropped: a currency of it is no longer published\n";
    return 0;
}

// Both codes are upper-cased first, so "--pair usd jpy" makes the same pair as "USD JPY"; returns
// exit code 0 or 1.
int Pair(const RatesOptions& options, const rates::CurrencyNames& names) {
    std::string error;
    const std::optional<std::string> path = rates::MakePair(
        UserDataFolder(), Upper(options.pair[0]), Upper(options.pair[1]), names, TodayUtc(), error);
    if (!path) {
        std::cerr << "ombrixconv: the pair was not made: " << error << '\n';
        return 1;
    }
    std::cout << "Pair written to " << *path << '\n';
    return 0;
}

} // namespace

void AddRatesOptions(CLI::App& app, RatesOptions& options) {
    // Takes the options the app has at this moment, so this must run after all other options are
    // added; an option added later is not refused beside --update-rates or --pair.
    for (const CLI::Option* other : app.get_options()) {
        if (other->get_name() != "--help")
            options.others.push_back(other);
    }
    // Rates/USD is checked where it is converted from: in the data folder.
    if (CLI::Option* check = app.get_option_no_throw("--check")) {
        check->transform(
            [](const std::string& argument) {
                // A Rates/ name that has a file in the data folder is checked there; any other
                // argument passes through unchanged.
                return RatesNameInDataFolder(argument).value_or(argument);
            },
            "", "rates");
    }
    CLI::Option* update =
        app.add_flag("--update-rates", options.update,
                     "fetch the reference exchange rates and write one definition per currency "
                     "(Rates/USD and so on) in the data folder; exit 1 when the update fails, "
                     "the previous rates staying in use");
    app.add_option("--rates-source", options.source,
                   "with --update-rates or --rates-date: the daily rate file to read instead of "
                   "the European Central Bank's, an https URL or a local file; history files "
                   "are looked for beside it")
        ->type_name("URL|FILE");
    app.add_option("--rates-timeout", options.timeoutSeconds,
                   "seconds a download may take (default 30)")
        ->check(CLI::Range(0.1, 600.0))
        ->type_name("SECONDS");
    CLI::Option* pair = app.add_option("--pair", options.pair,
                                       "write the conversion from one currency to another "
                                       "through the euro beside the rate files, with the rates "
                                       "in use (Rates/USD-JPY)")
                            ->expected(2)
                            ->type_name("FROM TO");
    CLI::Option* date = app.add_option("--rates-date", options.date,
                                       "convert with a rate file (Rates/USD) at the reference "
                                       "rates of a past date; a day without rates takes the "
                                       "working day before")
                            ->type_name("YYYY-MM-DD");
    // CLI11 rejects these combinations while parsing, before RunRatesCommand runs.
    update->excludes(pair);
    update->excludes(date);
    pair->excludes(date);
}

// nullopt means that no rates command was asked for, leaving the command line to the caller;
// otherwise the exit code is 2 for misuse, 1 for a failure and 0 for success.
std::optional<int> RunRatesCommand(const RatesOptions& options) {
    // --rates-source or --rates-timeout given alone, or with only --pair, is misuse.
    if ((options.source || options.timeoutSeconds) && !options.update && !options.date) {
        std::cerr << "ombrixconv: --rates-source and --rates-timeout go with --update-rates or "
                     "--rates-date\nRun with --help for usage.\n";
        return 2;
    }
    if (!options.update && options.pair.empty())
        return std::nullopt;
    // Any other option the app defines, given even once, is refused beside --update-rates or
    // --pair.
    for (const CLI::Option* other : options.others) {
        if (other->count() > 0) {
            std::cerr << "ombrixconv: " << (options.update ? "--update-rates" : "--pair")
                      << " goes with no " << other->get_name() << "\nRun with --help for usage.\n";
            return 2;
        }
    }
    const std::optional<rates::CurrencyNames> names = LoadNames();
    if (!names)
        return 1;
    return options.update ? Update(options, *names) : Pair(options, *names);
}

// "Rates" and "Rates/" stand for the rate folder itself when it exists; "Rates/USD" or
// "Rates/USD.nod" stands for USD.nod in that folder when the file exists, with the letter case
// kept as given. nullopt leaves the caller its own argument.
std::optional<std::string> RatesNameInDataFolder(const std::string& argument) {
    std::error_code ec;
    const std::string folder = rates::RatesFolder(UserDataFolder());
    if (argument == "Rates" || argument == RatesPrefix) {
        if (std::filesystem::is_directory(folder, ec))
            return folder;
        return std::nullopt;
    }
    if (argument.rfind(RatesPrefix, 0) != 0)
        return std::nullopt;
    const std::string inData = JoinPath(folder, RateStem(argument) + ".nod");
    if (std::filesystem::is_regular_file(inData, ec))
        return inData;
    return std::nullopt;
}

// Sets name to the file to convert with, and sets failed to 2 for misuse or 1 for a failure, each
// reported on standard error; a name that does not start with Rates/ is kept as given.
RatesDefinition::RatesDefinition(const RatesOptions& options, const std::string& given)
    : name(given) {
    const bool isRateFile = given.rfind(RatesPrefix, 0) == 0;
    if (!isRateFile) {
        if (options.date) {
            std::cerr << "ombrixconv: --rates-date goes with a rate file such as Rates/USD or "
                         "Rates/USD-JPY\nRun with --help for usage.\n";
            failed = 2;
        }
        return;
    }
    const std::string stem = RateStem(given);
    const std::string dataFolder = UserDataFolder();
    // Without a date the rates in use serve: the data folder's file when it exists, else the name
    // as given.
    if (!options.date) {
        if (std::optional<std::string> inData = RatesNameInDataFolder(given))
            name = std::move(*inData);
        return;
    }
    const rates::Date wanted = rates::ParseDate(*options.date);
    if (!wanted.ok()) {
        std::cerr << "ombrixconv: --rates-date takes a date written YYYY-MM-DD, not \""
                  << *options.date << "\"\n";
        failed = 2;
        return;
    }
    // The currency names are read only once the date is known to be valid, so a bad date is
    // reported without reading them.
    const std::optional<rates::CurrencyNames> names = LoadNames();
    if (!names) {
        failed = 1;
        return;
    }
    rates::PastRatesRequest request;
    request.dataFolder = dataFolder;
    request.source = options.source.value_or(rates::DefaultSource);
    request.limits = Limits(options);
    request.today = TodayUtc();
    request.wanted = wanted;
    rates::DesktopProxy proxies;
    rates::CurlFetcher fetcher(proxies);
    std::string error;
    const std::optional<rates::PastRates> past =
        rates::RatesOnDate(request, fetcher, *names, error);
    std::optional<std::string> text;
    // The stem is upper-cased, so "Rates/usd-jpy" asks for USD-JPY; text is set only when past is,
    // so past is present below.
    if (past)
        text = rates::DefinitionOnDay(Upper(stem), *past, *names, error);
    if (!text) {
        std::cerr << "ombrixconv: no rates of " << *options.date << ": " << error << '\n';
        failed = 1;
        return;
    }
    // A day without reference rates falls back to the working day before it, and the user is told
    // which day is used.
    if (past->day.date != wanted)
        std::cerr << "ombrixconv: " << *options.date << " has no reference rates; the rates of "
                  << rates::DateText(past->day.date) << ", the working day before, are used\n";
    // A private folder of its own, so the file's name is the rate file's.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ombrixconv-rates-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and makes a folder that only this user can open; the
    // folder is recorded at once so the destructor removes it even when writing fails.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "ombrixconv: no temporary folder for the dated rates could be made\n";
        failed = 1;
        return;
    }
    madeFolder_ = pattern;
    const std::string path = JoinPath(madeFolder_, Upper(stem) + ".nod");
    // Binary mode, so the definition's bytes are written unchanged.
    std::ofstream out(path, std::ios::binary);
    out << *text;
    out.close();
    // Checked after close, which flushes the stream, so a failed final write is caught as well.
    if (!out) {
        std::cerr << "ombrixconv: the dated rates could not be written to " << path << '\n';
        failed = 1;
        return;
    }
    name = path;
}

// Removes the dated-rates folder with its file and ignores any error; name points into that
// folder, so it must not be used once this object is gone.
RatesDefinition::~RatesDefinition() {
    if (!madeFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(madeFolder_, ec);
    }
}

} // namespace ombrix
