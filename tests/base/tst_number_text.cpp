/*
 * Tests the number and text helpers: reading the leading number of a text, rounding half to even,
 * range checks and clamping to 16 and 32 bits, hexadecimal and blank-signed texts, pixel and twip
 * conversion, and a deadline on the steady clock.
 */
#include "base/deadline.h"
#include "base/number_text.h"
#include "base/twips.h"

#include <QtTest>
#include <limits>

using namespace qvn;

class tst_number_text : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void roundHalfEven_data();
    void roundHalfEven();
    void limits();
    void hexTexts();
    void blankSigned();
    void twips();
    void deadlineWaitsItsLimit();
};

void tst_number_text::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    // Reading stops at the first character that cannot continue a number, so a text with no
    // digits, or with only a sign or a point, reads as 0.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("plain") << "12" << 12.0;
    QTest::newRow("blank before") << " 12" << 12.0;
    QTest::newRow("tab before") << "\t7" << 7.0;
    QTest::newRow("letters after") << "12abc" << 12.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+4" << 4.0;
    QTest::newRow("fraction") << "2.5" << 2.5;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "3." << 3.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("blank inside ends") << "1 2" << 1.0;
    // Twenty digits read as 1e20, so the result is not limited to an integer range.
    QTest::newRow("huge") << "99999999999999999999" << 1e20;
    // A digit outside ASCII is not read, so this text reads as 0.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0663") << 0.0;
}

void tst_number_text::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(qvn::leadingNumber(text), number);
}

void tst_number_text::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 0.5 gives 0 and -2.5 gives -2,
    // while other fractions go to the nearest integer.
    QTest::newRow("2.5") << 2.5 << qint64(2);
    QTest::newRow("3.5") << 3.5 << qint64(4);
    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("1.4") << 1.4 << qint64(1);
    QTest::newRow("1.6") << 1.6 << qint64(2);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("-3.5") << -3.5 << qint64(-4);
    QTest::newRow("200.5") << 200.5 << qint64(200);
    // Out of range the result is limited to the largest 64-bit value, and NaN gives 0.
    QTest::newRow("huge") << 1e30 << std::numeric_limits<qint64>::max();
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
}

void tst_number_text::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(qint64, rounded);
    QCOMPARE(qint64(qvn::roundHalfEven(value)), rounded);
}

void tst_number_text::limits()
{
    QCOMPARE(toInt16(32767.0), std::optional<std::int16_t>(32767));
    QCOMPARE(toInt16(32767.5), std::optional<std::int16_t>()); // rounds to 32768
    QCOMPARE(toInt16(-32768.0), std::optional<std::int16_t>(-32768));
    QCOMPARE(toInt16(-32769.0), std::optional<std::int16_t>());
    QCOMPARE(toInt32(2147483647.0), std::optional<std::int32_t>(2147483647));
    QCOMPARE(toInt32(2147483648.0), std::optional<std::int32_t>());
    // The clamp functions limit rather than fail: 40000 becomes 32767 and -40000 becomes -32768.
    QCOMPARE(clampInt16(40000), std::int16_t(32767));
    QCOMPARE(clampInt16(-40000), std::int16_t(-32768));
    QCOMPARE(clampInt16(12), std::int16_t(12));
    QCOMPARE(clampInt32(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int32_t>::max());
}

void tst_number_text::hexTexts()
{
    // Without a width no leading zeros are added; a width of 2 pads 0x0A to "0A" but does not cut
    // 0x1FF.
    QCOMPARE(hexText(0), QStringLiteral("0"));
    QCOMPARE(hexText(0x0A), QStringLiteral("A"));
    QCOMPARE(hexText(0xF3), QStringLiteral("F3"));
    QCOMPARE(hexText(0x1FF), QStringLiteral("1FF"));
    QCOMPARE(hexText(0x0A, 2), QStringLiteral("0A"));
    QCOMPARE(hexText(0x1FF, 2), QStringLiteral("1FF"));
}

void tst_number_text::blankSigned()
{
    // A number that is not negative gets a leading blank where a negative one has its minus sign.
    QCOMPARE(blankSignedText(0), QStringLiteral(" 0"));
    QCOMPARE(blankSignedText(42), QStringLiteral(" 42"));
    QCOMPARE(blankSignedText(-3), QStringLiteral("-3"));
}

void tst_number_text::twips()
{
    // Ten pixels are 150 twips here, 15 per pixel; back from twips the result rounds to nearest:
    // 157/15 is 10.47 and gives 10, 158/15 is 10.53 and gives 11.
    QCOMPARE(pixelsToTwips(10), 150);
    QCOMPARE(twipsToPixels(150), 10);
    QCOMPARE(twipsToPixels(157), 10);
    QCOMPARE(twipsToPixels(158), 11);
    QCOMPARE(twipsToPixels(-150), -10);
}

void tst_number_text::deadlineWaitsItsLimit()
{
    QElapsedTimer t;
    t.start();
    const Deadline d(steadyClock(), std::chrono::milliseconds(120));
    QVERIFY(!d.expired());
    QVERIFY(d.remainingMs() > 0 && d.remainingMs() <= 120);
    // Sleeps exactly the remaining time; after that the deadline is expired, its remaining time is
    // 0 rather than negative, and the elapsed time lies between 120 and 400 ms.
    steadyClock().sleepFor(std::chrono::milliseconds(d.remainingMs()));
    QVERIFY(d.expired());
    QCOMPARE(d.remainingMs(), 0);
    QVERIFY(t.elapsed() >= 120);
    QVERIFY(t.elapsed() < 400);
}

QTEST_MAIN(tst_number_text)
#include "tst_number_text.moc"
