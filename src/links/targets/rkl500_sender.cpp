/*
 * Writes RKL500 port strings to the serial port only while it is open.
 */
#include "links/targets/rkl500_sender.h"

#include "links/serial/serial_port.h"

namespace qvn {

bool Rkl500Sender::send(const QByteArray& text)
{
    return m_port.isOpen() && m_port.write(text);
}

} // namespace qvn
