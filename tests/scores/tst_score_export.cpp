// The hit-score grid written as comma-delimited text, tab-delimited text and
// a workbook, byte for byte and cell by cell.
#include "files/score_export.h"
#include "scores/score_test_files.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

namespace {

// The grid before any download: the header and 200 numbered, empty rows.
ScoreRows emptyGrid()
{
    ScoreRows rows{{QStringLiteral("Target Num"), QStringLiteral("Hit Score")}};
    for (int t = 1; t <= 200; ++t)
        rows.push_back({QString::number(t), QString()});
    return rows;
}

// A compacted listing of three scores (hexadecimal texts as downloaded).
ScoreRows listing()
{
    return {{QStringLiteral("Target Num"), QStringLiteral("Hit Score")},
            {QStringLiteral("3"), QStringLiteral("0C")},
            {QStringLiteral("7"), QStringLiteral("FF")},
            {QStringLiteral("12"), QStringLiteral("1")}};
}

} // namespace

class tst_score_export : public QObject {
    Q_OBJECT
private slots:
    void commaDelimited();
    void tabDelimited();
    void workbookHoldsDecimalTextsAsNumbers();
    void textFilesReplaceAnEarlierFile();
    void unwritablePathGivesTheReason_data();
    void unwritablePathGivesTheReason();
};

void tst_score_export::commaDelimited()
{
    const QByteArray full = commaDelimitedScores(emptyGrid());
    QCOMPARE(full.count("\r\n"), 201);
    QVERIFY(full.startsWith("\"Target Num\",\"Hit Score\"\r\n\"1\",\"\"\r\n\"2\",\"\"\r\n"));
    QVERIFY(full.endsWith("\"200\",\"\"\r\n"));
    QCOMPARE(commaDelimitedScores(listing()),
             QByteArray("\"Target Num\",\"Hit Score\"\r\n\"3\",\"0C\"\r\n\"7\",\"FF\"\r\n\"12\",\"1\"\r\n"));
}

void tst_score_export::tabDelimited()
{
    QVERIFY(tabDelimitedScores(emptyGrid()).startsWith("Target Num\tHit Score\r\n1\t\r\n2\t\r\n"));
    QCOMPARE(tabDelimitedScores(listing()), QByteArray("Target Num\tHit Score\r\n3\t0C\r\n7\tFF\r\n12\t1\r\n"));
}

void tst_score_export::workbookHoldsDecimalTextsAsNumbers()
{
    // Every kind of text the grid holds: target numbers, packed-BCD scores
    // from the transmitter ("25", "0"; "1A" is no decimal number), polled
    // counts up to "255", a transmitter's "FF" left for a silent target,
    // empty scores; and "0C", whose leading zero a number would drop.
    const ScoreRows rows{{QStringLiteral("Target Num"), QStringLiteral("Hit Score")},
                         {QStringLiteral("1"), QString()},
                         {QStringLiteral("5"), QStringLiteral("25")},
                         {QStringLiteral("120"), QStringLiteral("0")},
                         {QStringLiteral("9"), QStringLiteral("1A")},
                         {QStringLiteral("200"), QStringLiteral("255")},
                         {QStringLiteral("3"), QStringLiteral("FF")},
                         {QStringLiteral("7"), QStringLiteral("0C")}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scores.xlsx"));
    QString reason;
    QVERIFY2(writeScoreFile(path, ScoreFileForm::Workbook, rows, &reason), qPrintable(reason));
    QString sheet;
    QCOMPARE(workbookCells(path, &sheet), QStringList({"A1='Target Num", "B1='Hit Score", "A2=1", "A3=5", "B3=25",
                                                       "A4=120", "B4=0", "A5=9", "B5='1A", "A6=200", "B6=255",
                                                       "A7=3", "B7='FF", "A8=7", "B8='0C"}));
    QCOMPARE(sheet, QStringLiteral("Sheet1"));
    // Nothing is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"scores.xlsx"}));
}

void tst_score_export::textFilesReplaceAnEarlierFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scores.csv"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x'));
    old.close();
    QVERIFY(writeScoreFile(path, ScoreFileForm::TabDelimited, listing(), nullptr));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), tabDelimitedScores(listing()));
}

void tst_score_export::unwritablePathGivesTheReason_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("comma") << int(ScoreFileForm::CommaDelimited);
    QTest::newRow("tab") << int(ScoreFileForm::TabDelimited);
    QTest::newRow("workbook") << int(ScoreFileForm::Workbook);
}

void tst_score_export::unwritablePathGivesTheReason()
{
    QFETCH(int, form);
    QTemporaryDir dir;
    QString reason;
    QVERIFY(!writeScoreFile(dir.filePath(QStringLiteral("missing/scores")), ScoreFileForm(form), listing(), &reason));
    QVERIFY(!reason.isEmpty());
}

QTEST_MAIN(tst_score_export)
#include "tst_score_export.moc"
