// The radio modem and the Wi-Fi module serve one simulated range: what one
// carrier changes, the other reads back, with the receivers' reply delay on
// both.
#include "sim/pty_device.h"
#include "sim/radio_modem_sim.h"
#include "sim/wifi_module_sim.h"
#include "pty_line.h"
#include "support/bytes.h"

#include <QTcpSocket>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

class tst_sim_shared_range : public QObject {
    Q_OBJECT
private slots:
    void bothCarriersServeOneRange();
};

void tst_sim_shared_range::bothCarriersServeOneRange()
{
    sim::SimulatedTargets targets;
    targets.addReceiver(1875, 5);
    targets.setHitCount(5, 7);
    sim::RadioModemSim modem(targets);
    sim::WifiModuleSim wifi(targets);
    QVERIFY(wifi.start());
    PtyLine line(modem.devicePath());
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), wifi.port());
    QVERIFY(socket.waitForConnected(2000));
    QTRY_COMPARE(socket.bytesAvailable(), qint64(10));
    QCOMPARE(socket.readAll(), QByteArray("*VRD_CONN*"));

    // Channel 3 written on the radio, read over Wi-Fi after the receiver's delay.
    QVERIFY(line.write(bytes({0xF6, 0x00, 0x18, 0x75, 19, 3, 0xF3, 5})));
    QVERIFY(modem.waitForMessages(2, 2s));
    QElapsedTimer clock;
    clock.start();
    socket.write(bytes({0, 0xF6, 0x00, 0x18, 0x75, 19, 0xED}));
    QTRY_COMPARE(socket.bytesAvailable(), qint64(6));
    QVERIFY(clock.elapsed() >= 45);
    QCOMPARE(socket.readAll(), bytes({0xF6, 19, 0x00, 0x18, 0x75, 3}));
    QCOMPARE(int(targets.state(5)), 0xF3);

    // Counts cleared over Wi-Fi, polled on the radio.
    socket.write(bytes({0, 0xFB, 0xE7}));
    QVERIFY(socket.waitForBytesWritten(2000));
    QVERIFY(wifi.waitForFrames(2, 2s));
    QVERIFY(line.write(bytes({0xFA, 5})));
    QCOMPARE(line.read(2, 1s), bytes({0xEA, 0}));
    QCOMPARE(targets.protocolErrors(), QStringList());
}

QTEST_MAIN(tst_sim_shared_range)
#include "tst_sim_shared_range.moc"
