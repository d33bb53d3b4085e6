/*
 * Sends a target's state command over each carrier the links name for states. The RKL500 carrier
 * gets its own text form of the command. Wi-Fi sends go through sendWifi, which sends only on a
 * connected socket and reports a disconnected one once.
 */
#include "range/run_sender.h"

#include "app/core_context.h"
#include "base/prompts.h"
#include "link/target_carriers.h"
#include "link/wifi_link.h"
#include "range/target_commands.h"

namespace qvn {

void RunSender::send(int target, Action state)
{
    const std::optional<QByteArray> command = TargetCommand(state, target);
    // A state with no command for this target sends nothing on any carrier.
    if (!command)
        return;
    for (const Carrier carrier : m_links.stateCarriers()) {
        switch (carrier) {
        case Carrier::UsbRadio: m_links.radio().send(*command); break;
        case Carrier::Rkl500:
            // When the state has no RKL500 text, only that carrier is skipped.
            if (const auto text = RKL500PortCommand(state, target))
                m_links.rkl500().send(*text);
            break;
        case Carrier::Wifi: sendWifi(*command); break;
        }
    }
}

void RunSender::sendWifi(const QByteArray& message)
{
    // Connected, the send neither connects nor waits.
    if (m_ctx.wifi().state() == SockState::Connected) {
        m_links.wifi().send(message);
        return;
    }
    // After the first report, later sends while disconnected are dropped without a message, so a
    // run does not raise one message per target.
    if (m_wifiReported)
        return;
    m_wifiReported = true;
    m_ctx.prompts().message(QStringLiteral("Error: ethernet not connected.  Check settings."), MsgButtons::OK,
                            MsgIcon::Critical);
}

} // namespace qvn
