// The pace of a run: a 120-step program of 200 targets that all change state
// every second, run by the Range Running window on the USB radio modem (paced
// at 9600 baud) and the Wi-Fi module together. For each step the first
// message's arrival at each simulator is compared with the first step's
// first message plus k seconds.
//
// Counters: p99_ms and max_ms of that lateness over both carriers, drift_ms of
// the last step, ui_cpu_percent of the window's thread over the whole run
// (steps included); the timeline: start_to_first_ms from the press of Start
// to the first message, radio_step_ms and wifi_step_ms from a step's first
// to its last message at each simulator; idle_cpu_percent of the window's
// thread over ten seconds of a run in which no target changes any more;
// written_p99_ms and written_max_ms: the same lateness of the moment the
// program hands step k's first message to the serial port, so the program's
// share can be told from the simulator threads' wake-ups; radio_max_ms and
// wifi_max_ms: the largest lateness at each simulator.
// A message's time stamp is that of its last byte, 2 ms after its first at
// 9600 baud: the same for every step, so it cancels out of the comparison.
#include "base/prompts.h"
#include "links/serial/device_serial_port.h"
#include "links/wifi/wifi_link.h"
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"
#include "sim/radio_modem_sim.h"
#include "sim/wifi_module_sim.h"
#include "windows/app_context.h"
#include "windows/form_position.h"
#include "windows/main/form1.h"
#include "windows/range/frm_range_running.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <functional>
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

// The window's serial port, noting when each write is handed to the device:
// the program's own share of a step's lateness, before the simulator's
// thread wakes up to read the bytes.
class TimedPort final : public SerialPort {
public:
    TimedPort(const PortMap& ports, Clock& clock, std::vector<std::chrono::steady_clock::time_point>& writes)
        : SerialPort(clock), m_port(ports, clock), m_writes(writes)
    {
    }
    bool open() override
    {
        m_port.setCommPort(commPort());
        m_port.setSettings(settings());
        return m_port.open();
    }
    void close() override { m_port.close(); }
    bool isOpen() const override { return m_port.isOpen(); }
    QString errorText() const override { return m_port.errorText(); }
    void emptyReceiveBuffer() override { m_port.emptyReceiveBuffer(); }
    void emptySendBuffer() override { m_port.emptySendBuffer(); }
    int inBufferCount() override { return m_port.inBufferCount(); }
    bool write(const QByteArray& bytes) override
    {
        m_writes.push_back(std::chrono::steady_clock::now());
        return m_port.write(bytes);
    }
    std::optional<std::uint8_t> readByte() override { return m_port.readByte(); }
    void drain() override { m_port.drain(); }
    bool waitForBytes(const Deadline& deadline) override { return m_port.waitForBytes(deadline); }

private:
    DeviceSerialPort m_port;
    std::vector<std::chrono::steady_clock::time_point>& m_writes;
};

// Runs the window events in a running event loop, as the program does, until
// `done` or the time is up. A wait that sleeps between event passes would
// hold the window's clock back by its sleeps.
bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    watch.start(250);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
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
    std::vector<std::chrono::steady_clock::time_point> writes;
    ctx.serialPortFactory = [&] { return std::make_unique<TimedPort>(ctx.ports, ctx.clock(), writes); };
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
        if (!runEventsUntil([&] { return w.engine().state() == RunState::Ended; }, (Steps + 10) * 1000ms)) {
            state.SkipWithError("the run did not end");
            return;
        }
        const double cpu = bench::threadCpuSeconds() - cpu0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        modem.waitForMessages(Steps * Targets, 5s);
        module.waitForFrames(Steps * Targets, 5s);

        // The program's share: when step k's first message was handed to the port.
        std::vector<double> handed;
        for (int k = 0; k < Steps && size_t((k + 1) * Targets) <= writes.size(); ++k)
            handed.push_back(std::abs(ms(writes[size_t(k * Targets)] - (writes[0] + std::chrono::seconds(k)))));
        std::sort(handed.begin(), handed.end());
        if (!handed.empty()) {
            state.counters["written_p99_ms"] = handed[size_t(double(handed.size() - 1) * 0.99)];
            state.counters["written_max_ms"] = handed.back();
        }

        const auto messages = modem.messages();
        const auto frames = module.frames();
        if (messages.size() < size_t(Steps * Targets) || frames.size() < Steps * Targets) {
            state.SkipWithError("not every message arrived");
            return;
        }
        std::vector<double> late;
        double drift = 0;
        for (const bool radio : {true, false}) {
            std::vector<double> carrier;
            const auto first = radio ? messages[0].at : frames[0].at;
            for (int k = 0; k < Steps; ++k) {
                const auto at = radio ? messages[size_t(k * Targets)].at : frames[k * Targets].at;
                const double d = ms(at - (first + std::chrono::seconds(k)));
                carrier.push_back(std::abs(d));
                if (k == Steps - 1)
                    drift = std::max(drift, std::abs(d));
            }
            late.insert(late.end(), carrier.begin(), carrier.end());
            state.counters[radio ? "radio_max_ms" : "wifi_max_ms"] = *std::max_element(carrier.begin(), carrier.end());
        }
        std::sort(late.begin(), late.end());
        state.counters["p99_ms"] = late[size_t(double(late.size() - 1) * 0.99)];
        state.counters["max_ms"] = late.back();
        state.counters["drift_ms"] = drift;
        state.counters["ui_cpu_percent"] = 100.0 * cpu / wall;
        state.counters["messages_shown"] = prompts.messages;

        // The timeline of a step, averaged over the run: from the press of
        // Start to the first byte, and how long a step's 200 messages take
        // to arrive at each simulator.
        state.counters["start_to_first_ms"] = ms(std::min(messages[0].at, frames[0].at) - wall0);
        double radioSpan = 0;
        double wifiSpan = 0;
        for (int k = 0; k < Steps; ++k) {
            radioSpan += ms(messages[size_t((k + 1) * Targets - 1)].at - messages[size_t(k * Targets)].at);
            wifiSpan += ms(frames[(k + 1) * Targets - 1].at - frames[k * Targets].at);
        }
        state.counters["radio_step_ms"] = radioSpan / Steps;
        state.counters["wifi_step_ms"] = wifiSpan / Steps;

        // The idle clock: a run in which no target changes after its first
        // second, measured from half a second in for ten seconds.
        for (int second = 0; second < Steps; ++second)
            for (int t = 1; t <= Targets; ++t)
                grid.setWord(second + 1, t, QStringLiteral("Edge"));
        w.txtTimer->setText(QStringLiteral("0"));
        w.BtnStart_Click();
        runEventsUntil([] { return false; }, 500ms);
        const double idle0 = bench::threadCpuSeconds();
        runEventsUntil([] { return false; }, 10000ms);
        state.counters["idle_cpu_percent"] = 100.0 * (bench::threadCpuSeconds() - idle0) / 10.0;
        w.BtnStop_Click();
        w.BtnStop_Click();
    }
}
BENCHMARK(BM_RunPace)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return qvn::bench::runBenchmarks(argc, argv);
}
