// Presses on the program grid in the left-click and the right-click
// interface: what gets selected, when Face Time opens, what it sees.
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"
#include "support/test_context.h"
#include "windows/app_context.h"
#include "windows/main/face_time.h"
#include "windows/main/form1.h"
#include "windows/main/program_grid_view.h"
#include "windows/main/program_setup.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

using Cells = QList<QPair<int, int>>;

// Each test gets a fresh context from init and presses cells either through
// ProgramGridView::pressCell or with real mouse events. Selection is read back from the cell
// colours, and the modal hook stands in for Face Time: it records what was marked when Face Time
// opened, then picks OK or Cancel.
class tst_grid_clicks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void leftClickOpensFaceTimeAtOnce();
    void rightClickSelectsThenEdits();
    void ctrlCellsSurviveTheFirstPlainPress_data();
    void ctrlCellsSurviveTheFirstPlainPress();
    void ctrlToggles();
    void plainPressInASelectedColumnAfterARowSelection();
    void rightPressWithoutSelectionChangesNothing();
    void secondsColumnSelectsTheRow();
    void secondsColumnOfAPauseRowDoesNothing();
    void middleButtonAndHeaderRowDoNothing();
    void realMousePresses();
    void pressOnAMergedRowTakesTheColumnUnderThePointer_data();
    void pressOnAMergedRowTakesTheColumnUnderThePointer();
    void faceTimeButtons();
    void noSelectionOutlivesItsCells_data();
    void noSelectionOutlivesItsCells();

private:
    ProgramGrid& grid() { return *t->ctx().form1().programGrid(); }
    ProgramGridView& view() { return *t->ctx().form1().grdInfo; }
    Cells marked();
    void setInterface(bool left);

    std::unique_ptr<TestContext> t;
    QList<Cells> faceTimeSaw;   // the marked cells each time Face Time opened
    QString faceTimeAction;     // chosen in Face Time before OK; empty: Cancel
    // Counts the menus shown through popupHook. The menus are never displayed, so tests compare
    // this count to 0 or 1.
    int popups = 0;
};

// Values passed to pressCell as plain ints, the button first and the modifiers second. Ctrl shares
// the value 2 with Right because the two go in different arguments.
enum { Left = 1, Right = 2, Middle = 4, Ctrl = 2 };

// Walks rows and columns from 1, so the header row and the seconds column are skipped, and lists
// cells in row-major order so results compare as Cells{{2, 1}, {5, 4}}. A selected cell that has
// been recoloured by a word does not count.
Cells tst_grid_clicks::marked()
{
    Cells out;
    for (int r = 1; r < grid().rows(); ++r)
        for (int c = 1; c < grid().cols(); ++c)
            if (grid().backColor(r, c) == grid().selectionColor())
                out.append({r, c});
    return out;
}

// The two interface flags are set as opposites. Only middleButtonAndHeaderRowDoNothing clears
// RightClickIF afterwards, to reach the state with both off.
void tst_grid_clicks::setInterface(bool left)
{
    t->ctx().settings.LeftClickIF = left;
    t->ctx().settings.RightClickIF = !left;
}

void tst_grid_clicks::init()
{
    // A new context per test keeps settings, document flags and grid state from leaking between
    // tests.
    t = std::make_unique<TestContext>();
    t->start();
    t->ctx().settings.NumTargets = 4;
    t->ctx().doc.ProgramLength = 10;
    ProgramGrid& g = t->ctx().form1().createGrid();
    SetupGrid(g, 10, false, 4, 0);
    // The word at (2, 1) gives ctrlToggles a cell whose own colour must come back after it is
    // unmarked.
    g.setWord(2, 1, QStringLiteral("Edge"));
    faceTimeSaw.clear();
    faceTimeAction.clear();
    popups = 0;
    // Dialogs other than Face Time are rejected at once. For Face Time, marked() is recorded
    // first, then either Cancel is clicked or the radio button whose text equals faceTimeAction is
    // checked before OK. The value returned is the dialog's own result.
    t->ctx().modalHook = [this](QDialog& d) {
        auto* ft = qobject_cast<Face_time*>(&d);
        if (!ft)
            return int(QDialog::Rejected);
        faceTimeSaw.append(marked());
        if (faceTimeAction.isEmpty()) {
            ft->CancelButton->click();
        } else {
            for (QRadioButton* o : {ft->OptFriend, ft->OptEdge, ft->OptFoe, ft->OptDown})
                if (o->text() == faceTimeAction)
                    o->setChecked(true);
            ft->OKButton->click();
        }
        return ft->result();
    };
    t->ctx().form1().popupHook = [this](QMenu&) { ++popups; };
}

