// The range picture in the "Range" window with 200 targets (rows of 10,
// KD-Series, so every target has a serial-number label).
//
// BM_RangeFirstPaint/size/bottom: from the window's creation to the first
//   paint of its canvas, per icon size (0 Large, 1 Medium, 2 Small) and start
//   location (0 top left, 1 bottom left). Counter `refits`: the re-fits from
//   creation to first paint, the resize at showing included.
// BM_IconStateChange: one icon changes its state and is repainted. Counters:
//   `layouts` (new layouts during the run, expected 0) and `painted_px` /
//   `icon_px` (the area of the last repaint and of one icon, in pixels).
#include "base/prompts.h"
#include "windows/app_context.h"
#include "windows/range/range_canvas.h"
#include "windows/range/range_display.h"
#include "windows/range/range_picture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "bench_support.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace qvn;

namespace {

const char* const Sizes[] = {"Large", "Medium", "Small"};

AppContext& context()
{
    static QTemporaryDir dir;
    // No prompt is shown in these runs; any would be cancelled.
    static bench::CountingPrompts prompts{MsgResult::Cancel};
    static AppContext ctx(prompts, dir.path());
    return ctx;
}

void useSettings(int size, bool bottom)
{
    Settings& s = context().settings;
    s.NumTargets = 200;
    s.Cols = 10;
    s.IconSize = QString::fromLatin1(Sizes[size]);
    s.StartAtBottom = bottom;
    s.TargetKDSeries = true;
    s.UseGroups = false;
    for (int t = 1; t <= 200; ++t)
        s.SerialNum[t] = 100000 + t;
}

// Processes events until the canvas has been painted more than `paints`
// times; false when that takes longer than 5 seconds.
bool waitForPaint(const RangeCanvas& canvas, int paints)
{
    QElapsedTimer limit;
    limit.start();
    while (canvas.paintCount() <= paints) {
        if (limit.elapsed() > 5000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

static void BM_RangeFirstPaint(benchmark::State& state)
{
    useSettings(int(state.range(0)), state.range(1) != 0);
    int refits = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto window = std::make_unique<RangeDisplay>(context());
        window->show();
        if (!waitForPaint(*window->Picture->PicMain, 0)) {
            state.SkipWithError("the window was not painted");
            break;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        refits = window->Picture->refitCount();
        window.reset();
        QApplication::processEvents();
    }
    state.counters["refits"] = refits;
}
BENCHMARK(BM_RangeFirstPaint)
    ->ArgNames({"size", "bottom"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

static void BM_IconStateChange(benchmark::State& state)
{
    useSettings(1, false);
    auto window = std::make_unique<RangeDisplay>(context());
    window->show();
    RangePicture& picture = *window->Picture;
    RangeCanvas& canvas = *picture.PicMain;
    if (!waitForPaint(canvas, 0)) {
        state.SkipWithError("the window was not painted");
        return;
    }
    const int layouts = picture.layoutCount();
    const Action states[] = {Action::Friend, Action::Foe, Action::Edge, Action::Down};
    // Icons of the first two rows, which show in the viewport, so that their
    // repaint reaches the screen.
    const int visible[] = {1, 2, 3, 11, 12, 13};
    int i = 0;
    for (auto _ : state) {
        const int target = visible[i % 6];
        const int paints = canvas.paintCount();
        picture.setIconState(target, states[i % 4]);
        if (!waitForPaint(canvas, paints)) {
            state.SkipWithError("the icon was not repainted");
            break;
        }
        ++i;
    }
    state.counters["layouts"] = picture.layoutCount() - layouts;
    state.counters["painted_px"] = canvas.lastPaintRect().width() * canvas.lastPaintRect().height();
    const QRect icon = picture.PicTarget(1)->pixels;
    state.counters["icon_px"] = icon.width() * icon.height();
}
BENCHMARK(BM_IconStateChange)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    return qvn::bench::runBenchmarks(argc, argv);
}
