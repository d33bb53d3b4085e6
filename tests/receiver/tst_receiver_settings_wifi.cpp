// The receiver write and the serial-number query with the USB radio and the
// simulated Wi-Fi module both configured: each message is written on the
// serial port first, then goes out as a Wi-Fi frame with the same bytes, and
// only then comes the write's pause or the query's wait for the serial reply.
#include "wifi/tst_wifi_fixture.h"
#include "links/receiver/receiver_settings.h"
#include "links/receiver/serial_number_query.h"
#include "links/targets/target_carriers.h"
#include "receiver/receiver_test_support.h"
#include "support/scripted_serial_port.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// The radio on a scripted port whose manual clock also times the write's
// pauses, and Wi-Fi on the simulated module.
struct BothLinks : WifiFixture {
    ManualClock portClock;
    ScriptedSerialPort port{portClock};
    TargetLinks links{ctx(), port};
    // At each Wi-Fi send: the serial writes made so far and the pause
    // clock's milliseconds.
    QList<std::pair<int, qint64>> wifiSends;

    BothLinks()
    {
        ctx().settings.RadioUSB = true;
        ctx().settings.RadioWiFi = true;
        port.open();
    }

    // Connects, then notes every send that starts from here on.
    bool connectAndWatch()
    {
        if (!connect())
            return false;
        WifiLink& wifi = ctx().wifi();
        QObject::connect(&wifi, &WifiLink::busyChanged, &wifi, [this, &wifi] {
            if (wifi.busyWaits() > 0)
                wifiSends.append({int(port.writes().size()), qint64(portClock.elapsed().count())});
        });
        return true;
    }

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

QByteArray frameOf(const QByteArray& message)
{
    return QByteArray(1, '\0') + message;
}

} // namespace

class tst_receiver_settings_wifi : public QObject {
    Q_OBJECT
private slots:
    void writeGoesOutSerialThenWifiThenPause();
    void queryGoesOutOnBothAndTakesTheSerialReply();
};

void tst_receiver_settings_wifi::writeGoesOutSerialThenWifiThenPause()
{
    BothLinks b;
    QVERIFY(b.connectAndWatch());
    const ReceiverBoxes boxes{{1, "12"}, {2, "Die"}, {3, "16"}, {4, "Normal"}, {5, "Edge"}, {6, "200"},
                              {7, "High"}, {11, "5"}, {12, ""}, {13, "x"}, {14, "20"}, {9, "Both"}};
    QVERIFY(writeReceiverSettings(b.links, b.portClock, SN1875, boxes).empty());

    const auto writes = b.port.writes();
    QCOMPARE(writes.size(), 12);
    QCOMPARE(writes[0].bytes, QByteArray::fromHex("F600187501 0C"));
    QCOMPARE(b.wifiSends.size(), 12);
    const QList<QByteArray> frames = b.frames(12);
    QCOMPARE(frames.size(), 12);
    for (int i = 0; i < 12; ++i) {
        // Message i: its serial write, then its frame, both before its pause.
        QCOMPARE(writes[i].at, i * 100ms);
        QCOMPARE(b.wifiSends[i], (std::pair<int, qint64>{i + 1, i * 100}));
        QCOMPARE(frames[i], frameOf(writes[i].bytes));
    }
    QCOMPARE(b.portClock.elapsed(), 1200ms);
    QVERIFY(b.prompts().shown.isEmpty());
}

void tst_receiver_settings_wifi::queryGoesOutOnBothAndTakesTheSerialReply()
{
    BothLinks b;
    // Behind the module target 7 is another receiver: its Wi-Fi answer is not read.
    b.targets.addReceiver(4242, 7);
    b.port.answer(SerialNumberQuery(7), QByteArray::fromHex("F407001875 00"), 30ms);
    QVERIFY(b.connectAndWatch());

    QCOMPARE(querySerialNumber(b.links, 7).serial, std::optional<SerialPairs>(SN1875));
    QCOMPARE(b.port.writtenMessages(), QList<QByteArray>{SerialNumberQuery(7)});
    QCOMPARE(b.wifiSends, (QList<std::pair<int, qint64>>{{1, 0}}));
    QCOMPARE(b.frames(1), QList<QByteArray>{frameOf(SerialNumberQuery(7))});
    // The serial reply came after 30 ms on the port's clock.
    QCOMPARE(b.portClock.elapsed(), 30ms);
}

QTEST_MAIN(tst_receiver_settings_wifi)
#include "tst_receiver_settings_wifi.moc"
