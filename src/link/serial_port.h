#pragma once
// One serial port as the program uses it: a port number (COM1 = 1) that the
// port map turns into a device path, fixed line settings, open and close,
// emptying the receive and send buffers, the receive count, writing bytes,
// reading one byte and blocking until bytes arrive. Bytes are bytes: there is
// no text codec on the wire.
#include "base/deadline.h"
#include "link/serial_settings.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QSerialPort;

namespace qvn {

class PortMap;

class SerialPort {
public:
    explicit SerialPort(const PortMap& ports);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // The port number used by the next open; an open port keeps its device.
    void setCommPort(int number) { m_number = number; }
    int commPort() const { return m_number; }
    void setSettings(const SerialLineSettings& s) { m_settings = s; }

    // Opens the device of commPort() with the settings. False when the port
    // does not exist, is in use or is already open (an open port stays open).
    bool open();
    void close();
    bool isOpen() const;
    // Why the last open failed (for logs; the operator's message is fixed).
    QString errorText() const { return m_error; }

    void emptyReceiveBuffer();
    void emptySendBuffer();
    // Bytes received and not yet read (looks at the device without blocking).
    int inBufferCount();

    // Hands the bytes to the device in one write; does not wait for them to
    // leave the line. False when the port is closed or the write failed.
    bool write(const QByteArray& bytes);
    std::optional<std::uint8_t> readByte();
    // Blocks until the bytes written so far have left the line (and a short
    // settling time), so that emptying the send buffer or closing cannot cut
    // them off; at most about a second, also when the driver never reports
    // them sent.
    void drain();

    // Blocks (without processing window events) until at least one byte is
    // waiting or the deadline has passed. True when a byte is waiting.
    bool waitForBytes(const Deadline& deadline);

private:
    const PortMap& m_ports;
    int m_number = 1;
    SerialLineSettings m_settings;
    std::unique_ptr<QSerialPort> m_port;
    QString m_error;
};

} // namespace qvn
