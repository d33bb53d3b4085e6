// The Face Time step on the grid: carrying the previous action down, the
// step itself, the follow-up, and pause rows that stop it.
#include "model/program/face_time_step.h"
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"

#include <QtTest>

using namespace qvn;

// The tests build a standalone ProgramGrid from strings with fill, run applyFaceTime on it, and
// read each column back as a string with column to compare.
class tst_face_time_step : public QObject {
    Q_OBJECT
private slots:
    void step_data();
    void step();
    void nothingChosenOrSelectedChangesNothing();
    void rowSelectionEditsEveryColumn();
    void colours();
};

// One letter per row from row 1: F Friend, O Foe, E Edge, D Down, P Pause, . empty.
static QString word(QChar ch)
{
    switch (ch.unicode()) {
    case 'F': return QStringLiteral("Friend");
    case 'O': return QStringLiteral("Foe");
    case 'E': return QStringLiteral("Edge");
    case 'D': return QStringLiteral("Down");
    case 'P': return QStringLiteral("Pause");
    default: return QString();
    }
}

static void fill(ProgramGrid& g, const QStringList& columns)
{
    // The program length is the first string's length minus 1, so 11 letters give length 10 and
    // rows 0 to 11; the list needs at least one column, as columns[0] is read.
    SetupGrid(g, int(columns[0].size()) - 1, false, int(columns.size()), 0);
    for (int c = 1; c <= columns.size(); ++c)
        for (int r = 1; r <= columns[c - 1].size(); ++r) {
            const QChar ch = columns[c - 1][r - 1];
            // A P in any column makes the whole row a pause row, which is why the other columns of
            // the expected results show P in that row too.
            if (ch == u'P')
                g.setPauseRow(r);
            else if (ch != u'.')
                g.setWord(r, c, word(ch));
        }
}

static QString column(const ProgramGrid& g, int c)
{
    QString out;
    // Rows 1 to rows() - 1 are read, one letter each, matching fill's layout; Foe is written O
    // because F already stands for Friend, and any other word gives its first letter.
    for (int r = 1; r < g.rows(); ++r) {
        const QString t = g.text(r, c);
        out += t.isEmpty() ? u'.' : t == QStringLiteral("Foe") ? u'O' : t[0];
    }
    return out;
}

void tst_face_time_step::step_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QList<int>>("selected");   // per column, 0 = none
    QTest::addColumn<QString>("action1");
    QTest::addColumn<QString>("action2");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QStringList>("after");

    // Program length 10: rows 1..11.
    QTest::newRow("worked example, row 6")
        << QStringList{"...........", "...........", ".O........."} << QList<int>{0, 0, 6}
        << "Friend" << "Down" << "3" << QStringList{"...........", "...........", ".OOOOFFFD.."};
    // From row 9, Friend fills rows 9 to 11, the last row, and the follow-up Down has no row left.
    QTest::newRow("worked example, row 9 reaches the end")
        << QStringList{"...........", "...........", ".O........."} << QList<int>{0, 0, 9}
        << "Friend" << "Down" << "3" << QStringList{"...........", "...........", ".OOOOOOOFFF"};
    // Nothing lies above row 1 to carry; Edge fills rows 1 and 2, and an empty second action
    // writes no follow-up.
    QTest::newRow("row 1 carries nothing")
        << QStringList{"..........."} << QList<int>{1} << "Edge" << "" << "2" << QStringList{"EE........."};
    // The pause at row 2 stops the carry of Foe from row 1, so rows 3 and 4 of column 1 stay empty
    // and only row 5 gets Friend.
    QTest::newRow("pause above stops the carry")
        << QStringList{"OP.........", "..........."} << QList<int>{5, 0} << "Friend" << "" << "1"
        << QStringList{"OP..F......", ".P........."};
    // Five rows of Foe from row 2 would cross the pause at row 5: Foe stops at row 4, no follow-up
    // is written, and column 2 is left alone though it is selected.
    QTest::newRow("pause inside the duration stops everything")
        << QStringList{"....P......", "..........."} << QList<int>{2, 2} << "Foe" << "Down" << "5"
        << QStringList{".OOOP......", "....P......"};
    // Three rows of Foe from row 2 end just above the pause at row 5; the follow-up is dropped and
    // column 2, selected at row 1, stays empty.
    QTest::newRow("pause right below the step: no follow-up, later columns untouched")
        << QStringList{"....P......", "..........."} << QList<int>{2, 1} << "Foe" << "Down" << "3"
        << QStringList{".OOOP......", "....P......"};
    // The duration is rounded half to even: 2.5 gives 2 rows, and 3.5 below gives 4.
    QTest::newRow("2.5 writes 2 rows") << QStringList{"..........."} << QList<int>{3} << "Down" << ""
                                       << "2.5" << QStringList{"..DD......."};
    QTest::newRow("3.5 writes 4 rows") << QStringList{"..........."} << QList<int>{3} << "Down" << ""
                                       << "3.5" << QStringList{"..DDDD....."};
    // With duration 0 the Edge from row 1 is still carried down over rows 2 and 3, row 4 gets no
    // Friend, and Foe lands on row 5, one below the selected row.
    QTest::newRow("duration 0 still carries and writes the follow-up")
        << QStringList{"E.........."} << QList<int>{4} << "Friend" << "Foe" << "0"
        << QStringList{"EEE.O......"};
    // Text that is no number, and below a value far under -32768, behave as duration 0: no Friend,
    // Foe on row 5.
    QTest::newRow("no number counts as 0") << QStringList{"..........."} << QList<int>{4} << "Friend"
                                           << "Foe" << "abc" << QStringList{"....O......"};
    QTest::newRow("far below -32768 counts as no duration")
        << QStringList{"..........."} << QList<int>{4} << "Friend" << "Foe" << "-99999999"
        << QStringList{"....O......"};
    // A duration far beyond the grid fills rows 10 and 11 and stops at the last row, leaving no
    // room for the follow-up.
    QTest::newRow("huge duration stops at the last row")
        << QStringList{"..........."} << QList<int>{10} << "Edge" << "Foe" << "99999999"
        << QStringList{".........EE"};
    // The carry takes the nearest word above, Foe at row 3, and fills only rows 4 to 6 between it
    // and the selected row 7; row 2 stays empty.
    QTest::newRow("carry fills only the empty gap")
        << QStringList{"F.O........"} << QList<int>{7} << "Edge" << "" << "1" << QStringList{"F.OOOOE...."};
}

