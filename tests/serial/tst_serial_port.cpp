// The shared serial port against a simulated transmitter on a pseudo-terminal:
// opening and its message, the line settings, the exchange rule's waits.
#include "links/serial/device_serial_port.h"
#include "links/serial/serial_exchange.h"
#include "sim/transmitter_sim.h"
#include "serial/serial_test_support.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

class tst_serial_port : public QObject {
    Q_OBJECT
private slots:
    void openSetsTheLineAndEmptiesBuffers();
    void missingDeviceShowsMessageOnce();
    void openingAnOpenPortKeepsItsNumber();
    void closeTwiceDoesNothingTheSecondTime();
    void readComCharsCountsOnlyLaterBytes();
    void readComCharsShortReplyKeepsPreviousValue();
    void readComCharsZeroCountReturnsAtOnce();
    void silentDeviceEndsWaitAtItsLimit();
    void failedOpenWritesNothing();
    void pacedDeviceTakesTheLineTime();
    void hitScoreBlockAndOwnPorts();
};

void tst_serial_port::openSetsTheLineAndEmptiesBuffers()
{
    // Opening sets the line to 9600 baud, 8 data bits, no parity, 1 stop bit and no hardware flow
    // control, and shows no message.
    sim::TransmitterSim kdx;
    TestContext t;
    t.ctx().settings.ComPort = 3;
    plugIn(t, 3, kdx);
    QVERIFY(OpenComPort(t.ctx()));
    QVERIFY(t.ctx().sharedPort().isOpen());
    QCOMPARE(t.ctx().sharedPort().commPort(), 3);
    const sim::LineSettings line = kdx.currentLineSettings();
    QCOMPARE(line.baud, 9600);
    QCOMPARE(line.dataBits, 8);
    QVERIFY(!line.parity);
    QCOMPARE(line.stopBits, 1);
    QVERIFY(!line.hardwareFlow);
    QVERIFY(line.isProgramLine());
    QVERIFY(t.prompts().shown.isEmpty());
}

void tst_serial_port::missingDeviceShowsMessageOnce()
{
    // A port with no device behind it gives exactly one message, with this text, title, critical
    // icon and OK button.
    TestContext t;
    t.ctx().settings.ComPort = 7;
    leaveEmpty(t, 7);
    QVERIFY(!OpenComPort(t.ctx()));
    QVERIFY(!t.ctx().sharedPort().isOpen());
    QCOMPARE(t.prompts().shown.size(), 1);
    const MessageRequest& m = t.prompts().lastMessage();
    QCOMPARE(m.text, QStringLiteral("Comm Port 7 in use or invalid"));
    QCOMPARE(m.title, QStringLiteral("Quorvane"));
    QCOMPARE(m.icon, MsgIcon::Critical);
    QCOMPARE(m.buttons, MsgButtons::OK);
}

void tst_serial_port::openingAnOpenPortKeepsItsNumber()
{
    sim::TransmitterSim a, b;
    TestContext t;
    plugIn(t, 1, a);
    plugIn(t, 2, b);
    t.ctx().settings.ComPort = 1;
    QVERIFY(OpenComPort(t.ctx()));
    t.ctx().settings.ComPort = 2;
    // With port 1 already open, asking for port 2 fails with port 2's message. Port 1 stays open
    // and keeps its number, and a write still reaches device a only.
    QVERIFY(!OpenComPort(t.ctx()));
    QCOMPARE(t.prompts().messageTexts(), QStringList{QStringLiteral("Comm Port 2 in use or invalid")});
    QVERIFY(t.ctx().sharedPort().isOpen());
    QCOMPARE(t.ctx().sharedPort().commPort(), 1);
    // Still talking to the first device.
    t.ctx().sharedPort().write("?\r\n");
    QVERIFY(a.waitForReceived(3, 1000ms));
    QVERIFY(b.receivedBytes().isEmpty());
}

void tst_serial_port::closeTwiceDoesNothingTheSecondTime()
{
    sim::TransmitterSim kdx;
    TestContext t;
    t.ctx().settings.ComPort = 1;
    plugIn(t, 1, kdx);
    QVERIFY(OpenComPort(t.ctx()));
    // A second close does nothing, and the port can still be opened afterwards.
    CloseComPort(t.ctx());
    QVERIFY(!t.ctx().sharedPort().isOpen());
    CloseComPort(t.ctx());
    QVERIFY(!t.ctx().sharedPort().isOpen());
    // The port can be opened again afterwards.
    QVERIFY(OpenComPort(t.ctx()));
}

