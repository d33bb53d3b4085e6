#include "links/serial/device_serial_port.h"

#include "files/port_map.h"

#include <QSerialPort>
#include <sys/ioctl.h>
#include <termios.h>

namespace qvn {

DeviceSerialPort::DeviceSerialPort(const PortMap& ports, Clock& clock)
    : SerialPort(clock), m_ports(ports), m_port(std::make_unique<QSerialPort>())
{
}

DeviceSerialPort::~DeviceSerialPort()
{
    close();
}

bool DeviceSerialPort::open()
{
    if (m_port->isOpen()) {
        m_error = QStringLiteral("already open");
        return false;
    }
    m_port->setPortName(m_ports.devicePath(commPort()));
    const SerialLineSettings& s = settings();
    bool ok = true;
    ok &= m_port->setBaudRate(s.baudRate);
    ok &= m_port->setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits));
    ok &= m_port->setParity(s.parity ? QSerialPort::EvenParity : QSerialPort::NoParity);
    ok &= m_port->setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    ok &= m_port->setFlowControl(s.flowControl ? QSerialPort::HardwareControl
                                                        : QSerialPort::NoFlowControl);
    if (!ok || !m_port->open(QIODevice::ReadWrite)) {
        m_error = m_port->errorString();
        m_port->close();
        m_port->clearError();
        return false;
    }
    // The modem lines are a property of the line, not a step that can make
    // the opening fail: devices without them (pseudo-terminals, some USB
    // adapters) refuse the request, and the port is still usable.
    m_port->setDataTerminalReady(s.rtsDtr);
    m_port->setRequestToSend(s.rtsDtr);
    m_port->clearError();
    m_error.clear();
    return true;
}

void DeviceSerialPort::close()
{
    if (m_port->isOpen())
        m_port->close();
    m_port->clearError();
}

bool DeviceSerialPort::isOpen() const
{
    return m_port->isOpen();
}

void DeviceSerialPort::emptyReceiveBuffer()
{
    if (m_port->isOpen())
        m_port->clear(QSerialPort::Input);
}

void DeviceSerialPort::emptySendBuffer()
{
    if (m_port->isOpen())
        m_port->clear(QSerialPort::Output);
}

int DeviceSerialPort::inBufferCount()
{
    if (!m_port->isOpen())
        return 0;
    if (m_port->bytesAvailable() == 0)
        m_port->waitForReadyRead(0);
    return static_cast<int>(m_port->bytesAvailable());
}

bool DeviceSerialPort::write(const QByteArray& bytes)
{
    if (!m_port->isOpen())
        return false;
    if (m_port->write(bytes) != bytes.size())
        return false;
    // Hand everything to the driver now: nothing else runs an event loop
    // during a wait. The driver's buffer takes a whole page at once.
    const Deadline limit(steadyClock(), std::chrono::milliseconds(1000));
    while (m_port->bytesToWrite() > 0 && !limit.expired()) {
        if (!m_port->waitForBytesWritten(limit.remainingMs()))
            break;
    }
    return m_port->bytesToWrite() == 0;
}

void DeviceSerialPort::drain()
{
    if (!m_port->isOpen())
        return;
    // Wait for the driver's output queue to empty, within a limit: tcdrain()
    // has none, and a wedged USB adapter may never report its queue sent.
    const int fd = static_cast<int>(m_port->handle());
    const Deadline limit(steadyClock(), std::chrono::milliseconds(1000));
    int queued = 0;
    while (ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0 && !limit.expired())
        steadyClock().sleepFor(std::chrono::milliseconds(2));
    // Some drivers (USB adapters, pseudo-terminals) report the bytes gone
    // while they still sit in the adapter: give them time to reach the device
    // before a flush could drop them.
    steadyClock().sleepFor(std::chrono::milliseconds(50));
}

std::optional<std::uint8_t> DeviceSerialPort::readByte()
{
    if (!m_port->isOpen() || m_port->bytesAvailable() == 0)
        return std::nullopt;
    char c = 0;
    if (!m_port->getChar(&c))
        return std::nullopt;
    return static_cast<std::uint8_t>(c);
}

bool DeviceSerialPort::waitForBytes(const Deadline& deadline)
{
    if (!m_port->isOpen()) {
        // Nothing can arrive: the wait still takes its time, without spinning.
        sitOut(deadline);
        return false;
    }
    if (m_port->bytesAvailable() > 0)
        return true;
    const int ms = deadline.remainingMs();
    if (ms <= 0)
        return m_port->waitForReadyRead(0) || m_port->bytesAvailable() > 0;
    if (m_port->waitForReadyRead(ms) || m_port->bytesAvailable() > 0)
        return true;
    // A device that failed (unplugged, hung up) makes the wait return at
    // once; sit out the rest of the limit instead of spinning on it.
    if (m_port->error() != QSerialPort::NoError && m_port->error() != QSerialPort::TimeoutError) {
        m_port->clearError();
        sitOut(deadline);
    }
    return false;
}

void DeviceSerialPort::sitOut(const Deadline& deadline)
{
    deadline.clock().sleepUntil(deadline.end());
}

} // namespace qvn
