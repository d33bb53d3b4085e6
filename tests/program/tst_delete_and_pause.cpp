// The Delete key and Insert Pause on the main window's grid, and that both
// mark the program as changed.
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"
#include "support/test_context.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/main/program_grid_view.h"

#include <QMenu>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

// Each test starts from a fresh TestContext made in init and dropped in cleanup, so the document,
// prompts and settings of one test never reach the next; grid() dereferences the form's program
// grid without a check and so holds only after init has created it.
class tst_delete_and_pause : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deleteWithoutSelectionChangesNothing();
    void deleteOnAPauseRow();
    void insertPause_data();
    void insertPause();
    void insertPauseFromTheRowMenu();

private:
    Form1& form() { return t->ctx().form1(); }
    ProgramGrid& grid() { return *form().programGrid(); }
    std::unique_ptr<TestContext> t;
};

void tst_delete_and_pause::init()
{
    t = std::make_unique<TestContext>();
    t->start();
    // Program length 10 on a grid of 3 target columns, with one word, Foe at row 2, column 2,
    // which each test checks for being kept or cleared.
    t->ctx().doc.ProgramLength = 10;
    SetupGrid(form().createGrid(), 10, false, 3, 0);
    grid().setWord(2, 2, QStringLiteral("Foe"));
}

void tst_delete_and_pause::cleanup()
{
    t.reset();
}

void tst_delete_and_pause::deleteWithoutSelectionChangesNothing()
{
    grid().row = 2;
    grid().col = 2;
    // The key handler is called directly, with the cursor on the word but no cell recorded in
    // SelectedRow: the word stays, the document stays unchanged, and the column cursor ends at 1.
    form().grdInfo_KeyDown(46, 0);
    QCOMPARE(grid().text(2, 2), QStringLiteral("Foe"));
    QCOMPARE(grid().col, 1);
    QVERIFY(!t->ctx().doc.FileChanged);
}

void tst_delete_and_pause::deleteOnAPauseRow()
{
    grid().setPauseRow(4);
    grid().setPauseRow(7);
    // Both the record and the selection colour are set, since the delete is checked below to clear
    // each of them.
    t->ctx().doc.SelectedRow[2] = 2;   // a selected cell elsewhere
    grid().setBackColor(2, 2, grid().selectionColor());
    grid().row = 4;
    // Unlike the direct handler call above, keyClick delivers the key through the grid widget
    // itself.
    QTest::keyClick(form().grdInfo, Qt::Key_Delete);
    // Each of the three cells of the deleted pause row goes back to a plain empty cell: no text,
    // grid background, black text, left-centre alignment.
    for (int c = 1; c <= 3; ++c) {
        QVERIFY(grid().text(4, c).isEmpty());
        QCOMPARE(grid().backColor(4, c), grid().gridBackColor());
        QCOMPARE(grid().foreColor(4, c), gridcolor::Black);
        QCOMPARE(grid().alignment(4, c), gridalign::LeftCenter);
    }
    // The selected cell in another row is cleared as well, and its SelectedRow entry is reset to
    // 0.
    QVERIFY(grid().text(2, 2).isEmpty());
    QCOMPARE(grid().backColor(2, 2), grid().gridBackColor());
    QCOMPARE(t->ctx().doc.SelectedRow[2], 0);
    // Merging is off for every row: the other pause row shows its word in each cell.
    QCOMPARE(grid().mergeCells(), ProgramGrid::MergeMode::Never);
    QVERIFY(!grid().mergedRun(7, 1, nullptr, nullptr));
    QCOMPARE(grid().text(7, 3), QStringLiteral("Pause"));
    // The widget counts rows and columns from 0 where the grid counts from 1, so grid row 7,
    // column 1 is (6, 0); a span of 1 means the cell is not merged.
    QCOMPARE(form().grdInfo->columnSpan(6, 0), 1);
    QVERIFY(t->ctx().doc.FileChanged);
}

void tst_delete_and_pause::insertPause_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");   // -1: no question expected
    QTest::addColumn<bool>("paused");

    // Row 5 is empty; row 2 holds Foe from init, so only row 2 brings the overwrite question, and
    // No leaves it as it was.
    QTest::newRow("empty row asks nothing") << 5 << -1 << true;
    QTest::newRow("filled row, Yes") << 2 << int(MsgResult::Yes) << true;
    QTest::newRow("filled row, No") << 2 << int(MsgResult::No) << false;
}

void tst_delete_and_pause::insertPause()
{
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(bool, paused);
    grid().setWord(row, 3, grid().text(row, 3));
    // The answer is queued before the action is triggered, because the question is shown during
    // trigger().
    if (answer >= 0)
        t->prompts().answerMessage(MsgResult(answer));
    grid().row = row;
    form().M_Pause->trigger();

    if (answer >= 0) {
        QCOMPARE(t->prompts().shown.size(), 1);
        const MessageRequest& m = t->prompts().lastMessage();
        QCOMPARE(m.text, QStringLiteral("Data In row. Overwrite?"));
        QCOMPARE(m.title, QStringLiteral("Error"));
        QCOMPARE(m.buttons, MsgButtons::YesNo);
    } else {
        QCOMPARE(t->prompts().shown.size(), 0);
    }
    // A paused row shows Pause in column 1 and marks the document changed; with No, neither
    // happens.
    QCOMPARE(grid().text(row, 1) == QStringLiteral("Pause"), paused);
    QCOMPARE(t->ctx().doc.FileChanged, paused);
    if (paused) {
        // The pause row is merged over all three columns, which the widget reports at its
        // zero-based row, row - 1, as a span of 3.
        QVERIFY(grid().rowMerged(row));
        QCOMPARE(form().grdInfo->columnSpan(row - 1, 0), 3);
        QCOMPARE(grid().backColor(row, 2), gridcolor::Black);
    } else {
        QCOMPARE(grid().text(2, 2), QStringLiteral("Foe"));
    }
}

void tst_delete_and_pause::insertPauseFromTheRowMenu()
{
    // With LeftClickIF on, pressing a cell pops up the row menu; popupHook runs when the menu pops
    // up and triggers Pause from it.
    t->ctx().settings.LeftClickIF = true;
    form().popupHook = [this](QMenu&) { form().M_Pause->trigger(); };
    form().grdInfo->pressCell(6, 0, 1, 0);
    QCOMPARE(grid().text(6, 2), QStringLiteral("Pause"));
    // The pressed row is row 6, whose time column reads 5, and its cells now show Pause.
    QCOMPARE(grid().text(6, 0), QStringLiteral("5"));
    // The row's selection is painted over; forgetting it leaves the cells black.
    form().ClearSelection();
    QCOMPARE(grid().backColor(6, 1), gridcolor::Black);
    // ClearSelection also resets the SelectedRow entry of column 1 to 0.
    QCOMPARE(t->ctx().doc.SelectedRow[1], 0);
}

QTEST_MAIN(tst_delete_and_pause)
#include "tst_delete_and_pause.moc"
