// The target messages over a window's carriers, on a scripted port and a
// manual clock: which carriers a state, a poll and a clear use and in what
// order, the serial port written only while open, and the hit-count replies.
// The Wi-Fi module is out of reach here, so each Wi-Fi send shows up as its
// report; the frames themselves are checked against the simulated module in
// tst_target_messages_wifi.
#include "links/targets/target_messages.h"
#include "support/bytes.h"
#include "support/scripted_context.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

// Registered so that data columns can hold the state, the RKL500 initialisation variant and the
// optional hit count.
Q_DECLARE_METATYPE(qvn::Action)
Q_DECLARE_METATYPE(qvn::Rkl500Init)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

constexpr int AllTargets = 0;   // a table's target column: every target at once

// The flags are set before openLinks so that the links are built with them. Each Wi-Fi send
// records how many serial writes came before it, which gives the order of Wi-Fi against serial.
struct Range : ScriptedCoreContext {
    // For each Wi-Fi send, how many serial writes had gone out before it.
    QList<int> wifiSends;

    Range(bool usb, bool rkl500, bool wifi, bool portOpen = true)
    {
        ctx.settings.RadioUSB = usb;
        ctx.settings.TargetRKL500 = rkl500;
        ctx.settings.RadioWiFi = wifi;
        openLinks(portOpen, [this] { wifiSends << int(port.writes().size()); });
    }

    // One item per write, so the tests check message boundaries and not only the bytes.
    QList<QByteArray> written() const { return port.writtenMessages(); }
};

} // namespace

class tst_target_messages : public QObject {
    Q_OBJECT
private slots:
    void stateCommands_data();
    void stateCommands();
    void rkl500Initialisation_data();
    void rkl500Initialisation();
    void pollReply_data();
    void pollReply();
    void pollCarrier_data();
    void pollCarrier();
    void clear_data();
    void clear();
};

// Rows with the port closed still expect the Wi-Fi send, with no serial write before it.
void tst_target_messages::stateCommands_data()
{
    QTest::addColumn<bool>("usb");
    QTest::addColumn<bool>("rkl500");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<int>("target");
    QTest::addColumn<Action>("state");
    QTest::addColumn<QList<QByteArray>>("serial");   // each write
    QTest::addColumn<int>("wifiAfter");              // serial writes before the Wi-Fi send; -1: none

    const QList<QByteArray> set{"SPA11111111\r", "SPB11111111\r", "SPC11111111\r", "SPD11111111\r"};
    const QList<QByteArray> reset{"SPA00000000\r", "SPB00000000\r", "SPC00000000\r", "SPD00000000\r"};

    QTest::newRow("all Friend, radio and Wi-Fi")
        << true << false << true << true << AllTargets << Action::Friend << QList<QByteArray>{bytes({0xF3, 0xE7})}
        << 1;
    // The radio pair goes first, then the four RKL500 port strings, so the Wi-Fi send follows 5
    // writes.
    QTest::newRow("all Foe, every carrier")
        << true << true << true << true << AllTargets << Action::Foe
        << QList<QByteArray>{bytes({0xF2, 0xE7})} + set << 5;
    QTest::newRow("all Down, RKL500 alone")
        << false << true << false << true << AllTargets << Action::Down << reset << -1;
    QTest::newRow("target 8 Edge, radio and RKL500")
        << true << true << false << true << 8 << Action::Edge
        << QList<QByteArray>{bytes({0xF1, 0x08}), "RESPA7\r"} << -1;
    // Target 9 maps to port B, bit 0, so the RKL500 sends SETPB0 and Wi-Fi follows that one write.
    QTest::newRow("target 9 Foe, RKL500 and Wi-Fi")
        << false << true << true << true << 9 << Action::Foe << QList<QByteArray>{"SETPB0\r"} << 1;
    // Target 33 lies beyond the 32 RKL500 outputs, so only the radio writes, and Wi-Fi still
    // follows it.
    QTest::newRow("target 33, no RKL500 string")
        << true << true << true << true << 33 << Action::Down << QList<QByteArray>{bytes({0xF0, 0x21})} << 1;
    QTest::newRow("target 200 Friend, radio")
        << true << false << false << true << 200 << Action::Friend << QList<QByteArray>{bytes({0xF3, 0xC8})}
        << -1;
    QTest::newRow("port closed: Wi-Fi still sends")
        << true << true << true << false << 3 << Action::Foe << QList<QByteArray>{} << 0;
    QTest::newRow("port closed, all targets")
        << true << true << true << false << AllTargets << Action::Edge << QList<QByteArray>{} << 0;
    // A pause sends nothing over any carrier, not even Wi-Fi.
    QTest::newRow("a pause is no state")
        << true << true << true << true << 3 << Action::Pause << QList<QByteArray>{} << -1;
    QTest::newRow("no carrier") << false << false << false << true << AllTargets << Action::Friend
                                << QList<QByteArray>{} << -1;
}

