// The pace of a run: a 120-step program of 200 targets that all change state
// every second, run by the Range Running window on the USB radio modem (paced
// at 9600 baud) and the Wi-Fi module together. For each step the first
// message's arrival at each simulator is compared with the first step's
// first message plus k seconds.
//
// Counters: p99_ms and max_ms of that lateness over both carriers, drift_ms of
// the last step, ui_cpu_percent of the window's thread over the whole run
// (steps included, so an upper bound for the idle ticks between them).
// A message's time stamp is that of its last byte, 2 ms after its first at
// 9600 baud: the same for every step, so it cancels out of the comparison.
#include "app/app_context.h"
#include "app/form_position.h"
#include "base/prompts.h"
#include "editor/form1.h"
#include "editor/grid_layout.h"
#include "editor/program_grid.h"
#include "link/wifi_link.h"
#include "range/frm_range_running.h"
#include "sim/radio_modem_sim.h"
#include "sim/wifi_module_sim.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include "bench_support.h"
#include <benchmark/benchmark.h>
#include <time.h>

using namespace qvn;
using namespace std::chrono_literals;

namespace {

constexpr int Targets = 200;
constexpr int Steps = 120;

double ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_RunPace(benchmark::State& state)
{
    QTemporaryDir dir;
    QTemporaryDir store;
    setPositionStoreFolder(store.path());
    bench::CountingPrompts prompts;
    sim::SimulatedTargets targets;
    sim::RadioModemSim modem(targets);
    modem.setPaced(true);
    sim::WifiModuleSim module(targets);
    module.setGreeting(false);
    if (!module.start()) {
        state.SkipWithError("the Wi-Fi module did not start");
        return;
    }
    AppContext ctx{prompts, dir.path()};
    ctx.endProgramHook = [] {};
    Settings& s = ctx.settings;
    s.NumTargets = Targets;
    s.Cols = 20;
    s.IconSize = QStringLiteral("Small");
    s.ComPort = 1;
    s.RadioUSB = true;
    s.RadioWiFi = true;
    ctx.ports.set(1, modem.devicePath());
    ctx.wifi().addressSource = nullptr;
    ctx.wifi().writtenServer = WifiServer{QStringLiteral("127.0.0.1"), QString::number(module.port())};

    ProgramGrid& grid = ctx.form1().createGrid();
    SetupGrid(grid, Steps - 1, false, Targets, 0);
    for (int second = 0; second < Steps; ++second)
        for (int t = 1; t <= Targets; ++t)
            grid.setWord(second + 1, t, second % 2 == 0 ? QStringLiteral("Friend") : QStringLiteral("Foe"));

    for (auto _ : state) {
        frmRangeRunning w(ctx);
        w.show();
        w.BtnConnect_Click();
        const double cpu0 = bench::threadCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        w.BtnStart_Click();
        if (!QTest::qWaitFor([&] { return w.engine().state() == RunState::Ended; }, (Steps + 10) * 1000)) {
            state.SkipWithError("the run did not end");
            return;
        }
        const double cpu = bench::threadCpuSeconds() - cpu0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        modem.waitForMessages(Steps * Targets, 5s);
        module.waitForFrames(Steps * Targets, 5s);

        const auto messages = modem.messages();
        const auto frames = module.frames();
        if (messages.size() < size_t(Steps * Targets) || frames.size() < Steps * Targets) {
            state.SkipWithError("not every message arrived");
            return;
        }
        std::vector<double> late;
        double drift = 0;
        for (const bool radio : {true, false}) {
            const auto first = radio ? messages[0].at : frames[0].at;
            for (int k = 0; k < Steps; ++k) {
                const auto at = radio ? messages[size_t(k * Targets)].at : frames[k * Targets].at;
                const double d = ms(at - (first + std::chrono::seconds(k)));
                late.push_back(std::abs(d));
                if (k == Steps - 1)
                    drift = std::max(drift, std::abs(d));
            }
        }
        std::sort(late.begin(), late.end());
        state.counters["p99_ms"] = late[size_t(double(late.size() - 1) * 0.99)];
        state.counters["max_ms"] = late.back();
        state.counters["drift_ms"] = drift;
        state.counters["ui_cpu_percent"] = 100.0 * cpu / wall;
        state.counters["messages_shown"] = prompts.messages;
    }
}
BENCHMARK(BM_RunPace)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return qvn::bench::runBenchmarks(argc, argv);
}
