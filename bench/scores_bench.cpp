// The hit-score export and printout on a full score grid (the header and 200
// target rows with two-digit scores): the workbook written to a file and the
// two-page printout drawn into a PDF.
#include "files/score_export.h"
#include "model/scores/score_print.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include "bench_support.h"
#include <benchmark/benchmark.h>

using namespace qvn;

namespace {

ScoreRows fullGrid()
{
    ScoreRows rows{{QStringLiteral("Target Num"), QStringLiteral("Hit Score")}};
    for (int t = 1; t <= 200; ++t)
        rows.push_back({QString::number(t), QString::number(t % 100)});
    return rows;
}

void BM_ExportWorkbook(benchmark::State& state)
{
    const ScoreRows rows = fullGrid();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scores.xlsx"));
    for (auto _ : state) {
        QString reason;
        if (!writeScoreFile(path, ScoreFileForm::Workbook, rows, &reason))
            state.SkipWithError(qPrintable(reason));
    }
}
BENCHMARK(BM_ExportWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintPdf(benchmark::State& state)
{
    const ScoreRows rows = fullGrid();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scores.pdf"));
    for (auto _ : state) {
        // The file is complete when the writer goes away.
        QPdfWriter writer(path);
        QString reason;
        if (!printScores(writer, rows, QStringLiteral("Lane 3"), static_cast<int>(rows.size()), &reason))
            state.SkipWithError(qPrintable(reason));
    }
}
BENCHMARK(BM_PrintPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return qvn::bench::runBenchmarks(argc, argv);
}
