#include "links/wifi/wifi_reply_reader.h"

#include "base/deadline.h"
#include "links/wifi/wifi_link.h"

namespace qvn {

std::optional<QByteArray> readWifiReply(WifiLink& link, Clock& clock, int expectedLength,
                                        std::chrono::milliseconds limit, WifiReadWhen when)
{
    const Deadline deadline(clock, limit);
    QByteArray reply;
    // The limit is checked after each pass, so what arrived during the last
    // wait is still taken: left in the receive text, it would be taken by the
    // next reader as the answer to its own request.
    for (;;) {
        clock.processEvents();
        if (when == WifiReadWhen::Always || link.state() == SockState::Connected) {
            reply = link.sock_GetData();
            if (reply.isEmpty())
                reply = link.sock().GetData();
            link.sock_ClearData();
        }
        if (reply.size() == expectedLength)
            return reply;
        if (deadline.expired())
            return std::nullopt;
        clock.waitForEvents(deadline.end());
    }
}

} // namespace qvn
