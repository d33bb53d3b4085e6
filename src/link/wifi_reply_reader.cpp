#include "link/wifi_reply_reader.h"

#include "base/deadline.h"
#include "editor/form1.h"
#include "link/wifi_event_pump.h"
#include "link/wifi_socket.h"

namespace qvn {

std::optional<QByteArray> readWifiReply(Form1& form1, int expectedLength, std::chrono::milliseconds limit,
                                        WifiReadWhen when)
{
    const Deadline deadline(limit);
    WifiEventPump pump(deadline);
    QByteArray reply;
    // The limit is checked after each pass, so what arrived during the last
    // wait is still taken: left in the receive text, it would be taken by the
    // next reader as the answer to its own request.
    for (;;) {
        pump.processPending();
        if (when == WifiReadWhen::Always || form1.sock->State() == SockState::Connected) {
            reply = form1.sock_GetData();
            if (reply.isEmpty())
                reply = form1.sock->GetData();
            form1.sock_ClearData();
        }
        if (reply.size() == expectedLength)
            return reply;
        if (deadline.expired())
            return std::nullopt;
        pump.waitForMore();
    }
}

} // namespace qvn
