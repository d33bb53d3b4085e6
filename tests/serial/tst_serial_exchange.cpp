// The shared port's exchange rule on a scripted port and a manual clock: the
// pause after opening, the buffers emptied, replies collected to their count
// within the limit, and a quick answer kept because the buffer is emptied
// before the request is written.
#include "links/serial/serial_exchange.h"
#include "links/transmitter/transmitter_transfer.h"
#include "support/scripted_context.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;


class tst_serial_exchange : public QObject {
    Q_OBJECT
private slots:
    void openingPausesOnTheClock();
    void refusedOpenShowsThePortMessage();
    void readComChars_data();
    void readComChars();
    void transmitterReplyArrivingAtOnceIsKept();
};

void tst_serial_exchange::openingPausesOnTheClock()
{
    ScriptedContext s;
    s.t.ctx().settings.ComPort = 3;
    QVERIFY(ensureSharedPortOpen(s.t.ctx()));
    QCOMPARE(s.shared->commPort(), 3);
    QCOMPARE(s.shared->operations(), QStringList({"open", "empty receive", "empty send"}));
    QCOMPARE(s.clock.elapsed(), 100ms);
    // An open port is used as it is, without a pause.
    QVERIFY(ensureSharedPortOpen(s.t.ctx()));
    QCOMPARE(s.clock.elapsed(), 100ms);
}

void tst_serial_exchange::refusedOpenShowsThePortMessage()
{
    ScriptedContext s;
    s.t.ctx().settings.ComPort = 4;
    s.shared->refuseOpen = true;
    QVERIFY(!ensureSharedPortOpen(s.t.ctx()));
    QCOMPARE(s.t.prompts().messageTexts(), QStringList({"Comm Port 4 in use or invalid"}));
    QCOMPARE(s.clock.elapsed(), 100ms);
}

void tst_serial_exchange::readComChars_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QByteArray>("waiting");   // before the read starts
    QTest::addColumn<QByteArray>("arriving");  // 30 ms after it started
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("tookMs");
    QTest::newRow("two of three arriving") << "2" << QByteArray("xyz") << QByteArray("OKX") << QByteArray("OK") << 30;
    QTest::newRow("one of two: keeps the old reply") << "2" << QByteArray() << QByteArray("O") << QByteArray("old") << 1000;
    QTest::newRow("silent") << "2" << QByteArray("OK") << QByteArray() << QByteArray("old") << 1000;
    QTest::newRow("count 0") << "0" << QByteArray("OK") << QByteArray() << QByteArray() << 0;
}

void tst_serial_exchange::readComChars()
{
    QFETCH(QString, count);
    QFETCH(QByteArray, waiting);
    QFETCH(QByteArray, arriving);
    QFETCH(QByteArray, reply);
    QFETCH(int, tookMs);
    ScriptedContext s;
    QVERIFY(OpenComPort(s.t.ctx()));
    s.shared->arrive(waiting);
    if (!arriving.isEmpty())
        s.shared->arrive(arriving, 30ms);
    QByteArray got("old");
    ReadComChars(s.t.ctx(), count, got);
    QCOMPARE(got, reply);
    // The wait ran on the port's clock: its reading is the whole time taken.
    QCOMPARE(s.clock.elapsed(), std::chrono::milliseconds(tookMs));
}

void tst_serial_exchange::transmitterReplyArrivingAtOnceIsKept()
{
    ScriptedContext s;
    QVERIFY(OpenComPort(s.t.ctx()));
    s.shared->arrive("stale");
    s.shared->answer("?\r\n", "VER", 0ms);
    QByteArray reply("old");
    WaitForKDXReply(*s.shared, "?\r\n", 3, reply);
    QCOMPARE(reply, QByteArray("V"));
    QCOMPARE(s.shared->operations().mid(3), QStringList({"empty receive", "write 3f 0d 0a"}));
}

QTEST_MAIN(tst_serial_exchange)
#include "tst_serial_exchange.moc"
