/*
 * Tests the settings-file helpers on byte texts and on real files in temporary folders. It covers
 * reading a value, writing one into existing content, creating a file, failing writes and their
 * reasons, and a batch of writes that reports its failure once. It also covers listing a section,
 * and a seeded random check that a write touches only its own key.
 */
#include "files/ini_file.h"
#include "files/settings_writes.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>
#include <QTemporaryDir>

using namespace qvn;

class tst_ini_file : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void write_data();
    void write();
    void writeCreatesFile();
    void writeKeepsOldContentWhenItCannotWrite();
    void failedWriteSaysWhy_data();
    void failedWriteSaysWhy();
    void batchOfWritesReportsOnce();
    void sectionListing();
    void writeThenReadOnAnyFile();
};

// The sample holds a comment, blanks around keys and values, a blank line, a section name padded
// with blanks, a key led by a blank and an empty last section.
static const QByteArray Sample =
    "; comment line\r\n"
    "[Settings]\r\n"
    "Targets = 12\r\n"
    "Groups=True\r\n"
    "\r\n"
    "[ Serial Num ]\r\n"
    " 1= 1875\r\n"
    "42=777\r\n"
    "[Empty]\r\n";

void tst_ini_file::read_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("trimmed value") << "Settings" << "Targets" << "12";
    // Section and key names are matched ignoring case, and a section name is matched with its
    // blanks trimmed.
    QTest::newRow("section case") << "SETTINGS" << "groups" << "True";
    QTest::newRow("blanks around section") << "Serial Num" << "1" << "1875";
    // Keys are compared trimmed, so " 42" finds the line "42=777" and "1" finds " 1= 1875".
    QTest::newRow("blank-led key finds plain") << "Serial Num" << " 42" << "777";
    // A missing key, a missing section and an empty section all read as an empty string.
    QTest::newRow("missing key") << "Settings" << "Cols" << "";
    QTest::newRow("missing section") << "Group Num" << " 1" << "";
    QTest::newRow("empty section") << "Empty" << "x" << "";
}

void tst_ini_file::read()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(iniValue(Sample, section, key), value);
}

void tst_ini_file::write_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");
    // Replacing keeps the line's own key text up to "=", writes the value exactly as given, and
    // leaves every other line, comment and blank line as it was.
    QTest::newRow("replace keeps the rest")
        << "settings" << "TARGETS" << "8"
        << QByteArray("; comment line\r\n[Settings]\r\nTargets =8\r\nGroups=True\r\n\r\n"
                      "[ Serial Num ]\r\n 1= 1875\r\n42=777\r\n[Empty]\r\n");
    // The key part comes from the file, not from the caller: " 42" rewrites "42=777" as "42= 900",
    // keeping the value's leading blank.
    QTest::newRow("blank-led key replaces plain")
        << "Serial Num" << " 42" << " 900"
        << QByteArray("; comment line\r\n[Settings]\r\nTargets = 12\r\nGroups=True\r\n\r\n"
                      "[ Serial Num ]\r\n 1= 1875\r\n42= 900\r\n[Empty]\r\n");
    // A new key goes after the section's last key line, before the blank line that follows it.
    QTest::newRow("new key after the section's last key")
        << "Settings" << "Cols" << "5"
        << QByteArray("; comment line\r\n[Settings]\r\nTargets = 12\r\nGroups=True\r\nCols=5\r\n\r\n"
                      "[ Serial Num ]\r\n 1= 1875\r\n42=777\r\n[Empty]\r\n");
    QTest::newRow("new key in an empty section")
        << "Empty" << "x" << "1"
        << QByteArray("; comment line\r\n[Settings]\r\nTargets = 12\r\nGroups=True\r\n\r\n"
                      "[ Serial Num ]\r\n 1= 1875\r\n42=777\r\n[Empty]\r\nx=1\r\n");
    // A missing section is appended at the end with a CR LF header, and its key and value are
    // written untrimmed.
    QTest::newRow("new section at the end")
        << "Group Num" << " 3" << " 2"
        << QByteArray(Sample + "[Group Num]\r\n 3= 2\r\n");
    // A text pasted into a box may hold line breaks; written as it is, it
    // would add lines (here a second section that hides the keys after it).
    QTest::newRow("value ends at its first line break")
        << "Settings" << "Targets" << "10.0.0.1\n[Settings]\r\nKD-Series=True"
        << QByteArray("; comment line\r\n[Settings]\r\nTargets =10.0.0.1\r\nGroups=True\r\n\r\n"
                      "[ Serial Num ]\r\n 1= 1875\r\n42=777\r\n[Empty]\r\n");
}