void tst_face_time_step::step()
{
    QFETCH(QStringList, before);
    QFETCH(QList<int>, selected);
    QFETCH(QString, action1);
    QFETCH(QString, action2);
    QFETCH(QString, duration);
    QFETCH(QStringList, after);

    ProgramGrid g;
    fill(g, before);
    // SelectedRows is indexed by column from 1, each entry the selected row of that column and 0
    // for none; entry 0 is left unused.
    SelectedRows sel{};
    for (int c = 1; c <= selected.size(); ++c)
        sel[size_t(c)] = std::int16_t(selected[c - 1]);
    QVERIFY(applyFaceTime(g, sel, action1, action2, duration));
    for (int c = 1; c <= after.size(); ++c)
        QCOMPARE(column(g, c), after[c - 1]);
}

void tst_face_time_step::nothingChosenOrSelectedChangesNothing()
{
    ProgramGrid g;
    // With no first action, applyFaceTime returns false and leaves column 2 untouched though it
    // has a selection; with nothing selected, it returns false as well, with both actions given.
    fill(g, {"O....", "....."});
    SelectedRows sel{};
    sel[2] = 3;
    QVERIFY(!applyFaceTime(g, sel, QString(), QStringLiteral("Down"), QStringLiteral("2")));
    QCOMPARE(column(g, 2), QStringLiteral("....."));
    SelectedRows none{};
    QVERIFY(!applyFaceTime(g, none, QStringLiteral("Friend"), QStringLiteral("Down"), QStringLiteral("2")));
    QCOMPARE(column(g, 1), QStringLiteral("O...."));
}

void tst_face_time_step::rowSelectionEditsEveryColumn()
{
    ProgramGrid g;
    fill(g, {"F.....", "......", "D....."});
    SelectedRows sel{};
    // Every column is selected at row 3: each gets Foe on rows 3 and 4 and carries its own word
    // above, Friend in column 1, nothing in column 2, Down in column 3.
    sel[1] = sel[2] = sel[3] = 3;
    QVERIFY(applyFaceTime(g, sel, QStringLiteral("Foe"), QString(), QStringLiteral("2")));
    QCOMPARE(column(g, 1), QStringLiteral("FFOO.."));
    QCOMPARE(column(g, 2), QStringLiteral("..OO.."));
    QCOMPARE(column(g, 3), QStringLiteral("DDOO.."));
}

void tst_face_time_step::colours()
{
    ProgramGrid g;
    fill(g, {"E...."});
    g.setBackColor(3, 1, g.selectionColor());   // the selected cell is marked
    SelectedRows sel{};
    sel[1] = 3;
    QVERIFY(applyFaceTime(g, sel, QStringLiteral("Friend"), QStringLiteral("Down"), QStringLiteral("1")));
    // The carried row takes the Edge colour, the written row takes Friend's colour in place of the
    // selection colour, and the follow-up's row 4 shows ButtonFace.
    QCOMPARE(g.backColor(2, 1), gridcolor::Edge);
    QCOMPARE(g.backColor(3, 1), gridcolor::Friend);
    QCOMPARE(g.backColor(4, 1), gridcolor::ButtonFace);
}

QTEST_MAIN(tst_face_time_step)
#include "tst_face_time_step.moc"
