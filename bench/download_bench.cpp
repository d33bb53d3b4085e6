// Rebuilding a downloaded program from the transmitter's records, as the
// download does after the transfer: 255 pages of records (the most the page
// count can name) into the program description, and that laid onto the grid.
//
// Shapes (the benchmark's argument):
//   0  "late actions": the first page advances the program to second 32385,
//      the other 254 pages are action records for 200 targets, all in that
//      last second, on columns empty above it
//   1  "every second": one advance of one second, then an action for the next
//      of 200 targets in turn, so each column's word is carried down
//      200 seconds at a time
//   2  "pauses": actions for 8 targets, an advance, and a pause every 16 records
#include "links/transmitter/transmitter_protocol.h"
#include "model/program/downloaded_program.h"
#include "model/program/downloaded_program_grid.h"
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

using namespace qvn;

namespace {

constexpr int Columns = 200;
constexpr int Pages = kdx::MaxPages;

void add(QByteArray& page, int code, int value)
{
    page.append(static_cast<char>(code));
    page.append(static_cast<char>(value));
}

// The records of each page, as the download hands them on (127 on the first
// page, 128 on the others).
std::vector<QByteArray> pagesOfShape(int shape)
{
    std::vector<QByteArray> pages(Pages);
    int n = 0;
    for (int p = 0; p < Pages; ++p) {
        const int records = p == 0 ? kdx::FirstPageData / 2 : kdx::PageData / 2;
        for (int i = 0; i < records; ++i, ++n) {
            switch (shape) {
            case 0:
                if (p == 0)
                    add(pages[p], AdvanceRecordCode, 255);
                else
                    add(pages[p], 0xF3 - n % 4, 1 + n % Columns);
                break;
            case 1:
                if (n % 2 == 0)
                    add(pages[p], AdvanceRecordCode, 1);
                else
                    add(pages[p], 0xF3 - (n / 2) % 4, 1 + (n / 2) % Columns);
                break;
            default:
                if (n % 16 == 15)
                    add(pages[p], PauseRecordCode, 1 + (n / 16) % 255);
                else if (n % 16 == 8)
                    add(pages[p], AdvanceRecordCode, 3);
                else
                    add(pages[p], 0xF3 - n % 4, 1 + n % 8);
                break;
            }
        }
    }
    return pages;
}

DownloadedProgram rebuilt(const std::vector<QByteArray>& pages)
{
    DownloadedProgram program(Columns);
    for (const QByteArray& page : pages)
        program.addPage(page);
    program.finish();
    return program;
}

} // namespace

static void BM_DownloadRebuild255Pages(benchmark::State& state)
{
    const std::vector<QByteArray> pages = pagesOfShape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DownloadedProgram program = rebuilt(pages);
        if (!program.fits())
            state.SkipWithError("the program does not fit the grid");
        benchmark::DoNotOptimize(program.rows());
    }
    state.counters["rows"] = rebuilt(pages).rows();
}
BENCHMARK(BM_DownloadRebuild255Pages)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_DownloadToGrid255Pages(benchmark::State& state)
{
    const std::vector<QByteArray> pages = pagesOfShape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ProgramGrid grid;
        SetupGrid(grid, 1, false, Columns, 0);
        applyDownloadedProgram(grid, rebuilt(pages));
        benchmark::DoNotOptimize(grid.rows());
    }
}
BENCHMARK(BM_DownloadToGrid255Pages)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
