/*
 * Carries target messages as raw bytes on a serial port. Writes go out only while the port is
 * open, and replies are collected byte by byte against a deadline on the port's clock.
 */
#include "links/targets/radio_target_link.h"

#include "base/deadline.h"
#include "links/serial/serial_port.h"

namespace qvn {

bool RadioTargetLink::send(const QByteArray& message)
{
    return m_port.isOpen() && m_port.write(message);
}

void RadioTargetLink::emptyReceive()
{
    m_port.emptyReceiveBuffer();
}

std::optional<QByteArray> RadioTargetLink::awaitReply(const ReplyWait& wait)
{
    Clock& clock = m_port.clock();
    if (wait.events == WaitEvents::OnceBefore)
        clock.processEvents();
    const bool everyPass = wait.events == WaitEvents::EveryPass;
    const Deadline deadline(clock, wait.limit);
    QByteArray reply;
    // Each pass reads at most one byte, so a two-byte reply returns on the pass whose byte brings
    // the size to wait.length; any bytes after that stay unread in the port.
    for (;;) {
        if (deadline.expired())
            return std::nullopt;
        if (everyPass)
            clock.processEvents();
        if (const auto b = m_port.readByte()) {
            reply.append(static_cast<char>(*b));
            if (reply.size() == wait.length)
                return reply;
            continue;
        }
        if (reply.size() == wait.length)
            return reply;
        // The port's arrivals wake a wait on window events too.
        if (everyPass)
            clock.waitForEvents(deadline.end());
        else
            m_port.waitForBytes(deadline);
    }
}

} // namespace qvn
