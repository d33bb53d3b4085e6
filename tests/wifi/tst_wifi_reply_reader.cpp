// The reply reader of the Wi-Fi link against a simulated module: a reply is
// taken only when exactly the expected length arrives in one pass, within the
// time limit; what it takes leaves the receive text but stays in the log.
#include "links/wifi/wifi_frame.h"
#include "links/wifi/wifi_reply_reader.h"
#include "wifi/tst_wifi_fixture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {
const QByteArray PollTarget5("\xFA\x05");
const QByteArray ReadHitSense("\xF6\x00\x18\x75\x01\xED", 6);
} // namespace

class tst_wifi_reply_reader : public QObject {
    Q_OBJECT
private slots:
    void takesAReplyOfTheExpectedLength_data();
    void takesAReplyOfTheExpectedLength();
    void deliveryOfAnotherLengthEndsAtTheLimit_data();
    void deliveryOfAnotherLengthEndsAtTheLimit();
    void takesPendingDataWhenTheReceiveTextIsEmpty();
    void whileNotConnectedTakesNothingWhenAskedSo();
    void whatArrivedDuringTheLastWaitIsTaken();
};

void tst_wifi_reply_reader::takesAReplyOfTheExpectedLength_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("hit count") << PollTarget5 << 0 << QByteArray("\xEA\x0C");
    QTest::newRow("hit count, late but inside the limit") << PollTarget5 << 150 << QByteArray("\xEA\x0C");
    QTest::newRow("receiver parameter") << ReadHitSense << 0 << QByteArray("\xF6\x01\x00\x18\x75\x0A", 6);
    QTest::newRow("serial number of target 5") << QByteArray("\xF4\x05\x00\x00\x00\x00", 6) << 0
                                               << QByteArray("\xF4\x05\x00\x18\x75\x00", 6);
}

void tst_wifi_reply_reader::takesAReplyOfTheExpectedLength()
{
    QFETCH(QByteArray, message);
    QFETCH(int, delayMs);
    QFETCH(QByteArray, reply);
    WifiFixture f;
    f.targets.setHitCount(5, 12);
    f.targets.addReceiver(1875, 5);
    f.targets.setParameter(1875, 1, 10);
    f.module.setReplyDelay(std::chrono::milliseconds(delayMs));
    QVERIFY(f.connect());
    frmEthernetSetup::EthernetCommand(f.ctx(), WiFiFrame(message));
    QElapsedTimer clock;
    clock.start();
    const std::optional<QByteArray> got = readWifiReply(f.ctx().wifi(), f.ctx().clock(), int(reply.size()), 350ms);
    QVERIFY(got);
    QCOMPARE(*got, reply);
    QVERIFY(clock.elapsed() < 340);   // ends as soon as the reply is there
    QCOMPARE(f.form1().SockData, QByteArray());
    QVERIFY(f.log().endsWith(QString::fromLatin1(reply) + QStringLiteral("\r\n")));
}

void tst_wifi_reply_reader::deliveryOfAnotherLengthEndsAtTheLimit_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("reply split in two") << QStringLiteral("split");
    QTest::newRow("reply merged with the greeting") << QStringLiteral("merge");
    QTest::newRow("reply after the limit") << QStringLiteral("late");
    QTest::newRow("silent target") << QStringLiteral("silent");
}

void tst_wifi_reply_reader::deliveryOfAnotherLengthEndsAtTheLimit()
{
    QFETCH(QString, fault);
    WifiFixture f;
    f.targets.setHitCount(5, 3);
    if (fault == QStringLiteral("split"))
        f.module.setSplitReplies(true, 60ms);
    else if (fault == QStringLiteral("merge")) {
        f.module.setMergeGreetingWithReply(true);
        f.greeting = false;   // held back until the first reply
    } else if (fault == QStringLiteral("late"))
        f.module.setReplyDelay(600ms);
    else
        f.targets.setSilent(5);
    QVERIFY(f.connect());
    frmEthernetSetup::EthernetCommand(f.ctx(), WiFiFrame(PollTarget5));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!readWifiReply(f.ctx().wifi(), f.ctx().clock(), 2, 350ms));
    QVERIFY(clock.elapsed() >= 340);
    QVERIFY(clock.elapsed() < 700);
    QVERIFY(f.prompts().shown.isEmpty());
    if (fault == QStringLiteral("merge"))
        QTRY_COMPARE(f.log(), QStringLiteral("*VRD_CONN*\xEA\x03\r\n"));
}

void tst_wifi_reply_reader::takesPendingDataWhenTheReceiveTextIsEmpty()
{
    // Data the receive path has not taken (its event held back here) is read
    // from the socket directly.
    WifiFixture f(false);
    QVERIFY(f.connect());
    f.form1().sock->blockSignals(true);
    f.module.sendToClients(QByteArray("\xEA\x07"));
    const std::optional<QByteArray> got = readWifiReply(f.ctx().wifi(), f.ctx().clock(), 2, 350ms);
    f.form1().sock->blockSignals(false);
    QVERIFY(got);
    QCOMPARE(*got, QByteArray("\xEA\x07"));
}

void tst_wifi_reply_reader::whileNotConnectedTakesNothingWhenAskedSo()
{
    WifiFixture f;
    f.form1().SockData = QByteArray("\xEA\x01");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!readWifiReply(f.ctx().wifi(), f.ctx().clock(), 2, 200ms, WifiReadWhen::OnlyWhileConnected));
    QVERIFY(clock.elapsed() >= 190);
    QCOMPARE(f.form1().SockData, QByteArray("\xEA\x01"));
    // Read whatever the state: the receive text is the reply, and it is emptied.
    QCOMPARE(readWifiReply(f.ctx().wifi(), f.ctx().clock(), 2, 200ms), std::optional<QByteArray>(QByteArray("\xEA\x01")));
    QCOMPARE(f.form1().SockData, QByteArray());
}

void tst_wifi_reply_reader::whatArrivedDuringTheLastWaitIsTaken()
{
    // A handler inside the wait (a slow timer tick) runs past the limit while
    // the reply has reached the receive text: the reply is taken, not left
    // behind for the next request.
    WifiFixture f(false);
    QTimer::singleShot(20, [&] {
        f.form1().SockData = QByteArray("\xEA\x09");
        QTest::qSleep(150);
    });
    QCOMPARE(readWifiReply(f.ctx().wifi(), f.ctx().clock(), 2, 100ms), std::optional<QByteArray>(QByteArray("\xEA\x09")));
    QCOMPARE(f.form1().SockData, QByteArray());
}

QTEST_MAIN(tst_wifi_reply_reader)
#include "tst_wifi_reply_reader.moc"
