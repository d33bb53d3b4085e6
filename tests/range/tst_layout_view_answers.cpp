// The layout view's answer rules for serial numbers and groups, and the
// settings-file lines an accepted answer writes.
#include "files/settings.h"
#include "model/range/layout_view_answers.h"

#include <QtTest>

using namespace qvn;

using Answer = std::optional<QString>;
// Registering std::optional<QString> lets QtTest carry it as a data column; an empty optional is a
// cancelled answer.
Q_DECLARE_METATYPE(Answer)

class tst_layout_view_answers : public QObject {
    Q_OBJECT
private slots:
    void serialNumber_data();
    void serialNumber();
    void group_data();
    void group();
    void lines();
};

void tst_layout_view_answers::serialNumber_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("stored");   // -1: refused
    // A serial number uses the leading number typed. The typed value must be above 0, and the
    // value rounded half to even must be below 999999. So "0.3" passes and is kept as 0, while
    // "999998.6" rounds to 999999 and is refused.
    QTest::newRow("1875") << Answer("1875") << 1875;
    QTest::newRow("12.5 halves to even") << Answer("12.5") << 12;
    QTest::newRow("number and letters") << Answer("1875abc") << 1875;
    QTest::newRow("leading blank") << Answer(" 42") << 42;
    QTest::newRow("999998.4") << Answer("999998.4") << 999998;
    QTest::newRow("999998.5 halves to even") << Answer("999998.5") << 999998;
    QTest::newRow("999998.6 would round to 999999") << Answer("999998.6") << -1;
    QTest::newRow("999998.99") << Answer("999998.99") << -1;
    QTest::newRow("0.3 is above 0, stores 0") << Answer("0.3") << 0;
    QTest::newRow("0.5 halves to 0") << Answer("0.5") << 0;
    QTest::newRow("0.6 rounds to 1") << Answer("0.6") << 1;
    QTest::newRow("0") << Answer("0") << -1;
    QTest::newRow("-5") << Answer("-5") << -1;
    QTest::newRow("999999") << Answer("999999") << -1;
    QTest::newRow("letters only") << Answer("abc") << -1;
    QTest::newRow("empty") << Answer("") << -1;
    QTest::newRow("cancel") << Answer() << -1;
}

void tst_layout_view_answers::serialNumber()
{
    QFETCH(Answer, answer);
    QFETCH(int, stored);
    const auto n = acceptedSerialNumber(answer);
    QCOMPARE(n.has_value(), stored >= 0);
    if (!n)
        return;
    QCOMPARE(*n, stored);
    // The next start reads back what was stored (a target without a serial
    // number has 0).
    const SettingsLine line = serialNumberLine(5, *n);
    Settings s;
    // The lookup answers Targets with 5 so that target 5 is read, and answers the written line's
    // section and key with its value. Any other key gets an empty string.
    readSettings(s, [&](const QString& section, const QString& key) {
        if (section == "Settings" && key == "Targets")
            return QStringLiteral("5");
        return section == line.section && key == line.key ? line.value : QString();
    });
    QCOMPARE(s.SerialNum[5], stored);
}

void tst_layout_view_answers::group_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("stored");   // -1: refused
    // Groups run from 1 to 20 and are checked after rounding. So "0.5" halves to 0 and is refused,
    // unlike a serial number, while "20.5" halves to 20 and is kept.
    QTest::newRow("3") << Answer("3") << 3;
    QTest::newRow("20.4") << Answer("20.4") << 20;
    QTest::newRow("20.5 halves to even") << Answer("20.5") << 20;
    QTest::newRow("0.6 rounds to 1") << Answer("0.6") << 1;
    QTest::newRow("0.5 rounds to 0") << Answer("0.5") << -1;
    QTest::newRow("0") << Answer("0") << -1;
    QTest::newRow("21") << Answer("21") << -1;
    QTest::newRow("letters") << Answer("seven") << -1;
    QTest::newRow("cancel") << Answer() << -1;
}

void tst_layout_view_answers::group()
{
    QFETCH(Answer, answer);
    QFETCH(int, stored);
    const auto g = acceptedGroupNumber(answer);
    QCOMPARE(g.has_value(), stored >= 0);
    if (g)
        QCOMPARE(int(*g), stored);
}

void tst_layout_view_answers::lines()
{
    // Keys and values carry a leading blank, as in " 5" and " 1875".
    QCOMPARE(serialNumberLine(5, 1875), (SettingsLine{"Serial Num", " 5", " 1875"}));
    // A group answer writes two lines: the target's group under Group Num, and the group total
    // under Num Groups in Settings.
    QCOMPARE(groupLines(200, 3, 7), (QList<SettingsLine>{{"Group Num", " 200", " 3"}, {"Settings", "Num Groups", " 7"}}));
}

QTEST_APPLESS_MAIN(tst_layout_view_answers)
#include "tst_layout_view_answers.moc"