void tst_ini_file::write()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    const QByteArray written = iniWithValue(Sample, section, key, value);
    QCOMPARE(written, expected);
    // Reading back gives the value's first line with its blanks trimmed, because writing stops at
    // the first line break and reading trims.
    QCOMPARE(iniValue(written, section, key), value.section(u'\n', 0, 0).trimmed());
}

void tst_ini_file::writeCreatesFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("qvn.cfg");
    // WriteIni returns no error on success, and the first write makes the file with only its
    // section and key.
    QVERIFY(!WriteIni(file, "Settings", "ComPort", " 3"));
    QVERIFY(!WriteIni(file, "Settings", "Icon", "Large"));
    QCOMPARE(ReadIni(file, "Settings", "ComPort"), QStringLiteral("3"));
    QCOMPARE(ReadIni(file, "Settings", "Icon"), QStringLiteral("Large"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Lines are written with CR LF and keys in the order of their writes, with the value's leading
    // blank kept.
    QCOMPARE(f.readAll(), QByteArray("[Settings]\r\nComPort= 3\r\nIcon=Large\r\n"));
    // A file that does not exist reads as an empty string.
    QCOMPARE(ReadIni(dir.filePath("missing.cfg"), "Settings", "ComPort"), QString());
}

void tst_ini_file::writeKeepsOldContentWhenItCannotWrite()
{
    // A name so long that no temporary file can be made beside it: the write
    // fails even for root, and the file keeps what it held.
    QTemporaryDir dir;
    const QString file = dir.filePath(QString(250, u'c'));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Settings]\r\nTargets=4\r\n");
    f.close();
    // A returned error means the write failed, and the old content must still be there byte for
    // byte.
    QVERIFY(WriteIni(file, "Settings", "Targets", "9"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[Settings]\r\nTargets=4\r\n"));
}

// Writes that cannot be done (the tests may run as root, so no permission
// is refused): the error names the file and the system's reason.
void tst_ini_file::failedWriteSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folderAtThePlace");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder missing") << "no such folder/qvn.cfg" << false << "No such file or directory";
    // The reason text is checked only where a row gives one; this row checks only that some reason
    // is given.
    QTest::newRow("a folder at the file's place") << "qvn.cfg" << true << "";
}

void tst_ini_file::failedWriteSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(bool, folderAtThePlace);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString file = dir.filePath(name);
    if (folderAtThePlace)
        QVERIFY(QDir(dir.path()).mkdir(name));
    const std::optional<IniWriteError> error = WriteIni(file, "Settings", "ComPort", " 3");
    QVERIFY(error);
    // The error carries the full path it was asked to write, not only the file name.
    QCOMPARE(error->file, file);
    QVERIFY(!error->reason.isEmpty());
    if (!reason.isEmpty())
        QVERIFY2(error->reason.contains(reason), qPrintable(error->reason));
}