void tst_grid_clicks::cleanup()
{
    t.reset();
}

// In the left-click interface a plain press opens Face Time at once on just the pressed cell.
// After Cancel nothing stays marked and the column's SelectedRow is 0. After OK with Foe, the word
// and its colour are written and the file is marked changed.
void tst_grid_clicks::leftClickOpensFaceTimeAtOnce()
{
    setInterface(true);
    view().pressCell(3, 2, Left, 0);
    QCOMPARE(faceTimeSaw, QList<Cells>({Cells{{3, 2}}}));
    QVERIFY(marked().isEmpty());
    QCOMPARE(t->ctx().doc.SelectedRow[2], 0);

    faceTimeAction = QStringLiteral("Foe");
    view().pressCell(5, 3, Left, 0);
    QCOMPARE(faceTimeSaw.last(), (Cells{{5, 3}}));
    QCOMPARE(grid().text(5, 3), QStringLiteral("Foe"));
    QCOMPARE(grid().backColor(5, 3), gridcolor::Foe);
    QVERIFY(marked().isEmpty());
    QVERIFY(t->ctx().doc.FileChanged);
}

void tst_grid_clicks::rightClickSelectsThenEdits()
{
    setInterface(false);
    // Here left presses only select: the plain press at (5, 4) replaces (3, 2), and the Ctrl press
    // adds (2, 1).
    view().pressCell(3, 2, Left, 0);
    view().pressCell(5, 4, Left, 0);
    QCOMPARE(marked(), (Cells{{5, 4}}));
    view().pressCell(2, 1, Left, Ctrl);
    QCOMPARE(marked(), (Cells{{2, 1}, {5, 4}}));
    QVERIFY(faceTimeSaw.isEmpty());

    faceTimeAction = QStringLiteral("Down");
    // The right press opens Face Time on the existing selection, and both selected cells receive
    // the word.
    view().pressCell(7, 3, Right, 0);
    QCOMPARE(faceTimeSaw, QList<Cells>{(Cells{{2, 1}, {5, 4}})});
    QCOMPARE(grid().text(2, 1), QStringLiteral("Down"));
    QCOMPARE(grid().text(5, 4), QStringLiteral("Down"));
    QVERIFY(grid().text(7, 3).isEmpty());   // the right-pressed cell is not added
    QVERIFY(marked().isEmpty());
}

void tst_grid_clicks::ctrlCellsSurviveTheFirstPlainPress_data()
{
    QTest::addColumn<bool>("leftInterface");
    QTest::newRow("left-click") << true;
    QTest::newRow("right-click") << false;
}

void tst_grid_clicks::ctrlCellsSurviveTheFirstPlainPress()
{
    QFETCH(bool, leftInterface);
    setInterface(leftInterface);
    view().pressCell(4, 1, Left, Ctrl);
    view().pressCell(6, 3, Left, 0);
    // In the left-click interface the plain press opens Face Time on the Ctrl cell and the pressed
    // cell together, and clears both afterwards. In the right-click interface both cells simply
    // stay marked.
    if (leftInterface) {
        QCOMPARE(faceTimeSaw, QList<Cells>{(Cells{{4, 1}, {6, 3}})});
        QVERIFY(marked().isEmpty());
    } else {
        QCOMPARE(marked(), (Cells{{4, 1}, {6, 3}}));
    }
    // From now on a plain press forgets the earlier selection.
    view().pressCell(4, 1, Left, Ctrl);
    view().pressCell(8, 2, Left, 0);
    if (leftInterface)
        QCOMPARE(faceTimeSaw.last(), (Cells{{8, 2}}));
    else
        QCOMPARE(marked(), (Cells{{8, 2}}));
}

