// The simulated transmitter is as strict as the device, so that the transfer
// tests can hold the program to the protocol: stray bytes are recorded as
// protocol errors, an unclosed download shows, and bytes still in the
// program's send buffer are lost when the program empties it.
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"
#include "sim/transmitter_sim.h"
#include "serial/serial_test_support.h"

#include "support/bytes.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

struct SimFixture {
    sim::TransmitterSim kdx;
    TestContext t;
    SimFixture()
    {
        t.ctx().settings.ComPort = 3;
        plugIn(t, 3, kdx);
        QVERIFY(OpenComPort(t.ctx()));
    }
    SerialPort& port() { return t.ctx().sharedPort(); }
    // Writes and waits until the device has taken every byte written so far.
    void put(const QByteArray& bytes)
    {
        const int before = static_cast<int>(kdx.receivedBytes().size());
        port().write(bytes);
        QVERIFY(kdx.waitForReceived(before + static_cast<int>(bytes.size()), 5s));
    }
};

} // namespace

class tst_transmitter_sim : public QObject {
    Q_OBJECT
private slots:
    void strayBytesAreProtocolErrors_data();
    void strayBytesAreProtocolErrors();
    void downloadStaysOpenUntilItsClosingOne();
    void emptyingTheSendBufferDropsQueuedBytes();
};

void tst_transmitter_sim::strayBytesAreProtocolErrors_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("error");   // the start of the one error, empty for none
    QTest::newRow("probe") << QByteArray("?\r\n") << QString();
    QTest::newRow("download, pages, close") << QByteArray("R01\r\n11") << QString();
    QTest::newRow("bytes before a command") << QByteArray("+++?\r\n")
                                            << QStringLiteral("bytes before the command ?: 2B 2B 2B");
    QTest::newRow("no command") << QByteArray("X1\r\n") << QStringLiteral("not a command");
    QTest::newRow("send inside a download") << QByteArray("R01\r\n1S02\r\n")
                                            << QStringLiteral("download of slot 1: byte 53 after page 2");
    QTest::newRow("abort with nothing to abort") << bytes({0xFF}) << QStringLiteral("abort byte FF");
}

void tst_transmitter_sim::strayBytesAreProtocolErrors()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, error);
    SimFixture f;
    f.kdx.setSlot(1, QByteArray(300, '\x01'));   // two pages
    f.put(written);
    settledBytes(f.kdx);
    const QStringList errors = f.kdx.protocolErrors();
    if (error.isEmpty()) {
        QCOMPARE(errors, QStringList());
    } else {
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(error), qPrintable(errors[0]));
    }
}

void tst_transmitter_sim::downloadStaysOpenUntilItsClosingOne()
{
    SimFixture f;
    f.kdx.setSlot(2, QByteArray(300, '\x01'));   // two pages
    QVERIFY(!f.kdx.downloadOpen());
    f.put("R02\r\n");
    QVERIFY(f.kdx.downloadOpen());
    f.put("1");   // page 2
    QVERIFY(f.kdx.downloadOpen());
    f.put("1");   // closes
    QVERIFY(!f.kdx.downloadOpen());
    QCOMPARE(f.kdx.protocolErrors(), QStringList());
}

void tst_transmitter_sim::emptyingTheSendBufferDropsQueuedBytes()
{
    SimFixture f;
    // Opening emptied both buffers; start once the device has seen that.
    QTRY_VERIFY_WITH_TIMEOUT(!f.kdx.flushes().empty() && f.kdx.flushes().back().sendBuffer, 5000);
    f.kdx.clearLogs();
    // The bytes wait in the port's send buffer until the test lets them onto
    // the line; the device has taken them before the program empties it.
    f.kdx.holdSendBuffer();
    f.port().write("?\r\n");
    QVERIFY(f.kdx.waitForHeld(3, 5s));

    // Emptying the receive buffer leaves them.
    f.port().emptyReceiveBuffer();
    QTRY_COMPARE_WITH_TIMEOUT(f.kdx.flushes().size(), size_t(1), 5000);
    QVERIFY(f.kdx.flushes().back().receiveBuffer);
    QVERIFY(!f.kdx.flushes().back().sendBuffer);
    QCOMPARE(f.kdx.heldBytes(), QByteArray("?\r\n"));

    // Emptying the send buffer drops them.
    f.port().emptySendBuffer();
    QTRY_COMPARE_WITH_TIMEOUT(f.kdx.flushes().size(), size_t(2), 5000);
    QVERIFY(f.kdx.flushes().back().sendBuffer);
    QCOMPARE(f.kdx.heldBytes(), QByteArray());

    // Let through, only what was written after the emptying arrives.
    f.port().write("H\r\n");
    QVERIFY(f.kdx.waitForHeld(3, 5s));
    f.kdx.releaseSendBuffer();
    QVERIFY(f.kdx.waitForReceived(3, 5s));
    QCOMPARE(f.kdx.receivedBytes(), QByteArray("H\r\n"));

    // Bytes that have arrived are not taken back by a later emptying.
    f.port().emptySendBuffer();
    QTRY_COMPARE_WITH_TIMEOUT(f.kdx.flushes().size(), size_t(3), 5000);
    QCOMPARE(f.kdx.receivedBytes(), QByteArray("H\r\n"));
    QCOMPARE(f.kdx.protocolErrors(), QStringList());
}

QTEST_MAIN(tst_transmitter_sim)
#include "tst_transmitter_sim.moc"
