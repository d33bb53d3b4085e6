#pragma once
// The RKL500 digital I/O interface on a pseudo-terminal, paced as its 9600
// baud line. It keeps 32 outputs, ports A to D of eight bits each, and takes
// ASCII commands ended by CR:
//   "SETP" or "RESP", port letter, bit digit 0-7: sets or resets one output;
//   "SP", port letter, eight binary digits (bit 7 first): writes a whole port;
//   "CP", port letter, up to eight binary digits, and a single blank: taken
//   without effect on the outputs.
// Every command is recorded with the time its CR arrived. A line that is no
// command, a line feed and any radio byte (0x80-0xFF) on the line are
// recorded as protocol errors; a radio byte is no part of the command it
// arrives in.
#include "sim/pty_device.h"

#include <QStringList>

#include <array>

namespace qvn::sim {

struct Rkl500Behaviour {
    QByteArray answer;                   // sent after every line; empty: answers nothing
    std::chrono::milliseconds late{0};   // the answer starts this much later
};

class Rkl500Sim : public PtyDevice {
public:
    Rkl500Sim();
    ~Rkl500Sim() override;

    void setBehaviour(const Rkl500Behaviour& b);

    // Bit 8p+b is bit b of port p (A is 0): target t drives bit t-1.
    quint32 outputs() const;
    quint8 port(char letter) const;   // 'A'..'D'
    bool output(int target) const;    // 1..32

    // Every line as it came, without its CR, with the time the CR arrived.
    std::vector<TimedText> lines() const;
    bool waitForLines(int count, std::chrono::milliseconds limit) const;

    void clearLogs() override;   // also the lines and protocol errors (not the outputs)

protected:
    void onByte(std::uint8_t byte) override;

private:
    void command(const QByteArray& line);

    Rkl500Behaviour m_b;
    std::array<quint8, 4> m_ports{};
    QByteArray m_line;
    std::vector<TimedText> m_lines;
};

} // namespace qvn::sim
