/*
 * Turns the link a send failed on into an Unsent reason, and turns that reason into the words that
 * end the operator's message.
 */
#include "links/receiver/receiver_unsent.h"

#include "links/targets/target_carriers.h"

namespace qvn {

Unsent unsentOn(TargetLinks& links, const TargetLink* link)
{
    if (!link)
        return Unsent::NoLink;
    // Any link other than Wi-Fi counts as the serial port.
    return link == &links.wifi() ? Unsent::WifiReported : Unsent::PortNotOpen;
}

std::optional<QString> unsentReason(Unsent unsent, int comPort)
{
    switch (unsent) {
    case Unsent::PortNotOpen:
        return QStringLiteral("Comm Port ") + QString::number(comPort) + QStringLiteral(" is not open.");
    case Unsent::NoLink: return QStringLiteral("neither the USB Radio nor Wi-Fi is set up.");
    // Yields nothing, because the Wi-Fi link has already spoken.
    case Unsent::WifiReported: break;
    }
    return std::nullopt;
}

} // namespace qvn
