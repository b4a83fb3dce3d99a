// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// Command-line front end to the conversion engine: converts values or a
// tab-separated table, validates a conversion definition file, or runs the
// check lines of definition files, or finds definitions by name.

#include "base/TextCase.h"
#include "engine/ConversionPath.h"
#include "engine/DefinitionChecks.h"
#include "engine/Engine.h"
#include "engine/TableConversion.h"
#include "engine/TypedValue.h"
#include "platform/posix/InformationOptions.h"
#include "platform/posix/LocaleSeparator.h"
#include "platform/posix/Paths.h"
#include "programs/ombrixconv/FindDefinitions.h"
#include "programs/ombrixconv/RatesCommands.h"
#include "programs/ombrixconv/StdinBlocks.h"
#include "programs/ombrixconv/TextBoundary.h"
#include "settings/Catalogue.h"
#include "settings/DataFolder.h"
#include "settings/LanguageFile.h"
#include "settings/SettingsEnvironment.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Messages go to stderr, in the terminal's UTF-8 since they name files;
// a command line has nobody to answer a question. An empty message (a
// definition without ERRRES) is no message: the caller says what failed.
class StderrSink : public ombrix::MessageSink {
public:
    ombrix::MessageAnswer Show(const ombrix::Message& message) override {
        if (!message.text.empty()) {
            std::cerr << ombrix::platform::CodePageToUtf8(message.text) << '\n';
            ++shown;
        }
        return message.buttons == ombrix::MessageButtons::Ok ? ombrix::MessageAnswer::Ok
                                                             : ombrix::MessageAnswer::Cancel;
    }
    int shown = 0;
};

// Whether standard input or output was closed when the program started. The
// standard descriptors are then opened on /dev/null, so no file the program
// opens takes their number and is read as input or written as output.
bool stdinWasClosed = false;
bool stdoutWasClosed = false;

void KeepStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (fd == 0)
            stdinWasClosed = true;
        if (fd == 1)
            stdoutWasClosed = true;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

// Reports a failed write to standard output once; the caller stops there.
int OutputFailed() {
    const int error = errno;
    std::cerr << "ombrixconv: standard output could not be written ("
              << std::strerror(error != 0 ? error : EIO) << ")\n";
    return 1;
}

// Whether everything written so far reached standard output.
bool OutputWritten() {
    errno = 0;
    std::cout.flush();
    return std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout);
}

struct Options {
    std::string definition;
    std::vector<std::string> values;
    bool reverse = false;
    std::optional<std::string> decimalSeparator;
    std::optional<int> decimals;
    bool grouping = false;
    bool table = false;
    bool symbols = false;
    bool validate = false;
    bool list = false;
    bool exact = false;
    std::optional<std::string> find;
    std::vector<std::string> checkFiles;
    std::optional<std::string> encoding;
};

constexpr const char* UsageLine = "Usage: ombrixconv [OPTIONS] DEFINITION [VALUE...]\n";

// A name from the command line or the file system as the engine takes it.
std::string Stored(const std::string& native) {
    return ombrix::platform::FromFileSystemPath(native);
}

// A file in the current folder wins; then a catalogue entry of that display
// name (letter case ignored); otherwise the name is left to the engine, which
// resolves it as the catalogue does. `name` is as the user typed it; the
// result is a stored name, nullopt when it names several shipped definitions.
std::optional<std::string> LocateDefinition(const std::string& name,
                                            const ombrix::Catalogue& catalogue) {
    for (const std::string& candidate : {name, name + ".nod"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec))
            return Stored(std::filesystem::absolute(candidate, ec).string());
    }
    std::string stored = Stored(name);
    for (std::size_t i = 0; i < catalogue.Names().size(); ++i) {
        if (ombrix::EqualsIgnoreCase1252(catalogue.Names()[i], stored))
            return catalogue.File(static_cast<int>(i));
    }
    // A bare name the program folder does not hold as such: a shipped
    // definition of that base name in one of its folders ("NLG" for euro/NLG).
    std::string resolved = stored;
    if (stored.find_first_of("/\\") == std::string::npos &&
        !ombrix::platform::FileExists(
            ombrix::ResolveConversionPath(resolved, catalogue.Folders()))) {
        const std::vector<std::string> shipped =
            ombrix::ShippedByBaseName(stored, catalogue.Folders().program);
        if (shipped.size() == 1)
            return shipped.front();
        if (shipped.size() > 1) {
            std::cerr << "ombrixconv: \"" << name << "\" names several shipped definitions:";
            for (const std::string& each : shipped)
                std::cerr << ' ' << ombrix::platform::CodePageToUtf8(each);
            std::cerr << "\n";
            return std::nullopt;
        }
    }
    return stored;
}

