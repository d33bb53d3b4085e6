// Reading a receiver's settings into the boxes and writing them back, on a
// scripted radio port and a manual clock: the order, the bytes, the replies
// that come and those that do not, the links used and the pauses.
#include "links/receiver/receiver_settings.h"
#include "links/targets/target_carriers.h"
#include "links/wifi/wifi_link.h"
#include "receiver/receiver_test_support.h"
#include "support/scripted_context.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

class tst_receiver_settings : public QObject {
    Q_OBJECT
private slots:
    void readsEveryParameterInOrder();
    void writesEveryBoxOnEachLinkWithPauses();
    void closedPortEndsAtOnce();
    void wifiWithoutModuleFailsOncePerReadOrWrite();
};

void tst_receiver_settings::readsEveryParameterInOrder()
{
    ScriptedContext s;
    s.ctx().settings.RadioUSB = true;
    s.ctx().settings.RadioWiFi = true;   // the serial link alone is used
    s.shared->open();
    const std::map<int, std::uint8_t> values{{1, 0x0A}, {2, 0x01}, {4, 0x02}, {5, 0x03}, {6, 0xC8}, {7, 0x01},
                                             {11, 5},   {12, 0},    {13, 20},   {14, 1},    {9, 0x07}, {10, 0x7B},
                                             {16, 0x12}};
    for (const auto& [code, v] : values)
        s.shared->answer(ParameterRead(SN1875, code), readReply(code, v), 20ms);
    // Hit Count (3) does not answer.
    ReceiverBoxes boxes{{3, QStringLiteral("7")}, {9, QStringLiteral("PortA")}};
    TargetLinks links(s.ctx(), *s.shared);
    QVERIFY(!readReceiverSettings(links, SN1875, boxes));   // it ran to its end

    QStringList codes;
    for (const auto& w : s.shared->writes()) {
        QCOMPARE(w.bytes.left(4), QByteArray::fromHex("F6001875"));
        codes << QString::number(quint8(w.bytes[4]));
    }
    QCOMPARE(codes.join(u' '), QStringLiteral("1 2 3 4 5 6 7 11 12 13 14 9 10 16"));
    QCOMPARE(boxes, (ReceiverBoxes{{1, "10"}, {2, "Bob"}, {3, "7"}, {4, "No Edge"}, {5, "Friend"}, {6, "200"},
                                   {7, "Low"}, {11, "5"}, {12, "0"}, {13, "20"}, {14, "1"}, {9, "PortA"},
                                   {10, "12.3"}, {16, "1.2"}}));
    // Thirteen replies after 20 ms, one silent second.
    QCOMPARE(s.clock.elapsed(), 13 * 20ms + 1000ms);
}

void tst_receiver_settings::writesEveryBoxOnEachLinkWithPauses()
{
    ScriptedContext s;
    s.ctx().settings.RadioUSB = true;
    s.shared->open();
    const ReceiverBoxes boxes{{1, "12"}, {2, "Die"}, {3, "16"}, {4, "Normal"}, {5, "Edge"}, {6, "200"},
                              {7, "High"}, {11, "5"}, {12, ""}, {13, "x"}, {14, "20"}, {9, "Both"}};
    TargetLinks links(s.ctx(), *s.shared);
    const std::vector<int> leftOut = writeReceiverSettings(links, s.clock, SN1875, boxes);
    QVERIFY(leftOut.empty());
    const auto writes = s.shared->writes();
    QCOMPARE(writes.size(), 12);
    QCOMPARE(writes[0].bytes, QByteArray::fromHex("F600187501 0C"));
    QCOMPARE(writes[1].bytes, QByteArray::fromHex("F600187502 02"));
    QCOMPARE(writes[5].bytes, QByteArray::fromHex("F600187506 C8"));
    QCOMPARE(writes[8].bytes, QByteArray::fromHex("F60018750C 00"));   // empty box: 0
    QCOMPARE(writes[9].bytes, QByteArray::fromHex("F60018750D 00"));   // no number: 0
    QCOMPARE(writes[11].bytes, QByteArray::fromHex("F600187509 03"));
    // Each message is followed by a pause of 0.1 s.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(writes[i].at, i * 100ms);
    QCOMPARE(s.clock.elapsed(), 1200ms);
    // A choice box naming none of its choices is left out, not written as 0.
    ReceiverBoxes wrong = boxes;
    wrong[2] = QStringLiteral("die");
    // 237 would reach the receiver as a read.
    wrong[6] = QStringLiteral("237");
    QCOMPARE(writeReceiverSettings(links, s.clock, SN1875, wrong), (std::vector<int>{2, 6}));
}

void tst_receiver_settings::closedPortEndsAtOnce()
{
    ScriptedContext s;
    s.ctx().settings.RadioUSB = true;
    s.ctx().settings.RadioWiFi = true;
    TargetLinks links(s.ctx(), *s.shared);   // the port never opened
    ReceiverBoxes boxes{{1, QStringLiteral("3")}};
    QVERIFY(readReceiverSettings(links, SN1875, boxes) == Unsent::PortNotOpen);
    QCOMPARE(boxes, (ReceiverBoxes{{1, "3"}}));
    QCOMPARE(s.clock.elapsed(), 0ms);
    QVERIFY(s.shared->writes().isEmpty());
}

void tst_receiver_settings::wifiWithoutModuleFailsOncePerReadOrWrite()
{
    ScriptedContext s;
    s.ctx().settings.RadioWiFi = true;
    // No module: no address to connect to (nothing leaves the machine).
    s.ctx().wifi().addressSource = nullptr;
    TargetLinks links(s.ctx(), *s.shared);
    const ReceiverBoxes boxes{{1, "12"}, {2, "Die"}, {3, "16"}, {4, "Normal"}, {5, "Edge"}, {6, "200"},
                              {7, "High"}, {11, "5"}, {12, "0"}, {13, "1"}, {14, "20"}, {9, "Both"}};
    QVERIFY(writeReceiverSettings(links, s.clock, SN1875, boxes).empty());
    // One connect wait and its two messages, then the twelve pauses alone.
    QCOMPARE(s.t.prompts().messageTexts(),
             QStringList({"Ethernet error: Not connected", "Error: ethernet not connected.  Check settings."}));
    QCOMPARE(s.clock.elapsed(), 5000ms + 12 * 100ms);

    ReceiverBoxes read;
    const auto before = s.clock.elapsed();
    // The link has told why: nothing is left for the read to say.
    QVERIFY(readReceiverSettings(links, SN1875, read) == Unsent::WifiReported);
    QCOMPARE(s.t.prompts().messageTexts().size(), 4);   // one more failure, not fourteen
    QCOMPARE(s.clock.elapsed() - before, 5000ms);
    QVERIFY(read.empty());
}

QTEST_MAIN(tst_receiver_settings)
#include "tst_receiver_settings.moc"
