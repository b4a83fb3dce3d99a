// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The exchange-rate commands of ombrixconv: --update-rates, --pair,
// --rates-date, and the name Rates/CODE for a rate file in the data folder.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace ombrix {

struct RatesOptions {
    bool update = false;
    std::optional<std::string> source;
    std::vector<std::string> pair;
    std::optional<std::string> date;
    std::optional<double> timeoutSeconds;
    // The program's other options: --update-rates and --pair go with none.
    std::vector<const CLI::Option*> others;
};

// Adds the options; called after every other option is added, since
// --update-rates and --pair go with none of them.
void AddRatesOptions(CLI::App& app, RatesOptions& options);

// Runs --update-rates or --pair: the exit status (0 done, 1 failed, 2 usage);
// nullopt when neither was asked for and the program goes on converting.
std::optional<int> RunRatesCommand(const RatesOptions& options);

// What --check takes for a rate name: Rates/USD (with or without .nod) is
// the file in the user's data folder, Rates the whole rate folder; nullopt
// for any other argument, or when the data folder has no such file.
std::optional<std::string> RatesNameInDataFolder(const std::string& argument);

// The definition a conversion uses when its name is a rate file
// (Rates/USD, Rates/USD-JPY): the file in the user's data folder or, with
// --rates-date, a file made for this run at that date's rates and removed
// with this object.
class RatesDefinition {
public:
    RatesDefinition(const RatesOptions& options, const std::string& name);
    ~RatesDefinition();
    RatesDefinition(const RatesDefinition&) = delete;
    RatesDefinition& operator=(const RatesDefinition&) = delete;

    // The exit status when the definition could not be made (reported).
    std::optional<int> failed;
    // The name to load: `name` itself when it is no rate file.
    std::string name;

private:
    std::string madeFolder_;
};

} // namespace ombrix