// The catalogue as the converter reads it at start-up: index, display name,
// stored path and the default mark, tab-separated.
// Stored paths keep "\\" so catalogues move between systems; shown with "/".
void PrintCatalogue(const ombrix::Catalogue& catalogue, const ombrixconv::TextBoundary& boundary) {
    for (std::size_t i = 0; i < catalogue.Names().size(); ++i) {
        std::string path = catalogue.File(static_cast<int>(i));
        std::replace(path.begin(), path.end(), '\\', '/');
        std::cout << i << '\t' << boundary.Out(catalogue.Names()[i]) << '\t' << boundary.Out(path)
                  << (int(i) == catalogue.DefaultIndex() ? "\tdefault" : "") << '\n';
    }
}

// The catalogue's language file gives the loader's message texts; without one
// the built-in English texts stay.
void LoadMessageTexts(const ombrix::Catalogue& catalogue, ombrix::MessageSink& sink,
                      ombrix::MessageTexts& texts) {
    const ombrix::platform::ProgramFolders& folders = catalogue.Folders();
    if (!ombrix::platform::FileExists(ombrix::FindLanguageFile(catalogue.LanguageFile(), folders)))
        return;
    ombrix::LinkTargets targets;
    ombrix::LoadLanguage(catalogue.LanguageFile(), 1,
                         ombrix::LanguageContext{folders, sink, texts, targets});
}

// Used where no language file gives the loader's texts.
ombrix::MessageTexts FallbackTexts() {
    ombrix::MessageTexts texts;
    texts.Set(100, "Quavomat");
    texts.Set(101, " cannot be read as a conversion definition file.");
    texts.Set(107, " is not a line of a conversion definition file.");
    return texts;
}

// No value is this long; a longer line is refused rather than held whole.
constexpr std::size_t MaxValueLineBytes = 1024 * 1024;

