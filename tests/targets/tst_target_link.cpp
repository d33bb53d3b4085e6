// The target link over the USB radio on a scripted port and a manual clock:
// the receive side emptied just before each request, replies collected to
// their length within the limit, the window-event rules of the waits, and the
// choice of carriers.
#include "files/settings.h"
#include "links/targets/radio_target_link.h"
#include "links/targets/target_carriers.h"
#include "support/scripted_serial_port.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// The hit-count request for target 5 and a well-formed reply counting 7, as the command tests
// define them.
const QByteArray poll5("\xFA\x05", 2);
const QByteArray reply7("\xEA\x07", 2);

// Members are built in declaration order, so the clock exists before the port that holds it and
// the port before the link over it. The port is opened here so that requests reach it.
struct Radio {
    ManualClock clock;
    ScriptedSerialPort port{clock};
    RadioTargetLink link{port};
    Radio() { port.open(); }
};

// A hit-count wait: two bytes within the limit, 150 ms by default, under the given rule for window
// events.
ReplyWait hitCount(std::chrono::milliseconds limit = 150ms, WaitEvents events = WaitEvents::WifiPassesOnly)
{
    return ReplyWait{2, limit, events};
}

} // namespace

class tst_target_link : public QObject {
    Q_OBJECT
private slots:
    void requestKeepsFastReplyAndDropsStaleBytes();
    void replyTimesOutOnTheClock_data();
    void replyTimesOutOnTheClock();
    void closedPortWritesNothingAndWaitsItsLimit();
    void lateReplyNeverCountsForTheNextRequest();
    void windowEventsDuringSerialWait_data();
    void windowEventsDuringSerialWait();
    void carriers_data();
    void carriers();
};

// Stale bytes arrive at time 0 and the clock then moves 5 ms, so the request's emptying must drop
// them. The reply comes at once, so the clock stays at exactly those 5 ms.
void tst_target_link::requestKeepsFastReplyAndDropsStaleBytes()
{
    QElapsedTimer wall;
    wall.start();
    Radio r;
    r.port.arrive("\xEA\x63stale");          // left from an earlier request
    r.clock.advance(5ms);
    r.port.answer(poll5, reply7 + "\x01");   // answers at once, one byte too many
    const auto got = r.link.request(poll5, hitCount());
    QCOMPARE(got, std::optional<QByteArray>(reply7));
    // The receive side is emptied once, just before the write, and not again after it.
    QCOMPARE(r.port.operations(), QStringList({"open", "empty receive", "write fa 05"}));
    QCOMPARE(r.clock.elapsed(), 5ms);
    // The byte after the reply waits for the next request's emptying.
    QCOMPARE(r.port.inBufferCount(), 1);
    QVERIFY(wall.elapsed() < 100);
}

// No reply, one byte of two, and a full reply 1 ms past the 150 ms limit: each must time out
// exactly at the limit on the manual clock.
void tst_target_link::replyTimesOutOnTheClock_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("silent") << QByteArray() << 0;
    QTest::newRow("short") << QByteArray("\xEA") << 20;
    QTest::newRow("just after the limit") << reply7 << 151;
    // A 1-second limit passes without a second of waiting.
    QTest::newRow("long limit") << QByteArray() << 0;
}

void tst_target_link::replyTimesOutOnTheClock()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, delayMs);
    QElapsedTimer wall;
    wall.start();
    Radio r;
    if (!answer.isEmpty())
        r.port.answer(poll5, answer, std::chrono::milliseconds(delayMs));
    // The long-limit row is recognised by its data tag, because the table has no limit column.
    const auto limit = QByteArray(QTest::currentDataTag()) == "long limit" ? 1000ms : 150ms;
    QVERIFY(!r.link.request(poll5, hitCount(limit)));
    QCOMPARE(r.clock.elapsed(), limit);
    // A wall time under 100 ms shows that the waits moved the manual clock instead of sleeping.
    QVERIFY(wall.elapsed() < 100);
}

// With the port closed, the request still spends its whole limit on the clock but writes nothing.
void tst_target_link::closedPortWritesNothingAndWaitsItsLimit()
{
    Radio r;
    r.port.close();
    QVERIFY(!r.link.request(poll5, hitCount()));
    QVERIFY(r.port.writes().isEmpty());
    QCOMPARE(r.clock.elapsed(), 150ms);
}