void tst_target_messages::stateCommands()
{
    QFETCH(bool, usb);
    QFETCH(bool, rkl500);
    QFETCH(bool, wifi);
    QFETCH(bool, portOpen);
    QFETCH(int, target);
    QFETCH(Action, state);
    QFETCH(QList<QByteArray>, serial);
    QFETCH(int, wifiAfter);
    Range r(usb, rkl500, wifi, portOpen);
    // The target column's 0 selects the all-targets send; any other value selects a single target.
    if (target == AllTargets)
        sendAllTargetsState(*r.links, state);
    else
        sendTargetState(*r.links, target, state);
    QCOMPARE(r.written(), serial);
    // -1 expects no Wi-Fi send at all; any other value expects exactly one send, with that many
    // serial writes before it.
    QCOMPARE(r.wifiSends, wifiAfter < 0 ? QList<int>{} : QList<int>{wifiAfter});
}

void tst_target_messages::rkl500Initialisation_data()
{
    QTest::addColumn<bool>("rkl500");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<Rkl500Init>("variant");
    QTest::addColumn<QList<QByteArray>>("serial");
    const QList<QByteArray> eight{"SPA00000000\r", "CPA00000000\r", "SPB00000000\r", "CPB00000000\r",
                                  "SPC00000000\r", "CPC00000000\r", "SPD00000000\r", "CPD0\r"};
    QTest::newRow("eight") << true << true << Rkl500Init::EightCommands << eight;
    QTest::newRow("blank line first") << true << true << Rkl500Init::BlankLineFirst
                                      << QList<QByteArray>{" \r"} + eight;
    QTest::newRow("not the RKL500 type") << false << true << Rkl500Init::BlankLineFirst << QList<QByteArray>{};
    QTest::newRow("port closed") << true << false << Rkl500Init::EightCommands << QList<QByteArray>{};
}

void tst_target_messages::rkl500Initialisation()
{
    QFETCH(bool, rkl500);
    QFETCH(bool, portOpen);
    QFETCH(Rkl500Init, variant);
    QFETCH(QList<QByteArray>, serial);
    // The radio and Wi-Fi configured as well: the initialisation is for the RKL500 alone.
    Range r(true, rkl500, true, portOpen);
    sendRkl500Initialisation(*r.links, variant);
    QCOMPARE(r.written(), serial);
    QVERIFY(r.wifiSends.isEmpty());
}

// elapsedMs traces the wait. Two bytes end it when they arrive, at 10 ms or at 0 ms, even with a
// wrong first byte, which then gives no count. A single byte, silence, or a reply at 151 ms runs
// the full 150 ms.
void tst_target_messages::pollReply_data()
{
    QTest::addColumn<QByteArray>("reply");   // empty: silent
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<std::optional<int>>("count");
    QTest::addColumn<int>("elapsedMs");
    QTest::newRow("7") << bytes({0xEA, 0x07}) << 10 << std::optional<int>(7) << 10;
    QTest::newRow("255 at once") << bytes({0xEA, 0xFF}) << 0 << std::optional<int>(255) << 0;
    QTest::newRow("other first byte") << bytes({0xEB, 0x07}) << 10 << std::optional<int>() << 10;
    QTest::newRow("one byte") << bytes({0xEA}) << 10 << std::optional<int>() << 150;
    QTest::newRow("silent") << QByteArray() << 0 << std::optional<int>() << 150;
    QTest::newRow("too late") << bytes({0xEA, 0x07}) << 151 << std::optional<int>() << 150;
}

