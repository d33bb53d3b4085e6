// What the KD Setup chooser's boxes ask for, the serial-number query on a
// scripted radio port, and the message about settings a write left out.
#include "links/receiver/receiver_write_report.h"
#include "links/receiver/serial_number_query.h"
#include "links/targets/target_carriers.h"
#include "model/receiver/kd_target_choice.h"
#include "support/scripted_context.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

// The three checks below need no window: chooseTarget decides from the two chooser boxes,
// querySerialNumber talks to a ScriptedContext port whose clock is manual, and leftOutMessage
// builds text from a list of codes and the boxes.
class tst_kd_target_choice : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void queryFindsTheReceiver();
    void queryNotFound();
    void queryOverAFailedPortEndsAtOnce();
    void leftOutSettingsAreNamed();
};

// Rows with an empty tag and no "!" expect no target and no refusal: seven digits, serial 0, both
// boxes empty, and a serial box that is not a number, where the filled target box is still not
// used.
void tst_kd_target_choice::choice_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("tag");       // "!" for a refusal
    QTest::addColumn<QString>("refusalNames");

    QTest::newRow("serial") << "1875" << "" << "SN1875" << "";
    QTest::newRow("serial with zeros") << "001875" << "" << "SN1875" << "";
    QTest::newRow("serial blanks and text after") << "  1875ab" << "" << "SN1875" << "";
    QTest::newRow("six digits") << "999999" << "" << "SN999999" << "";
    QTest::newRow("seven digits") << "1234567" << "" << "" << "";
    QTest::newRow("serial 0") << "0" << "" << "" << "";
    QTest::newRow("serial not a number") << "abc" << "7" << "" << "";
    QTest::newRow("serial wins") << "1875" << "7" << "SN1875" << "";
    // A sign or a fraction in the serial box is refused, with the refusal naming the box, while
    // "1875.0" is accepted as the whole number 1875.
    QTest::newRow("serial negative") << "-1875" << "" << "!" << "Serial Number";
    QTest::newRow("serial plus sign") << "+1875" << "" << "!" << "Serial Number";
    QTest::newRow("serial fraction") << "18.75" << "" << "!" << "Serial Number";
    QTest::newRow("serial whole with point") << "1875.0" << "" << "SN1875" << "";
    QTest::newRow("target") << "" << "7" << "TN7" << "";
    QTest::newRow("target 0") << "" << "0" << "TN0" << "";
    // The target number is accepted from 0 to 255 inclusive; 256, a negative or a fraction is
    // refused and names "Target Number".
    QTest::newRow("target 255") << "" << "255" << "TN255" << "";
    QTest::newRow("target 256") << "" << "256" << "!" << "Target Number";
    QTest::newRow("target negative") << "" << "-1" << "!" << "Target Number";
    QTest::newRow("target fraction") << "" << "7.5" << "!" << "Target Number";
    QTest::newRow("both empty") << "" << "" << "" << "";
}

void tst_kd_target_choice::choice()
{
    QFETCH(QString, serial);
    QFETCH(QString, target);
    QFETCH(QString, tag);
    QFETCH(QString, refusalNames);
    // For a refusal the tag must be empty; otherwise the tag alone is compared.
    const TargetChoice c = chooseTarget(serial, target);
    if (tag == QLatin1String("!")) {
        QCOMPARE(c.kind, TargetChoice::Kind::Refused);
        QVERIFY(c.refusal.contains(refusalNames));
        QVERIFY(c.tag.isEmpty());
        return;
    }
    QCOMPARE(c.tag, tag);
    // For an "SN" tag the chosen serial must equal what SplitSerialNumber makes of the digits
    // after "SN": "SN1875" is checked against SplitSerialNumber("1875").
    if (tag.startsWith(QLatin1String("SN")))
        QCOMPARE(c.serial, *SplitSerialNumber(tag.mid(2)));
}

void tst_kd_target_choice::queryFindsTheReceiver()
{
    ScriptedContext s;
    s.ctx().settings.RadioUSB = true;
    s.shared->open();
    // A reply left over from an earlier exchange is not taken for this one.
    s.shared->arrive(QByteArray::fromHex("F4C8009999 00"));
    s.shared->answer(QByteArray::fromHex("F4C800000000"), QByteArray::fromHex("F4C8001875 00"), 30ms);
    TargetLinks links(s.ctx(), *s.shared);
    QCOMPARE(querySerialNumber(links, 200).serial, (std::optional<SerialPairs>{{"00", "18", "75"}}));
    QCOMPARE(s.shared->written(), QByteArray::fromHex("F4C800000000"));
}

void tst_kd_target_choice::queryNotFound()
{
    // Serial number 0 counts as no receiver; silence ends after one second.
    ScriptedContext s;
    s.ctx().settings.RadioUSB = true;
    s.shared->open();
    s.shared->answer(QByteArray::fromHex("F40700000000"), QByteArray::fromHex("F40700000000"), 30ms);
    TargetLinks links(s.ctx(), *s.shared);
    // The first query gets a scripted reply and still yields neither a serial nor an unsent
    // reason; the second has no scripted reply and must wait between 1000 and 1100 ms on the
    // manual clock.
    SerialNumberAnswer answer = querySerialNumber(links, 7);
    QVERIFY(!answer.serial && !answer.unsent);
    const auto before = s.clock.elapsed();
    answer = querySerialNumber(links, 8);
    QVERIFY(!answer.serial && !answer.unsent);
    QVERIFY(s.clock.elapsed() - before >= 1000ms);
    QVERIFY(s.clock.elapsed() - before < 1100ms);
}

void tst_kd_target_choice::queryOverAFailedPortEndsAtOnce()
{
    ScriptedContext s;
    s.ctx().settings.RadioUSB = true;   // the port is not open
    TargetLinks links(s.ctx(), *s.shared);
    // With the port closed the query reports PortNotOpen without writing anything or letting any
    // time pass on the clock.
    const SerialNumberAnswer answer = querySerialNumber(links, 7);
    QVERIFY(!answer.serial);
    QVERIFY(answer.unsent == Unsent::PortNotOpen);
    QCOMPARE(s.clock.elapsed(), 0ms);
    QVERIFY(s.shared->writes().isEmpty());
}

void tst_kd_target_choice::leftOutSettingsAreNamed()
{
    const ReceiverBoxes boxes{{2, "Dye"}, {7, ""}, {11, "237"}, {3, "300"}};
    // The message has one line before the named settings and then one line per code, in the order
    // given: five lines for four codes; an empty box reads "no choice", and an empty code list
    // gives no message.
    const auto message = leftOutMessage({2, 3, 7, 11}, boxes);
    QVERIFY(message);
    const QStringList lines = message->split(u'\n');
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[1].startsWith(QLatin1String("Hit Mode: \"Dye\"")));
    QVERIFY(lines[2].startsWith(QLatin1String("Hit Count: \"300\"")));
    QVERIFY(lines[3].startsWith(QLatin1String("Target Speed: no choice")));
    QVERIFY(lines[4].startsWith(QLatin1String("Group A: 237")));
    QVERIFY(!leftOutMessage({}, boxes));
}

QTEST_GUILESS_MAIN(tst_kd_target_choice)
#include "tst_kd_target_choice.moc"
