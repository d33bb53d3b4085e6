// The program editor on the largest program: 200 targets by 32765 seconds,
// every cell a word, a pause row every 100 seconds.
//
// Before the benchmarks it opens the largest program as the program does
// (file to grid to the view on the screen) and prints the resident memory,
// and it times `wc -l` on the same file for comparison with the open and
// the save.
#include "model/program/face_time_step.h"
#include "model/program/grid_layout.h"
#include "model/program/program_codes.h"
#include "model/program/program_file.h"
#include "model/program/program_grid.h"
#include "windows/main/program_grid_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

using namespace qvn;

namespace {

// Each cell lies on a row for a second and a column for a target, 1 to 200.
constexpr int Targets = 200;
constexpr int Length = 32765;
const char* const Words[] = {"Friend", "Foe", "Edge", "Down"};

// One second in each hundred is a pause (99, 199, … 32699), so the written file's 32765 seconds
// hold 327 pause rows.
bool pauseSecond(int second) { return second % 100 == 99; }

// A single temporary directory for the whole process, so every benchmark reads and writes beside
// the file that main writes once.
QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString largestFile() { return workDir().filePath(QStringLiteral("largest.qvn")); }

// Writes the largest program's file line by line, without building a grid,
// so that the memory figure below is the open program's alone.
void writeLargestFile()
{
    // The layout is three header lines for target count, groups and seconds, then one quoted word
    // per cell, second by second with targets 1 to 200 in each. That makes 6,553,000 cell lines,
    // all ending in CRLF.
    std::ofstream out(largestFile().toStdString(), std::ios::binary);
    out << "\"Target\"," << Targets << "\r\n\"Groups\",\"0\"\r\n\"Seconds\"," << Length << "\r\n";
    for (int s = 0; s < Length; ++s)
        for (int c = 1; c <= Targets; ++c)
            out << '"' << (pauseSecond(s) ? "Pause" : Words[(s + c) % 4]) << "\"\r\n";
}

// Fills rows 1 to Length+1 straight into a grid, with row r standing for second r-1, inside one
// UpdateBatch held until return. Pause rows get no words.
std::unique_ptr<ProgramGrid> largestGrid(bool withPauses)
{
    auto g = std::make_unique<ProgramGrid>();
    SetupGrid(*g, Length, false, Targets, 0);
    ProgramGrid::UpdateBatch batch(*g);
    for (int r = 1; r <= Length + 1; ++r) {
        if (withPauses && pauseSecond(r - 1)) {
            g->setPauseRow(r);
            continue;
        }
        for (int c = 1; c <= Targets; ++c)
            g->setWord(r, c, QString::fromLatin1(Words[(r + c) % 4]));
    }
    return g;
}

ProgramGrid& sharedGrid()
{
    // Built on first use and kept for the rest of the process, so the save and code benchmarks
    // share one grid and do not time its building.
    static std::unique_ptr<ProgramGrid> g = largestGrid(true);
    return *g;
}

// Returns the number after the key in kB, for example 123456 from "VmRSS:   123456 kB", since
// strtol skips the spaces. Returns -1 when no line starts with the key.
long statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string k = key;
    while (std::getline(in, line))
        if (line.compare(0, k.size(), k) == 0)
            return std::strtol(line.c_str() + k.size(), nullptr, 10);
    return -1;
}

