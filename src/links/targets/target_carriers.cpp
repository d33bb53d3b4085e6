/*
 * Chooses carriers from the settings and holds a window's three links. The USB radio and the
 * RKL500 share one serial port, and every query rereads the context's settings.
 */
#include "links/targets/target_carriers.h"

#include "links/core_context.h"

namespace qvn {

// Example: with RadioUSB and RadioWiFi set the result is {UsbRadio, Wifi}; with nothing set it is
// empty, so a state goes out nowhere.
std::vector<Carrier> stateCommandCarriers(const Settings& s)
{
    std::vector<Carrier> carriers;
    if (s.RadioUSB)
        carriers.push_back(Carrier::UsbRadio);
    if (s.TargetRKL500)
        carriers.push_back(Carrier::Rkl500);
    if (s.RadioWiFi)
        carriers.push_back(Carrier::Wifi);
    return carriers;
}

// The USB radio wins over Wi-Fi, and RKL500 alone gives no poll carrier.
std::optional<Carrier> pollCarrier(const Settings& s)
{
    if (s.RadioUSB)
        return Carrier::UsbRadio;
    if (s.RadioWiFi)
        return Carrier::Wifi;
    return std::nullopt;
}

TargetLinks::TargetLinks(CoreContext& ctx, SerialPort& port)
    : m_ctx(ctx), m_radio(port), m_rkl500(port), m_wifi(ctx.wifi(), ctx.clock())
{
}

std::vector<Carrier> TargetLinks::stateCarriers() const
{
    return stateCommandCarriers(m_ctx.settings);
}

std::optional<Carrier> TargetLinks::pollCarrier() const
{
    return qvn::pollCarrier(m_ctx.settings);
}

TargetLink* TargetLinks::link(Carrier carrier)
{
    switch (carrier) {
    case Carrier::UsbRadio: return &m_radio;
    case Carrier::Wifi: return &m_wifi;
    case Carrier::Rkl500: break;
    }
    return nullptr;
}

TargetLink* TargetLinks::pollLink()
{
    const std::optional<Carrier> carrier = pollCarrier();
    return carrier ? link(*carrier) : nullptr;
}

Clock& TargetLinks::clock()
{
    return m_ctx.clock();
}

} // namespace qvn