void tst_target_link::lateReplyNeverCountsForTheNextRequest()
{
    Radio r;
    const QByteArray poll6("\xFA\x06", 2);
    // Target 5 answers after its limit; target 6 answers in time.
    r.port.answer(poll5, reply7, 200ms);
    r.port.answer(poll6, QByteArray("\xEA\x02", 2), 10ms);
    // The first request times out at 150 ms. 60 ms more brings the clock to 210 ms, past the reply
    // due at 200 ms, so two stale bytes sit in the buffer when the request for target 6 begins and
    // must be emptied first.
    QVERIFY(!r.link.request(poll5, hitCount()));
    r.clock.advance(60ms);   // target 5's reply is in the buffer now
    QCOMPARE(r.port.inBufferCount(), 2);
    QCOMPARE(r.link.request(poll6, hitCount()), std::optional<QByteArray>(QByteArray("\xEA\x02", 2)));
}

void tst_target_link::windowEventsDuringSerialWait_data()
{
    QTest::addColumn<WaitEvents>("events");
    QTest::addColumn<bool>("runsBefore");   // an event pending when the wait starts
    QTest::addColumn<bool>("runsDuring");   // an event posted while it waits
    QTest::newRow("held") << WaitEvents::WifiPassesOnly << false << false;
    QTest::newRow("every pass") << WaitEvents::EveryPass << true << true;
    QTest::newRow("once before") << WaitEvents::OnceBefore << true << false;
}

void tst_target_link::windowEventsDuringSerialWait()
{
    QFETCH(WaitEvents, events);
    QFETCH(bool, runsBefore);
    QFETCH(bool, runsDuring);
    Radio r;
    bool before = false;
    bool during = false;
    // Queued before the wait, so it is pending when the wait starts. The second call is queued
    // from a clock callback at 50 ms, inside the 100 ms wait.
    QMetaObject::invokeMethod(this, [&] { before = true; }, Qt::QueuedConnection);
    r.clock.after(50ms, [&] { QMetaObject::invokeMethod(this, [&] { during = true; }, Qt::QueuedConnection); });
    r.port.answer(poll5, reply7, 100ms);
    QCOMPARE(r.link.request(poll5, hitCount(150ms, events)), std::optional<QByteArray>(reply7));
    QCOMPARE(r.clock.elapsed(), 100ms);
    QCOMPARE(before, runsBefore);
    QCOMPARE(during, runsDuring);
    // Runs any call still queued, so that no lambda writing these locals is left behind for a
    // later row.
    QCoreApplication::processEvents();
}

// stateOrder is the order in which state commands use the carriers; poll is the one carrier for
// hit counts, or -1 for none. The rows show that the radio takes the poll when it is on, Wi-Fi
// takes it otherwise, and the RKL500 never does.
void tst_target_link::carriers_data()
{
    QTest::addColumn<bool>("usb");
    QTest::addColumn<bool>("rkl500");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<QList<int>>("stateOrder");
    QTest::addColumn<int>("poll");   // -1: none
    const int usb = int(Carrier::UsbRadio), rkl = int(Carrier::Rkl500), wifi = int(Carrier::Wifi);
    QTest::newRow("all three") << true << true << true << QList<int>{usb, rkl, wifi} << usb;
    QTest::newRow("usb and wifi") << true << false << true << QList<int>{usb, wifi} << usb;
    QTest::newRow("rkl500 and wifi") << false << true << true << QList<int>{rkl, wifi} << wifi;
    QTest::newRow("rkl500 alone") << false << true << false << QList<int>{rkl} << -1;
    QTest::newRow("none") << false << false << false << QList<int>{} << -1;
}

void tst_target_link::carriers()
{
    QFETCH(bool, usb);
    QFETCH(bool, rkl500);
    QFETCH(bool, wifi);
    QFETCH(QList<int>, stateOrder);
    QFETCH(int, poll);
    // Only the three carrier flags are set; the rest of Settings keeps its defaults.
    Settings s;
    s.RadioUSB = usb;
    s.TargetRKL500 = rkl500;
    s.RadioWiFi = wifi;
    QList<int> order;
    for (const Carrier c : stateCommandCarriers(s))
        order << int(c);
    QCOMPARE(order, stateOrder);
    const auto p = pollCarrier(s);
    QCOMPARE(p ? int(*p) : -1, poll);
}

QTEST_MAIN(tst_target_link)
#include "tst_target_link.moc"
