// Receiver messages byte for byte, serial numbers and their pairs, reply
// texts, and the conversion of every kind of parameter value both ways.
#include "model/receiver/receiver_protocol.h"
#include "receiver/receiver_test_support.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;

namespace {
// QByteArray::fromHex skips characters that are not hex digits, so an expected message can be
// written with a space between its header and its last bytes and still compare byte for byte.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}
} // namespace

// Each slot ending in _data fills a table whose rows QtTest feeds, one at a time, to the slot of
// the same name without the suffix.
class tst_receiver_protocol : public QObject {
    Q_OBJECT
private slots:
    void splitSerialNumber_data();
    void splitSerialNumber();
    void messages();
    void replyTexts();
    void readingValues_data();
    void readingValues();
    void writingValues_data();
    void writingValues();
    void tableListsChoicesInBoxOrder();
};

void tst_receiver_protocol::splitSerialNumber_data()
{
    QTest::addColumn<QString>("digits");
    // An empty label is also what splitSerialNumber compares against when SplitSerialNumber gives
    // no pairs, so "empty" and "seven digits" both check for refusal.
    QTest::addColumn<QString>("label");   // empty: not split
    QTest::newRow("7") << "7" << "SN 000007";
    QTest::newRow("123") << "123" << "SN 000123";
    QTest::newRow("1875") << "1875" << "SN 001875";
    QTest::newRow("12345") << "12345" << "SN 012345";
    QTest::newRow("999999") << "999999" << "SN 999999";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("seven digits") << "1234567" << "";
}

void tst_receiver_protocol::splitSerialNumber()
{
    QFETCH(QString, digits);
    QFETCH(QString, label);
    // For a result, the label pads to six digits ("7" gives "SN 000007"), and reading that label
    // back must give the same pairs.
    const auto pairs = SplitSerialNumber(digits);
    QCOMPARE(pairs ? serialNumberLabel(*pairs) : QString(), label);
    if (pairs)
        QCOMPARE(serialPairsFromLabel(label), *pairs);
}

void tst_receiver_protocol::messages()
{
    // A read carries the code and then ED where a write carries its value: writing 12 to code 3
    // ends in 03 0C.
    QCOMPARE(ParameterRead(SN1875, 1), hex("F6001875 01ED"));
    // A query is F4, the target as one byte (200 is C8), then four zero bytes.
    QCOMPARE(SerialNumberQuery(200), hex("F4C8 00000000"));
    QCOMPARE(SerialNumberQuery(5), hex("F405 00000000"));
    QCOMPARE(ParameterWrite(SN1875, 3, 12), hex("F6001875 030C"));
    QCOMPARE(ParameterWrite(*SplitSerialNumber("999999"), 2, 2), hex("F6999999 0202"));
}

void tst_receiver_protocol::replyTexts()
{
    // The texts are the reply's bytes 2 to 5 as two hex digits each; in the second reply byte 2 is
    // C8.
    const auto texts = receiverReplyTexts(hex("F4050018750A"));
    QCOMPARE(texts, (std::array<QString, 4>{"00", "18", "75", "0A"}));
    QCOMPARE(receiverReplyTexts(hex("0000C8050000"))[0], QStringLiteral("C8"));
}

void tst_receiver_protocol::readingValues_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("shown");   // the box held "before"
    // A reply that names no choice of the parameter leaves the box's previous text, here "before",
    // unchanged.
    QTest::newRow("hit sense 10") << 1 << "0A" << "10";
    QTest::newRow("target 200") << 6 << "C8" << "200";
    QTest::newRow("hit mode Die is code 2") << 2 << "02" << "Die";
    QTest::newRow("hit mode Bob is code 1") << 2 << "01" << "Bob";
    QTest::newRow("hit mode 5 is no choice") << 2 << "05" << "before";
    QTest::newRow("die face Friend") << 5 << "03" << "Friend";
    QTest::newRow("data port 10 is no choice") << 9 << "10" << "before";
    // Battery is tenths of a volt: 7B is 123, shown "12.3", while 78 is 120 and shows as "12".
    QTest::newRow("battery 12.3") << 10 << "7B" << "12.3";
    QTest::newRow("battery 12") << 10 << "78" << "12";
    QTest::newRow("version 1.2") << 16 << "12" << "1.2";
    QTest::newRow("version 2") << 16 << "20" << "2";
    QTest::newRow("version stops at A") << 16 << "1A" << "0.1";
    // A version text that is no byte's two hexadecimal digits is no reply.
    QTest::newRow("version too long") << 16 << "99999999999" << "before";
    QTest::newRow("version three digits") << 16 << "123" << "before";
    QTest::newRow("version not hex") << 16 << "1G" << "before";
    QTest::newRow("version empty") << 16 << "" << "before";
    QTest::newRow("version with a sign") << 16 << "+1" << "before";
    QTest::newRow("version other digits") << 16 << QString::fromUtf8("\u0661\u0662") << "before";
}

void tst_receiver_protocol::readingValues()
{
    QFETCH(int, code);
    QFETCH(QString, reply);
    QFETCH(QString, shown);
    // QVERIFY returns from the test on a null parameter, so the dereference below only runs on a
    // found code.
    const ReceiverParameter* p = receiverParameter(code);
    QVERIFY(p);
    QCOMPARE(parameterTextFromReply(*p, reply, QStringLiteral("before")), shown);
}

void tst_receiver_protocol::writingValues_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("value");   // -1: nothing to write
    QTest::newRow("hit count 12") << 3 << "12" << 12;
    // Text goes to the nearest whole number with halves going to even, so "2.5" writes 2.
    QTest::newRow("hit sense 2.5 rounds to even") << 1 << "2.5" << 2;
    QTest::newRow("leading blanks") << 11 << "  7" << 7;
    QTest::newRow("no number") << 1 << "x" << 0;
    // Choice names match exactly, with case: "Die" writes 2 and "die" writes nothing.
    QTest::newRow("Die") << 2 << "Die" << 2;
    QTest::newRow("die: case counts") << 2 << "die" << -1;
    QTest::newRow("No Edge") << 4 << "No Edge" << 2;
    QTest::newRow("does not fit a byte") << 6 << "300" << -1;
}

void tst_receiver_protocol::writingValues()
{
    QFETCH(int, code);
    QFETCH(QString, box);
    QFETCH(int, value);
    const auto v = parameterValueFromText(*receiverParameter(code), box);
    // No value maps to -1, which no row in the table expects as a real byte.
    QCOMPARE(v ? int(*v) : -1, value);
}

void tst_receiver_protocol::tableListsChoicesInBoxOrder()
{
    QStringList codes;
    for (const ReceiverParameter& p : receiverParameters())
        codes << QString::number(p.code);
    // The table skips codes 8 and 15, as checked below.
    QCOMPARE(codes.join(u' '), QStringLiteral("1 2 3 4 5 6 7 9 10 11 12 13 14 16 19"));
    QStringList hitMode;
    for (const ParameterChoice& c : receiverParameter(2)->choices)
        hitMode << QString::fromLatin1(c.text);
    // Choices are listed in box order, not by code: Die is code 2 and Bob code 1, as the reading
    // rows show.
    QCOMPARE(hitMode, QStringList({"Off", "Die", "Bob"}));
    QVERIFY(!receiverParameter(8) && !receiverParameter(15));
    QVERIFY(receiverParameter(10)->readOnly && receiverParameter(16)->readOnly);
}

// QTEST_MAIN supplies main, and the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(tst_receiver_protocol)
#include "tst_receiver_protocol.moc"
