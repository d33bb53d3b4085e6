#include "link/serial_port.h"

#include "app/port_map.h"

#include <QSerialPort>
#include <sys/ioctl.h>
#include <termios.h>

namespace qvn {

SerialPort::SerialPort(const PortMap& ports) : m_ports(ports), m_port(std::make_unique<QSerialPort>())
{
}

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::open()
{
    if (m_port->isOpen()) {
        m_error = QStringLiteral("already open");
        return false;
    }
    m_port->setPortName(m_ports.devicePath(m_number));
    bool ok = true;
    ok &= m_port->setBaudRate(m_settings.baudRate);
    ok &= m_port->setDataBits(static_cast<QSerialPort::DataBits>(m_settings.dataBits));
    ok &= m_port->setParity(m_settings.parity ? QSerialPort::EvenParity : QSerialPort::NoParity);
    ok &= m_port->setStopBits(m_settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    ok &= m_port->setFlowControl(m_settings.flowControl ? QSerialPort::HardwareControl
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
    m_port->setDataTerminalReady(m_settings.rtsDtr);
    m_port->setRequestToSend(m_settings.rtsDtr);
    m_port->clearError();
    m_error.clear();
    return true;
}

void SerialPort::close()
{
    if (m_port->isOpen())
        m_port->close();
    m_port->clearError();
}

bool SerialPort::isOpen() const
{
    return m_port->isOpen();
}

void SerialPort::emptyReceiveBuffer()
{
    if (m_port->isOpen())
        m_port->clear(QSerialPort::Input);
}

void SerialPort::emptySendBuffer()
{
    if (m_port->isOpen())
        m_port->clear(QSerialPort::Output);
}

int SerialPort::inBufferCount()
{
    if (!m_port->isOpen())
        return 0;
    if (m_port->bytesAvailable() == 0)
        m_port->waitForReadyRead(0);
    return static_cast<int>(m_port->bytesAvailable());
}

bool SerialPort::write(const QByteArray& bytes)
{
    if (!m_port->isOpen())
        return false;
    if (m_port->write(bytes) != bytes.size())
        return false;
    // Hand everything to the driver now: nothing else runs an event loop
    // during a wait. The driver's buffer takes a whole page at once.
    const Deadline limit(std::chrono::milliseconds(1000));
    while (m_port->bytesToWrite() > 0 && !limit.expired()) {
        if (!m_port->waitForBytesWritten(limit.remainingMs()))
            break;
    }
    return m_port->bytesToWrite() == 0;
}

void SerialPort::drain()
{
    if (!m_port->isOpen())
        return;
    // Wait for the driver's output queue to empty, within a limit: tcdrain()
    // has none, and a wedged USB adapter may never report its queue sent.
    const int fd = static_cast<int>(m_port->handle());
    const Deadline limit(std::chrono::milliseconds(1000));
    int queued = 0;
    while (ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0 && !limit.expired())
        sleepFor(std::chrono::milliseconds(2));
    // Some drivers (USB adapters, pseudo-terminals) report the bytes gone
    // while they still sit in the adapter: give them time to reach the device
    // before a flush could drop them.
    sleepFor(std::chrono::milliseconds(50));
}

std::optional<std::uint8_t> SerialPort::readByte()
{
    if (!m_port->isOpen() || m_port->bytesAvailable() == 0)
        return std::nullopt;
    char c = 0;
    if (!m_port->getChar(&c))
        return std::nullopt;
    return static_cast<std::uint8_t>(c);
}

bool SerialPort::waitForBytes(const Deadline& deadline)
{
    if (!m_port->isOpen()) {
        // Nothing can arrive: the wait still takes its time, without spinning.
        sleepFor(std::chrono::milliseconds(deadline.remainingMs()));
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
        sleepFor(std::chrono::milliseconds(deadline.remainingMs()));
    }
    return false;
}

} // namespace qvn
