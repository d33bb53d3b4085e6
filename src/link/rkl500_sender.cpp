/*
 * Passes text to the serial port only while it is open.
 */
#include "link/rkl500_sender.h"

#include "link/serial_port.h"

namespace qvn {

void Rkl500Sender::send(const QByteArray& text)
{
    if (m_port.isOpen())
        m_port.write(text);
}

} // namespace qvn