int ConvertValues(ombrix::Engine& engine, const Options& options, StderrSink& sink,
                  const ombrixconv::TextBoundary& boundary) {
    const ombrix::Direction direction = options.reverse ? ombrix::Reverse : ombrix::Forward;
    // Results go out through the stream's own buffer, not a stdio call each;
    // nothing else writes to standard output in this mode.
    std::ios::sync_with_stdio(false);
    bool anyFailed = false;
    // False once a line could not be written: the rest is not converted.
    auto convert = [&](std::string_view outside, const std::string& where) {
        const ombrix::platform::CodePageText in = boundary.In(outside);
        errno = 0;
        if (!in.Ok()) {
            // Converting a lookalike would give a result for another value.
            anyFailed = true;
            std::cerr << "ombrixconv: " << where << " holds " << boundary.Describe(in)
                      << "; it was not converted\n";
            std::cout << '\n';
            return static_cast<bool>(std::cout);
        }
        std::string value = in.text;
        engine.ClearGroupingSeen();
        const int shownBefore = sink.shown;
        value = ombrix::TypedValue(value);
        std::string result = engine.EvaluateConversion(value, direction);
        if (!result.empty() && result.front() == ' ')
            result.erase(0, 1);
        if (options.exact) {
            // What the steps gave, before any rounding for display.
            if (const std::optional<ombrix::Decimal> unrounded = engine.LastUnroundedResult())
                result = engine.Numbers().ToText(*unrounded);
        }
        if (engine.LastConversionFailed()) {
            anyFailed = true;
            if (sink.shown == shownBefore)
                std::cerr << "ombrixconv: \"" << ombrix::platform::CodePageToUtf8(value)
                          << "\" could not be converted (the definition gives no error text)\n";
        }
        errno = 0;
        std::cout << boundary.Out(result) << '\n';
        return static_cast<bool>(std::cout);
    };
    if (!options.values.empty()) {
        for (const std::string& value : options.values) {
            if (!convert(value, "the value \"" + ombrix::platform::ShownUtf8(value) + "\""))
                return OutputFailed();
        }
    } else {
        if (stdinWasClosed) {
            std::cerr << "ombrixconv: standard input could not be read (it is closed)\n";
            return 1;
        }
        long lineNumber = 0;
        const ombrixconv::LinesRead read = ombrixconv::ForEachStdinLine(
            [&](std::string_view line) {
                ++lineNumber;
                return convert(line, "line " + std::to_string(lineNumber));
            },
            MaxValueLineBytes,
            [&] {
                ++lineNumber;
                std::cerr << "ombrixconv: line " << lineNumber << " is longer than "
                          << MaxValueLineBytes / (1024 * 1024)
                          << " MB, so it holds no value; it was not converted\n";
                anyFailed = true;
                errno = 0;
                std::cout << '\n';
                return static_cast<bool>(std::cout);
            });
        if (read == ombrixconv::LinesRead::Stopped)
            return OutputFailed();
        if (read == ombrixconv::LinesRead::ReadFailed) {
            std::cerr << "ombrixconv: standard input could not be read (" << std::strerror(errno)
                      << ")\n";
            return 1;
        }
    }
    if (!OutputWritten())
        return OutputFailed();
    return anyFailed ? 1 : 0;
}

int ConvertTableFromStdin(ombrix::Engine& engine, const Options& options, StderrSink& sink,
                          const ombrixconv::TextBoundary& boundary) {
    if (stdinWasClosed) {
        std::cerr << "ombrixconv: the table could not be read (standard input is closed)\n";
        return 1;
    }
    ombrix::TableConverter converter(engine, options.reverse ? ombrix::Reverse : ombrix::Forward,
                                     options.symbols);
    const int shownBefore = sink.shown;
    // Block by block, so a table of any size needs only a block's memory; a
    // failed write ends the reading, so the rest is not converted.
    bool writeFailed = false;
    ombrixconv::BoundaryStdin input(boundary);
    const bool read = converter.ConvertStream(
        [&writeFailed, &input](char* buffer, std::size_t size) -> std::optional<std::size_t> {
            if (writeFailed)
                return 0;
            return input.Read(buffer, size);
        },
        [&writeFailed, &boundary](std::string_view text) {
            const std::string out = boundary.Out(text);
            if (!writeFailed && std::fwrite(out.data(), 1, out.size(), stdout) != out.size())
                writeFailed = true;
        });
    if (writeFailed || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::cerr << "ombrixconv: the converted table could not be written ("
                  << std::strerror(errno != 0 ? errno : EIO) << ")\n";
        return 1;
    }
    if (converter.RowTooLong()) {
        std::cerr << "ombrixconv: row " << converter.RowsDone() + 1
                  << " of the table is longer than "
                  << ombrix::TableConverter::MaxRowBytes / (1024 * 1024)
                  << " MB; the table was converted up to that row\n";
        return 1;
    }
    if (!input.Refusal().empty()) {
        std::cerr << "ombrixconv: " << input.Refusal()
                  << "; the table was converted up to that line\n";
        return 1;
    }
    if (!read) {
        std::cerr << "ombrixconv: the table could not be read\n";
        return 1;
    }
    if (converter.FailedCells() > 0 && sink.shown == shownBefore)
        std::cerr << "ombrixconv: " << converter.FailedCells()
                  << " cell(s) could not be converted (the definition gives no error text)\n";
    return converter.FailedCells() > 0 ? 1 : 0;
}

