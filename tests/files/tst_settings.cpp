/*
 * Tests how settings are read: the target count, the serial and group numbers and each single
 * setting are read from in-memory file text through readFrom. Two start-ups through the test
 * context check the defaults of a missing file and the values taken from a given file.
 */
#include "files/ini_file.h"
#include "files/settings.h"
#include "support/test_context.h"
#include "windows/main/form1.h"
#include "windows/wifi/frm_ethernet_setup.h"

#include <QLineEdit>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

class tst_settings : public QObject {
    Q_OBJECT
private slots:
    void targets_data();
    void targets();
    void serialNumbers_data();
    void serialNumbers();
    void groupNumbersTakenUnchecked();
    void readingRules_data();
    void readingRules();
    void missingFileGivesEveryDefault();
    void wifiBoxesAndClickInterfaceFromFile();
};

// Runs both readers on the given text through a lookup by section and key, so no file is touched.
static Settings readFrom(const QByteArray& cfg)
{
    Settings s;
    readSettings(s, [&](const QString& section, const QString& key) { return iniValue(cfg, section, key); });
    readClickInterface(s, [&](const QString& section, const QString& key) { return iniValue(cfg, section, key); });
    return s;
}

void tst_settings::targets_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("numTargets");
    // Targets outside 1 to 200, and text that is not a number, give 0 targets, while " 12" is read
    // past its blank.
    QTest::newRow("0") << QByteArray("0") << 0;
    QTest::newRow("201") << QByteArray("201") << 0;
    QTest::newRow("letters") << QByteArray("many") << 0;
    QTest::newRow("negative") << QByteArray("-5") << 0;
    QTest::newRow("blank before 12") << QByteArray(" 12") << 12;
    QTest::newRow("200") << QByteArray("200") << 200;
    // Fractions are taken as shown here: 2.5 gives 2 and 200.7 gives 200, while 0.4 gives 0
    // targets.
    QTest::newRow("2.5 rounds to even") << QByteArray("2.5") << 2;
    QTest::newRow("200.7 stays in the table") << QByteArray("200.7") << 200;
    QTest::newRow("0.4 is above 0 but rounds to 0") << QByteArray("0.4") << 0;
}

void tst_settings::targets()
{
    QFETCH(QByteArray, value);
    QFETCH(int, numTargets);
    // Every per-target key carries a value, so a read beyond NumTargets would show.
    QByteArray cfg = "[Settings]\r\nTargets=" + value + "\r\n[Serial Num]\r\n";
    // Serial keys are written for one target more than the last one checked, and each carries a
    // leading blank in the file.
    for (int i = 1; i <= 201; ++i)
        cfg += " " + QByteArray::number(i) + "=" + QByteArray::number(1000 + i) + "\r\n";
    cfg += "[Group Num]\r\n";
    for (int i = 1; i <= 200; ++i)
        cfg += QByteArray::number(i) + "=7\r\n";
    const Settings s = readFrom(cfg);
    QCOMPARE(int(s.NumTargets), numTargets);
    for (int i = 1; i <= 200; ++i) {
        // Targets beyond NumTargets keep 0 in both tables, and index 201 is never filled.
        QCOMPARE(s.SerialNum[i], i <= numTargets ? 1000 + i : 0);
        QCOMPARE(int(s.GroupNum[i]), i <= numTargets ? 7 : 0);
    }
    QCOMPARE(s.SerialNum[201], 0);
}

void tst_settings::serialNumbers_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("serial");
    // Serial numbers 0 and 999999 read as 0; 999998 is the largest kept, and 12.5 is read as 12.
    QTest::newRow("0") << QByteArray("0") << 0;
    QTest::newRow("999999") << QByteArray("999999") << 0;
    QTest::newRow("999998") << QByteArray("999998") << 999998;
    QTest::newRow("blank before") << QByteArray(" 1875") << 1875;
    QTest::newRow("letters") << QByteArray("x") << 0;
    QTest::newRow("fraction") << QByteArray("12.5") << 12;
}

void tst_settings::serialNumbers()
{
    QFETCH(QByteArray, value);
    QFETCH(int, serial);
    const Settings s = readFrom("[Settings]\nTargets=2\n[Serial Num]\n 2=" + value + "\n");
    QCOMPARE(s.SerialNum[2], serial);
    // Target 1 has no key and reads as 0.
    QCOMPARE(s.SerialNum[1], 0);
}

void tst_settings::groupNumbersTakenUnchecked()
{
    // Group numbers have no range check: 0 and 25 are kept as they are.
    const Settings s = readFrom("[Settings]\nTargets=3\n[Group Num]\n 1=0\n 2=25\n 3=99999\n");
    QCOMPARE(int(s.GroupNum[1]), 0);
    QCOMPARE(int(s.GroupNum[2]), 25);
    QCOMPARE(int(s.GroupNum[3]), 32767); // beyond 16 bits: limited, not wrapped
}

