/*
 * Parses RKL500 command lines byte by byte on the device's thread. onByte builds a line up to its
 * CR, keeping radio bytes and line feeds out of it. It then logs the line, applies it through
 * command() and queues the configured answer. command() matches the line against three patterns
 * and changes the four port bytes in m_ports, which outputs(), port() and output() read under the
 * lock.
 */
#include "sim/rkl500_sim.h"
#include "sim/sim_text.h"

#include <QRegularExpression>

#include <utility>

namespace qvn::sim {

namespace {

constexpr int LongestLine = 32;

} // namespace

Rkl500Sim::Rkl500Sim()
{
    setPaced(true);
}

Rkl500Sim::~Rkl500Sim() = default;

void Rkl500Sim::setBehaviour(const Rkl500Behaviour& b)
{
    std::lock_guard lock(m_mutex);
    m_b = b;
}

quint32 Rkl500Sim::outputs() const
{
    std::lock_guard lock(m_mutex);
    quint32 bits = 0;
    // Port D goes to the top byte and port A to the bottom. A = 01 and B = 80 give 0x00008001, so
    // output(1) and output(16) are on.
    for (int p = 3; p >= 0; --p)
        bits = (bits << 8) | m_ports[static_cast<size_t>(p)];
    return bits;
}

quint8 Rkl500Sim::port(char letter) const
{
    std::lock_guard lock(m_mutex);
    // Any other letter reads as 0 and is not reported.
    return letter >= 'A' && letter <= 'D' ? m_ports[static_cast<size_t>(letter - 'A')] : 0;
}

bool Rkl500Sim::output(int target) const
{
    // Targets outside 1..32 read as off. outputs() takes the lock itself, so this method takes
    // none.
    return target >= 1 && target <= 32 && (outputs() >> (target - 1)) & 1u;
}

std::vector<TimedText> Rkl500Sim::lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool Rkl500Sim::waitForLines(int count, std::chrono::milliseconds limit) const
{
    return waitFor([&] { return static_cast<int>(m_lines.size()) >= count; }, limit);
}

void Rkl500Sim::clearLogs()
{
    PtyDevice::clearLogs();
    std::lock_guard lock(m_mutex);
    m_lines.clear();
    protocolErrorsLocked().clear();
}

void Rkl500Sim::onByte(std::uint8_t byte)
{
    // A radio byte is reported and skipped, so the command around it can still be completed.
    if (byte >= 0x80) {
        protocolErrorLocked(QStringLiteral("radio byte %1 on the line").arg(hexOf(QByteArray(1, static_cast<char>(byte)))));
        return;
    }
    if (byte == '\n') {
        // The LF is reported along with the line so far, but it neither ends nor changes the line.
        protocolErrorLocked(QStringLiteral("line feed after %1").arg(hexOf(m_line)));
        return;
    }
    if (byte != '\r') {
        m_line.append(static_cast<char>(byte));
        if (m_line.size() > LongestLine) {
            protocolErrorLocked(QStringLiteral("no CR after %1").arg(hexOf(m_line)));
            m_line.clear();
        }
        return;
    }
    const QByteArray line = std::exchange(m_line, {});
    // Every line is logged and applied, also an empty or invalid one.
    m_lines.push_back({arrivalLocked(), line});
    command(line);
    // The answer is queued after every line, even one that command() reported as an error.
    if (!m_b.answer.isEmpty())
        sendLocked(m_b.answer, m_b.late);
}

void Rkl500Sim::command(const QByteArray& line)
{
    static const QRegularExpression single(QStringLiteral("^(SETP|RESP)([A-D])([0-7])$"));
    static const QRegularExpression whole(QStringLiteral("^SP([A-D])([01]{8})$"));
    static const QRegularExpression noEffect(QStringLiteral("^(CP[A-D][01]{0,8}| )$"));
    const QString text = QString::fromLatin1(line);
    if (const auto m = single.match(text); m.hasMatch()) {
        // "SETPB3" selects port index 1 and bit 0x08, which SETP sets with OR and RESP clears with
        // AND NOT.
        quint8& port = m_ports[static_cast<size_t>(m.captured(2).at(0).unicode() - 'A')];
        const quint8 bit = static_cast<quint8>(1u << (m.captured(3).at(0).unicode() - '0'));
        port = m.captured(1) == QLatin1String("SETP") ? (port | bit) : (port & ~bit);
    } else if (const auto w = whole.match(text); w.hasMatch()) {
        // Base-2 parsing puts the first digit in bit 7: "SPA10000001" writes 0x81 to port A.
        m_ports[static_cast<size_t>(w.captured(1).at(0).unicode() - 'A')] =
            static_cast<quint8>(w.captured(2).toUInt(nullptr, 2));
    } else if (!noEffect.match(text).hasMatch()) {
        protocolErrorLocked(QStringLiteral("not a command: %1").arg(hexOf(line + '\r')));
    }
}

} // namespace qvn::sim