void tst_serial_port::readComCharsCountsOnlyLaterBytes()
{
    sim::TransmitterSim kdx;
    // Each answer arrives 300 ms after its request. The 450 ms sleep lets the first answer, "XYZ",
    // wait in the buffer.
    sim::TransmitterBehaviour late;
    late.late = 300ms;
    late.probeAnswer = "XYZ";
    kdx.setBehaviour(late);
    TestContext t;
    t.ctx().settings.ComPort = 1;
    plugIn(t, 1, kdx);
    QVERIFY(OpenComPort(t.ctx()));
    SerialPort& port = t.ctx().sharedPort();
    // Three characters are waiting before the read starts...
    port.write("?\r\n");
    QTest::qSleep(450);
    QCOMPARE(port.inBufferCount(), 3);
    // ...and a second answer arrives during the read.
    late.probeAnswer = "VER";
    kdx.setBehaviour(late);
    port.write("?\r\n");
    QByteArray reply = "old";
    // ReadComChars empties the 3 waiting bytes before it counts. Only the second answer "VER" is
    // read, and a count of 2 gives "VE".
    ReadComChars(t.ctx(), QStringLiteral("2"), reply);
    QCOMPARE(reply, QByteArray("VE"));
}

void tst_serial_port::readComCharsShortReplyKeepsPreviousValue()
{
    sim::TransmitterSim kdx;
    sim::TransmitterBehaviour b;
    // A one-byte answer never reaches the count of 2. The reply keeps its earlier value, and the
    // read lasts its full 1 s limit, with 500 ms allowed for scheduling.
    b.probeAnswer = "V";
    b.late = 50ms;
    kdx.setBehaviour(b);
    TestContext t;
    t.ctx().settings.ComPort = 1;
    plugIn(t, 1, kdx);
    QVERIFY(OpenComPort(t.ctx()));
    t.ctx().sharedPort().write("?\r\n");
    QByteArray reply = "previous";
    QElapsedTimer timer;
    timer.start();
    ReadComChars(t.ctx(), QStringLiteral("2"), reply);
    const qint64 took = timer.elapsed();
    QCOMPARE(reply, QByteArray("previous"));
    QVERIFY2(took >= 1000 && took < 1500, qPrintable(QString::number(took)));
}

void tst_serial_port::readComCharsZeroCountReturnsAtOnce()
{
    sim::TransmitterSim kdx;
    TestContext t;
    t.ctx().settings.ComPort = 1;
    plugIn(t, 1, kdx);
    QVERIFY(OpenComPort(t.ctx()));
    QByteArray reply = "x";
    QElapsedTimer timer;
    timer.start();
    // A count of "0" returns at once and sets the reply to empty.
    ReadComChars(t.ctx(), QStringLiteral("0"), reply);
    QVERIFY(timer.elapsed() < 300);
    QCOMPARE(reply, QByteArray());
}

void tst_serial_port::silentDeviceEndsWaitAtItsLimit()
{
    sim::TransmitterSim kdx;
    sim::TransmitterBehaviour b;
    // A silent device never answers. For each limit, collectBytes returns nothing only once the
    // deadline has passed, taking the limit plus at most 400 ms of slack.
    b.silent = true;
    kdx.setBehaviour(b);
    TestContext t;
    t.ctx().settings.ComPort = 1;
    plugIn(t, 1, kdx);
    QVERIFY(OpenComPort(t.ctx()));
    for (const auto limit : {100ms, 1000ms}) {
        SerialPort& port = t.ctx().sharedPort();
        port.write("?\r\n");
        // The receive buffer is emptied after the write, so only bytes that arrive afterwards
        // could count.
        port.emptyReceiveBuffer();
        QElapsedTimer timer;
        timer.start();
        const Deadline deadline(port.clock(), limit);
        QVERIFY(!collectBytes(port, 3, deadline));
        const qint64 took = timer.elapsed();
        QVERIFY2(took >= limit.count() && took < limit.count() + 400, qPrintable(QString::number(took)));
    }
}

