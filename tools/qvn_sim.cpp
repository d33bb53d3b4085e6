// Starts simulated devices on pseudo-terminals so that the program can be
// tried without the equipment, and prints where they are, with the "[Ports]"
// lines of qvn.cfg that map COM1 to the transmitter, COM2 to the radio modem
// and COM3 to the RKL500 (or writes them into a settings file with --cfg);
// point the Wi-Fi Setup window at the printed address and port. Then it
// prints what the radio modem, the RKL500 and the Wi-Fi module receive, as it
// arrives. Stop with Ctrl+C.
#include "sim/ports_section.h"
#include "sim/radio_modem_sim.h"
#include "sim/rkl500_sim.h"
#include "sim/simulated_targets.h"
#include "sim/transmitter_sim.h"
#include "sim/wifi_module_sim.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using qvn::sim::Clock;

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

bool paced = false;
const Clock::time_point started = Clock::now();

// The range's hit counts: target t has t % 4 hits, for targets 1 to 20.
constexpr int RangeTargets = 20;
int hitsOf(int target)
{
    return target % 4;
}

// The hit-score block of the transmitter: the number of scored targets, then
// one score per target 1 to 200, packed BCD, 0xFF for a target without one.
QByteArray hitScoreBlock()
{
    const auto bcd = [](int n) { return static_cast<char>((n / 10) * 16 + n % 10); };
    QByteArray block(201, '\xFF');
    block[0] = bcd(RangeTargets);
    for (int t = 1; t <= RangeTargets; ++t)
        block[t] = bcd(hitsOf(t));
    return block;
}

// The transmitter, with program 1 in its first slot (a Friend, 3 seconds, a
// Foe on target 1) and the range's hit scores.
std::unique_ptr<qvn::sim::TransmitterSim> startTransmitter()
{
    auto kdx = std::make_unique<qvn::sim::TransmitterSim>();
    const char program[] = {'\xF3', 1, '\xFD', 3, '\xF2', 1};
    kdx->setSlot(1, QByteArray(program, sizeof program));
    kdx->setHitScoreBlock(hitScoreBlock());
    kdx->setPaced(paced);
    std::printf("transmitter  %s\n", qPrintable(kdx->devicePath()));
    return kdx;
}

// The radio modem and the RKL500 always keep the pace of their 9600 baud line.
std::unique_ptr<qvn::sim::RadioModemSim> startRadioModem(qvn::sim::SimulatedTargets& targets)
{
    auto radio = std::make_unique<qvn::sim::RadioModemSim>(targets);
    std::printf("radio modem  %s\n", qPrintable(radio->devicePath()));
    return radio;
}

std::unique_ptr<qvn::sim::Rkl500Sim> startRkl500()
{
    auto rkl = std::make_unique<qvn::sim::Rkl500Sim>();
    std::printf("RKL500       %s\n", qPrintable(rkl->devicePath()));
    return rkl;
}

// The Wi-Fi module on 127.0.0.1, on the program's preset port when it is free.
std::unique_ptr<qvn::sim::WifiModuleSim> startWifiModule(qvn::sim::SimulatedTargets& targets)
{
    auto wifi = qvn::sim::startWifiModuleSim(targets, 31689);
    if (!wifi)
        wifi = qvn::sim::startWifiModuleSim(targets, 0);
    if (wifi)
        std::printf("Wi-Fi module 127.0.0.1 port %u\n", unsigned(wifi->port()));
    else
        std::printf("Wi-Fi module could not listen on 127.0.0.1\n");
    return wifi;
}

// Twenty answering targets with a few hits each, and a receiver on each of
// the first four: serial numbers 1875, 1876, 1877, 1878.
void fillRange(qvn::sim::SimulatedTargets& targets)
{
    for (int t = 1; t <= RangeTargets; ++t)
        targets.setHitCount(t, hitsOf(t));
    for (int i = 0; i < 4; ++i)
        targets.addReceiver(1875 + i, 1 + i);
}

