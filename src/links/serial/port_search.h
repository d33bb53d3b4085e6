#pragma once
// The search for the serial ports that exist and are free, and for the ports
// on which the transmitter and the radio modem answer. Runs on the shared
// port and leaves it closed.
#include <QByteArray>
#include <array>
#include <chrono>
#include <cstdint>

namespace qvn {

class CoreContext;

constexpr int PortCount = 16;

struct PortSearchState {
    // Index 1..16: whether COMi could be opened by the last scan.
    std::array<bool, PortCount + 1> ComPortAvailable{};
    // The last ports the devices answered on; kept for the whole run, so an
    // earlier find stays reported after the device has gone.
    std::int16_t KDXPort = 0;
    std::int16_t RadioPort = 0;
};

struct PortProbe {
    QByteArray message;
    QByteArray expected;
    std::chrono::milliseconds limit;
    QByteArray afterFind;   // written when the device answered
};

// The transmitter's probe ("?" CR LF, "VER" within 0.1 s) and the radio
// modem's ("+++", "OK" within 1.0 s, then "ATCN" CR LF).
PortProbe kdxProbe();
PortProbe radioProbe();

// Whether a probe's answer is the expected one: the first characters, case counting.
bool probeAnswered(const QByteArray& received, const PortProbe& probe);

void ScanComPorts(CoreContext& ctx);
void FindKDXPort(CoreContext& ctx);
void FindRadioPort(CoreContext& ctx);

} // namespace qvn
