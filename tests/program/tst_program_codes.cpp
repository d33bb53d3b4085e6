// The transmitter code file: the codes of a program byte for byte, where the
// file goes, and how it is replaced.
#include "model/program/grid_layout.h"
#include "model/program/program_codes.h"
#include "model/program/program_grid.h"

#include <QtTest>

using namespace qvn;

class tst_program_codes : public QObject {
    Q_OBJECT
private slots:
    void codes_data();
    void codes();
    void largeNumbersInHex();
    void folderFromEnvironment();
    void writeReplacesAPlantedLink();
    void writeFailsInAMissingFolder();
};

// A grid of `columns` (one string per column, one letter per row from row 1:
// F Friend, O Foe, E Edge, D Down, P Pause, . empty, X "Jump").
static void fill(ProgramGrid& g, const QStringList& columns, bool groups = false)
{
    // The row count comes from the first column's string. SetupGrid gets it minus one as the
    // length, because rows 1 to length+1 hold seconds 0 to length. The column count is passed as
    // both the target and the group count, so either layout gets one column per string.
    const int rows = columns.value(0).size();
    SetupGrid(g, rows - 1, groups, int(columns.size()), int(columns.size()));
    for (int c = 1; c <= columns.size(); ++c)
        for (int r = 1; r <= rows; ++r) {
            const QChar ch = columns[c - 1][r - 1];
            // Pause is set for a whole row, so the data puts P in every column of a pause row.
            if (ch == u'P')
                g.setPauseRow(r);
            else if (ch != u'.')
                g.setWord(r, c, ch == u'F' ? QStringLiteral("Friend") : ch == u'O' ? QStringLiteral("Foe")
                                : ch == u'E' ? QStringLiteral("Edge") : ch == u'D' ? QStringLiteral("Down")
                                : QStringLiteral("Jump"));
        }
}

// Each item is wrapped in double quotes and ends in CR LF, the line shape the code bytes are
// compared against.
static QByteArray lines(const QStringList& items)
{
    QByteArray out;
    for (const QString& i : items)
        out += '"' + i.toLatin1() + "\"\r\n";
    return out;
}

void tst_program_codes::codes_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<bool>("groups");
    QTest::addColumn<QStringList>("items");

    // Trace: row 1 writes Friend for target 1 (F3,1). Row 2 waits one second (FD,1), skips target
    // 1's repeated Friend and writes Down for target 2 (F0,2). Row 3 only repeats Down and writes
    // nothing. Row 4 writes Foe for target 1 after FD,2. No wait is written after the last action.
    QTest::newRow("worked example") << QStringList{"FF.O", ".DDD"} << false
                                    << QStringList{"F3", "1", "FD", "1", "F0", "2", "FD", "2", "F2", "1"};
    QTest::newRow("empty program") << QStringList{"....", "...."} << false << QStringList{};
    // An empty cell clears the column's last action, so the same Friend is written again two
    // seconds later.
    QTest::newRow("action after an empty cell repeats")
        << QStringList{"F.F"} << false << QStringList{"F3", "1", "FD", "2", "F3", "1"};
    QTest::newRow("last second is written") << QStringList{"..E"} << false << QStringList{"FD", "2", "F1", "1"};
    // Consecutive pause rows give a single FE. A pause clears every column's last action, so the
    // Friend in row 4 is written again.
    QTest::newRow("two pause rows give one FE, the row after writes again")
        << QStringList{"FPPF", "OPP."} << false
        << QStringList{"F3", "1", "F2", "2", "FD", "1", "FE", "1", "FD", "2", "F3", "1"};
    // The number after FE is the pause's ordinal, 1 and then 2, not a target. A pause at second 0
    // gets no wait before it.
    QTest::newRow("pause ordinals count")
        << QStringList{"P.P", "P.P"} << false << QStringList{"FE", "1", "FD", "2", "FE", "2"};
    // In group mode the number written is the group column, here 2.
    QTest::newRow("groups write group numbers") << QStringList{"..", "D."} << true << QStringList{"F0", "2"};
    // The second X is compared with the first one and skipped. The Friend after them differs from
    // X, so it is written again after FD,3.
    QTest::newRow("unknown word writes nothing and is compared below")
        << QStringList{"FXXF"} << false << QStringList{"F3", "1", "FD", "3", "F3", "1"};
}

void tst_program_codes::codes()
{
    QFETCH(QStringList, columns);
    QFETCH(bool, groups);
    QFETCH(QStringList, items);
    ProgramGrid g;
    fill(g, columns, groups);
    QCOMPARE(programCodeBytes(g), lines(items));
}

void tst_program_codes::largeNumbersInHex()
{
    ProgramGrid g;
    // Numbers are written in upper-case hex without a prefix: column 12 is C, column 200 is C8,
    // and 300 seconds is 12C.
    SetupGrid(g, 400, false, 200, 0);
    g.setWord(1, 12, QStringLiteral("Foe"));
    g.setWord(17, 200, QStringLiteral("Edge"));   // 16 seconds later
    g.setWord(317, 200, QStringLiteral("Down"));  // 300 seconds later
    QCOMPARE(programCodeBytes(g), lines({"F2", "C", "FD", "10", "F1", "C8", "FD", "12C", "F0", "C8"}));
}

void tst_program_codes::folderFromEnvironment()
{
    // The old values are saved so they can be put back. TMP is used before TMPDIR, and with
    // neither set the folder is Qt's temp path.
    const QByteArray oldTmp = qgetenv("TMP"), oldTmpDir = qgetenv("TMPDIR");
    qputenv("TMP", "/some/where");
    qputenv("TMPDIR", "/else/where");
    QCOMPARE(programCodeFilePath(), QStringLiteral("/some/where/temp.kd40"));
    qunsetenv("TMP");
    QCOMPARE(programCodeFilePath(), QStringLiteral("/else/where/temp.kd40"));
    qunsetenv("TMPDIR");
    QCOMPARE(programCodeFolder(), QDir::tempPath());
    if (!oldTmp.isNull())
        qputenv("TMP", oldTmp);
    if (!oldTmpDir.isNull())
        qputenv("TMPDIR", oldTmpDir);
}

void tst_program_codes::writeReplacesAPlantedLink()
{
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    {
        QFile f(victim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    const QString path = dir.filePath(QStringLiteral("temp.kd40"));
    // temp.kd40 starts as a symbolic link to another file.
    QVERIFY(QFile::link(victim, path));

    ProgramGrid g;
    fill(g, {"FF.O", ".DDD"});
    QString error;
    QVERIFY2(writeProgramCodeFile(g, path, &error), qPrintable(error));
    // The write leaves a regular file where the link was and does not change the file the link
    // pointed to.
    QVERIFY(!QFileInfo(path).isSymLink());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), programCodeBytes(g));
    QFile v(victim);
    QVERIFY(v.open(QIODevice::ReadOnly));
    QCOMPARE(v.readAll(), QByteArray("precious"));
    // Nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

void tst_program_codes::writeFailsInAMissingFolder()
{
    ProgramGrid g;
    fill(g, {"F"});
    QString error;
    // A folder that does not exist makes the write fail and fills in the error text.
    QVERIFY(!writeProgramCodeFile(g, QStringLiteral("/nonexistent-folder-qvn/temp.kd40"), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(tst_program_codes)
#include "tst_program_codes.moc"
