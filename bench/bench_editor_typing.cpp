// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The editor window with a 10 MB definition file against the same window
// with an empty text, in the same run, offscreen: opening it, and typing one
// character in the middle of it with the recording of the change in the
// history included, and the process's memory after 60 such key presses.
// Key presses are also timed while the problems of the text are found, and
// while its widest line gets shorter; each reports its median, 90th
// percentile and slowest, beside a fixed piece of arithmetic timed the same
// way, which shows how long the machine alone stalls such a piece.

#include "base/Registry.h"
#include "editor/Editor.h"
#include "editor/rules/LoaderValidator.h"
#include "platform/qt/QtServices.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class MemoryRegistry : public ombrix::Registry {
public:
    std::string RegRead(ombrix::Hive, std::string_view, std::string_view name) const override {
        auto it = values.find(std::string(name));
        return it == values.end() ? std::string() : it->second;
    }
    bool RegWrite(ombrix::Hive, std::string_view, std::string_view name,
                  std::string_view text) override {
        values[std::string(name)] = text;
        return true;
    }
    bool RegDelete(ombrix::Hive, std::string_view, std::string_view name) override {
        return values.erase(std::string(name)) > 0;
    }
    std::map<std::string, std::string> values;
};

struct Fixture {
    Fixture() {
        folder = fs::temp_directory_path() / ("bench_editor_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Write("big.nod", 1);
        Write("huge.nod", 10);
    }
    void Write(const char* name, int megabytes) {
        std::ofstream big(folder / name, std::ios::binary);
        big << "NAME Big\r\nURLN Big\r\n";
        for (int i = 0; big.tellp() < megabytes * 1024 * 1024; ++i) {
            big << "' comment line " << i << " of a large conversion definition file\r\n";
        }
    }
    ~Fixture() { fs::remove_all(folder); }

    std::unique_ptr<ombrix::Editor> Open(const std::string& file) {
        auto editor =
            std::make_unique<ombrix::Editor>(ombrix::EditorWindowServices{sink,
                                                                          texts,
                                                                          dialogs,
                                                                          registry,
                                                                          clipboard,
                                                                          shell,
                                                                          validator,
                                                                          currentFile,
                                                                          links,
                                                                          slot,
                                                                          {folder.string(), {}},
                                                                          {},
                                                                          {},
                                                                          nullptr});
        editor->OpenStandalone(file);
        editor->show();
        QCoreApplication::processEvents(); // shown and painted once
        // The middle of the text: a change there moves the most of it.
        auto* box = editor->findChild<QPlainTextEdit*>("Text1");
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(box->document()->characterCount() / 2);
        box->setTextCursor(cursor);
        return editor;
    }

    fs::path folder;
    ombrix::platform::QtMessageSink sink{QStringLiteral("bench")};
    ombrix::MessageTexts texts;
    ombrix::platform::QtFileDialogs dialogs;
    MemoryRegistry registry;
    ombrix::platform::QtClipboard clipboard;
    ombrix::platform::QtShellOpener shell;
    ombrix::LoaderValidator validator{sink, texts, {}};
    std::string currentFile;
    ombrix::LinkTargets links;
    ombrix::FindDialogSlot slot;
};

Fixture* fixture = nullptr;

// Every duration of one kind in a benchmark, for its slowest ones: a goal
// for every key press is met only by the slowest of them.
class Durations {
public:
    void Add(double ms) { all_.push_back(ms); }
    void Report(benchmark::State& state, const std::string& prefix) {
        if (all_.empty()) {
            return;
        }
        std::sort(all_.begin(), all_.end());
        const auto at = [this](double share) {
            return all_[static_cast<std::size_t>(share * static_cast<double>(all_.size() - 1))];
        };
        state.counters[prefix + "median_ms"] = at(0.5);
        state.counters[prefix + "p90_ms"] = at(0.9);
        state.counters[prefix + "max_ms"] = all_.back();
        state.counters[prefix + "over_10ms"] =
            static_cast<double>(all_.end() - std::upper_bound(all_.begin(), all_.end(), 10.0));
        state.counters[prefix + "count"] = static_cast<double>(all_.size());
        state.counters[prefix + "total_ms"] = std::accumulate(all_.begin(), all_.end(), 0.0);
    }

private:
    std::vector<double> all_;
};

// The calling thread's processor time in milliseconds.
double ThreadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall time in milliseconds since some fixed moment.
double WallMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The process's resident memory in MiB.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
        }
    }
    return 0;
}

