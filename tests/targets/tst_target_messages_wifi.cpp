// The target messages end to end with the simulated Wi-Fi module: the frames
// it received byte for byte, after the serial writes of the same message,
// whether the window's port is open or not; polls and clears over Wi-Fi alone.
#include "wifi/tst_wifi_fixture.h"
#include "links/targets/target_messages.h"
#include "support/bytes.h"
#include "support/scripted_serial_port.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

struct WifiRange : WifiFixture {
    ManualClock portClock;
    ScriptedSerialPort port{portClock};
    TargetLinks links{ctx(), port};

    WifiRange(bool usb, bool rkl500, bool portOpen = true)
    {
        ctx().settings.RadioUSB = usb;
        ctx().settings.TargetRKL500 = rkl500;
        ctx().settings.RadioWiFi = true;
        if (portOpen)
            port.open();
    }

    QList<QByteArray> written() const { return port.writtenMessages(); }

    // The frames the module received, once `count` of them are in.
    QList<QByteArray> frames(int count)
    {
        if (!module.waitForFrames(count, 2s))
            return {};
        QList<QByteArray> out;
        for (const auto& f : module.frames())
            out << f.bytes;
        return out;
    }
};

} // namespace

class tst_target_messages_wifi : public QObject {
    Q_OBJECT
private slots:
    void allTargetsSerialFirstThenWifi();
    void singleTargetsOverRkl500AndWifi();
    void wifiSendsWhileThePortIsClosed();
    void pollOverWifi();
    void clearOverWifi();
};

void tst_target_messages_wifi::allTargetsSerialFirstThenWifi()
{
    WifiRange r(true, false);
    QVERIFY(r.connect());
    // The Wi-Fi send runs the pending window events once after its frame has
    // gone: this event notes how many serial writes had gone out by then.
    int serialBeforeWifi = -1;
    QMetaObject::invokeMethod(this, [&] { serialBeforeWifi = int(r.port.writes().size()); }, Qt::QueuedConnection);
    sendAllTargetsState(r.links, Action::Friend);
    QCOMPARE(r.written(), QList<QByteArray>{bytes({0xF3, 0xE7})});
    QCOMPARE(serialBeforeWifi, 1);
    QCOMPARE(r.frames(1), QList<QByteArray>{bytes({0x00, 0xF3, 0xE7})});
    QTRY_COMPARE(r.targets.state(200), quint8(0xF3));
}

void tst_target_messages_wifi::singleTargetsOverRkl500AndWifi()
{
    WifiRange r(false, true);
    QVERIFY(r.connect());
    sendTargetState(r.links, 9, Action::Foe);
    sendTargetState(r.links, 40, Action::Edge);
    QCOMPARE(r.written(), QList<QByteArray>{"SETPB0\r"});
    QCOMPARE(r.frames(2), (QList<QByteArray>{bytes({0x00, 0xF2, 0x09}), bytes({0x00, 0xF1, 0x28})}));
}

void tst_target_messages_wifi::wifiSendsWhileThePortIsClosed()
{
    WifiRange r(true, true, false);
    QVERIFY(r.connect());
    sendTargetState(r.links, 5, Action::Down);
    sendAllTargetsState(r.links, Action::Edge);
    QVERIFY(r.port.writes().isEmpty());
    QCOMPARE(r.frames(2), (QList<QByteArray>{bytes({0x00, 0xF0, 0x05}), bytes({0x00, 0xF1, 0xE7})}));
}

void tst_target_messages_wifi::pollOverWifi()
{
    WifiRange r(false, true);
    r.targets.setHitCount(5, 7);
    QVERIFY(r.connect());
    const ReplyWait wait = hitCountReplyWait(r.links.pollCarrier(), WaitEvents::EveryPass, true);
    QCOMPARE(wait.limit, 350ms);
    QCOMPARE(pollHitCount(r.links, 5, wait), std::optional<int>(7));
    QElapsedTimer silent;
    silent.start();
    QCOMPARE(pollHitCount(r.links, 6, wait), std::optional<int>());
    QVERIFY(silent.elapsed() >= 350);
    QCOMPARE(r.frames(2), (QList<QByteArray>{bytes({0x00, 0xFA, 0x05}), bytes({0x00, 0xFA, 0x06})}));
    QVERIFY(r.port.writes().isEmpty());
}

void tst_target_messages_wifi::clearOverWifi()
{
    WifiRange r(false, false);
    r.targets.setHitCount(3, 9);
    QVERIFY(r.connect());
    clearHitScores(r.links);
    QCOMPARE(r.frames(1), QList<QByteArray>{bytes({0x00, 0xFB, 0xE7})});
    QTRY_COMPARE(r.targets.hitCount(3), std::optional<int>(0));
    QVERIFY(r.port.writes().isEmpty());
}

QTEST_MAIN(tst_target_messages_wifi)
#include "tst_target_messages_wifi.moc"
