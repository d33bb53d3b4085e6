// The printed score table: which rows go into which column and page, and the
// printout itself read back from a PDF (pages, header, rows of each column).
#include "model/scores/score_print.h"
#include "scores/score_test_files.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

namespace {

// Builds the header row plus dataRows rows, where target t carries the score "s<t>". Every score
// word is then unique, so a test can tell which page and column a row landed in. For example,
// numberedGrid(3) gives 4 rows ending with {"3", "s3"}.
ScoreRows numberedGrid(int dataRows)
{
    ScoreRows rows{{QStringLiteral("Target Num"), QStringLiteral("Hit Score")}};
    for (int t = 1; t <= dataRows; ++t)
        rows.push_back({QString::number(t), QStringLiteral("s%1").arg(t)});
    return rows;
}

} // namespace

class tst_score_print : public QObject {
    Q_OBJECT
private slots:
    void columns_data();
    void columns();
    void printedRows_data();
    void printedRows();
    void printsTwoPagesOfFourColumns();
    void listingPrintsOneColumn();
};

void tst_score_print::columns_data()
{
    QTest::addColumn<int>("rows");
    // A column holds at most 50 data rows, with a left and a right column on each page. With 101
    // rows, 1-50 go left and 51-100 go right on page 0, and 101 starts page 1 on the left. The
    // header alone still yields one column, whose last row (0) is before its first (1).
    QTest::addColumn<QString>("expected");   // page/side/first-last per column
    QTest::newRow("header alone") << 0 << "0L1-0";
    QTest::newRow("50") << 50 << "0L1-50";
    QTest::newRow("51") << 51 << "0L1-50 0R51-51";
    QTest::newRow("100") << 100 << "0L1-50 0R51-100";
    QTest::newRow("101") << 101 << "0L1-50 0R51-100 1L101-101";
    QTest::newRow("150") << 150 << "0L1-50 0R51-100 1L101-150";
    QTest::newRow("199") << 199 << "0L1-50 0R51-100 1L101-150 1R151-199";
    QTest::newRow("200") << 200 << "0L1-50 0R51-100 1L101-150 1R151-200";
}

// Writes each PrintColumn as page, L or R, and first-last, then joins them with spaces so the
// whole layout compares as one string.
void tst_score_print::columns()
{
    QFETCH(int, rows);
    QFETCH(QString, expected);
    QStringList got;
    for (const PrintColumn& c : printColumns(rows))
        got << QStringLiteral("%1%2%3-%4").arg(c.page).arg(c.right ? "R" : "L").arg(c.firstRow).arg(c.lastRow);
    QCOMPARE(got.join(u' '), expected);
}

void tst_score_print::printedRows_data()
{
    // rangeEnd counts the header row, so the printed count is rangeEnd minus one, at most gridRows
    // minus one and never below zero. For example, 51 on a 201-row grid prints 50, 51 on a 4-row
    // grid prints 3, and -4 prints 0.
    QTest::addColumn<int>("rangeEnd");
    QTest::addColumn<int>("gridRows");
    QTest::addColumn<int>("printed");
    QTest::newRow("every row of 201") << 201 << 201 << 200;
    QTest::newRow("typed 50") << 51 << 201 << 50;
    QTest::newRow("empty box") << 1 << 201 << 0;
    QTest::newRow("listing of 3") << 4 << 4 << 3;
    QTest::newRow("typed beyond the grid") << 51 << 4 << 3;
    QTest::newRow("typed negative") << -4 << 201 << 0;
}

void tst_score_print::printedRows()
{
    QFETCH(int, rangeEnd);
    QFETCH(int, gridRows);
    QFETCH(int, printed);
    QCOMPARE(printedRowCount(rangeEnd, gridRows), printed);
}

void tst_score_print::printsTwoPagesOfFourColumns()
{
    // 200 rows at 100 per page give two pages. Each page must start with the title's words and
    // show the first and last row of both its columns.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("scores.pdf"));
    {
        // The writer lives only in this block, so it is done with the file before pdfPages and
        // pdfWords read it.
        QPdfWriter writer(pdf);
        QString reason;
        QVERIFY2(printScores(writer, numberedGrid(200), QStringLiteral("Lane 3 match"), 201, &reason),
                 qPrintable(reason));
    }
    QCOMPARE(pdfPages(pdf), 2);
    for (int page = 1; page <= 2; ++page) {
        const QStringList words = pdfWords(pdf, page);
        QCOMPARE(words.mid(0, 3), QStringList({"Lane", "3", "match"}));
        QCOMPARE(words.count(QStringLiteral("Num")), 2);   // each column has the header row
        // These are the edges of the page's two columns. On page 2 the checks are s101, s150, s151
        // and s200.
        const int first = (page - 1) * 100 + 1;
        for (int t : {first, first + 49, first + 50, first + 99})
            QVERIFY2(words.contains(QStringLiteral("s%1").arg(t)), qPrintable(QString::number(t)));
        // The page break falls between rows 100 and 101: page 1 must not hold s101, and page 2
        // must not hold s100.
        QVERIFY(!words.contains(QStringLiteral("s%1").arg(page == 1 ? 101 : 100)));
    }
}

void tst_score_print::listingPrintsOneColumn()
{
    // An empty title adds no words, so the words begin with the header. A range end of 4 on a
    // 4-row grid prints all 3 rows, which fit in one left column.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
    {
        QPdfWriter writer(pdf);
        QVERIFY(printScores(writer, numberedGrid(3), QString(), 4, nullptr));
    }
    QCOMPARE(pdfPages(pdf), 1);
    QCOMPARE(pdfWords(pdf, 1), QStringList({"Target", "Num", "Hit", "Score", "1", "s1", "2", "s2", "3", "s3"}));
}

QTEST_MAIN(tst_score_print)
#include "tst_score_print.moc"
