// Laying out the program grid: sizes, header texts, second labels, widths,
// and what a new layout keeps of an open program.
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"

#include <QtTest>

using namespace qvn;

class tst_grid_layout : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void lengthChangeKeepsActions();
    void pauseRowMergesItsActionCells();
};

// Each row gives the inputs of SetupGrid (length in seconds, whether columns are groups, target
// count, group count) and the expected row and column counts, last header text and last column
// width.
void tst_grid_layout::layout_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("groups");
    QTest::addColumn<int>("targets");
    QTest::addColumn<int>("numGroups");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QString>("lastHeader");
    QTest::addColumn<int>("width");

    // Rows are the header row plus one per second from 0 to the length, so 30 seconds give 32.
    // Columns are the seconds column plus one per target, so 8 targets give 9.
    QTest::newRow("30 s, 8 targets") << 30 << false << 8 << 0 << 32 << 9 << "Target # 8" << 1000;
    QTest::newRow("150 targets") << 10 << false << 150 << 0 << 12 << 151 << "Target # 150" << 1000;
    // Group columns widen at three digits: 120 groups end in a column 1100 wide, while 99 groups,
    // and also 150 targets, stay at 1000.
    QTest::newRow("120 groups") << 10 << true << 8 << 120 << 12 << 121 << "Groups # 120" << 1100;
    QTest::newRow("99 groups") << 10 << true << 8 << 99 << 12 << 100 << "Groups # 99" << 1000;
    // With no targets only the seconds column is left, so the last-column checks see its header
    // and its width of -1. The group count of 3 is ignored because groups is false.
    QTest::newRow("no targets") << 5 << false << 0 << 3 << 7 << 1 << "Seconds" << -1;
    QTest::newRow("length 0") << 0 << false << 2 << 0 << 2 << 3 << "Target # 2" << 1000;
    // 999 targets are cut to 200, which gives 201 columns.
    QTest::newRow("count limited to 200") << 3 << false << 999 << 0 << 5 << 201 << "Target # 200" << 1000;
}

void tst_grid_layout::layout()
{
    QFETCH(int, length);
    QFETCH(bool, groups);
    QFETCH(int, targets);
    QFETCH(int, numGroups);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QString, lastHeader);
    QFETCH(int, width);

    ProgramGrid g;
    SetupGrid(g, length, groups, targets, numGroups);
    QCOMPARE(g.rows(), rows);
    QCOMPARE(g.cols(), cols);
    QCOMPARE(g.text(0, 0), QStringLiteral("Seconds"));
    QCOMPARE(g.text(0, cols - 1), lastHeader);
    QCOMPARE(g.colWidth(cols - 1), width);
    QCOMPARE(g.text(1, 0), QStringLiteral("0"));
    // The last row is labelled with the length itself, so the seconds run from 0 to the length
    // inclusive.
    QCOMPARE(g.text(rows - 1, 0), QString::number(length));
    QCOMPARE(g.byGroups(), groups);
    // The model shows the header row and the seconds column as its headers.
    QCOMPARE(g.rowCount(), rows - 1);
    QCOMPARE(g.columnCount(), cols - 1);
    QCOMPARE(g.headerData(0, Qt::Vertical).toString(), QStringLiteral("0"));
}

void tst_grid_layout::lengthChangeKeepsActions()
{
    // A second SetupGrid on a filled grid keeps the cells and the pause row that still fit. It
    // fills the added seconds with empty cells in the grid's back colour, and row r is labelled
    // second r - 1.
    ProgramGrid g;
    SetupGrid(g, 30, false, 4, 0);
    g.setWord(1, 1, QStringLiteral("Friend"));
    g.setWord(31, 4, QStringLiteral("Down"));
    g.setPauseRow(10);

    SetupGrid(g, 40, false, 4, 0);
    QCOMPARE(g.rows(), 42);
    QCOMPARE(g.text(1, 1), QStringLiteral("Friend"));
    QCOMPARE(g.backColor(1, 1), gridcolor::Friend);
    QCOMPARE(g.text(31, 4), QStringLiteral("Down"));
    QVERIFY(g.rowMerged(10));
    QCOMPARE(g.text(10, 3), QStringLiteral("Pause"));
    for (int r = 32; r <= 41; ++r) {
        QCOMPARE(g.text(r, 0), QString::number(r - 1));
        for (int c = 1; c <= 4; ++c) {
            QVERIFY(g.text(r, c).isEmpty());
            QCOMPARE(g.backColor(r, c), g.gridBackColor());
        }
    }

    // Shorter, and fewer columns: what is beyond is dropped; growing again
    // brings empty cells back, not the old ones.
    SetupGrid(g, 5, false, 2, 0);
    QCOMPARE(g.rows(), 7);
    QCOMPARE(g.cols(), 3);
    SetupGrid(g, 40, false, 4, 0);
    QVERIFY(g.text(31, 4).isEmpty());
    // Row 10 lay outside the 7-row grid, so its pause merge was lost and does not return when the
    // grid grows again.
    QVERIFY(!g.rowMerged(10));
    QVERIFY(g.text(10, 1).isEmpty());
    // Row 1, column 1 lay inside every layout, so it survives both changes.
    QCOMPARE(g.text(1, 1), QStringLiteral("Friend"));
}

void tst_grid_layout::pauseRowMergesItsActionCells()
{
    ProgramGrid g;
    SetupGrid(g, 5, false, 3, 0);
    g.setPauseRow(3);
    int first = 0, last = 0;
    // The pause covers every target column of row 3 (second 2) but not the seconds column.
    // mergedRun reports the first and last column of the run through its pointers.
    QVERIFY(g.mergedRun(3, 2, &first, &last));
    QCOMPARE(first, 1);
    QCOMPARE(last, 3);
    QCOMPARE(g.text(3, 0), QStringLiteral("2"));   // the seconds column keeps its label
    QCOMPARE(g.backColor(3, 1), gridcolor::Black);
    QCOMPARE(g.foreColor(3, 1), gridcolor::White);
    QCOMPARE(g.alignment(3, 1), gridalign::CenterCenter);
    g.setMergeCells(ProgramGrid::MergeMode::Never);
    // With merging set to Never, the same cell reports no run.
    QVERIFY(!g.mergedRun(3, 2, nullptr, nullptr));
}

QTEST_MAIN(tst_grid_layout)
#include "tst_grid_layout.moc"
