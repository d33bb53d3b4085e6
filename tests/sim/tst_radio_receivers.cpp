// The simulated receivers behind the radio modem: the serial-number query,
// parameter reads and writes with their defaults, per-parameter silence,
// messages a receiver does not take, and replies late enough to outlast the
// emptying of the receive buffer right after a request.
#include "sim/pty_device.h"
#include "sim/radio_modem_sim.h"
#include "pty_line.h"
#include "support/bytes.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// Receiver 1875 carries target 5, receiver 123456 target 200.
struct ReceiverFixture {
    sim::SimulatedTargets targets;
    sim::RadioModemSim modem{targets};
    // Built last, after the modem whose device path it opens.
    PtyLine line{modem.devicePath()};
    ReceiverFixture()
    {
        // Receiver 1875 answers for target 5, and receiver 123456 for target 200.
        targets.addReceiver(1875, 5);
        targets.addReceiver(123456, 200);
    }
    // What comes back for one message (a reply takes some 60 ms).
    QByteArray exchange(const QByteArray& message, qsizetype expected)
    {
        // A failed write comes back as text, so the comparison that follows fails and shows why.
        if (!line.write(message))
            return "write failed";
        return line.reply(expected);
    }
};

// A read request for receiver 1875: F6, the three serial bytes, the parameter code, then ED;
// writes in messages_data put the new value where ED is.
QByteArray read1875(int code)
{
    return bytes({0xF6, 0x00, 0x18, 0x75, code, 0xED});
}

// In a reply the code comes right after F6, then the three serial bytes, then the value, so it is
// as long as the request.
QByteArray reply1875(int code, int value)
{
    return bytes({0xF6, code, 0x00, 0x18, 0x75, value});
}

} // namespace

class tst_radio_receivers : public QObject {
    Q_OBJECT
private slots:
    void everyParameterHasItsDefault();
    void messages_data();
    void messages();
    void replyOutlastsEmptyingTheReceiveBuffer();
};

void tst_radio_receivers::everyParameterHasItsDefault()
{
    ReceiverFixture f;
    // Parameter codes missing here are not checked by this test; code 8 is checked in
    // messages_data as missing.
    const QList<QPair<int, int>> defaults{{1, 10}, {2, 2}, {3, 1}, {4, 0},  {5, 0},  {6, 5},     {7, 0},  {9, 0},
                                          {10, 126}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {16, 0x12}, {19, 0}};
    // Each read is answered with six bytes that carry the parameter's default value.
    for (const auto& [code, value] : defaults)
        QCOMPARE(f.exchange(read1875(code), 6), reply1875(code, value));
    QCOMPARE(f.targets.protocolErrors(), QStringList());
}

void tst_radio_receivers::messages_data()
{
    QTest::addColumn<QByteArray>("before");   // written first, no reply
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("error");       // the targets' one protocol error, empty for none

    // 0xC8 is 200, and the reply carries receiver 123456's serial number in its three bytes,
    // followed by a 0.
    QTest::newRow("serial number of target 200")
        << QByteArray() << bytes({0xF4, 0xC8, 0, 0, 0, 0}) << bytes({0xF4, 0xC8, 0x12, 0x34, 0x56, 0}) << QString();
    QTest::newRow("no receiver carries target 9") << QByteArray() << bytes({0xF4, 9, 0, 0, 0, 0}) << QByteArray()
                                                  << QString();
    // Writing parameter 6 with 9 moves receiver 1875 to target 9, so the serial query for target 9
    // now gets an answer.
    QTest::newRow("target number changed") << bytes({0xF6, 0x00, 0x18, 0x75, 6, 9}) << bytes({0xF4, 9, 0, 0, 0, 0})
                                           << bytes({0xF4, 9, 0x00, 0x18, 0x75, 0}) << QString();
    QTest::newRow("hit count 12 written") << bytes({0xF6, 0x00, 0x18, 0x75, 3, 12}) << read1875(3)
                                          << reply1875(3, 12) << QString();
    QTest::newRow("hit mode Bob written") << bytes({0xF6, 0x00, 0x18, 0x75, 2, 1}) << read1875(2) << reply1875(2, 1)
                                          << QString();
    QTest::newRow("channel 6 written") << bytes({0xF6, 0x00, 0x18, 0x75, 19, 6}) << read1875(19)
                                       << reply1875(19, 6) << QString();
    // No receiver has this serial number, so nothing answers and no error is recorded.
    QTest::newRow("no receiver 1876") << QByteArray() << bytes({0xF6, 0x00, 0x18, 0x76, 1, 0xED}) << QByteArray()
                                      << QString();
    // The write of 99 (hex 63) is refused with an error, and the read that follows still gives the
    // default 126.
    QTest::newRow("battery is read-only") << bytes({0xF6, 0x00, 0x18, 0x75, 10, 99}) << read1875(10)
                                          << reply1875(10, 126)
                                          << QStringLiteral("receiver message F6 00 18 75 0A 63: parameter 10 is read-only");
    // A refused value leaves the parameter at its default, 2 here and 0 for parameter 19 below.
    QTest::newRow("no hit mode 3") << bytes({0xF6, 0x00, 0x18, 0x75, 2, 3}) << read1875(2) << reply1875(2, 2)
                                   << QStringLiteral("receiver message F6 00 18 75 02 03: parameter 2 has no value 3");
    QTest::newRow("no channel 7") << bytes({0xF6, 0x00, 0x18, 0x75, 19, 7}) << read1875(19) << reply1875(19, 0)
                                  << QStringLiteral("receiver message F6 00 18 75 13 07: parameter 19 has no value 7");
    QTest::newRow("no parameter 8") << QByteArray() << read1875(8) << QByteArray()
                                    << QStringLiteral("receiver message F6 00 18 75 08 ED: no parameter 8");
    // 7A holds the digit A, which is not a decimal digit, so the receiver refuses the serial
    // number.
    QTest::newRow("serial number not BCD") << QByteArray() << bytes({0xF6, 0x00, 0x18, 0x7A, 1, 0xED}) << QByteArray()
                                           << QStringLiteral("receiver message F6 00 18 7A 01 ED: serial number not in packed BCD");
}

void tst_radio_receivers::messages()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, reply);
    QFETCH(QString, error);
    ReceiverFixture f;
    if (!before.isEmpty())
        QCOMPARE(f.exchange(before, 0), QByteArray());
    QCOMPARE(f.exchange(message, reply.size()), reply);
    QCOMPARE(f.targets.protocolErrors(), error.isEmpty() ? QStringList() : QStringList{error});
    // The modem passes all these messages whole, so it reports no errors of its own.
    QCOMPARE(f.modem.protocolErrors(), QStringList());
}

void tst_radio_receivers::replyOutlastsEmptyingTheReceiveBuffer()
{
    ReceiverFixture f;
    // A parameter made silent stays silent; the others answer.
    f.targets.receivers().setSilent(1875, 4);
    // Parameter 4 gives no answer at all, while parameter 1 below still answers.
    QCOMPARE(f.exchange(read1875(4), 0), QByteArray());

    QElapsedTimer clock;
    clock.start();
    QVERIFY(f.line.write(read1875(1)));
    // The buffer is emptied right after the write, before the reply has come in, so the reply is
    // not lost and still arrives whole.
    f.line.emptyReceiveBuffer();
    QCOMPARE(f.line.read(6, 2s), reply1875(1, 10));
    // Six bytes each way on the line and the receiver's 50 ms.
    QVERIFY2(clock.elapsed() >= 60, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(tst_radio_receivers)
#include "tst_radio_receivers.moc"
