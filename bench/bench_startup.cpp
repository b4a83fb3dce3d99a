// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// Start-up of the converter: the time from process start until its main window
// is shown, and the process's peak memory, against two floors in the same
// run: a bare Qt Widgets window with one label, and the command-line
// program's --help. A second start, which hands its command line to a running
// copy, is measured too. The platform is the caller's QT_QPA_PLATFORM
// (offscreen when unset); run under xvfb-run with QT_QPA_PLATFORM=xcb for a
// real display server.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Run {
    double seconds = 0;
    long peakKib = 0;
    int status = -1;
};

std::vector<std::string> Environment(const fs::path& home, bool quitWhenShown) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::vector<std::string> environment = {
        std::string("QT_QPA_PLATFORM=") + (platform != nullptr ? platform : "offscreen"),
        "LC_ALL=C",
        "HOME=" + home.string(),
        "XDG_CONFIG_HOME=" + (home / "config").string(),
        "XDG_CONFIG_DIRS=" + (home / "etc").string(),
        "XDG_DATA_HOME=" + (home / "data").string(),
        "XDG_RUNTIME_DIR=" + home.string(),
    };
    for (const char* passed : {"DISPLAY", "XAUTHORITY"}) {
        if (const char* value = std::getenv(passed)) {
            environment.push_back(std::string(passed) + "=" + value);
        }
    }
    if (quitWhenShown) {
        environment.push_back("OMBRIX_QUIT_WHEN_SHOWN=1");
    }
    return environment;
}

// Starts the program with the user folders under `home`.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments,
            const fs::path& home, bool quitWhenShown) {
    std::vector<std::string> environment = Environment(home, quitWhenShown);
    std::vector<char*> envp;
    for (std::string& e : environment) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The programs' output and the platform's notices would drown the figures.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// Starts the program and waits for it to end.
Run Start(const std::string& program, const std::vector<std::string>& arguments,
          const fs::path& home) {
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(program, arguments, home, true);
    Run run;
    rusage usage{};
    int status = 0;
    ::wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.peakKib = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A converter that runs until the benchmark ends, for second starts to find.
class RunningCopy {
public:
    RunningCopy(const std::string& program, const fs::path& home) {
        pid_ = Spawn(program, {}, home, false);
        const fs::path socket = home / ("ombrixgo-" + std::to_string(::getuid()));
        for (int waited = 0; waited < 10000 && !fs::exists(socket); waited += 10) {
            ::usleep(10000);
        }
        // Settled: the window is up and the events are served.
        ::usleep(500000);
    }
    ~RunningCopy() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

private:
    pid_t pid_;
};

fs::path FreshHome() {
    static int made = 0;
    const fs::path home =
        fs::temp_directory_path() /
        ("ombrix-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    fs::create_directories(home);
    // The toolkit refuses a runtime folder that others may read.
    fs::permissions(home, fs::perms::owner_all);
    return home;
}

void Measure(benchmark::State& state, const std::string& program,
             const std::vector<std::string>& arguments, bool withRunningCopy = false) {
    if (::access(program.c_str(), X_OK) != 0) {
        state.SkipWithError((program + " is not built").c_str());
        return;
    }
    const fs::path home = FreshHome();
    {
        std::optional<RunningCopy> running;
        if (withRunningCopy) {
            running.emplace(program, home);
        }
        long peak = 0;
        for (auto _ : state) {
            const Run run = Start(program, arguments, home);
            if (run.status != 0) {
                state.SkipWithError("the program did not end with status 0");
                break;
            }
            state.SetIterationTime(run.seconds);
            peak = std::max(peak, run.peakKib);
        }
        state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
    }
    fs::remove_all(home);
}

const std::string bin = OMBRIX_BIN_DIR;

void ConverterWindowShown(benchmark::State& state) {
    Measure(state, bin + "/ombrixgo", {});
}

void BareLabelWindowShown(benchmark::State& state) {
    Measure(state, bin + "/bench_bare_window", {});
}

void SecondStartHandsOver(benchmark::State& state) {
    Measure(state, bin + "/ombrixgo", {}, true);
}

void CommandLineHelp(benchmark::State& state) {
    Measure(state, bin + "/ombrixconv", {"--help"});
}

} // namespace

BENCHMARK(CommandLineHelp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BareLabelWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ConverterWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(SecondStartHandsOver)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
