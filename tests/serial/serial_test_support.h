#pragma once
// Helpers of the serial tests: a context whose COM ports lead to simulators.
#include "links/serial/serial_port.h"
#include "sim/pty_device.h"
#include "sim/transmitter_sim.h"
#include "support/test_context.h"
#include "windows/app_context.h"

#include <QElapsedTimer>
#include <QTest>

namespace qvn::test {

inline void plugIn(TestContext& t, int comPort, const sim::PtyDevice& device)
{
    t.ctx().ports.set(comPort, device.devicePath());
}

// A COM port with no device behind it.
inline void leaveEmpty(TestContext& t, int comPort)
{
    t.ctx().ports.set(comPort, QStringLiteral("/nonexistent/qvn-tty%1").arg(comPort));
}

// What the device has received once its line has stayed quiet for 100 ms.
// The device's thread records a byte when it gets to run, which on a loaded
// machine can be well after the program wrote it.
inline QByteArray settledBytes(const sim::PtyDevice& device)
{
    QByteArray seen = device.receivedBytes();
    QElapsedTimer total, quiet;
    total.start();
    quiet.start();
    while (quiet.elapsed() < 100 && total.elapsed() < 5000) {
        QTest::qWait(10);
        const QByteArray now = device.receivedBytes();
        if (now != seen) {
            seen = now;
            quiet.restart();
        }
    }
    return seen;
}

// Protocol errors of the watched transmitters that a test did not take
// itself; the test class's cleanup() checks that there are none.
inline QStringList& strayProtocolErrors()
{
    static QStringList errors;
    return errors;
}

// A simulated transmitter held to its protocol: what it recorded as protocol
// errors and the test did not take is left for cleanup() to find.
struct WatchedTransmitter : sim::TransmitterSim {
    ~WatchedTransmitter() override { strayProtocolErrors() += takeProtocolErrors(); }
};

// For a test class's cleanup(): no exchange of the test broke the protocol.
inline void verifyNoProtocolErrors()
{
    const QStringList errors = std::exchange(strayProtocolErrors(), {});
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QStringLiteral("; "))));
}

inline qint64 msSince(const QElapsedTimer& timer)
{
    return timer.elapsed();
}

} // namespace qvn::test