void tst_ini_file::batchOfWritesReportsOnce()
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("no such folder/qvn.cfg");
    test::ScriptedPrompts prompts;
    {
        SettingsWrites writes(prompts, bad);
        writes.WriteIni("Settings", "Targets", "12");
        writes.WriteIni("Settings", "Cols", "4");
        writes.WriteIni("Settings", "Icon", "Large");
        // Three failed writes and two calls of finish must yield a single warning, with an OK
        // button and the "Quorvane" title.
        writes.finish();
        writes.finish();
    }
    QCOMPARE(prompts.messageTexts(),
             QStringList{QStringLiteral("The settings could not be saved to \"%1\": No such file or directory. "
                                        "The change holds only until the program ends.")
                             .arg(bad)});
    QCOMPARE(prompts.lastMessage().icon, MsgIcon::Warning);
    QCOMPARE(prompts.lastMessage().buttons, MsgButtons::OK);
    QCOMPARE(prompts.lastMessage().title, QStringLiteral("Quorvane"));

    // A batch that is not finished reports as it ends; one that succeeds says nothing.
    { SettingsWrites(prompts, bad).WriteIni("Settings", "Targets", "12"); }
    // The unfinished batch added the second message when it went out of scope.
    QCOMPARE(prompts.shown.size(), 2);
    const QString good = dir.filePath("qvn.cfg");
    {
        SettingsWrites writes(prompts, good);
        writes.WriteIni("Settings", "Targets", "12");
        writes.WriteIni("Settings", "Cols", "4");
    }
    // The good batch was never finished and showed nothing, yet its writes are in the file.
    QCOMPARE(prompts.shown.size(), 2);
    QCOMPARE(ReadIni(good, "Settings", "Cols"), QStringLiteral("4"));
}

void tst_ini_file::sectionListing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("qvn.cfg");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Ports]\nCOM3 = /dev/ttyACM0\ncom1=/dev/pts/4\n[Settings]\nTargets=1\n");
    f.close();
    // The section name is matched ignoring case. Entries keep file order and the key's case,
    // values come trimmed, lines may end in LF alone, and the next section ends the listing.
    const auto entries = readIniSection(file, "ports");
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].first, QStringLiteral("COM3"));
    QCOMPARE(entries[0].second, QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(entries[1].second, QStringLiteral("/dev/pts/4"));
}

// Random files of sections, keys, comments, blank lines and stray text: after
// a write the key reads back as written, every other key keeps its value, and
// writing the same value again changes nothing.
void tst_ini_file::writeThenReadOnAnyFile()
{
    // The fixed seed makes each run test the same 500 files.
    QRandomGenerator rng(42);
    // " settings " names the same section as "Settings", and " 1" names the same key as "1", so
    // padded and repeated names are exercised.
    const QList<QByteArray> sections{"Settings", " settings ", "Serial Num", "Ports"};
    const QList<QByteArray> keys{"Targets", " 1", "1", "ComPort", "Icon"};
    const QList<QByteArray> breaks{"\r\n", "\n"};
    for (int i = 0; i < 500; ++i) {
        QByteArray c;
        // Each file has 0 to 11 lines of five kinds: a header, a comment holding "=", an empty
        // line, stray text or a key line.
        const int lines = rng.bounded(12);
        for (int l = 0; l < lines; ++l) {
            switch (rng.bounded(5)) {
            case 0: c += "[" + sections[rng.bounded(sections.size())] + "]"; break;
            case 1: c += "; note=" + QByteArray::number(l); break;
            case 2: break;
            case 3: c += "stray text"; break;
            default:
                c += keys[rng.bounded(keys.size())] + "=" + QByteArray::number(rng.bounded(100));
            }
            // The last line gets a line break only half the time, so files end both ways.
            if (l + 1 < lines || rng.bounded(2))
                c += breaks[rng.bounded(2)];
        }
        const QString section = QString::fromLatin1(sections[rng.bounded(sections.size())]);
        const QString key = QString::fromLatin1(keys[rng.bounded(keys.size())]);
        const QString value = QStringLiteral(" v%1").arg(i);
        const QByteArray written = iniWithValue(c, section, key, value);
        QCOMPARE(iniValue(written, section, key), value.trimmed());
        for (const QByteArray& s : sections)
            for (const QByteArray& k : keys) {
                const QString ss = QString::fromLatin1(s), kk = QString::fromLatin1(k);
                // Pairs naming the written section and key are skipped; every other pair must read
                // as it did before the write.
                if (ss.trimmed().compare(section.trimmed(), Qt::CaseInsensitive) == 0
                    && kk.trimmed() == key.trimmed())
                    continue;
                QCOMPARE(iniValue(written, ss, kk), iniValue(c, ss, kk));
            }
        // Writing the same value again must give the same bytes.
        QCOMPARE(iniWithValue(written, section, key, value), written);
    }
}

QTEST_MAIN(tst_ini_file)
#include "tst_ini_file.moc"
