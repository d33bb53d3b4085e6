/*
 * Adapts the target-link interface to the Wi-Fi link: messages go out framed through its command
 * queue, and replies are read from its receive text.
 */
#include "links/targets/wifi_target_link.h"

#include "base/clock.h"
#include "links/wifi/wifi_frame.h"
#include "links/wifi/wifi_link.h"
#include "links/wifi/wifi_reply_reader.h"

namespace qvn {

bool WifiTargetLink::send(const QByteArray& message)
{
    return m_link.command(WiFiFrame(message));
}

void WifiTargetLink::emptyReceive()
{
    m_link.sock_ClearData();
}

std::optional<QByteArray> WifiTargetLink::awaitReply(const ReplyWait& wait)
{
    // A OnceBefore wait runs the pending window events once before reading starts.
    if (wait.events == WaitEvents::OnceBefore)
        m_clock.processEvents();
    return readWifiReply(m_link, m_clock, wait.length, wait.limit,
                         wait.onlyWhileConnected ? WifiReadWhen::OnlyWhileConnected : WifiReadWhen::Always);
}

} // namespace qvn