// A definition that loads but has nothing to convert with: no MATH, CHG or
// TRANS line (an empty file, or one of lines the loader passes over).
bool DefinesAConversion(const ombrix::ConversionDefinition& definition) {
    return !definition.MathSteps().empty() || definition.HasChangeTable() ||
           !definition.TranslationTable().empty();
}

struct FileToCheck {
    std::string shown;                 // as the user named it or as found in a named folder; empty:
                                       // as the loader resolves it
    std::optional<std::string> loaded; // what the loader gets; none when the entry
                                       // cannot be read or is ambiguous (reported)
    std::string problem;               // set: the entry could not be read; said instead of a check
};

// An argument that starts from the root or the current folder ("./x.nod",
// "../x", "/x") names that file and nowhere else; any other name may be a
// catalogue entry or a file in the program folder ("Units/x").
bool NamesAPath(const std::string& argument) {
    return argument.starts_with('/') || argument.starts_with("./") || argument.starts_with("../") ||
           argument == "." || argument == "..";
}

std::string Reason(const std::error_code& ec) {
    return ec.message();
}

// Walks `folder` and its subfolders, links followed, each folder once: every
// .nod file becomes a file to check, and every folder or entry that cannot
// be read becomes a problem, so nothing is passed over without a word.
void WalkFolder(const std::filesystem::path& folder, std::vector<FileToCheck>& files,
                std::set<std::pair<dev_t, ino_t>>& walked) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && !walked.insert({info.st_dev, info.st_ino}).second)
        return; // a link back into a folder already walked: its files are checked there
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        files.push_back(
            {folder.string(), std::nullopt, "the folder could not be read (" + Reason(ec) + ")"});
        return;
    }
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const std::filesystem::path path = it->path();
        std::error_code statusError;
        const std::filesystem::file_status status = std::filesystem::status(path, statusError);
        if (statusError) {
            files.push_back(
                {path.string(), std::nullopt, "could not be read (" + Reason(statusError) + ")"});
            continue;
        }
        if (std::filesystem::is_directory(status)) {
            WalkFolder(path, files, walked);
            continue;
        }
        if (!ombrix::EndsWithIgnoreCase1252(path.filename().string(), ".nod"))
            continue;
        // Whatever else it is (a named pipe, say), the loader refuses it by name.
        files.push_back({path.string(), Stored(std::filesystem::absolute(path, ec).string()), {}});
    }
    if (ec)
        files.push_back({folder.string(), std::nullopt,
                         "the folder could not be read to its end (" + Reason(ec) + ")"});
}

// The definition files an argument of --check names: every .nod file under a
// folder, in path order; otherwise the one file, found as DEFINITION is.
std::vector<FileToCheck> FilesToCheck(const std::string& argument,
                                      const ombrix::Catalogue& catalogue) {
    std::error_code ec;
    if (!std::filesystem::is_directory(argument, ec)) {
        for (const std::string& candidate : {argument, argument + ".nod"}) {
            if (std::filesystem::is_regular_file(candidate, ec))
                return {{candidate, Stored(std::filesystem::absolute(candidate, ec).string()), {}}};
        }
        if (NamesAPath(argument)) {
            (void)std::filesystem::status(argument, ec);
            const std::string why = ec ? Reason(ec) : std::string("it is not a regular file");
            return {{argument, std::nullopt, "could not be read (" + why + ")"}};
        }
        // A catalogue name or a name in the program folder: shown as resolved.
        std::optional<std::string> located = LocateDefinition(argument, catalogue);
        return {{located ? std::string() : argument, std::move(located), {}}};
    }
    std::vector<FileToCheck> files;
    std::set<std::pair<dev_t, ino_t>> walked;
    WalkFolder(argument, files, walked);
    std::sort(files.begin(), files.end(),
              [](const FileToCheck& a, const FileToCheck& b) { return a.shown < b.shown; });
    return files;
}