void tst_serial_port::failedOpenWritesNothing()
{
    // A port that vanished after being mapped: nothing reaches anything, no hang.
    sim::TransmitterSim kdx;
    TestContext t;
    t.ctx().settings.ComPort = 2;
    plugIn(t, 2, kdx);
    // The device vanishes after its path is mapped. The open fails, the write reports failure, and
    // ReadComChars leaves the reply unchanged without hanging.
    kdx.unplug();
    QVERIFY(!OpenComPort(t.ctx()));
    QVERIFY(!t.ctx().sharedPort().write("?\r\n"));
    QByteArray reply = "kept";
    ReadComChars(t.ctx(), QStringLiteral("3"), reply);
    QCOMPARE(reply, QByteArray("kept"));
}

void tst_serial_port::pacedDeviceTakesTheLineTime()
{
    // At 9600 baud a byte takes 10 bits: 96 bytes take 100 ms each way.
    sim::TransmitterSim kdx;
    kdx.setPaced(true);
    sim::TransmitterBehaviour b;
    b.probeAnswer = QByteArray(93, 'V');
    kdx.setBehaviour(b);
    TestContext t;
    t.ctx().settings.ComPort = 1;
    plugIn(t, 1, kdx);
    QVERIFY(OpenComPort(t.ctx()));
    SerialPort& port = t.ctx().sharedPort();
    QElapsedTimer timer;
    timer.start();
    // 93 + 3 = 96 bytes go out in about 100 ms, and 93 bytes come back in about 97 ms. The round
    // trip therefore takes at least 190 ms.
    port.write(QByteArray(93, 'x') + "?\r\n");
    const auto got = collectBytes(port, 93, Deadline(port.clock(), 1000ms));
    const qint64 took = timer.elapsed();
    QVERIFY(got);
    QVERIFY2(took >= 190 && took < 600, qPrintable(QString::number(took)));
    const auto in = kdx.received();
    QCOMPARE(in.size(), size_t(96));
    // The first and last of the 96 received bytes must lie at least 98 ms apart, which shows the
    // simulator pacing its input at the line's speed.
    const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(in.back().at - in.front().at);
    QVERIFY(span.count() >= 98);
}

void tst_serial_port::hitScoreBlockAndOwnPorts()
{
    sim::TransmitterSim kdx;
    QByteArray block;
    // The block is 201 bytes counting down from 200 to 0, so any lost or reordered byte shows in
    // the comparison.
    for (int i = 0; i < 201; ++i)
        block.append(static_cast<char>(200 - i));
    kdx.setHitScoreBlock(block);
    TestContext t;
    t.ctx().settings.ComPort = 5;
    plugIn(t, 5, kdx);
    // A window's own port: the same line, the same message when it fails.
    DeviceSerialPort own(t.ctx().ports, t.ctx().clock());
    // A window's own port uses the same line settings as the shared port. A second open of the
    // same port fails with the same message.
    QVERIFY(openOwnPort(t.ctx(), own, SerialPortRole::KDSetup));
    QVERIFY(kdx.currentLineSettings().isProgramLine());
    QVERIFY(!openOwnPort(t.ctx(), own, SerialPortRole::KDSetup));
    QCOMPARE(t.prompts().messageTexts(), QStringList{QStringLiteral("Comm Port 5 in use or invalid")});
    // "H\r\n" asks the simulator for the block, and all 201 bytes must arrive within 1 s.
    own.write("H\r\n");
    const auto got = collectBytes(own, 201, Deadline(own.clock(), 1000ms));
    QVERIFY(got);
    QCOMPARE(*got, block);
    // The KDSetup role raises RTS and DTR and does not empty the buffers after opening. LiveMode
    // leaves RTS and DTR low, and RangeRunning empties the buffers.
    QCOMPARE(serialSettingsFor(SerialPortRole::KDSetup).rtsDtr, true);
    QCOMPARE(serialSettingsFor(SerialPortRole::LiveMode).rtsDtr, false);
    QVERIFY(!serialSettingsFor(SerialPortRole::KDSetup).emptyBuffersAfterOpen);
    QVERIFY(serialSettingsFor(SerialPortRole::RangeRunning).emptyBuffersAfterOpen);
}

QTEST_MAIN(tst_serial_port)
#include "tst_serial_port.moc"