// Wall time of one call, on the steady clock.
double secondsOf(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

static void BM_OpenLargest(benchmark::State& state)
{
    for (auto _ : state) {
        ProgramHeader h;
        QString problem;
        // Each iteration parses the whole file written in main, and a failure reports the reader's
        // own problem text.
        auto g = readProgramFromFile(largestFile(), h, &problem);
        if (!g)
            state.SkipWithError(problem.toStdString().c_str());
        benchmark::DoNotOptimize(g.get());
    }
}
BENCHMARK(BM_OpenLargest)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SaveLargest(benchmark::State& state)
{
    ProgramGrid& g = sharedGrid();
    const QString path = workDir().filePath(QStringLiteral("saved.qvn"));
    // Every group entry is zero.
    std::array<std::int16_t, 201> groups{};
    for (auto _ : state) {
        QString reason;
        if (!writeProgramToFile(g, Targets, groups, path, &reason))
            state.SkipWithError(reason.toStdString().c_str());
    }
}
BENCHMARK(BM_SaveLargest)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_WriteCodesLargest(benchmark::State& state)
{
    ProgramGrid& g = sharedGrid();
    const QString path = workDir().filePath(QStringLiteral("temp.kd40"));
    for (auto _ : state) {
        QString error;
        if (!writeProgramCodeFile(g, path, &error))
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_WriteCodesLargest)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_FaceTimeRowLargest(benchmark::State& state)
{
    // No pause rows here, so the face time step reaches every row.
    auto g = largestGrid(false);
    SelectedRows sel{};
    for (int c = 1; c <= Targets; ++c)
        sel[size_t(c)] = 1;
    // A duration of Length+1 seconds spans every row of this grid.
    const QString duration = QString::number(Length + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(applyFaceTime(*g, sel, QStringLiteral("Friend"), QStringLiteral("Down"), duration));
}
BENCHMARK(BM_FaceTimeRowLargest)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_RenderGridLargest(benchmark::State& state)
{
    // Built once and kept across the top, middle and end runs. The grid is handed to the view with
    // release.
    static ProgramGridView* view = [] {
        auto* v = new ProgramGridView(largestGrid(true).release());
        v->resize(1280, 800);
        v->show();
        QApplication::processEvents();
        return v;
    }();
    QScrollBar* bar = view->verticalScrollBar();
    const int where = int(state.range(0));   // 0 top, 1 middle, 2 end
    // Scrolls before timing, so each argument times only the grab of an already positioned view.
    bar->setValue(where == 0 ? 0 : where == 1 ? bar->maximum() / 2 : bar->maximum());
    QApplication::processEvents();
    for (auto _ : state) {
        QPixmap p = view->grab();
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_RenderGridLargest)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // An offscreen platform lets the view show without a display, unless the environment names
    // one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The file is written before the memory reading, so the reading covers the open program and
    // not the writing.
    writeLargestFile();

    // The largest program open as the program opens it, on the screen.
    {
        const long before = statusKb("VmRSS:");
        ProgramHeader h;
        QString problem;
        auto grid = readProgramFromFile(largestFile(), h, &problem);
        if (!grid) {
            std::fprintf(stderr, "largest program: %s\n", qPrintable(problem));
            return 1;
        }
        // Showing the view and processing events makes the figure include what drawing it on the
        // screen costs. The view ends with this block, before the benchmarks run.
        ProgramGridView view(grid.release());
        view.resize(1280, 800);
        view.show();
        QApplication::processEvents();
        // VmHWM is the peak resident size. The kB values are divided by 1024 for MB.
        std::printf("largest program open: resident %ld MB (before opening %ld MB), peak resident %ld MB\n",
                    statusKb("VmRSS:") / 1024, before / 1024, statusKb("VmHWM:") / 1024);
    }
    // Counting lines reads the whole file once, giving a floor for the open and the save. Its
    // output is discarded, and the best of five runs still includes starting the shell.
    const QString wc = QStringLiteral("wc -l '%1' > /dev/null").arg(largestFile());
    double best = 1e9;
    for (int i = 0; i < 5; ++i)
        best = std::min(best, secondsOf([&] { (void)std::system(wc.toLocal8Bit().constData()); }));
    std::printf("file %lld bytes; wc -l (best of 5, incl. process start): %.1f ms\n",
                static_cast<long long>(QFile(largestFile()).size()), best * 1000.0);
    // Flushed so these lines print before the benchmark library's own output.
    std::fflush(stdout);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
