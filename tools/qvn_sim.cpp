// Starts simulated devices on pseudo-terminals so that the program can be
// tried without the equipment, and prints where they are. Map a COM port to a
// printed path in the "Ports" section of qvn.cfg ("COM3=/dev/pts/5") and
// start the program; point the Wi-Fi Setup window at the printed address and
// port. Stop with Ctrl+C.
#include "sim/simulated_targets.h"
#include "sim/transmitter_sim.h"
#include "sim/wifi_module_sim.h"

#include <QByteArray>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

bool paced = false;

// The transmitter, with program 1 in its first slot (a Friend, 3 seconds, a Foe on target 1).
std::unique_ptr<qvn::sim::PtyDevice> startTransmitter()
{
    auto kdx = std::make_unique<qvn::sim::TransmitterSim>();
    const char program[] = {'\xF3', 1, '\xFD', 3, '\xF2', 1};
    kdx->setSlot(1, QByteArray(program, sizeof program));
    kdx->setPaced(paced);
    std::printf("transmitter  %s\n", qPrintable(kdx->devicePath()));
    return kdx;
}

std::unique_ptr<qvn::sim::PtyDevice> startRadioModem()
{
    auto radio = std::make_unique<qvn::sim::RadioModemSim>();
    radio->setPaced(paced);
    std::printf("radio modem  %s\n", qPrintable(radio->devicePath()));
    return radio;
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

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--paced") == 0) {
            paced = true;
        } else {
            std::printf("usage: qvn_sim [--paced]\n"
                        "  --paced  send and take bytes at the pace of a 9600 baud line\n");
            return 2;
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    std::vector<std::unique_ptr<qvn::sim::PtyDevice>> devices;
    devices.push_back(startTransmitter());
    devices.push_back(startRadioModem());
    qvn::sim::SimulatedTargets targets;
    const auto wifi = startWifiModule(targets);
    std::fflush(stdout);

    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
