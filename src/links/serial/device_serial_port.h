#pragma once
// The serial port on a device of the machine, over QSerialPort. The port
// number becomes a device path through the port map.
#include "links/serial/serial_port.h"

#include <memory>

class QSerialPort;

namespace qvn {

class PortMap;

class DeviceSerialPort final : public SerialPort {
public:
    DeviceSerialPort(const PortMap& ports, Clock& clock);
    ~DeviceSerialPort() override;
    DeviceSerialPort(const DeviceSerialPort&) = delete;
    DeviceSerialPort& operator=(const DeviceSerialPort&) = delete;

    bool open() override;
    void close() override;
    bool isOpen() const override;
    QString errorText() const override { return m_error; }

    void emptyReceiveBuffer() override;
    void emptySendBuffer() override;
    int inBufferCount() override;

    bool write(const QByteArray& bytes) override;
    std::optional<std::uint8_t> readByte() override;
    void drain() override;
    bool waitForBytes(const Deadline& deadline) override;

private:
    // A wait that cannot use the device sits out its time on the deadline's
    // own clock.
    static void sitOut(const Deadline& deadline);

    const PortMap& m_ports;
    std::unique_ptr<QSerialPort> m_port;
    QString m_error;
};

} // namespace qvn