void Opening(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        auto editor = fixture->Open(file);
        state.PauseTiming();
        editor.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The same key, pressed once an iteration, each press timed.
void TimeKeyPresses(benchmark::State& state, QWidget* box, Qt::Key key) {
    Durations keys;
    for (auto _ : state) {
        const double before = WallMs();
        QTest::keyClick(box, key);
        keys.Add(WallMs() - before);
    }
    keys.Report(state, "");
}

// Each benchmark runs 60 key presses, so the memory counter is the
// process's size after 60 edits of the text.
void Typing(benchmark::State& state, const std::string& file) {
    auto editor = fixture->Open(file);
    auto* box = editor->findChild<QPlainTextEdit*>("Text1");
    TimeKeyPresses(state, box, Qt::Key_X);
    state.counters["chars"] = static_cast<double>(box->document()->characterCount());
    state.counters["history_pos"] = editor->Session().History().HistoryPos();
    state.counters["history_bytes"] = static_cast<double>(editor->Session().History().Bytes());
    state.counters["rss_mib"] = ResidentMiB();
}

// Each key press lands while the problems of the text before it are being
// found: the worst moment for typing, as the text is shared with that work.
void TypingWhileDiagnosing(benchmark::State& state, const std::string& file,
                           ombrix::Editor::DiagnosticsStage stage) {
    auto editor = fixture->Open(file);
    auto* box = editor->findChild<QPlainTextEdit*>("Text1");
    int overlapped = 0;
    double windowCpu = 0;
    Durations keys;
    Durations turns;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(box, Qt::Key_Y); // a change, so that a pass starts after the pause
        if (!QTest::qWaitFor([&] { return editor->Stage() == stage; }, 60000)) {
            state.SkipWithError("the pass never reached the stage");
            break;
        }
        state.ResumeTiming();
        const double before = ThreadCpuMs();
        const double wallBefore = WallMs();
        QTest::keyClick(box, Qt::Key_X);
        keys.Add(WallMs() - wallBefore);
        windowCpu += ThreadCpuMs() - before;
        state.PauseTiming();
        overlapped += editor->Stage() == stage ? 1 : 0;
        // A key press that comes while the window is busy waits for that
        // turn of its event loop to end: the longest turn adds to max_ms.
        const double deadline = WallMs() + 60000;
        while (editor->DiagnosticsPending() && WallMs() < deadline) {
            const double turnBefore = WallMs();
            QCoreApplication::processEvents();
            turns.Add(WallMs() - turnBefore);
            if (editor->Stage() != ombrix::Editor::DiagnosticsStage::Gathering) {
                QThread::msleep(1); // nothing of the window's to do but wait
            }
        }
        if (editor->DiagnosticsPending()) {
            state.SkipWithError("the diagnostics did not finish");
            break;
        }
        state.ResumeTiming();
    }
    // How many of the timed key presses really met a pass still running.
    state.counters["overlapped"] = overlapped;
    keys.Report(state, "");
    turns.Report(state, "turn_");
    // The window thread's own processor time a key press, without the pass
    // beside it (which the CPU column includes) or the wait for a free core.
    state.counters["window_cpu_ms"] =
        windowCpu / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// Shortening the text's widest line: the box then measures every line of
// the text again for the new widest one.
void BM_ShortenWidestLineOfTenMegabyteFile(benchmark::State& state) {
    auto editor = fixture->Open((fixture->folder / "huge.nod").string());
    auto* box = editor->findChild<QPlainTextEdit*>("Text1");
    // Wider than the window, so that it is the widest line the box knows.
    QTest::keyClicks(box, QString(300, QLatin1Char('w')));
    QCoreApplication::processEvents();
    TimeKeyPresses(state, box, Qt::Key_Backspace);
}

// The peer of the key presses: a fixed piece of arithmetic, about as long
// as a key press, timed the same way in the same run. What it shows beyond
// its usual time is the machine's, not the editor's.
void BM_FixedArithmetic(benchmark::State& state) {
    Durations pieces;
    volatile unsigned sum = 0;
    for (auto _ : state) {
        const double before = WallMs();
        for (unsigned i = 0; i < 400000; ++i) {
            sum = sum + i * i;
        }
        pieces.Add(WallMs() - before);
    }
    pieces.Report(state, "");
}

void BM_OpenEmptyText(benchmark::State& state) {
    Opening(state, "");
}
void BM_OpenTenMegabyteFile(benchmark::State& state) {
    Opening(state, (fixture->folder / "huge.nod").string());
}
void BM_TypeIntoEmptyText(benchmark::State& state) {
    Typing(state, "");
}
void BM_TypeIntoOneMegabyteFile(benchmark::State& state) {
    Typing(state, (fixture->folder / "big.nod").string());
}
void BM_TypeIntoTenMegabyteFile(benchmark::State& state) {
    Typing(state, (fixture->folder / "huge.nod").string());
}
// While the text is gathered for a pass, and while its problems are found.
void BM_TypeIntoTenMegabyteFileWhileGathering(benchmark::State& state) {
    TypingWhileDiagnosing(state, (fixture->folder / "huge.nod").string(),
                          ombrix::Editor::DiagnosticsStage::Gathering);
}
void BM_TypeIntoTenMegabyteFileWhileFinding(benchmark::State& state) {
    TypingWhileDiagnosing(state, (fixture->folder / "huge.nod").string(),
                          ombrix::Editor::DiagnosticsStage::Finding);
}
BENCHMARK(BM_OpenEmptyText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenTenMegabyteFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypeIntoEmptyText)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_TypeIntoOneMegabyteFile)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_TypeIntoTenMegabyteFile)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_TypeIntoTenMegabyteFileWhileGathering)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_TypeIntoTenMegabyteFileWhileFinding)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ShortenWidestLineOfTenMegabyteFile)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_FixedArithmetic)->Unit(benchmark::kMillisecond)->Iterations(20000);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    Fixture f;
    fixture = &f;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
