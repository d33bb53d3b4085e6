#pragma once
// Which carriers a message to the targets goes out on. A state command goes
// out on every configured carrier, each on its own, in the order USB radio,
// RKL500, Wi-Fi. A hit-count poll, a clear and a receiver's reply use the USB
// radio when it is configured, otherwise Wi-Fi, otherwise nothing.
#include "links/targets/radio_target_link.h"
#include "links/targets/rkl500_sender.h"
#include "links/targets/wifi_target_link.h"

#include <optional>
#include <vector>

namespace qvn {

class Clock;
class CoreContext;
class SerialPort;
struct Settings;

enum class Carrier { UsbRadio, Rkl500, Wifi };

std::vector<Carrier> stateCommandCarriers(const Settings& settings);
std::optional<Carrier> pollCarrier(const Settings& settings);

// The three carriers as a sending window has them: the USB radio and the
// RKL500 interface on the window's serial port (its own port or the shared
// port), the Wi-Fi module through the context's link. The settings are read
// at each call, so a switch made while the window is open counts at once.
class TargetLinks {
public:
    TargetLinks(CoreContext& ctx, SerialPort& port);

    TargetLink& radio() { return m_radio; }
    Rkl500Sender& rkl500() { return m_rkl500; }
    TargetLink& wifi() { return m_wifi; }
    // The message link of a carrier: the USB radio's or Wi-Fi's; nothing for
    // the RKL500 interface, which takes port strings only.
    TargetLink* link(Carrier carrier);

    std::vector<Carrier> stateCarriers() const;
    std::optional<Carrier> pollCarrier() const;
    // The link polls, clears and receiver replies use; nothing with neither
    // the USB radio nor Wi-Fi configured.
    TargetLink* pollLink();
    // The clock the context's waits run on (a poll with no carrier still
    // waits its limit on it).
    Clock& clock();

private:
    CoreContext& m_ctx;
    RadioTargetLink m_radio;
    Rkl500Sender m_rkl500;
    WifiTargetLink m_wifi;
};

} // namespace qvn
