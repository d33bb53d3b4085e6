#pragma once
// A serial port for unit tests: bytes arrive at set moments of a manual
// clock, writes are recorded with the moment they were made, and a device
// can be scripted to answer a request after a delay. Waits move the manual
// clock instead of blocking, so an exchange with a one-second limit runs in
// microseconds.
#include "links/serial/serial_port.h"
#include "support/manual_clock.h"

#include <QList>
#include <QStringList>
#include <chrono>
#include <deque>
#include <utility>

namespace qvn::test {

class ScriptedSerialPort final : public SerialPort {
public:
    explicit ScriptedSerialPort(ManualClock& clock);

    struct Write {
        std::chrono::milliseconds at;   // since the clock was made
        QByteArray bytes;
    };

    // Bytes that arrive `after` from now (nothing arrives while the port is closed).
    void arrive(const QByteArray& bytes, std::chrono::milliseconds after = std::chrono::milliseconds(0));
    // When a write equals `request`, `reply` arrives `delay` after it.
    void answer(const QByteArray& request, const QByteArray& reply,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0));

    QList<Write> writes() const { return m_writes; }
    QByteArray written() const;
    // The bytes of each write, one item a write.
    QList<QByteArray> writtenMessages() const;
    // Each write as (milliseconds since `from` on the clock, bytes).
    QList<std::pair<qint64, QByteArray>> timedWrites(std::chrono::milliseconds from = std::chrono::milliseconds(0)) const;
    // Every operation in order: "open", "close", "empty receive", "empty send",
    // "drain", "write <hex>".
    QStringList operations() const { return m_operations; }
    // Makes the next opens fail (a port that does not exist or is in use).
    bool refuseOpen = false;
    // Makes writes fail and go nowhere (a device that went away).
    bool refuseWrite = false;

    bool open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    QString errorText() const override { return m_open || !refuseOpen ? QString() : QStringLiteral("refused"); }
    void emptyReceiveBuffer() override;
    void emptySendBuffer() override;
    int inBufferCount() override;
    bool write(const QByteArray& bytes) override;
    std::optional<std::uint8_t> readByte() override;
    void drain() override;
    bool waitForBytes(const Deadline& deadline) override;

private:
    using TimePoint = Clock::TimePoint;
    int arrived() const;

    ManualClock& m_clock;
    bool m_open = false;
    std::deque<std::pair<TimePoint, std::uint8_t>> m_incoming;   // by arrival time
    QList<std::pair<QByteArray, std::pair<QByteArray, std::chrono::milliseconds>>> m_answers;
    QList<Write> m_writes;
    QStringList m_operations;
};

} // namespace qvn::test