void tst_settings::readingRules_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    // ComPort 1.4 gives 1 and 2.5 gives 2, anything below 1 gives 1, and 70000 is limited to
    // 32767.
    QTest::newRow("ComPort 1.4") << QByteArray("ComPort=1.4") << "ComPort" << "1";
    QTest::newRow("ComPort 2.5") << QByteArray("ComPort=2.5") << "ComPort" << "2";
    QTest::newRow("ComPort 16") << QByteArray("ComPort= 16") << "ComPort" << "16";
    QTest::newRow("ComPort 1") << QByteArray("ComPort=1") << "ComPort" << "1";
    QTest::newRow("ComPort 0") << QByteArray("ComPort=0") << "ComPort" << "1";
    QTest::newRow("ComPort negative") << QByteArray("ComPort=-4") << "ComPort" << "1";
    QTest::newRow("ComPort huge") << QByteArray("ComPort=70000") << "ComPort" << "32767";
    // Cols 3.5 rounds to 4, while 1e9 gives 1.
    QTest::newRow("Cols 3.5") << QByteArray("Cols=3.5") << "Cols" << "4";
    QTest::newRow("Cols huge") << QByteArray("Cols=1e9") << "Cols" << "1";
    QTest::newRow("Num Groups") << QByteArray("Num Groups= 120") << "NumGroups" << "120";
    // Start Location is compared exactly with "Top", so "top" leaves StartAtBottom true.
    QTest::newRow("top in lower case") << QByteArray("Start Location=top") << "StartAtBottom" << "true";
    QTest::newRow("Top") << QByteArray("Start Location=Top") << "StartAtBottom" << "false";
    QTest::newRow("Icon word") << QByteArray("Icon=Huge") << "IconSize" << "Huge";
    QTest::newRow("Icon empty") << QByteArray("Icon=") << "IconSize" << "Medium";
    // Flags are true only for "True" in exactly that case, and " True " counts because the value
    // is trimmed.
    QTest::newRow("KD-Series TRUE") << QByteArray("KD-Series=TRUE") << "TargetKDSeries" << "false";
    QTest::newRow("KD-Series True") << QByteArray("KD-Series=True") << "TargetKDSeries" << "true";
    QTest::newRow("Groups true") << QByteArray("Groups=true") << "UseGroups" << "false";
    QTest::newRow("WiFi-Radio True") << QByteArray("WiFi-Radio= True ") << "RadioWiFi" << "true";
    // LeftClickIF set to True clears RightClickIF; without it, RightClickIF is true.
    QTest::newRow("LeftClickIF True") << QByteArray("LeftClickIF=True") << "RightClickIF" << "false";
    QTest::newRow("LeftClickIF missing") << QByteArray("") << "RightClickIF" << "true";
}

void tst_settings::readingRules()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, setting);
    QFETCH(QString, value);
    const Settings s = readFrom("[Settings]\n" + lines + "\n");
    // Each setting is turned into text so that one column can name any of them.
    const QMap<QString, QString> all{
        {"ComPort", QString::number(s.ComPort)},
        {"Cols", QString::number(s.Cols)},
        {"NumGroups", QString::number(s.NumGroups)},
        {"StartAtBottom", s.StartAtBottom ? "true" : "false"},
        {"IconSize", s.IconSize},
        {"TargetKDSeries", s.TargetKDSeries ? "true" : "false"},
        {"UseGroups", s.UseGroups ? "true" : "false"},
        {"RadioWiFi", s.RadioWiFi ? "true" : "false"},
        {"RightClickIF", s.RightClickIF ? "true" : "false"},
    };
    QCOMPARE(all.value(setting), value);
}

void tst_settings::missingFileGivesEveryDefault()
{
    TestContext t;
    t.start();
    const Settings& s = t.ctx().settings;
    // With no file at the test's path, every setting takes its default and the main window is
    // still shown.
    QCOMPARE(t.ctx().CfgFilePath, t.cfgPath());
    QCOMPARE(int(s.NumTargets), 0);
    QCOMPARE(int(s.Cols), 0);
    QVERIFY(s.StartAtBottom);
    QCOMPARE(s.IconSize, QStringLiteral("Medium"));
    QVERIFY(!s.UseGroups);
    QCOMPARE(int(s.NumGroups), 0);
    QCOMPARE(int(s.ComPort), 1);
    QVERIFY(!s.TargetKDSeries && !s.TargetIOBox && !s.TargetRKL500);
    QVERIFY(!s.RadioKDX && !s.RadioUSB && !s.RadioWiFi);
    QVERIFY(!s.LeftClickIF && s.RightClickIF);
    QVERIFY(!QFile::exists(t.cfgPath())); // reading never creates the file
    QVERIFY(t.ctx().form1().isVisible());
}

void tst_settings::wifiBoxesAndClickInterfaceFromFile()
{
    TestContext t("[Settings]\r\nEthernetPort= 4000 \r\nLeftClickIF=True\r\n");
    t.start();
    // The port box shows " 4000 " trimmed, and LeftClickIF=True turns RightClickIF off.
    QCOMPARE(t.ctx().ethernetSetup().txtbxServerPort->text(), QStringLiteral("4000"));
    QCOMPARE(t.ctx().ethernetSetup().txtbxServerIP->text(), QString()); // missing: emptied, not a preset
    QVERIFY(t.ctx().settings.LeftClickIF);
    QVERIFY(!t.ctx().settings.RightClickIF);
}

QTEST_MAIN(tst_settings)
#include "tst_settings.moc"