// Ctrl marks a cell and stores its row in SelectedRow for that column. A Ctrl press elsewhere in a
// column that already has a selected row is ignored. Face Time never opens on a Ctrl press, even
// in the left-click interface.
void tst_grid_clicks::ctrlToggles()
{
    setInterface(true);
    view().pressCell(2, 1, Left, Ctrl);   // the "Edge" cell
    view().pressCell(5, 1, Left, Ctrl);   // same column: nothing
    QCOMPARE(marked(), (Cells{{2, 1}}));
    QCOMPARE(t->ctx().doc.SelectedRow[1], 2);
    view().pressCell(2, 1, Left, Ctrl);   // unmarks, colour of its word back
    QVERIFY(marked().isEmpty());
    QCOMPARE(grid().backColor(2, 1), gridcolor::Edge);
    QCOMPARE(t->ctx().doc.SelectedRow[1], 0);
    QVERIFY(faceTimeSaw.isEmpty());
}

void tst_grid_clicks::plainPressInASelectedColumnAfterARowSelection()
{
    setInterface(true);
    // A press in column 0 selects the whole row, which is four cells with four targets, and shows
    // the menu.
    view().pressCell(3, 0, Left, 0);   // row selection, menu dismissed
    QCOMPARE(popups, 1);
    QCOMPARE(marked().size(), 4);
    // This first plain press is swallowed and the row stays marked. Only the next press opens Face
    // Time, and it sees just (6, 2).
    view().pressCell(6, 2, Left, 0);   // column 2 has a selected cell: nothing
    QVERIFY(faceTimeSaw.isEmpty());
    QCOMPARE(marked().size(), 4);
    view().pressCell(6, 2, Left, 0);   // now it works
    QCOMPARE(faceTimeSaw, QList<Cells>({Cells{{6, 2}}}));
    QVERIFY(marked().isEmpty());
}

// A right press with nothing selected still opens Face Time, on an empty list. Choosing Friend
// with OK writes nothing, and FileChanged stays false.
void tst_grid_clicks::rightPressWithoutSelectionChangesNothing()
{
    setInterface(false);
    faceTimeAction = QStringLiteral("Friend");
    view().pressCell(4, 4, Right, 0);
    QCOMPARE(faceTimeSaw, QList<Cells>({Cells{}}));
    QVERIFY(grid().text(4, 4).isEmpty());
    QVERIFY(!t->ctx().doc.FileChanged);
}

void tst_grid_clicks::secondsColumnSelectsTheRow()
{
    setInterface(false);
    // The hook inspects the menu while it is open: exactly two actions, and the row already
    // marked. It then triggers Face Time from inside, so the Foe choice reaches all four targets
    // of row 4.
    t->ctx().form1().popupHook = [this](QMenu& menu) {
        ++popups;
        QCOMPARE(menu.actions().size(), 2);
        QCOMPARE(menu.actions()[0]->text(), QStringLiteral("Face Time"));
        QCOMPARE(menu.actions()[1]->text(), QStringLiteral("Insert Pause"));
        QCOMPARE(marked().size(), 4);
        faceTimeAction = QStringLiteral("Foe");
        menu.actions()[0]->trigger();
    };
    view().pressCell(4, 0, Left, 0);
    QCOMPARE(popups, 1);
    QCOMPARE(faceTimeSaw.size(), 1);
    for (int c = 1; c <= 4; ++c)
        QCOMPARE(grid().text(4, c), QStringLiteral("Foe"));
    // Face Time from the menu keeps the selection; cells it recoloured are
    // no longer marked.
    for (int c = 1; c <= 4; ++c)
        QCOMPARE(t->ctx().doc.SelectedRow[size_t(c)], 4);
    QVERIFY(marked().isEmpty());
}

void tst_grid_clicks::secondsColumnOfAPauseRowDoesNothing()
{
    setInterface(true);
    // A pause row shows no menu from its seconds column and marks nothing.
    grid().setPauseRow(5);
    view().pressCell(5, 0, Left, 0);
    QCOMPARE(popups, 0);
    QVERIFY(marked().isEmpty());
}

void tst_grid_clicks::middleButtonAndHeaderRowDoNothing()
{
    setInterface(true);
    // The middle button and the header row are ignored even in the left-click interface.
    view().pressCell(3, 3, Middle, 0);
    view().pressCell(0, 3, Left, 0);
    setInterface(false);
    t->ctx().settings.RightClickIF = false;   // both flags off: plain presses do nothing
    view().pressCell(3, 3, Left, 0);
    view().pressCell(3, 3, Right, 0);
    QVERIFY(faceTimeSaw.isEmpty());
    QVERIFY(marked().isEmpty());
    QCOMPARE(popups, 0);
}