void PrintFailure(const ombrix::CheckResult& result, const std::string& path,
                  const ombrixconv::TextBoundary& boundary) {
    const ombrix::CheckLine check = [&] {
        ombrix::CheckLine shown = result.check;
        shown.text = boundary.Out(shown.text);
        shown.value = boundary.Out(shown.value);
        shown.expected = boundary.Out(shown.expected);
        return shown;
    }();
    std::cout << path << ':' << check.lineNumber << ": ";
    if (!check.wellFormed) {
        std::cout << "a check line needs \" = \" between the value and the expected text: "
                  << check.text << '\n';
        return;
    }
    std::cout << (check.direction == ombrix::Forward ? "CHECK " : "CHECK-R ") << check.value
              << ": expected \"" << check.expected << "\", got ";
    if (!result.error.empty() || result.got.empty())
        std::cout << "no result (" << boundary.Out(result.error) << ")\n";
    else
        std::cout << '"' << boundary.Out(result.got) << "\"\n";
}

// Runs the check lines of every file named: one line per failing check, a
// note per file without any, and a summary. 1 when any check failed or any
// file could not be checked.
int RunChecks(const Options& options, const ombrix::Catalogue& catalogue,
              const ombrix::MessageTexts& texts, const ombrixconv::TextBoundary& boundary) {
    int files = 0, checks = 0, failed = 0, unchecked = 0, withoutChecks = 0;
    for (const std::string& argument : options.checkFiles) {
        const std::vector<FileToCheck> found = FilesToCheck(argument, catalogue);
        if (found.empty()) {
            std::cout << argument << ": no definition files in this folder\n";
            ++unchecked;
        }
        for (const FileToCheck& file : found) {
            if (!file.problem.empty()) {
                std::cout << file.shown << ": " << file.problem << '\n';
                ++unchecked;
                continue;
            }
            if (!file.loaded) {
                ++unchecked;
                continue;
            }
            const ombrix::FileCheckReport report =
                ombrix::CheckDefinitionFile(*file.loaded, catalogue.Folders(), texts);
            const std::string shown =
                file.shown.empty() ? ombrix::platform::CodePageToUtf8(report.path) : file.shown;
            if (!report.loaded) {
                std::cout << ombrix::platform::CodePageToUtf8(report.problem) << '\n';
                ++unchecked;
                continue;
            }
            ++files;
            if (report.results.empty()) {
                std::cout << shown << ": no check lines\n";
                ++withoutChecks;
            }
            for (const ombrix::CheckResult& result : report.results) {
                ++checks;
                if (!result.held) {
                    ++failed;
                    PrintFailure(result, shown, boundary);
                }
            }
        }
    }
    std::cout << files << (files == 1 ? " file checked, " : " files checked, ") << checks
              << (checks == 1 ? " check: " : " checks: ") << checks - failed << " held, " << failed
              << " failed";
    if (withoutChecks > 0)
        std::cout << "; " << withoutChecks << " without check lines";
    if (unchecked > 0)
        std::cout << "; " << unchecked << " skipped, since they could not be checked";
    std::cout << '\n';
    return failed > 0 || unchecked > 0 ? 1 : 0;
}

// Lists the definitions that mention `text`: the name to pass, a tab and the
// definition's name. 1 when none does.
int FindConversions(const std::string& text, const ombrix::Catalogue& catalogue,
                    const ombrixconv::TextBoundary& boundary) {
    const ombrix::platform::CodePageText wanted = boundary.In(text);
    if (!wanted.Ok()) {
        std::cerr << "ombrixconv: the text holds " << boundary.Describe(wanted)
                  << ", so no definition can mention it\n";
        return 1;
    }
    const std::vector<ombrix::FoundDefinition> found =
        ombrix::FindDefinitions(wanted.text, catalogue);
    for (const ombrix::FoundDefinition& definition : found) {
        std::string pass = definition.pass;
        std::replace(pass.begin(), pass.end(), '\\', '/');
        std::cout << boundary.Out(pass) << '\t' << boundary.Out(definition.name) << '\n';
    }
    if (!OutputWritten())
        return OutputFailed();
    if (found.empty()) {
        std::cerr << "ombrixconv: no conversion definition mentions \""
                  << ombrix::platform::ShownUtf8(text) << "\"\n";
        return 1;
    }
    return 0;
}

