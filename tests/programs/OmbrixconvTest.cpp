// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "RunProcess.h"
#include "ShippedData.h"
#include "TestFolder.h"

#include "engine/decimal/Decimal.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ombrix {
namespace {

// Runs the built ombrixconv program as a child process and compares its exit status, standard
// output and standard error with expected values. The cases cover conversions, tables, validation,
// checks, listing, searching and character sets. Most tests fill arrays of CommandCase and pass
// them to ExpectCases, which starts one process per case with the given arguments and standard
// input. OmbrixconvDefinitions gives a test its own folder of definition files written byte for
// byte. OmbrixconvInstalled gives a test its own home, configuration and data folders, so shipped
// definitions are found without the user's settings. The cases expect 0 for success, 1 when a
// value, file or stream fails, and 2 for misused or unknown options and arguments.
const std::string program = std::string(OMBRIX_BIN_DIR) + "/ombrixconv";
// Fixture definitions such as dem.nod, areas.nod and broken.nod sit in the programs subfolder; the
// trailing slash lets a file name be appended directly.
const std::string fixtures = std::string(OMBRIX_FIXTURES) + "/programs/";

// One run of the program: the arguments after the program path, the bytes fed to standard input,
// the expected status, the exact expected standard output and a piece of the expected standard
// error.
struct CommandCase {
    // Label streamed after each failed expectation, so the failing case can be found among many.
    const char* what;
    std::vector<std::string> arguments;
    // Bytes written to standard input; empty where values come as arguments.
    std::string input;
    int exitCode;
    // Compared whole, so line ends and the empty lines left by failed values must match byte for
    // byte.
    std::string out;
    std::string errContains; // "" expects nothing on stderr
};

// Takes the array by reference so that its length N is deduced and a range for works. Each case
// starts a fresh process, so cases share no state and their order does not matter. Standard output
// must match exactly. Standard error must be empty when errContains is empty; otherwise it must
// contain errContains somewhere, and the whole stream is shown on failure.
template <std::size_t N> void ExpectCases(const CommandCase (&cases)[N]) {
    for (const CommandCase& c : cases) {
        testing::ProcessResult r = testing::RunProcess(program, c.arguments, c.input);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        if (c.errContains.empty()) {
            EXPECT_EQ(r.err, "") << c.what;
        } else {
            EXPECT_NE(r.err.find(c.errContains), std::string::npos) << c.what << ": " << r.err;
        }
    }
}

TEST(Ombrixconv, ConvertsReportsAndExitsAsDocumented) {
    const std::string dem = fixtures + "dem.nod";
    const std::string areas = fixtures + "areas.nod";
    // dem.nod turns 100 into 51.13 and 195.583 into 100.00, and -r with a comma turns 51,13 back
    // into 100,00. A failing value still yields an empty output line, as abc gives a newline
    // before 0.51, so outputs stay in step with inputs while the status becomes 1. Tables keep the
    // input's line ends, whether CR LF or CR alone, and a failing cell is left empty in its row.
    const CommandCase cases[] = {
        {"values", {"--decimal-separator=.", dem, "100", "195.583"}, "", 0, "51.13\n100.00\n", ""},
        {"reverse with comma",
         {"--decimal-separator=,", "-r", dem, "51,13"},
         "",
         0,
         "100,00\n",
         ""},
        {"stdin values", {"--decimal-separator=.", dem}, "100\r\n200\n", 0, "51.13\n102.26\n", ""},
        {"blanks around values",
         {"--decimal-separator=.", dem, "100 ", "\t195.583"},
         "",
         0,
         "51.13\n100.00\n",
         ""},
        {"blanks around stdin values", {"--decimal-separator=.", dem}, " 5 \n", 0, "2.56\n", ""},
        {"grouping",
         {"--decimal-separator=,", "--grouping", dem, "1.000.000"},
         "",
         0,
         "511.291,88\n",
         ""},
        {"fixed decimals",
         {"--decimal-separator=.", "--decimals=3", dem, "1"},
         "",
         0,
         "0.511\n",
         ""},
        {"failing value",
         {"--decimal-separator=.", dem, "abc", "1"},
         "",
         1,
         "\n0.51\n",
         "Not an amount"},
        {"substitution", {areas, "+920 123", "030 5"}, "", 0, "+910 123\n0301 5\n", ""},
        {"table",
         {"--decimal-separator=.", "--table", dem},
         "Amount\tTotal\r\n100\tn/a\r\n",
         0,
         "51.13\tn/a\r\n",
         ""},
        {"table, rows ended by a carriage return alone",
         {"--decimal-separator=.", "--table", dem},
         "100\t200\r300\r",
         0,
         "51.13\t102.26\r153.39\r",
         ""},
        {"stdin values ended by a carriage return alone",
         {"--decimal-separator=.", dem},
         "100\r200\r\n300",
         0,
         "51.13\n102.26\n153.39\n",
         ""},
        {"table symbols",
         {"--decimal-separator=.", "--table", "--symbols", "-r", dem},
         "5\r\n",
         0,
         "DM 9.78\r\n",
         ""},
        {"table failing cell",
         {"--table", areas},
         "020\t999\r\n",
         1,
         "010\t\r\n",
         "Unknown area code"},
        {"validate ok", {"--validate", dem}, "", 0, "", ""},
        {"validate bad line", {"--validate", fixtures + "broken.nod"}, "", 1, "", " MATH     * 2"},
        {"missing file", {fixtures + "nothere", "1"}, "", 1, "", "nothere.nod"},
        {"no definition", {}, "", 2, "", "DEFINITION"},
        {"unknown option", {"--bogus", dem}, "", 2, "", "bogus"},
        {"bad separator", {"--decimal-separator=;", dem}, "", 2, "", "decimal-separator"},
        {"decimals out of range", {"--decimals=12", dem}, "", 2, "", "decimals"},
        {"symbols without table", {"--symbols", dem, "1"}, "", 2, "", "--table"},
        {"exact",
         {"--decimal-separator=.", "--exact", "-r", dem, "100", "-1"},
         "",
         0,
         "195.583\n-1.95583\n",
         ""},
        {"exact of a substitution", {"--exact", areas, "+920 123"}, "", 0, "+910 123\n", ""},
        {"exact with a table", {"--exact", "--table", dem}, "", 2, "", "--exact"},
        {"check with exact", {"--check", dem, "--exact"}, "", 2, "", "--check"},
        {"find with a definition", {"--find", "mark", dem}, "", 2, "", "--find"},
        {"check: a rate one digit off",
         {"--check", fixtures + "dem-digit-off.nod"},
         "",
         1,
         fixtures +
             "dem-digit-off.nod:10: CHECK 1234567: expected \"631224.08\", got \"631256.36\"\n" +
             fixtures + "dem-digit-off.nod:12: CHECK-R 100: expected \"195.58\", got \"195.57\"\n" +
             fixtures +
             "dem-digit-off.nod:13: CHECK-R 1234567: expected \"2414583.20\", got "
             "\"2414479.72\"\n" +
             "1 file checked, 6 checks: 3 held, 3 failed\n",
         ""},
        {"check: no check lines",
         {"--check", dem, fixtures + "nothere"},
         "",
         1,
         dem + ": no check lines\n" + fixtures +
             "nothere: could not be read (No such file or directory)\n" +
             "1 file checked, 0 checks: 0 held, 0 failed; 1 without check lines; 1 skipped, since "
             "they could not be checked\n",
         ""},
        {"check: a file without checks passes",
         {"--check", dem},
         "",
         0,
         dem + ": no check lines\n1 file checked, 0 checks: 0 held, 0 failed; 1 without check "
               "lines\n",
         ""},
        {"check with another option", {"--check", dem, "-r"}, "", 2, "", "--check"},
        {"check after a definition", {dem, "--check", dem}, "", 2, "", "--check"},
        {"check without a file", {"--check"}, "", 2, "", "--check"},
    };
    // In the check cases above, each failed check gets one line as path:line, and one summary line
    // follows. An unreadable file counts as skipped and makes the status 1, while a file that only
    // lacks check lines still exits with 0.
    ExpectCases(cases);
}

// Definition files of the test's own, written byte for byte.
class OmbrixconvDefinitions : public ::testing::Test {
protected:
    // Removes whatever already sits at the folder path before creating it, so files from an
    // earlier run cannot leak into this run's cases.
    OmbrixconvDefinitions() {
        folder = testing::TestFolderPath("ombrixconv_");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // Deletes the folder and everything written into it after each test.
    ~OmbrixconvDefinitions() override { std::filesystem::remove_all(folder); }

    // Writes the bytes in binary mode, so CR LF, lone LF and non-ASCII bytes reach the program as
    // given. The temporary stream closes at the end of its statement, so the file is complete
    // before its path is returned. A subfolder in name must already exist.
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path folder;
};

TEST_F(OmbrixconvDefinitions, NumbersSymbolsValidationAndLineEnds) {
    // The first three definitions all multiply by 1, so differences in their outputs come from
    // FORMAT, the separator and the input alone.
    const std::string grouped = Write("grouped.nod", "MATH     * 1\r\nFORMAT #,##0\r\n");
    const std::string padded = Write("padded.nod", "MATH     * 1\r\nFORMAT 0,00\r\n");
    const std::string plain = Write("plain.nod", "MATH     * 1\r\nFORMAT 0.00\r\n");
    // As the table case expects, --symbols with this definition adds nothing: 5 times 2 comes out
    // as a bare 10.
    const std::string euro =
        Write("euro.nod", "MATH     * 2\r\nSYMB2 EUR\r\nSYMB4 E\r\nERRRES Not an amount\r\n");
    // Ends lines with LF alone, unlike the others, to show that both line ends are read.
    const std::string linux = Write("linux.nod", "NAME T\nMATH     * 2\nFORMAT 0.00\n");
    // Twenty-two identical MATH lines, which the last case expects --validate to refuse.
    std::string maths;
    for (int i = 0; i < 22; ++i)
        maths += "MATH     * 1\r\n";
    // A grouping FORMAT prints -1234.5 as 1,235.00- with the minus after the number, and a comma
    // user gets 1.235,000. For a point user, 2,5, 0,5 and 1234,56 are taken as decimal commas and
    // answered with commas, while 1,234 comes out as 1,234.00. A malformed line makes --validate
    // report the file as unreadable, with status 1.
    const CommandCase cases[] = {
        {"grouping FORMAT",
         {"--decimal-separator=.", grouped, "1234.5", "2500", "-1234.5"},
         "",
         0,
         "1,235.00\n2,500.00\n1,235.00-\n",
         ""},
        {"grouping FORMAT in a table",
         {"--decimal-separator=.", "--table", grouped},
         "1234.5\t2500\r\n",
         0,
         "1,235.00\t2,500.00\r\n",
         ""},
        {"padded FORMAT", {"--decimal-separator=.", padded, "1234.5"}, "", 0, "1,235.00\n", ""},
        {"grouping FORMAT, comma user",
         {"--decimal-separator=,", grouped, "1234,5"},
         "",
         0,
         "1.235,000\n",
         ""},
        {"decimal comma for a point user",
         {"--decimal-separator=.", plain, "2,5", "0,5", "1234,56", "1,234"},
         "",
         0,
         "2,50\n0,50\n1234,56\n1,234.00\n",
         ""},
        {"no symbols for the first unit",
         {"--decimal-separator=.", "--table", "--symbols", euro},
         "5\r\n",
         0,
         "10\r\n",
         ""},
        {"line feeds end lines", {"--decimal-separator=.", linux, "5"}, "", 0, "10.00\n", ""},
        {"validate ok with line feeds", {"--validate", linux}, "", 0, "", ""},
        {"validate a change line without its comma",
         {"--validate", Write("chg.nod", "NAME x\r\nCHG 020\r\n")},
         "",
         1,
         "",
         "chg.nod could not be opened or read."},
        {"validate a translation without its comma",
         {"--validate", Write("trans.nod", "TRANS [a]\r\n")},
         "",
         1,
         "",
         "trans.nod could not be opened or read."},
        {"validate a symbol code out of range",
         {"--validate", Write("symba.nod", "SYMBA1 300\r\n")},
         "",
         1,
         "",
         "symba.nod could not be opened or read."},
        {"validate 22 steps",
         {"--validate", Write("maths.nod", maths)},
         "",
         1,
         "",
         "maths.nod could not be opened or read."},
    };
    ExpectCases(cases);
}

// Names as the file system spells them (UTF-8) reach the engine, which keeps
// names in Windows-1252; a name it cannot keep is refused by name.
TEST_F(OmbrixconvDefinitions, TakesFileNamesOutsideAscii) {
    // Creates the subfolder first, because Write does not create folders.
    std::filesystem::create_directories(folder / "jos\xc3\xa9");
    const std::string euro = Write("jos\xc3\xa9/\xe2\x82\xac.nod", "MATH     * 2\r\n");
    const std::string odd = Write("\xc5\x91.nod", "MATH     * 2\r\n");
    const std::string checked =
        Write("jos\xc3\xa9/checked.nod", "MATH     * 2\r\n'CHECK 2 = 4\r\n'CHECK 3 = 7\r\n");
    // The without-the-extension case drops the four characters of .nod, so the program has to add
    // the extension itself. The folder check expects checked.nod to be reported before the other
    // file in the same folder, so the walk's order is part of what is compared.
    const CommandCase cases[] = {
        {"folder with e acute, name with the euro sign", {euro, "21"}, "", 0, "42\n", ""},
        {"without the extension", {euro.substr(0, euro.size() - 4), "1"}, "", 0, "2\n", ""},
        {"validated", {"--validate", euro}, "", 0, "", ""},
        {"a character Windows-1252 cannot hold, kept as the file system has it",
         {odd, "1"},
         "",
         0,
         "2\n",
         ""},
        {"a folder of checks, named as the file system names it",
         {"--check", (folder / "jos\xc3\xa9").string()},
         "",
         1,
         checked + ":3: CHECK 3: expected \"7\", got \"6\"\n" + euro +
             ": no check lines\n2 files checked, 2 checks: 1 held, 1 failed; 1 without check "
             "lines\n",
         ""},
        {"a check of a name in any script, named as the file system names it",
         {"--check", odd},
         "",
         0,
         odd + ": no check lines\n1 file checked, 0 checks: 0 held, 0 failed; 1 without check "
               "lines\n",
         ""},
    };
    ExpectCases(cases);
}

// What would convert to nothing, or fail without a word, ends with status 1
// and says why.
TEST_F(OmbrixconvDefinitions, FailsLoudlyWhereNothingCanBeConverted) {
    const std::string dem = fixtures + "dem.nod";
    // Zero bytes, so the file has no conversion line at all.
    const std::string empty = Write("empty.nod", "");
    // Holds no MATH, CHG or TRANS line, so it too defines no conversion.
    const std::string garbage = Write("garbage.nod", "\x01\x02 hello\r\nnot a line\r\n\xff\xfe");
    // A working definition without an ERRRES line, so a failed value has no message from the
    // definition and the program must name the value itself.
    const std::string silent = Write("silent.nod", "MATH     * 2\r\n");
    // Standard input taken away from the program by the shell.
    auto shell = [](const std::string& redirection) {
        // Builds arguments for /bin/sh -c. The script execs "$0", which is the program path placed
        // after the script, with the remaining arguments as "$@" and the redirection applied.
        // Through exec the program replaces the shell, so the status and streams seen are the
        // program's own.
        return std::vector<std::string>{"-c", "exec \"$0\" \"$@\" " + redirection, program};
    };
    // Appends b to a copy of a, putting the program's own arguments after the shell's.
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Like CommandCase, but the command to start is chosen per case (the program itself or
    // /bin/sh), and standard input is always empty.
    struct ShellCase {
        const char* what;
        std::string command;
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
        std::string errContains;
    };
    // "< /" opens a folder as standard input, so reading it fails, and "<&-" closes standard
    // input. When values are given on the command line, the closed input is never read and the run
    // succeeds. ">&-" closes standard output, so the first write fails, even in check mode.
    const ShellCase cases[] = {
        {"empty definition", program, {empty, "5"}, 1, "", "defines no conversion"},
        {"garbage definition", program, {garbage, "5"}, 1, "", "defines no conversion"},
        {"garbage definition, values from stdin",
         program,
         {garbage},
         1,
         "",
         "defines no conversion"},
        {"empty definition as a table",
         program,
         {"--table", empty},
         1,
         "",
         "defines no conversion"},
        {"empty definition validated",
         program,
         {"--validate", empty},
         1,
         "",
         "defines no conversion"},
        {"no ERRRES: the value is named",
         program,
         {silent, "abc", "1"},
         1,
         "\n2\n",
         "\"abc\" could not be converted"},
        {"stdin a folder", "/bin/sh", join(shell("< /"), {dem}), 1, "",
         "standard input could not be read"},
        {"stdin closed", "/bin/sh", join(shell("<&-"), {dem}), 1, "",
         "standard input could not be read"},
        {"stdin closed, table", "/bin/sh", join(shell("<&-"), {"--table", dem}), 1, "",
         "the table could not be read"},
        {"stdin a folder, table", "/bin/sh", join(shell("< /"), {"--table", dem}), 1, "",
         "the table could not be read"},
        {"stdin closed, values given", "/bin/sh",
         join(shell("<&-"), {"--decimal-separator=.", dem, "100"}), 0, "51.13\n", ""},
        {"stdout closed", "/bin/sh", join(shell(">&-"), {"--decimal-separator=.", dem, "100"}), 1,
         "", "standard output could not be written (it is closed)"},
        {"stdout closed, checks", "/bin/sh", join(shell(">&-"), {"--check", dem}), 1, "",
         "standard output could not be written (it is closed)"},
        {"empty definition checked",
         program,
         {"--check", empty},
         1,
         empty + " defines no conversion: it has no MATH, CHG or TRANS line.\n0 files checked, 0 "
                 "checks: 0 held, 0 failed; 1 skipped, since they could not be checked\n",
         ""},
        {"garbage definition checked",
         program,
         {"--check", garbage, dem},
         1,
         garbage + " defines no conversion: it has no MATH, CHG or TRANS line.\n" + dem +
             ": no check lines\n1 file checked, 0 checks: 0 held, 0 failed; 1 without check "
             "lines; 1 skipped, since they could not be checked\n",
         ""},
    };
    // Runs each case with the same checks as ExpectCases. Any standard error text must also hold
    // no empty line, so messages have no blank lines between them.
    for (const ShellCase& c : cases) {
        testing::ProcessResult r = testing::RunProcess(c.command, c.arguments, "");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.what;
        if (c.errContains.empty()) {
            EXPECT_EQ(r.err, "") << c.what;
        } else {
            EXPECT_NE(r.err.find(c.errContains), std::string::npos) << c.what << ": " << r.err;
            EXPECT_EQ(r.err.find("\n\n"), std::string::npos) << c.what << ": no empty line";
        }
    }
}

// A value line or a table row past its limit is refused with a message, and
// what comes after a long value line is still converted.
TEST(Ombrixconv, LinesAndRowsPastTheirLimitAreRefused) {
    const std::string dem = fixtures + "dem.nod";
    // One byte past 1 MB (1024 × 1024 + 1 = 1,048,577 ones). The case expects that line refused
    // with an empty output line, and the 100 after it still converted to 51.13.
    const std::string longLine(1024 * 1024 + 1, '1');
    // One byte past 16 MB of x. The expected output holds only the first row's 51.13, so the row
    // after the long one is not converted, unlike the value line after a long line.
    const std::string longRow(16 * 1024 * 1024 + 1, 'x');
    const CommandCase cases[] = {
        {"a value line over 1 MB",
         {"--decimal-separator=.", dem},
         longLine + "\n100\n",
         1,
         "\n51.13\n",
         "line 1 is longer than 1 MB"},
        {"a table row over 16 MB",
         {"--decimal-separator=.", "--table", dem},
         "100\r\n" + longRow + "\r\n100\r\n",
         1,
         "51.13\r\n",
         "row 2 of the table is longer than 16 MB"},
    };
    ExpectCases(cases);
}

// Whatever a folder walk cannot read is named and fails the run; a name
// spelled as a path is looked for there only, and the summary counts files
// checked and skipped.
TEST_F(OmbrixconvDefinitions, CheckNamesWhatItCannotRead) {
    const std::filesystem::path tree = folder / "tree";
    std::filesystem::create_directories(tree / "sub");
    // Each file holds one check that holds under MATH * 2, so any failure of the run comes from
    // what cannot be read.
    Write("tree/a.nod", "MATH     * 2\r\n'CHECK 2 = 4\r\n");
    Write("tree/sub/b.nod", "MATH     * 2\r\n'CHECK 3 = 6\r\n");
    // A link named loop.nod that points at itself, so opening it fails with too many levels of
    // symbolic links.
    std::filesystem::create_symlink("loop.nod", tree / "loop.nod");
    // The expected summary counts a.nod and b.nod once each, so the walk does not enter the tree
    // again through this link.
    std::filesystem::create_directory_symlink("..", tree / "sub" / "up"); // back to the top
    const std::string top = tree.string();
    // ./not-here.nod is spelled as a path, so it is looked for there only; when absent it is
    // reported as unreadable and counted as skipped.
    const CommandCase cases[] = {
        {"a looping link in a folder",
         {"--check", top},
         "",
         1,
         top + "/loop.nod: could not be read (Too many levels of symbolic links)\n" +
             "2 files checked, 2 checks: 2 held, 0 failed; 1 skipped, since they could not be "
             "checked\n",
         ""},
        {"a path that is not there",
         {"--check", "./not-here.nod"},
         "",
         1,
         "./not-here.nod: could not be read (No such file or directory)\n0 files checked, 0 "
         "checks: 0 held, 0 failed; 1 skipped, since they could not be checked\n",
         ""},
    };
    ExpectCases(cases);
    // A folder that cannot be opened ends nothing else: only where permissions hold.
    if (::geteuid() != 0) {
        // Removes the looping link, so the unreadable folder is the only fault left.
        std::filesystem::remove(tree / "loop.nod");
        // Takes every permission off sub, so it cannot be listed.
        std::filesystem::permissions(tree / "sub", std::filesystem::perms::none);
        const testing::ProcessResult r = testing::RunProcess(program, {"--check", top}, "");
        // Gives the permissions back before any expectation, so the destructor's remove_all can
        // enter sub and delete it.
        std::filesystem::permissions(tree / "sub", std::filesystem::perms::owner_all);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.out.find(top + "/sub: the folder could not be read"), std::string::npos)
            << r.out;
        // Only a.nod is reached, because b.nod lies inside the unreadable sub.
        EXPECT_NE(r.out.find("1 file checked"), std::string::npos) << r.out;
    }
}

// With SIGPIPE ignored a reader that goes away shows as a failed write: the
// conversion stops there. Every other value fails, so what reaches stderr
// counts the values converted; an endless input ends only if the program stops.
TEST(Ombrixconv, StopsAtTheFirstFailedWrite) {
    // trap '' PIPE ignores SIGPIPE, and the programs bash starts keep it ignored. yes repeats
    // printf's 100, newline, x, plus its own newline, so input lines alternate between 100 and x.
    // Each x fails and writes a message to the file named by $2. head -n 1 keeps the first line
    // and exits, after which the program's writes fail. PIPESTATUS[1] is the program's status,
    // echoed after that line.
    const std::string script = "trap '' PIPE\n"
                               "yes \"$(printf '100\\nx')\" | \"$0\" --decimal-separator=. \"$1\" "
                               "2>\"$2\" | head -n 1\n"
                               "status=(\"${PIPESTATUS[@]}\")\n"
                               "echo \"${status[1]}\"\n";
    // File that receives the program's standard error through 2>"$2".
    const std::filesystem::path err = testing::TestFolderPath("ombrixconv_pipe_");
    // If the program never stops, timeout kills bash after 20 seconds and returns 124; a script
    // that ends returns the 0 of its last echo.
    testing::ProcessResult r = testing::RunProcess(
        "/usr/bin/timeout",
        {"20", "/bin/bash", "-c", script, program, fixtures + "dem.nod", err.string()}, "");
    std::ifstream in(err, std::ios::binary);
    // Reads the whole file through stream iterators. The file is removed before the first
    // assertion, so an early return cannot leave it behind.
    const std::string messages((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(err);
    ASSERT_EQ(r.exitCode, 0) << "the program kept converting until the timeout";
    EXPECT_EQ(r.out, "51.13\n1\n") << "the first line, then the program's status";
    EXPECT_NE(messages.find("standard output could not be written"), std::string::npos);
    // The pipe holds 64 KiB, about ten thousand pairs of lines.
    EXPECT_LT(std::count(messages.begin(), messages.end(), '\n'), 50000);
}

TEST(Ombrixconv, TableLargerThanAReadBlockConvertsEveryRow) {
    // Rows cross the 64 KiB blocks the table is read in, whatever ends them;
    // the last has no line end and gets the table's.
    for (const std::string lineEnd : {"\r\n", "\r", "\n"}) {
        std::string table;
        std::string expected;
        for (int row = 0; row < 30000; ++row) {
            table += "100\t200" + lineEnd;
            expected += "51.13\t102.26" + lineEnd;
        }
        table += "100";
        expected += "51.13" + lineEnd;
        testing::ProcessResult r = testing::RunProcess(
            program, {"--decimal-separator=.", "--table", fixtures + "dem.nod"}, table);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        // EXPECT_TRUE rather than EXPECT_EQ, so a failure prints only the sizes and the kind of
        // line end, not hundreds of kilobytes.
        EXPECT_TRUE(r.out == expected)
            << r.out.size() << " bytes instead of " << expected.size() << " with "
            << (lineEnd == "\n"   ? "LF"
                : lineEnd == "\r" ? "CR"
                                  : "CR LF");
    }
}

TEST(Ombrixconv, ValuesLargerThanAReadBlockConvertEveryLine) {
    // The first line puts a CR LF across the end of each 64 KiB block a full
    // pipe gives: one line end, not two.
    std::string values = "1\n";
    std::string expected = "0.51\n";
    for (int line = 0; line < 40000; ++line) {
        values += "100\r\n";
        expected += "51.13\n";
    }
    testing::ProcessResult r =
        testing::RunProcess(program, {"--decimal-separator=.", fixtures + "dem.nod"}, values);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out == expected) << r.out.size() << " bytes instead of " << expected.size();
}

// A fresh user: empty configuration and data folders of the test's own.
class OmbrixconvInstalled : public ::testing::Test {
protected:
    OmbrixconvInstalled() {
        home = testing::TestFolderPath("ombrixconv_");
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        // Points HOME and the XDG configuration, data and configuration-search variables into
        // home, so no settings or definitions of the user running the tests are seen. The data
        // folder is not created here, which the listing test relies on.
        environment = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                       "XDG_DATA_HOME=" + (home / "data").string(),
                       "XDG_CONFIG_DIRS=" + (home / "machine").string()};
    }
    ~OmbrixconvInstalled() override { std::filesystem::remove_all(home); }

    // Runs the program with that environment and empty standard input.
    testing::ProcessResult Run(const std::vector<std::string>& arguments) {
        return testing::RunProcess(program, arguments, "", environment);
    }

    std::filesystem::path home;
    std::vector<std::string> environment;
};

TEST_F(OmbrixconvInstalled, ListsTheBuiltInCatalogueWithTheGuilderAsDefault) {
    testing::ProcessResult r = Run({"--list"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    // Splits the output at each newline into one string per line, without the newline.
    for (std::size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(r.out.substr(start, end - start));
    ASSERT_EQ(lines.size(), std::size_t{testing::CatalogueEntryCount});
    // Entries before CatalogueTextIndex are the euro rates in EuroRates order. Each line is the
    // index, a tab, the catalogue name, a tab, and euro/ followed by the rate's code. Only the
    // CatalogueDefaultIndex entry has a fourth column, default.
    for (int i = 0; i < testing::CatalogueTextIndex; ++i) {
        const std::string code = testing::EuroRates[i].code;
        EXPECT_EQ(lines[i], std::to_string(i) + "\t" + testing::CatalogueEuroName(i) + "\teuro/" +
                                code + (i == testing::CatalogueDefaultIndex ? "\tdefault" : ""));
    }
    // The entry at CatalogueTextIndex is only checked to start with its index and a tab.
    const std::string text = std::to_string(testing::CatalogueTextIndex) + "\t";
    EXPECT_EQ(lines[testing::CatalogueTextIndex].substr(0, text.size()), text);
    // Across the whole listing, exactly one line may end with the default column.
    int defaults = 0;
    for (const std::string& line : lines)
        defaults += line.ends_with("\tdefault") ? 1 : 0;
    EXPECT_EQ(defaults, 1);
    EXPECT_FALSE(std::filesystem::exists(home / "data")) << "listing writes nothing";
}

TEST_F(OmbrixconvInstalled, TakesACatalogueNameAndTheLanguageFilesTexts) {
    // The guilder entry by its catalogue name: 100 converts to 45.38.
    testing::ProcessResult r = Run({"--decimal-separator=.", "euro-nlg", "100"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "45.38\n");
    // An unknown name fails with 1, and the message shows the name with .nod added.
    testing::ProcessResult missing = Run({"no-such-conversion", "1"});
    EXPECT_EQ(missing.exitCode, 1);
    // Text 101 of the shipped English language file.
    EXPECT_NE(missing.err.find("no-such-conversion.nod could not be opened or read."),
              std::string::npos)
        << missing.err;
}

TEST_F(OmbrixconvInstalled, EveryShippedDefinitionValidates) {
    std::size_t checked = 0;
    for (const testing::DefinitionFolder& folder : testing::DefinitionFolders) {
        // before lets each folder be required to hold at least one definition.
        const std::size_t before = checked;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(OMBRIX_BIN_DIR) / folder.name)) {
            // Every file must validate silently: status 0 and nothing on either stream.
            testing::ProcessResult r = Run({"--validate", entry.path().string()});
            EXPECT_EQ(r.exitCode, 0) << entry.path() << r.err;
            EXPECT_EQ(r.out + r.err, "") << entry.path();
            ++checked;
        }
        EXPECT_GT(checked, before) << folder.name;
    }
    // The total across all folders must equal ShippedDefinitionCount, so no definition is missed
    // or extra.
    EXPECT_EQ(checked, testing::ShippedDefinitionCount());
}

TEST_F(OmbrixconvInstalled, EveryShippedDefinitionCarriesChecksThatHold) {
    const std::filesystem::path bin(OMBRIX_BIN_DIR);
    std::vector<std::string> arguments = {"--check"};
    int files = 0;
    for (const testing::DefinitionFolder& f : testing::DefinitionFolders) {
        // Each shipped folder is passed whole to a single --check run, so the folder walk is
        // covered too.
        arguments.push_back((bin / f.name).string());
        for (const auto& entry : std::filesystem::directory_iterator(bin / f.name)) {
            ++files;
            std::ifstream in(entry.path(), std::ios::binary);
            // Counts lines starting with 'CHECK and a space separately from 'CHECK-R and a space;
            // a hyphen follows CHECK in the latter, so no line counts twice. getline leaves any CR
            // at the end of the line, where starts_with does not look.
            int forward = 0, reverse = 0;
            for (std::string line; std::getline(in, line);) {
                forward += line.starts_with("'CHECK ") ? 1 : 0;
                reverse += line.starts_with("'CHECK-R ") ? 1 : 0;
            }
            // Each file needs at least its folder's forwardChecks and reverseChecks.
            EXPECT_GE(forward, f.forwardChecks) << entry.path();
            EXPECT_GE(reverse, f.reverseChecks) << entry.path();
        }
    }
    testing::ProcessResult r = Run(arguments);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.err, "");
    // Nothing but the summary: no failure, no file without checks.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    // The summary must count as checked every file counted above.
    EXPECT_TRUE(r.out.starts_with(std::to_string(files) + " files checked, ")) << r.out;
    EXPECT_TRUE(r.out.ends_with(" 0 failed\n")) << r.out;
}

TEST_F(OmbrixconvInstalled, FindsTheUnitLibraryAndTheCatalogueByName) {
    // Unit library names carry the Units/ prefix; 100 degrees Celsius gives 212.
    testing::ProcessResult units =
        Run({"--decimal-separator=.", "Units/celsius-fahrenheit", "100"});
    EXPECT_EQ(units.exitCode, 0) << units.err;
    EXPECT_EQ(units.out, "212\n");
    // Catalogue names and unit library names can be mixed in one check run.
    testing::ProcessResult checked = Run({"--check", "euro-nlg", "Units/mile-kilometre"});
    EXPECT_EQ(checked.exitCode, 0) << checked.out;
    EXPECT_EQ(checked.out, "2 files checked, 12 checks: 12 held, 0 failed\n");
}

TEST_F(OmbrixconvInstalled, ShowsUnitResultsToTheirSignificantDigits) {
    // Unit results keep their significant digits instead of a fixed two decimals. For 26.21875
    // miles, times 1.609344, the product 41.842944 + 0.352044 prints as 42.194988, and 1234,5
    // gives 1986,735168. Turning 100 Fahrenheit back into Celsius, (100 − 32) × 5 / 9, is rounded
    // to 37.7777777778, while --exact prints the longer quotient. --decimals=2 turns 1.609344 into
    // 1.61.
    const struct {
        std::vector<std::string> arguments;
        const char* out;
    } cases[] = {
        {{"--decimal-separator=.", "Units/mile-kilometre", "0.0001", "1", "26.21875"},
         "0.0001609344\n1.609344\n42.194988\n"},
        {{"--decimal-separator=,", "Units/mile-kilometre", "0,0001", "1234,5"},
         "0,0001609344\n1986,735168\n"},
        {{"--decimal-separator=,", "--grouping", "Units/mile-kilometre", "1234,5"},
         "1.986,735168\n"},
        {{"--decimal-separator=.", "Units/celsius-fahrenheit", "-40", "37"}, "-40\n98.6\n"},
        {{"--decimal-separator=.", "-r", "Units/celsius-fahrenheit", "100"}, "37.7777777778\n"},
        {{"--decimal-separator=.", "--exact", "-r", "Units/celsius-fahrenheit", "100"},
         "37.777777777777777777777777778\n"},
        {{"--decimal-separator=.", "--decimals=2", "Units/mile-kilometre", "1"}, "1.61\n"},
    };
    for (const auto& c : cases) {
        testing::ProcessResult r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 0) << c.arguments.back() << r.err;
        EXPECT_EQ(r.out, c.out) << c.arguments.back();
    }
}

TEST_F(OmbrixconvInstalled, FindsDefinitionsByNameCaptionOrSymbol) {
    // A definition of the user's own, in the data folder.
    const std::filesystem::path mine = home / "data" / "Quavomat" / "mine.nod";
    // Creates the Quavomat subfolder under the data folder that XDG_DATA_HOME names.
    std::filesystem::create_directories(mine.parent_path());
    std::ofstream(mine, std::ios::binary) << "NAME Furlongs per fortnight\r\nMATH     * 1\r\n";

    // The search matches captions regardless of case: MILES - KILO finds two captions. Each hit is
    // printed as the name to pass as DEFINITION, a tab and the caption.
    testing::ProcessResult miles = Run({"--find", "MILES - KILO"});
    EXPECT_EQ(miles.exitCode, 0) << miles.err;
    EXPECT_EQ(miles.out, "Units/mile-kilometre\tMiles - Kilometres\n"
                         "Units/nautical-mile-kilometre\tNautical miles - Kilometres\n");
    // By a unit symbol, and the name given works as DEFINITION.
    testing::ProcessResult rankine = Run({"--find", "\xC2\xB0R"}); // "°R"
    EXPECT_EQ(rankine.exitCode, 0) << rankine.err;
    EXPECT_NE(rankine.out.find("Units/kelvin-rankine\tKelvins - Degrees Rankine\n"),
              std::string::npos)
        << rankine.out;
    // The name found works directly: 100 kelvins come out as 180.
    EXPECT_EQ(Run({"--decimal-separator=.", "Units/kelvin-rankine", "100"}).out, "180\n");
    // A catalogue entry is listed once, by the name it has in the list.
    testing::ProcessResult guilder = Run({"--find", "nlg"});
    EXPECT_EQ(guilder.exitCode, 0) << guilder.err;
    // The hit carries its catalogue name, Euro-NLG, and its file path euro/NLG does not appear as
    // a second hit.
    EXPECT_TRUE(guilder.out.starts_with("Euro-NLG\t")) << guilder.out;
    EXPECT_EQ(guilder.out.find("euro/NLG"), std::string::npos) << guilder.out;
    testing::ProcessResult own = Run({"--find", "fortnight"});
    // A user's own definition is listed by its full path.
    EXPECT_EQ(own.out, mine.string() + "\tFurlongs per fortnight\n");

    // A search with no hit exits with 1, prints nothing and repeats the search text on standard
    // error.
    testing::ProcessResult none = Run({"--find", "no unit is called this"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("no unit is called this"), std::string::npos) << none.err;
}

TEST_F(OmbrixconvInstalled, EuroConversionsFollowTheFixedRates) {
    const std::vector<std::string> amounts = {"1", "100", "123456.78"};
    // Builds the expected text for one amount. It divides by the rate for the way into euros and
    // multiplies for the way out. It then rounds half away from zero at two decimals and pads to
    // exactly two. If toString gives 45.4, the dot is present with one digit after it, so a 0
    // makes 45.40; a bare 45 first gets a dot, then two zeros.
    auto expected = [](const std::string& amount, const char* rate, bool toEuro) {
        Decimal a = Decimal::parse(amount, ".").value;
        Decimal r = Decimal::parse(rate, ".").value;
        Decimal exact = toEuro ? a.div(r).value : a.mul(r).value;
        std::string text = exact.roundedAwayFromZero(2).toString(".");
        if (text.find('.') == std::string::npos)
            text += ".";
        while (text.size() - text.find('.') < 3)
            text += "0";
        return text;
    };
    for (const testing::EuroRate& rate : testing::EuroRates) {
        // Each rate's definition is named by its code in the euro folder under the binary folder.
        const std::string file = std::string(OMBRIX_BIN_DIR) + "/euro/" + rate.code + ".nod";
        std::string toEuro, fromEuro;
        for (const std::string& amount : amounts) {
            toEuro += expected(amount, rate.unitsPerEuro, true) + "\n";
            fromEuro += expected(amount, rate.unitsPerEuro, false) + "\n";
        }
        std::vector<std::string> forward = {"--decimal-separator=.", file};
        std::vector<std::string> reverse = {"--decimal-separator=.", "-r", file};
        forward.insert(forward.end(), amounts.begin(), amounts.end());
        reverse.insert(reverse.end(), amounts.begin(), amounts.end());
        EXPECT_EQ(Run(forward).out, toEuro) << rate.code;
        EXPECT_EQ(Run(reverse).out, fromEuro) << rate.code;
    }
}

TEST(Ombrixconv, HelpExitsWithZero) {
    testing::ProcessResult r = testing::RunProcess(program, {"--help"}, "");
    EXPECT_EQ(r.exitCode, 0);
    // Help goes to standard output and must mention --reverse.
    EXPECT_NE(r.out.find("--reverse"), std::string::npos);
}

TEST(Ombrixconv, VersionNamesTheLicenceAndAnUnknownOptionGivesTheUsage) {
    testing::ProcessResult version = testing::RunProcess(program, {"--version"}, "");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("ombrixconv (Quavomat) ")) << version.out;
    EXPECT_NE(version.out.find("GPL version 3 or later"), std::string::npos) << version.out;
    // An unknown option gives status 2, nothing on standard output and the usage on standard
    // error.
    testing::ProcessResult unknown = testing::RunProcess(program, {"--frobnicate", "x"}, "");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("Usage: ombrixconv "), std::string::npos) << unknown.err;
}

// Values, tables and texts cross the boundary in the locale's UTF-8 (the
// tests run in the C locale, which counts as UTF-8) and reach the engine as
// Windows-1252; --encoding windows-1252 passes the bytes unchanged.
TEST_F(OmbrixconvDefinitions, SpeaksUtf8AtItsBoundary) {
    // "été" and the euro sign in the definition's own Windows-1252.
    const std::string words = Write("words.nod", "CHG \xE9t\xE9,summer\r\nCHG \x80,EUR\r\n");
    // Passes bytes through as Windows-1252 instead of converting them from and to UTF-8.
    const std::string raw = "--encoding=windows-1252";
    // A character Windows-1252 lacks, or a byte that is not UTF-8, fails only that value, leaves
    // an empty output line and sets status 1. On standard input and in tables the message names
    // the line instead of the value, and in a table the refused row has no output. An unknown
    // --encoding is a usage error with 2.
    const CommandCase cases[] = {
        {"UTF-8 value in", {words, "\xC3\xA9t\xC3\xA9 1"}, "", 0, "summer 1\n", ""},
        {"UTF-8 result out",
         {"-r", words, "summer 1", "EUR 5"},
         "",
         0,
         "\xC3\xA9t\xC3\xA9 1\n\xE2\x82\xAC 5\n",
         ""},
        {"UTF-8 lines on stdin", {words}, "\xE2\x82\xAC 5\r\n", 0, "EUR 5\n", ""},
        {"a character Windows-1252 lacks",
         {words, "\xC5\x91", "\xE2\x82\xAC 5"},
         "",
         1,
         "\nEUR 5\n",
         "the value \"\xC5\x91\" holds the character \"\xC5\x91\" (U+0151)"},
        {"a byte that is not UTF-8", {words, "\xE9t\xE9"}, "", 1, "\n", "byte 0xE9"},
        {"on stdin, named by its line",
         {words},
         "\xE2\x82\xAC 5\n\xE2\x86\x92\n",
         1,
         "EUR 5\n\n",
         "line 2 holds the character"},
        {"Windows-1252 bytes kept", {raw, words, "\xE9t\xE9 1"}, "", 0, "summer 1\n", ""},
        {"Windows-1252 bytes out", {raw, "-r", words, "EUR 5"}, "", 0, "\x80 5\n", ""},
        {"table in UTF-8",
         {"--table", "-r", words},
         "summer\tEUR\r\n",
         0,
         "\xC3\xA9t\xC3\xA9\t\xE2\x82\xAC\r\n",
         ""},
        {"table refused at its line",
         {"--table", words},
         "\xE2\x82\xAC\r\n\xC5\x91\r\n",
         1,
         "EUR\r\n",
         "line 2 holds the character \"\xC5\x91\" (U+0151)"},
        {"table kept as bytes", {raw, "--table", "-r", words}, "EUR\r\n", 0, "\x80\r\n", ""},
        {"unknown character set", {"--encoding=no-such-set", words, "1"}, "", 2, "", "no-such-set"},
    };
    ExpectCases(cases);
}

// A character split across two reads of a table still arrives whole.
TEST_F(OmbrixconvDefinitions, TableCharacterAcrossAReadBlock) {
    // Maps the euro sign's Windows-1252 byte to EUR, so each UTF-8 euro sign read in comes out as
    // EUR.
    const std::string words = Write("words.nod", "CHG \x80,EUR\r\n");
    std::string input;
    // Enough rows that some euro sign straddles any read block size.
    for (int i = 0; i < 40000; ++i)
        input += "\xE2\x82\xAC\r\n";
    // Each row is 5 bytes, a three-byte character plus CR LF, 200000 bytes in all. A character cut
    // at a block end must be joined with the next block rather than refused.
    testing::ProcessResult r = testing::RunProcess(program, {"--table", words}, input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string expected;
    for (int i = 0; i < 40000; ++i)
        expected += "EUR\r\n";
    EXPECT_TRUE(r.out == expected) << r.out.size() << " bytes";
}

TEST_F(OmbrixconvInstalled, FindsShippedDefinitionsByBaseNameAndListsWithSlashes) {
    // A shipped definition is also found by its base name, and the lowercase nlg below gives the
    // same result.
    testing::ProcessResult guilder = Run({"--decimal-separator=.", "NLG", "100"});
    EXPECT_EQ(guilder.exitCode, 0) << guilder.err;
    EXPECT_EQ(guilder.out, "45.38\n");
    EXPECT_EQ(Run({"--decimal-separator=.", "nlg", "100"}).out, "45.38\n");
    testing::ProcessResult list = Run({"--list"});
    EXPECT_EQ(list.exitCode, 0);
    // Listed paths use forward slashes only, never a backslash.
    EXPECT_EQ(list.out.find('\\'), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("euro/"), std::string::npos) << list.out;
    // An unknown base name fails with 1.
    testing::ProcessResult missing = Run({"NO-SUCH-BASE-NAME", "1"});
    EXPECT_EQ(missing.exitCode, 1);
}

TEST_F(OmbrixconvInstalled, UnitSymbolsComeOutInUtf8) {
    // Runs with the fresh environment; --symbols on a table adds the unit symbols to the results.
    testing::ProcessResult r = testing::RunProcess(
        program, {"--decimal-separator=.", "--symbols", "--table", "Units/celsius-fahrenheit"},
        "100\n", environment);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // At least one degree sign must appear in UTF-8, and the loop that follows requires a 0xC2
    // byte before every 0xB0 byte.
    EXPECT_NE(r.out.find("\xC2\xB0"), std::string::npos) << r.out; // the degree sign
    // Not one degree sign left as its Windows-1252 byte alone.
    for (std::size_t at = r.out.find('\xB0'); at != std::string::npos;
         at = r.out.find('\xB0', at + 1))
        EXPECT_TRUE(at > 0 && r.out[at - 1] == '\xC2') << r.out;
}

} // namespace
} // namespace ombrix
