/*
 * Plays a serial device on the manual clock: incoming bytes sit in a deque of arrival moment and
 * byte, sorted by moment, and only those whose moment has passed count as arrived and can be read.
 * Each write is logged with its time and, when it equals a scripted request exactly, schedules
 * that request's reply; opening, closing, emptying and draining are logged in `m_operations`.
 * Waiting for bytes sleeps the clock to the first pending arrival or to the deadline.
 */
#include "support/scripted_serial_port.h"

#include <algorithm>

namespace qvn::test {

ScriptedSerialPort::ScriptedSerialPort(ManualClock& clock) : SerialPort(clock), m_clock(clock)
{
}

void ScriptedSerialPort::arrive(const QByteArray& bytes, std::chrono::milliseconds after)
{
    const TimePoint at = m_clock.now() + after;
    // upper_bound places the new bytes after any already due at the same moment, so replies for
    // one moment keep their scheduling order, and the bytes of one call keep their own order.
    auto pos = std::upper_bound(m_incoming.begin(), m_incoming.end(), at,
                                [](TimePoint t, const auto& b) { return t < b.first; });
    for (const char c : bytes)
        pos = std::next(m_incoming.insert(pos, {at, static_cast<std::uint8_t>(c)}));
    // Wakes a wait on events at the arrival, so a program waiting in the event loop sees the bytes
    // when they land.
    m_clock.wakeAt(at);
}

void ScriptedSerialPort::answer(const QByteArray& request, const QByteArray& reply, std::chrono::milliseconds delay)
{
    m_answers.append({request, {reply, delay}});
}

QByteArray ScriptedSerialPort::written() const
{
    QByteArray all;
    for (const Write& w : m_writes)
        all += w.bytes;
    return all;
}

QList<QByteArray> ScriptedSerialPort::writtenMessages() const
{
    QList<QByteArray> out;
    for (const Write& w : m_writes)
        out << w.bytes;
    return out;
}

QList<std::pair<qint64, QByteArray>> ScriptedSerialPort::timedWrites(std::chrono::milliseconds from) const
{
    QList<std::pair<qint64, QByteArray>> out;
    for (const Write& w : m_writes)
        out.append({(w.at - from).count(), w.bytes});
    return out;
}

bool ScriptedSerialPort::open()
{
    if (m_open || refuseOpen)
        return false;
    m_open = true;
    m_operations << QStringLiteral("open");
    return true;
}

void ScriptedSerialPort::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_incoming.clear();
    m_operations << QStringLiteral("close");
}

int ScriptedSerialPort::arrived() const
{
    if (!m_open)
        return 0;
    const TimePoint now = m_clock.now();
    return static_cast<int>(std::count_if(m_incoming.begin(), m_incoming.end(),
                                          [now](const auto& b) { return b.first <= now; }));
}

void ScriptedSerialPort::emptyReceiveBuffer()
{
    if (!m_open)
        return;
    // Arrived bytes are the first ones in the deque because it is sorted by moment; bytes still to
    // come survive the emptying.
    m_incoming.erase(m_incoming.begin(), m_incoming.begin() + arrived());
    m_operations << QStringLiteral("empty receive");
}

void ScriptedSerialPort::emptySendBuffer()
{
    if (m_open)
        m_operations << QStringLiteral("empty send");
}

int ScriptedSerialPort::inBufferCount()
{
    return arrived();
}

bool ScriptedSerialPort::write(const QByteArray& bytes)
{
    if (!m_open || refuseWrite)
        return false;
    m_writes.append({m_clock.elapsed(), bytes});
    m_operations << QStringLiteral("write ") + QString::fromLatin1(bytes.toHex(' '));
    // Every matching answer fires, so two answers scripted for one request both reply.
    for (const auto& [request, reply] : m_answers) {
        if (request == bytes)
            arrive(reply.first, reply.second);
    }
    return true;
}

std::optional<std::uint8_t> ScriptedSerialPort::readByte()
{
    if (arrived() == 0)
        return std::nullopt;
    const std::uint8_t b = m_incoming.front().second;
    m_incoming.pop_front();
    return b;
}

void ScriptedSerialPort::drain()
{
    if (m_open)
        m_operations << QStringLiteral("drain");
}

bool ScriptedSerialPort::waitForBytes(const Deadline& deadline)
{
    if (arrived() > 0)
        return true;
    TimePoint until = deadline.end();
    // Only an open port lets a pending arrival shorten the sleep; a closed one sleeps to the
    // deadline and reports nothing.
    if (m_open && !m_incoming.empty())
        until = std::min(until, m_incoming.front().first);
    m_clock.sleepUntil(until);
    return arrived() > 0;
}

} // namespace qvn::test