int Run(int argc, char** argv) {
    KeepStandardDescriptors();
    std::setlocale(LC_ALL, "");
    Options options;
    CLI::App app{"Converts values with a conversion definition file.", "ombrixconv"};
    app.add_option("DEFINITION", options.definition,
                   "conversion definition file, or a catalogue entry's name");
    app.add_option("VALUE", options.values, "values to convert (default: one per line on stdin)");
    app.add_flag("-r,--reverse", options.reverse, "convert from the second unit to the first");
    app.add_option("--decimal-separator", options.decimalSeparator,
                   "the user's decimal separator (default: from the locale)")
        ->check(CLI::IsMember({",", "."}));
    app.add_option("--decimals", options.decimals, "fixed decimals (default: off)")
        ->check(CLI::Range(0, 11));
    app.add_flag("--grouping", options.grouping, "digit grouping on");
    app.add_flag("--table", options.table, "convert a tab-separated table from stdin to stdout");
    app.add_flag("--symbols", options.symbols, "with --table: attach the unit symbols");
    app.add_flag("--validate", options.validate, "check DEFINITION instead of converting");
    app.add_flag("--list", options.list, "list the catalogue of conversions");
    app.add_flag("--exact", options.exact,
                 "print each formula result unrounded, as the steps gave it, instead of as "
                 "the definition shows it");
    app.add_option("--find", options.find,
                   "list the shipped and the user's conversion definitions whose name, field "
                   "captions or unit symbols contain TEXT (letter case ignored): the name to "
                   "pass as DEFINITION, a tab, and the definition's name; exit 1 when none does")
        ->type_name("TEXT");
    app.add_option("--check", options.checkFiles,
                   "run the check lines ('CHECK value = expected, 'CHECK-R for the reverse "
                   "direction) of each definition FILE, or of every .nod file in a folder and "
                   "its subfolders; prints each failing check and a summary; exit 1 when a "
                   "check fails or a file cannot be loaded")
        ->type_name("FILE");
    app.add_option("--encoding", options.encoding,
                   "character set of the arguments, standard input and output (default: the "
                   "locale's, UTF-8 on current systems); windows-1252 passes the bytes as the "
                   "definitions hold them")
        ->type_name("NAME");
    app.set_version_flag("--version", ombrix::platform::VersionText("ombrixconv"),
                         "show the version and the licence and exit");
    ombrix::RatesOptions rates;
    ombrix::AddRatesOptions(app, rates);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return OutputWritten() ? 0 : OutputFailed();
    } catch (const CLI::CallForVersion&) {
        std::cout << ombrix::platform::VersionText("ombrixconv");
        return OutputWritten() ? 0 : OutputFailed();
    } catch (const CLI::ParseError& error) {
        std::cerr << "ombrixconv: " << error.what() << "\n"
                  << UsageLine << "Run with --help for usage.\n";
        return 2;
    }
    const std::optional<ombrixconv::TextBoundary> boundary =
        options.encoding ? ombrixconv::TextBoundary::Named(*options.encoding)
                         : ombrixconv::TextBoundary::FromLocale();
    if (!boundary) {
        std::cerr << "ombrixconv: --encoding: \"" << ombrix::platform::ShownUtf8(*options.encoding)
                  << "\" is no character set this system knows\n";
        return 2;
    }
    if (const std::optional<int> status = ombrix::RunRatesCommand(rates))
        return *status;
    if (!options.checkFiles.empty() &&
        (!options.definition.empty() || options.reverse || options.decimalSeparator ||
         options.decimals || options.grouping || options.table || options.symbols ||
         options.validate || options.list || options.exact || options.find)) {
        // A check states one fixed way of converting, so nothing may change it.
        std::cerr << "ombrixconv: --check takes definition files and no other option\n"
                  << "Run with --help for usage.\n";
        return 2;
    }
    if (options.find && (!options.definition.empty() || options.list || options.exact)) {
        std::cerr << "ombrixconv: --find takes a text and no DEFINITION\n"
                  << "Run with --help for usage.\n";
        return 2;
    }
    if (options.exact && (options.table || options.validate)) {
        std::cerr << "ombrixconv: --exact goes with values to convert\n";
        return 2;
    }
    if (options.definition.empty() && !options.list && options.checkFiles.empty() &&
        !options.find) {
        std::cerr << "ombrixconv: DEFINITION is required\n"
                  << UsageLine << "Run with --help for usage.\n";
        return 2;
    }
    if (options.symbols && !options.table) {
        std::cerr << "ombrixconv: --symbols goes with --table\n";
        return 2;
    }

    if (stdoutWasClosed && !options.validate) {
        // Whatever the run would print would go nowhere.
        std::cerr << "ombrixconv: standard output could not be written (it is closed)\n";
        return 1;
    }

    StderrSink sink;
    ombrix::MessageTexts texts = FallbackTexts();
    const std::string separator =
        options.decimalSeparator.value_or(ombrix::platform::MonetaryDecimalSeparator());
    const std::string programFolder =
        ombrix::platform::ShippedDataFolder(ombrix::platform::ExecutableFolder());
    ombrix::platform::ProgramFolders folders{
        programFolder, ombrix::DataFolder(ombrix::ProcessSettingsEnvironment(), programFolder)};
    ombrix::Catalogue catalogue(folders);
    catalogue.ReadCatalogue(ombrix::CatalogueAtStartup);
    if (options.list) {
        PrintCatalogue(catalogue, *boundary);
        return OutputWritten() ? 0 : OutputFailed();
    }
    if (options.find)
        return FindConversions(*options.find, catalogue, *boundary);
    LoadMessageTexts(catalogue, sink, texts);
    if (!options.checkFiles.empty()) {
        const int status = RunChecks(options, catalogue, texts, *boundary);
        return OutputWritten() ? status : OutputFailed();
    }
    ombrix::Engine engine(ombrix::EngineServices{[separator] { return std::string(separator); },
                                                 sink, texts, nullptr, folders});
    engine.SetDecimalPlaces(options.decimals ? static_cast<std::int16_t>(*options.decimals)
                                             : std::int16_t(-1));
    engine.SetDigitGrouping(options.grouping);

    const ombrix::RatesDefinition rated(rates, options.definition);
    if (rated.failed)
        return *rated.failed;
    std::optional<std::string> path = LocateDefinition(rated.name, catalogue);
    if (!path ||
        !engine.LoadConversion(*path, options.validate ? ombrix::ValidateMode : ombrix::LoadMode))
        return 1;
    // Validating checks the lines without keeping them; what they define is
    // seen in a load of its own.
    std::string loaded = *path;
    if (options.validate && !engine.LoadConversion(loaded, ombrix::LoadMode))
        return 1;
    if (!DefinesAConversion(engine.Definition())) {
        std::cerr << "ombrixconv: " << ombrix::platform::CodePageToUtf8(*path)
                  << " defines no conversion: it has no MATH, CHG or TRANS line\n";
        return 1;
    }
    if (options.validate)
        return 0;
    return options.table ? ConvertTableFromStdin(engine, options, sink, *boundary)
                         : ConvertValues(engine, options, sink, *boundary);
}

} // namespace

// Whatever escapes (memory running out) ends the run with a word, not an abort.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ombrixconv: %s\n", error.what());
    } catch (...) {
        std::fputs("ombrixconv: the run stopped on an unexpected failure\n", stderr);
    }
    return 1;
}
