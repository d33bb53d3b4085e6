// The simulated radio modem in data mode: whole target messages reach the
// simulated targets at the pace of the line, hit counts come back (or are
// spoiled as told), and bytes that start no message are dropped and recorded.
#include "sim/pty_device.h"
#include "sim/radio_modem_sim.h"
#include "pty_line.h"
#include "support/bytes.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// The records are joined into one byte run so that they can be compared with the expected bytes,
// leaving their times aside.
QByteArray joined(const std::vector<sim::TimedText>& records)
{
    QByteArray out;
    for (const auto& r : records)
        out += r.text;
    return out;
}

QByteArray joined(const std::vector<sim::TimedByte>& records)
{
    QByteArray out;
    for (const auto& r : records)
        out.append(static_cast<char>(r.byte));
    return out;
}

struct ModemFixture {
    sim::SimulatedTargets targets;
    // Declared after targets, so the targets exist when the modem is built with them.
    sim::RadioModemSim modem{targets};
    PtyLine line{modem.devicePath()};
    ModemFixture()
    {
        targets.setHitCount(5, 7);   // target 9 has no count: it stays silent
    }
    // Writes and waits until the modem has taken every byte.
    void put(const QByteArray& bytes) { test::put(line, modem, bytes); }
};

} // namespace

class tst_radio_modem_targets : public QObject {
    Q_OBJECT
private slots:
    void messagesReachTheTargets_data();
    void messagesReachTheTargets();
    void faultsSpoilTheHitCountReply_data();
    void faultsSpoilTheHitCountReply();
    void pacedAtTheLineRate();
    void messageWhoseRestDoesNotFollowIsDropped();
};

void tst_radio_modem_targets::messagesReachTheTargets_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("passed");     // messages taken by the targets, in order
    QTest::addColumn<QByteArray>("dropped");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("state");             // of that target afterwards
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("error");         // the one protocol error, empty for none

    // One whole message passes and sets target 5's state to F3; no reply comes.
    QTest::newRow("target 5 Friend") << bytes({0xF3, 5}) << bytes({0xF3, 5}) << QByteArray() << 5 << 0xF3
                                     << QByteArray() << QString();
    // Two two-byte messages pass in order; only target 200 is checked, and its state is F0, from
    // the second message.
    QTest::newRow("all targets Down") << bytes({0xF2, 5, 0xF0, 0xE7}) << bytes({0xF2, 5, 0xF0, 0xE7}) << QByteArray()
                                      << 200 << 0xF0 << QByteArray() << QString();
    // Asking target 5 for its count gives the two-byte reply with the 7 set in the fixture; its
    // state stays 0.
    QTest::newRow("hit count") << bytes({0xFA, 5}) << bytes({0xFA, 5}) << QByteArray() << 5 << 0 << bytes({0xEA, 7})
                               << QString();
    QTest::newRow("silent target") << bytes({0xFA, 9}) << bytes({0xFA, 9}) << QByteArray() << 9 << 0 << QByteArray()
                                   << QString();
    // With FB E7 ahead of FA 5, the count in the reply is 0 instead of 7.
    QTest::newRow("clear, then the count") << bytes({0xFB, 0xE7, 0xFA, 5}) << bytes({0xFB, 0xE7, 0xFA, 5})
                                           << QByteArray() << 5 << 0 << bytes({0xEA, 0}) << QString();
    // The three bytes before the message are dropped, recorded and named in one error, and the
    // message after them still passes.
    QTest::newRow("a probe is dropped") << QByteArray("?\r\n") + bytes({0xF1, 5}) << bytes({0xF1, 5})
                                        << QByteArray("?\r\n") << 5 << 0xF1 << QByteArray()
                                        << QStringLiteral("bytes 3F 0D 0A start no message");
    // Two plus signs are not the three that start command mode, so they are dropped like any other
    // stray bytes.
    QTest::newRow("two plus signs are dropped") << QByteArray("++") + bytes({0xF3, 5}) << bytes({0xF3, 5})
                                                << QByteArray("++") << 5 << 0xF3 << QByteArray()
                                                << QStringLiteral("bytes 2B 2B start no message");
}

void tst_radio_modem_targets::messagesReachTheTargets()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, passed);
    QFETCH(QByteArray, dropped);
    QFETCH(int, target);
    QFETCH(int, state);
    QFETCH(QByteArray, reply);
    QFETCH(QString, error);
    ModemFixture f;
    f.put(written);
    QCOMPARE(f.line.reply(reply.size()), reply);
    QCOMPARE(joined(f.modem.messages()), passed);
    QCOMPARE(joined(f.modem.droppedBytes()), dropped);
    QCOMPARE(int(f.targets.state(target)), state);
    QCOMPARE(f.modem.protocolErrors(), error.isEmpty() ? QStringList() : QStringList{error});
    // Every row hands the targets only whole messages, so they report no errors of their own.
    QCOMPARE(f.targets.protocolErrors(), QStringList());
}

