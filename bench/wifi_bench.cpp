// The Wi-Fi link against the simulated module on 127.0.0.1: how long a connect
// to a listening server takes, how long a frame takes from EthernetCommand to
// the server, and a whole hit-count poll of one target (command and reply);
// and what a chunk costs the Wi-Fi Setup log late in a long session.
#include "base/prompts.h"
#include "links/wifi/wifi_frame.h"
#include "links/wifi/wifi_link.h"
#include "links/wifi/wifi_reply_reader.h"
#include "links/wifi/wifi_socket.h"
#include "sim/wifi_module_sim.h"
#include "startup/startup.h"
#include "windows/app_context.h"
#include "windows/form_position.h"
#include "windows/main/form1.h"
#include "windows/wifi/frm_ethernet_setup.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include "bench_support.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace qvn;
using namespace std::chrono_literals;
using WallClock = std::chrono::steady_clock;

namespace {

// A started program whose Wi-Fi boxes point at a simulated module.
struct Program {
    QTemporaryDir dir;
    QTemporaryDir store;
    bench::CountingPrompts prompts;
    sim::SimulatedTargets targets;
    sim::WifiModuleSim module{targets};
    std::unique_ptr<AppContext> ctx;

    Program()
    {
        setPositionStoreFolder(store.path());
        module.start();
        QFile cfg(dir.filePath(QStringLiteral("qvn.cfg")));
        cfg.open(QIODevice::WriteOnly);
        cfg.write("[Settings]\r\nWiFi-Radio=True\r\nEthernetIP=127.0.0.1\r\nEthernetPort="
                  + QByteArray::number(module.port()) + "\r\n");
        cfg.close();
        ctx = std::make_unique<AppContext>(prompts, dir.path());
        ctx->endProgramHook = [] {};
        Main(*ctx);
    }
    WifiSocket& sock() { return *ctx->form1().sock; }
};

void BM_EthernetConnect_LocalServer(benchmark::State& state)
{
    Program p;
    for (auto _ : state) {
        frmEthernetSetup::EthernetDisconnect(*p.ctx);
        const auto start = WallClock::now();
        frmEthernetSetup::EthernetConnect(*p.ctx);
        const auto end = WallClock::now();
        if (p.sock().State() != SockState::Connected) {
            state.SkipWithError("not connected");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["messages"] = p.prompts.messages;
}
BENCHMARK(BM_EthernetConnect_LocalServer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_EthernetCommand_FrameAtServer(benchmark::State& state)
{
    Program p;
    frmEthernetSetup::EthernetConnect(*p.ctx);
    const QByteArray frame = WiFiFrame(QByteArray("\xF3\xE7"));
    int sent = 0;
    for (auto _ : state) {
        const auto start = WallClock::now();
        frmEthernetSetup::EthernetCommand(*p.ctx, frame);
        ++sent;
        if (!p.module.waitForFrames(sent, 2s)) {
            state.SkipWithError("frame did not arrive");
            break;
        }
        const auto arrived = p.module.frames().at(sent - 1).at;
        state.SetIterationTime(std::chrono::duration<double>(arrived - start).count());
    }
    state.counters["messages"] = p.prompts.messages;
}
BENCHMARK(BM_EthernetCommand_FrameAtServer)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_HitCountPoll_OneTarget(benchmark::State& state)
{
    Program p;
    p.targets.setHitCount(5, 12);
    frmEthernetSetup::EthernetConnect(*p.ctx);
    // Let the greeting in first, as an operator's first poll comes later.
    const auto until = WallClock::now() + 200ms;
    while (WallClock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    p.ctx->form1().sock_ClearData();
    const QByteArray frame = WiFiFrame(QByteArray("\xFA\x05"));
    for (auto _ : state) {
        frmEthernetSetup::EthernetCommand(*p.ctx, frame);
        const std::optional<QByteArray> reply = readWifiReply(p.ctx->wifi(), p.ctx->clock(), 2, 350ms);
        if (!reply || *reply != QByteArray("\xEA\x0C")) {
            state.SkipWithError("no reply");
            break;
        }
    }
}
BENCHMARK(BM_HitCountPoll_OneTarget)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// 10 MB sent to the log in 8 KiB chunks, as a module that keeps sending during
// a long session does; the log keeps only its newest part, so the last chunk
// costs what the first did. Argument: 0 the window hidden, 1 shown.
void BM_LogAppend_LongSession(benchmark::State& state)
{
    Program p;
    frmEthernetSetup& window = p.ctx->ethernetSetup();
    if (state.range(0) == 1)
        window.show();
    const QString chunk = QString(8 * 1024 - 2, u'x') + QStringLiteral("\r\n");
    for (auto _ : state)
        frmEthernetSetup::txtbxEthernetData_AppendText(*p.ctx, chunk);
    state.counters["logChars"] = static_cast<double>(window.txtbxEthernetData->text().size());
    window.hide();
}
BENCHMARK(BM_LogAppend_LongSession)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(1280);

} // namespace

int main(int argc, char** argv)
{
    return qvn::bench::runBenchmarks(argc, argv);
}
