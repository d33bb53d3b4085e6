// Hit-count polls against the simulators, as the Live Mode window runs them:
//  BM_PollUsb200      - 200 answering targets over the USB radio modem, the
//                       modem pacing both directions at 9600 baud and the
//                       targets answering at once (counter wire_ratio:
//                       elapsed time / the 800 bytes' own time on the line).
//  BM_PollWifi200     - the same 200 targets over the simulated Wi-Fi module
//                       on 127.0.0.1 (counter poll_s).
//  BM_PollSilentLive  - the window's Get Hit Scores with 20 silent targets on
//                       the USB radio while the window keeps repainting
//                       (counter cpu_percent: the program thread's CPU time /
//                       wall time; idle_cpu_percent: the repainting alone
//                       with the window idle; wait_cpu_percent: the
//                       difference, what the wait itself costs).
#include "base/prompts.h"
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"
#include "links/targets/hit_counts.h"
#include "links/targets/target_carriers.h"
#include "links/wifi/wifi_link.h"
#include "sim/pty_device.h"
#include "sim/radio_modem_sim.h"
#include "sim/wifi_module_sim.h"
#include "windows/app_context.h"
#include "windows/form_position.h"
#include "windows/range/frm_live_mode.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QEventLoop>
#include "bench_support.h"
#include <benchmark/benchmark.h>
#include <time.h>

using namespace qvn;
using namespace std::chrono_literals;
using WallClock = std::chrono::steady_clock;

namespace {

double since(WallClock::time_point t0)
{
    return std::chrono::duration<double>(WallClock::now() - t0).count();
}

// A program context on a simulated range; the USB radio modem is COM1.
struct Range {
    QTemporaryDir dir;
    QTemporaryDir store;
    bench::CountingPrompts prompts;
    sim::SimulatedTargets targets;
    AppContext ctx{prompts, dir.path()};

    explicit Range(int numTargets)
    {
        setPositionStoreFolder(store.path());
        ctx.settings.NumTargets = std::int16_t(numTargets);
        ctx.settings.Cols = 10;
        ctx.settings.IconSize = QStringLiteral("Small");
        ctx.settings.ComPort = 1;
        targets.setReplyDelay(0ms);
        for (int t = 1; t <= numTargets; ++t)
            targets.setHitCount(t, t % 256);
    }
    // Every target answered the poll with its count.
    bool allCounted() const
    {
        for (int t = 1; t <= ctx.settings.NumTargets; ++t) {
            if (ctx.HitScoreData[t] != QString::number(t % 256))
                return false;
        }
        return true;
    }
};

void BM_PollUsb200(benchmark::State& state)
{
    Range r(200);
    sim::RadioModemSim modem(r.targets);
    modem.setPaced(true);
    r.ctx.ports.set(1, modem.devicePath());
    r.ctx.settings.RadioUSB = true;
    const std::unique_ptr<SerialPort> port = r.ctx.newSerialPort();
    if (!openOwnPort(r.ctx, *port, SerialPortRole::LiveMode)) {
        state.SkipWithError("port did not open");
        return;
    }
    TargetLinks links(r.ctx, *port);
    // Request and reply, two bytes each, per target.
    const double wireSeconds = 200 * 4 * std::chrono::duration<double>(sim::PtyDevice::byteTime).count();
    double total = 0;
    for (auto _ : state) {
        r.ctx.HitScoreData.fill(QString());
        const auto t0 = WallClock::now();
        pollHitCounts(r.ctx, links, *port, WaitEvents::EveryPass, {});
        total += since(t0);
        if (!r.allCounted())
            state.SkipWithError("a target was not counted");
    }
    state.counters["wire_s"] = wireSeconds;
    state.counters["poll_s"] = total / double(state.iterations());
    state.counters["wire_ratio"] = total / double(state.iterations()) / wireSeconds;
}
BENCHMARK(BM_PollUsb200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PollWifi200(benchmark::State& state)
{
    Range r(200);
    sim::WifiModuleSim module(r.targets);
    module.start();
    r.ctx.settings.RadioWiFi = true;
    r.ctx.wifi().writtenServer = WifiServer{QStringLiteral("127.0.0.1"), QString::number(module.port())};
    const std::unique_ptr<SerialPort> port = r.ctx.newSerialPort();
    TargetLinks links(r.ctx, *port);
    r.ctx.wifi().connectToModule();
    // The module greets right after the connection; a greeting that arrived
    // in one chunk with the first reply would spoil that reply.
    const auto settle = WallClock::now() + 200ms;
    while (WallClock::now() < settle)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    r.ctx.wifi().sock_ClearData();
    double total = 0;
    for (auto _ : state) {
        r.ctx.HitScoreData.fill(QString());
        const auto t0 = WallClock::now();
        pollHitCounts(r.ctx, links, *port, WaitEvents::EveryPass, {});
        total += since(t0);
        if (!r.allCounted() || r.prompts.messages) {
            state.SkipWithError("a target was not counted");
            break;
        }
    }
    state.counters["poll_s"] = total / double(state.iterations());
}
BENCHMARK(BM_PollWifi200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PollSilentLive(benchmark::State& state)
{
    Range r(20);
    for (int t = 1; t <= 20; ++t)
        r.targets.setSilent(t);
    sim::RadioModemSim modem(r.targets);
    r.ctx.ports.set(1, modem.devicePath());
    r.ctx.settings.RadioUSB = true;
    r.ctx.settings.TargetKDSeries = true;
    frmLiveMode window(r.ctx);
    if (window.PortError) {
        state.SkipWithError("port did not open");
        return;
    }
    window.show();
    // The window repaints at a screen's pace throughout the poll.
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &window, [&window] { window.update(); });
    repaint.start(16);
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double c0 = bench::threadCpuSeconds();
        const auto t0 = WallClock::now();
        window.BtnGetHitScores_Click();
        wall += since(t0);
        cpu += bench::threadCpuSeconds() - c0;
    }
    // The repainting alone, for as long, with the window idle: what the
    // wait itself costs is the difference.
    const double c0 = bench::threadCpuSeconds();
    const auto t0 = WallClock::now();
    QEventLoop idleLoop;
    QTimer::singleShot(int(1000.0 * wall / double(state.iterations())), &idleLoop, &QEventLoop::quit);
    idleLoop.exec();
    const double idle = 100.0 * (bench::threadCpuSeconds() - c0) / since(t0);
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["idle_cpu_percent"] = idle;
    state.counters["wait_cpu_percent"] = 100.0 * cpu / wall - idle;
    state.counters["poll_s"] = wall / double(state.iterations());
}
BENCHMARK(BM_PollSilentLive)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return qvn::bench::runBenchmarks(argc, argv);
}