void tst_radio_modem_targets::faultsSpoilTheHitCountReply_data()
{
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<bool>("wrongFirstByte");
    QTest::addColumn<bool>("shortReply");
    QTest::addColumn<bool>("trailingByte");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("late") << 300 << false << false << false << bytes({0xEA, 7});
    QTest::newRow("wrong first byte") << 0 << true << false << false << bytes({0xEB, 7});
    // The short reply loses its last byte, and the trailing-byte row adds a 0 after the usual two.
    QTest::newRow("short") << 0 << false << true << false << bytes({0xEA});
    QTest::newRow("trailing byte") << 0 << false << false << true << bytes({0xEA, 7, 0});
}

void tst_radio_modem_targets::faultsSpoilTheHitCountReply()
{
    QFETCH(int, lateMs);
    QFETCH(bool, wrongFirstByte);
    QFETCH(bool, shortReply);
    QFETCH(bool, trailingByte);
    QFETCH(QByteArray, reply);
    ModemFixture f;
    // The fault applies only to target 5; target 6 is asked below and answers as usual.
    f.targets.setReplyFault(5, {std::chrono::milliseconds(lateMs), wrongFirstByte, shortReply, trailingByte});
    QElapsedTimer clock;
    clock.start();
    QVERIFY(f.line.write(bytes({0xFA, 5})));
    if (lateMs > 0) {
        // Nothing within the program's wait for a reply.
        QCOMPARE(f.line.read(1, 150ms), QByteArray());
    }
    // The limit grows by the delay so that a late reply is still read in full.
    QCOMPARE(f.line.reply(reply.size(), std::chrono::milliseconds(lateMs + 2000)), reply);
    QVERIFY(clock.elapsed() >= lateMs);
    // The other targets answer as before.
    f.targets.setHitCount(6, 2);
    QVERIFY(f.line.write(bytes({0xFA, 6})));
    QCOMPARE(f.line.reply(2), bytes({0xEA, 2}));
}

void tst_radio_modem_targets::pacedAtTheLineRate()
{
    ModemFixture f;
    QByteArray run;
    // Twenty two-byte messages, 40 bytes, and with FA 5 after them 42 bytes go out in one write.
    for (int t = 1; t <= 20; ++t)
        run += bytes({0xF2, t});
    QElapsedTimer clock;
    clock.start();
    QVERIFY(f.line.write(run + bytes({0xFA, 5})));
    // The reply follows the 42 bytes on the line, the targets' 10 ms and its own two bytes.
    QCOMPARE(f.line.read(2, 5s), bytes({0xEA, 7}));
    const auto byteMs = std::chrono::duration<double, std::milli>(sim::PtyDevice::byteTime).count();
    // The lower bound is 44 byte times, the 42 bytes sent and the 2 bytes of the reply, plus the
    // targets' 10 ms.
    QVERIFY2(clock.elapsed() >= qint64(44 * byteMs + 10), qPrintable(QString::number(clock.elapsed())));

    const auto messages = f.modem.messages();
    // 21 messages: the 20 F2 messages and the count request.
    QCOMPARE(messages.size(), size_t(21));
    const auto received = f.modem.received();
    // From the first byte received to the last of all 42 there are 41 byte times; the 1% margin
    // allows for timer rounding.
    const double lineMs = std::chrono::duration<double, std::milli>(received.back().at - received.front().at).count();
    QVERIFY2(lineMs >= 41 * byteMs * 0.99, qPrintable(QString::number(lineMs)));
    // Each message counts from the arrival of its last byte.
    for (size_t i = 0; i < messages.size(); ++i)
        QVERIFY(messages[i].at == received[2 * i + 1].at);
    for (int t = 1; t <= 20; ++t)
        QCOMPARE(int(f.targets.state(t)), 0xF2);
}

void tst_radio_modem_targets::messageWhoseRestDoesNotFollowIsDropped()
{
    ModemFixture f;
    // F6 starts a six-byte message, and only three of its bytes are sent before the 150 ms pause.
    f.put(bytes({0xF6, 0x00, 0x18}));
    QTest::qWait(150);
    f.put(bytes({0xF3, 5}));
    // put() waits only until the modem has taken the bytes, so the target's state is polled until
    // it changes.
    QTRY_COMPARE(int(f.targets.state(5)), 0xF3);
    QCOMPARE(joined(f.modem.messages()), bytes({0xF3, 5}));
    QCOMPARE(f.modem.protocolErrors(), QStringList{QStringLiteral("message F6 00 18 cut off after 3 of 6 bytes")});
}

QTEST_MAIN(tst_radio_modem_targets)
#include "tst_radio_modem_targets.moc"