// Real events go through the viewport and the vertical header, so this test also checks the view's
// mapping. Model index (2, 2) is grid cell (3, 3) because of the header row and the seconds
// column, and header section 5 is grid row 6.
void tst_grid_clicks::realMousePresses()
{
    setInterface(false);
    ProgramGridView& v = view();
    v.resize(600, 400);
    QApplication::processEvents();
    // Ctrl + left press on the cell of second 2, target 3 (grid cell (3, 3)).
    QTest::mouseClick(v.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      v.visualRect(v.model()->index(2, 2)).center());
    QCOMPARE(marked(), (Cells{{3, 3}}));
    QCOMPARE(grid().row, 3);
    QCOMPARE(grid().col, 3);
    // A press on the seconds label of second 5 selects that row.
    QHeaderView* seconds = v.verticalHeader();
    const QPoint at(seconds->width() / 2, seconds->sectionViewportPosition(5) + seconds->sectionSize(5) / 2);
    QTest::mouseClick(seconds->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(popups, 1);
    QCOMPARE(marked().size(), 4);
    // SelectedRow holds grid rows, so the row selected from section 5 is stored as 6.
    QCOMPARE(t->ctx().doc.SelectedRow[3], 6);
    // Delete empties the selected row's cells.
    grid().setWord(6, 2, QStringLiteral("Edge"));
    // The cell is given the selection colour by hand so that marked() counts it before Delete, and
    // so Delete's clearing shows in both the text and the colour.
    grid().setBackColor(6, 2, grid().selectionColor());
    QTest::keyClick(&v, Qt::Key_Delete);
    QVERIFY(grid().text(6, 2).isEmpty());
    QVERIFY(marked().isEmpty());
    QVERIFY(t->ctx().doc.FileChanged);
}

void tst_grid_clicks::pressOnAMergedRowTakesTheColumnUnderThePointer_data()
{
    QTest::addColumn<bool>("emptiedByDelete");
    QTest::newRow("pause row") << false;
    // Delete empties the pause row and switches merging off; a later pause
    // row switches it on again, and the emptied row shows merged once more.
    QTest::newRow("row emptied by Delete") << true;
}

// A pause row is drawn as one span across the row's columns. The press lands where target 5's
// column would be, and Face Time must see grid cell (6, 5).
void tst_grid_clicks::pressOnAMergedRowTakesTheColumnUnderThePointer()
{
    QFETCH(bool, emptiedByDelete);
    setInterface(true);
    t->ctx().settings.NumTargets = 5;
    ProgramGrid& g = t->ctx().form1().createGrid();
    SetupGrid(g, 10, false, 5, 0);
    g.setWord(2, 1, QStringLiteral("Foe"));    // second 1, target 1
    g.setWord(2, 5, QStringLiteral("Edge"));   // second 1, target 5
    g.setPauseRow(6);                           // second 5
    if (emptiedByDelete) {
        // Delete acts on the grid's current row, so row is set to 6 before the key is sent.
        g.row = 6;
        t->ctx().form1().grdInfo_KeyDown(46, 0);
        g.setPauseRow(9);
        QVERIFY(g.text(6, 5).isEmpty());
    }
    ProgramGridView& v = view();
    v.resize(700, 400);
    QApplication::processEvents();
    QVERIFY(v.columnSpan(5, 0) == 5);   // the row is drawn as one merged cell

    // A real press on the pixel at the centre of second 5's cell of target 5.
    const QRect cell(v.columnViewportPosition(4), v.rowViewportPosition(5), v.columnWidth(4), v.rowHeight(5));
    // The cell must lie wholly inside the viewport, or the pixel press could land outside it.
    QVERIFY(v.viewport()->rect().contains(cell));
    faceTimeAction = QStringLiteral("Friend");
    QTest::mousePress(v.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseRelease(v.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());

    QCOMPARE(faceTimeSaw, QList<Cells>({Cells{{6, 5}}}));
    QCOMPARE(grid().col, 5);
    // Target 5 carries its "Edge" down to the pressed row; target 1 is untouched.
    for (int r = 3; r <= 5; ++r) {
        QCOMPARE(grid().text(r, 5), QStringLiteral("Edge"));
        QVERIFY(grid().text(r, 1).isEmpty());
    }
    // A pause row keeps its Pause text. The row emptied by Delete takes the chosen word in the
    // pressed column only.
    QCOMPARE(grid().text(6, 5), emptiedByDelete ? QStringLiteral("Friend") : QStringLiteral("Pause"));
    QCOMPARE(grid().text(6, 1), emptiedByDelete ? QString() : QStringLiteral("Pause"));
}

void tst_grid_clicks::faceTimeButtons()
{
    t->ctx().doc.ProgramLength = 10;
    grid().row = 8;
    // Face Time is built directly here, so the modal hook is not involved.
    Face_time ft(t->ctx());
    QCOMPARE(ft.Text1->text(), QStringLiteral("1"));
    ft.CmdPlus->click();   // 8 + 1 < 11
    QCOMPARE(ft.Text1->text(), QStringLiteral("2"));
    ft.CmdPlus->click();   // 8 + 2 < 11
    QCOMPARE(ft.Text1->text(), QStringLiteral("3"));
    ft.CmdPlus->click();   // 8 + 3 reaches the last row: no more
    QCOMPARE(ft.Text1->text(), QStringLiteral("3"));
    ft.Text1->setText(QStringLiteral("2.5"));
    // Minus lowers the value by 1 and refuses to go below 0.5: 2.5 becomes 1.5, then 0.5, and 0.5
    // stays 0.5.
    ft.CmdMinus->click();
    QCOMPARE(ft.Text1->text(), QStringLiteral("1.5"));
    ft.CmdMinus->click();
    QCOMPARE(ft.Text1->text(), QStringLiteral("0.5"));
    ft.CmdMinus->click();
    QCOMPARE(ft.Text1->text(), QStringLiteral("0.5"));
    QCOMPARE(ft.windowTitle(), QStringLiteral("Face Time"));
    // Neither option is checked when Face Time opens.
    QVERIFY(!ft.OptFriend->isChecked() && !ft.OptDown2->isChecked());
}

void tst_grid_clicks::noSelectionOutlivesItsCells_data()
{
    QTest::addColumn<bool>("newGrid");
    // A download builds a new grid in place of the open program.
    QTest::newRow("grid made anew") << true;
    // The selected row is dropped by a shorter length, then made again empty.
    QTest::newRow("row dropped and added again") << false;
}

// A selection must not survive its cells. Both rebuilding the grid and cutting the length to 5 and
// raising it back to 10 must clear the marking and reset SelectedRow.
void tst_grid_clicks::noSelectionOutlivesItsCells()
{
    QFETCH(bool, newGrid);
    setInterface(false);
    view().pressCell(9, 2, Left, 0);
    QCOMPARE(marked(), (Cells{{9, 2}}));
    if (newGrid) {
        ProgramGrid& g = t->ctx().form1().createGrid();
        SetupGrid(g, 10, false, 4, 0);
    } else {
        QVERIFY(programSetupOk(t->ctx(), QStringLiteral("5")));
        QVERIFY(programSetupOk(t->ctx(), QStringLiteral("10")));
    }
    QVERIFY(marked().isEmpty());
    QCOMPARE(t->ctx().doc.SelectedRow[2], 0);
    // The new Foe word sits where the old selection was, so any stale selection would show as the
    // word being deleted or overwritten.
    grid().setWord(9, 2, QStringLiteral("Foe"));
    // Nothing is selected, so Delete and Face Time leave the cell alone.
    t->ctx().form1().grdInfo_KeyDown(46, 0);
    faceTimeAction = QStringLiteral("Friend");
    // With nothing selected, this right press makes Face Time see an empty list, and the Friend
    // choice changes nothing.
    view().pressCell(3, 3, Right, 0);
    QCOMPARE(faceTimeSaw, QList<Cells>({Cells{}}));
    QCOMPARE(grid().text(9, 2), QStringLiteral("Foe"));
}

QTEST_MAIN(tst_grid_clicks)
#include "tst_grid_clicks.moc"