void tst_target_messages::pollReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, delayMs);
    QFETCH(std::optional<int>, count);
    QFETCH(int, elapsedMs);
    Range r(true, false, false);
    if (!reply.isEmpty())
        r.port.answer(bytes({0xFA, 0x05}), reply, std::chrono::milliseconds(delayMs));
    // The wait is derived from the carrier the links chose for polls; with the radio alone that
    // carrier gives the 150 ms limit.
    const ReplyWait wait = hitCountReplyWait(r.links->pollCarrier(), WaitEvents::WifiPassesOnly);
    QCOMPARE(pollHitCount(*r.links, 5, wait), count);
    // The request is written once whatever the reply, even when no count comes back.
    QCOMPARE(r.written(), QList<QByteArray>{bytes({0xFA, 0x05})});
    QCOMPARE(r.clock.elapsed(), std::chrono::milliseconds(elapsedMs));
}

void tst_target_messages::pollCarrier_data()
{
    QTest::addColumn<bool>("usb");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QList<QByteArray>>("serial");
    QTest::addColumn<int>("limitMs");
    // With the radio on, polls use the radio alone, even with Wi-Fi on too. With neither, the
    // limit is 350 ms and still passes in full.
    QTest::newRow("radio and Wi-Fi: the radio only") << true << true << true
                                                     << QList<QByteArray>{bytes({0xFA, 0x05})} << 150;
    QTest::newRow("radio, port closed") << true << false << false << QList<QByteArray>{} << 150;
    // The RKL500 interface carries no polls.
    QTest::newRow("neither") << false << false << true << QList<QByteArray>{} << 350;
}

void tst_target_messages::pollCarrier()
{
    QFETCH(bool, usb);
    QFETCH(bool, wifi);
    QFETCH(bool, portOpen);
    QFETCH(QList<QByteArray>, serial);
    QFETCH(int, limitMs);
    // The RKL500 is always on here, to show that it never takes the poll.
    Range r(usb, true, wifi, portOpen);
    const ReplyWait wait = hitCountReplyWait(r.links->pollCarrier(), WaitEvents::EveryPass);
    QCOMPARE(wait.limit, std::chrono::milliseconds(limitMs));
    QCOMPARE(pollHitCount(*r.links, 5, wait), std::optional<int>());
    QCOMPARE(r.written(), serial);
    QVERIFY(r.wifiSends.isEmpty());
    // Even without a carrier or an open port, the whole limit passes on the clock, and EveryPass
    // gives window events passes during it.
    QCOMPARE(r.clock.elapsed(), std::chrono::milliseconds(limitMs));
    QVERIFY(r.clock.eventPasses() > 0);
}

// The clear goes over the radio when it is on, and over Wi-Fi only when the radio is off. With the
// radio on but the port closed, nothing goes out on either carrier.
void tst_target_messages::clear_data()
{
    QTest::addColumn<bool>("usb");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QList<QByteArray>>("serial");
    QTest::addColumn<int>("wifiSends");
    QTest::newRow("radio and Wi-Fi: the radio only") << true << true << true
                                                     << QList<QByteArray>{bytes({0xFB, 0xE7})} << 0;
    QTest::newRow("radio, port closed") << true << false << false << QList<QByteArray>{} << 0;
    QTest::newRow("Wi-Fi alone") << false << true << true << QList<QByteArray>{} << 1;
    QTest::newRow("neither") << false << false << true << QList<QByteArray>{} << 0;
}

void tst_target_messages::clear()
{
    QFETCH(bool, usb);
    QFETCH(bool, wifi);
    QFETCH(bool, portOpen);
    QFETCH(QList<QByteArray>, serial);
    QFETCH(int, wifiSends);
    Range r(usb, true, wifi, portOpen);
    clearHitScores(*r.links);
    QCOMPARE(r.written(), serial);
    // The count of Wi-Fi sends is compared, because the clear sends no serial write for its
    // position to be checked against.
    QCOMPARE(r.wifiSends.size(), wifiSends);
}

QTEST_MAIN(tst_target_messages)
#include "tst_target_messages.moc"
