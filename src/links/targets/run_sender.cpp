/*
 * Sends a run's target states through the common state sender, routing each Wi-Fi frame through
 * sendWifi, which sends only on a connected link and reports a missing connection once per run.
 */
#include "links/targets/run_sender.h"

#include "base/prompts.h"
#include "links/core_context.h"
#include "links/targets/target_carriers.h"
#include "links/targets/target_messages.h"
#include "links/wifi/wifi_link.h"

namespace qvn {

void RunSender::send(int target, Action state)
{
    sendTargetState(m_links, target, state, [this](const QByteArray& message) { sendWifi(message); });
}

void RunSender::sendWifi(const QByteArray& message)
{
    // Connected, the send neither connects nor waits.
    if (m_ctx.wifi().state() == SockState::Connected) {
        m_links.wifi().send(message);
        return;
    }
    // After the first report, later frames of the run are dropped silently.
    if (m_wifiReported)
        return;
    m_wifiReported = true;
    m_ctx.prompts().message(WifiNotConnectedText, MsgButtons::OK,
                            MsgIcon::Critical);
}

} // namespace qvn