// Prints each record once, as it turns up, in the order of arrival: messages
// in hexadecimal, text lines in quotes.
class Watcher {
public:
    void take(const char* device, const std::vector<qvn::sim::TimedText>& records, bool hex)
    {
        std::size_t& shown = m_shown[device];
        for (; shown < records.size(); ++shown) {
            const auto& r = records[shown];
            m_pending.push_back({r.at, device, hex ? r.text.toHex(' ').toUpper() : '"' + r.text + '"'});
        }
    }
    void takeErrors(const char* device, const QStringList& errors)
    {
        for (const QString& e : errors)
            m_pending.push_back({Clock::now(), device, "protocol error: " + e.toLatin1()});
    }
    void print()
    {
        std::stable_sort(m_pending.begin(), m_pending.end(), [](const Line& a, const Line& b) { return a.at < b.at; });
        for (const Line& l : m_pending) {
            const double s = std::chrono::duration<double>(l.at - started).count();
            std::printf("%10.3f  %-12s %s\n", s, l.device, l.what.constData());
        }
        m_pending.clear();
        std::fflush(stdout);
    }

private:
    struct Line {
        Clock::time_point at;
        const char* device;
        QByteArray what;
    };
    std::map<std::string, std::size_t> m_shown;
    std::vector<Line> m_pending;
};

std::vector<qvn::sim::TimedText> framesOf(const qvn::sim::WifiModuleSim& wifi)
{
    std::vector<qvn::sim::TimedText> out;
    for (const auto& f : wifi.frames())
        out.push_back({f.at, f.bytes});
    return out;
}

} // namespace

void printUsage()
{
    std::printf("usage: qvn_sim [--paced] [--cfg FILE]\n"
                "  --paced     the transmitter too sends and takes bytes at the pace of a\n"
                "              9600 baud line (the radio modem and the RKL500 always do)\n"
                "  --cfg FILE  writes the [Ports] lines into the settings file FILE (created\n"
                "              when missing), replacing only its [Ports] section's lines\n");
}

int main(int argc, char** argv)
{
    QString cfgFile;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--paced") == 0) {
            paced = true;
        } else if (std::strcmp(argv[i], "--cfg") == 0 && i + 1 < argc && argv[i + 1][0] != '\0') {
            cfgFile = QString::fromLocal8Bit(argv[++i]);
        } else {
            printUsage();
            return 2;
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    qvn::sim::SimulatedTargets targets;
    fillRange(targets);
    const auto kdx = startTransmitter();
    const auto radio = startRadioModem(targets);
    const auto rkl = startRkl500();
    const auto wifi = startWifiModule(targets);

    // The terminals' numbers change at every start: the lines go into
    // qvn.cfg anew each time, before the program starts.
    const QList<qvn::sim::PortLine> ports = {
        {1, kdx->devicePath()}, {2, radio->devicePath()}, {3, rkl->devicePath()}};
    if (cfgFile.isEmpty()) {
        std::printf("\nLines for qvn.cfg (replace its [Ports] section):\n%s",
                    qvn::sim::portsSection(ports).constData());
    } else if (const auto error = qvn::sim::writePortsSection(cfgFile, ports)) {
        std::fprintf(stderr, "qvn_sim: cannot write %s: %s\n", qPrintable(cfgFile), qPrintable(*error));
        return 1;
    } else {
        std::printf("\nWritten into the [Ports] section of %s:\n%s", qPrintable(cfgFile),
                    qvn::sim::portsSection(ports).constData());
    }
    std::printf("\n");
    std::fflush(stdout);

    Watcher watch;
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        watch.take("radio modem", radio->messages(), true);
        watch.take("modem AT", radio->commandLines(), false);
        watch.takeErrors("radio modem", radio->takeProtocolErrors());
        watch.take("RKL500", rkl->lines(), false);
        watch.takeErrors("RKL500", rkl->takeProtocolErrors());
        if (wifi)
            watch.take("Wi-Fi module", framesOf(*wifi), true);
        watch.takeErrors("targets", targets.takeProtocolErrors());
        watch.print();
    }
    return 0;
}
