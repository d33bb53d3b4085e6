// Serial link figures against the simulated transmitter on a pseudo-terminal:
//  BM_SilentWaitCpu      - CPU used by a 1.0 s wait on a device that stays
//                          silent (counter cpu_percent: CPU time / wall time).
//  BM_SendThreePages9600 - a 3-page program sent to the transmitter pacing its
//                          line at 9600 baud and answering at once (counter
//                          wire_ratio: elapsed time / the bytes' own time on
//                          the line in both directions).
#include "windows/app_context.h"
#include "base/prompts.h"
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"
#include "links/transmitter/transmitter_transfer.h"
#include "sim/transmitter_sim.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qvn;

namespace {

void BM_SilentWaitCpu(benchmark::State& state)
{
    sim::TransmitterSim kdx;
    sim::TransmitterBehaviour b;
    b.silent = true;
    kdx.setBehaviour(b);
    bench::CountingPrompts prompts{MsgResult::Yes};
    QTemporaryDir dir;
    AppContext ctx(prompts, dir.path());
    ctx.ports.set(1, kdx.devicePath());
    ctx.settings.ComPort = 1;
    if (!OpenComPort(ctx)) {
        state.SkipWithError("port did not open");
        return;
    }
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double c0 = bench::threadCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        QByteArray reply;
        ReadComChars(ctx, QStringLiteral("7"), reply);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += bench::threadCpuSeconds() - c0;
    }
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["wait_s"] = wall / double(state.iterations());
}
BENCHMARK(BM_SilentWaitCpu)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SendThreePages9600(benchmark::State& state)
{
    sim::TransmitterSim kdx;
    kdx.setPaced(true);
    bench::CountingPrompts prompts{MsgResult::Yes};
    QTemporaryDir dir;
    AppContext ctx(prompts, dir.path());
    ctx.ports.set(1, kdx.devicePath());
    ctx.settings.ComPort = 1;
    const QString codeFile = dir.filePath(QStringLiteral("temp.kd40"));
    {
        QFile f(codeFile);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < 600; ++i)   // 600 bytes: 3 pages
            f.write(i % 2 ? "\"1\"\r\n" : "\"F3\"\r\n");
    }
    if (!OpenComPort(ctx)) {
        state.SkipWithError("port did not open");
        return;
    }
    // Request 5, answer 7, pages 258 x 3, acknowledgements 1 + 1 + 5.
    constexpr int wireBytes = 5 + 7 + 3 * 258 + 1 + 1 + 5;
    const double wireSeconds = wireBytes * 10.0 / 9600.0;
    double total = 0;
    for (auto _ : state) {
        kdx.clearSlot(1);
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = SendProgramToKDX(ctx, 1, codeFile, {});
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!ok)
            state.SkipWithError("send failed");
    }
    state.counters["wire_s"] = wireSeconds;
    state.counters["send_s"] = total / double(state.iterations());
    state.counters["wire_ratio"] = total / double(state.iterations()) / wireSeconds;
}
BENCHMARK(BM_SendThreePages9600)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
