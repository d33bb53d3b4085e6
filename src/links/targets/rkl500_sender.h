#pragma once
// The RKL500 digital I/O interface on a serial port: it takes port strings
// and answers nothing the program reads. A string is written only while the
// port is open.
#include <QByteArray>

namespace qvn {

class SerialPort;

class Rkl500Sender {
public:
    explicit Rkl500Sender(SerialPort& port) : m_port(port) {}
    // Writes one port string (its characters and its CR) in one write; false
    // when the port is closed or the write failed.
    bool send(const QByteArray& text);

private:
    SerialPort& m_port;
};

} // namespace qvn
