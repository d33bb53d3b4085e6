#pragma once
// One serial port as the program uses it: a port number (COM1 = 1), fixed
// line settings, open and close, emptying the receive and send buffers, the
// receive count, writing bytes, reading one byte and waiting until bytes
// arrive. Bytes are bytes: there is no text codec on the wire.
//
// The program's ports are devices (DeviceSerialPort); a test puts a scripted
// port in their place, whose bytes arrive at set times of a manual clock.
#include "base/deadline.h"
#include "links/serial/serial_settings.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace qvn {

class SerialPort {
public:
    // clock: what the waits on this port measure their limits on.
    explicit SerialPort(Clock& clock) : m_clock(&clock) {}
    virtual ~SerialPort() = default;

    Clock& clock() const { return *m_clock; }

    // The port number used by the next open; an open port keeps its device.
    void setCommPort(int number) { m_number = number; }
    int commPort() const { return m_number; }
    void setSettings(const SerialLineSettings& s) { m_settings = s; }
    const SerialLineSettings& settings() const { return m_settings; }

    // Opens the port of commPort() with the settings. False when the port
    // does not exist, is in use or is already open (an open port stays open).
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Why the last open failed (for logs; the operator's message is fixed).
    virtual QString errorText() const = 0;

    virtual void emptyReceiveBuffer() = 0;
    virtual void emptySendBuffer() = 0;
    // Empties the receive buffer, then the send buffer.
    void emptyBuffers()
    {
        emptyReceiveBuffer();
        emptySendBuffer();
    }
    // Bytes received and not yet read (looks without blocking).
    virtual int inBufferCount() = 0;

    // Hands the bytes to the device in one write; does not wait for them to
    // leave the line. False when the port is closed or the write failed.
    virtual bool write(const QByteArray& bytes) = 0;
    virtual std::optional<std::uint8_t> readByte() = 0;
    // Blocks until the bytes written so far have left the line, within a
    // bounded time, so that emptying the send buffer or closing cannot cut
    // them off.
    virtual void drain() = 0;

    // Blocks (without processing window events) until at least one byte is
    // waiting or the deadline has passed. True when a byte is waiting. On a
    // closed port the wait still takes its time.
    virtual bool waitForBytes(const Deadline& deadline) = 0;

private:
    Clock* m_clock;
    int m_number = 1;
    SerialLineSettings m_settings;
};

} // namespace qvn
