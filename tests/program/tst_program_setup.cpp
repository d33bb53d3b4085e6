// The Program Setup dialog: the typed length, its buttons, what OK does to a
// new and to an open program, and the grid's size in the window.
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"
#include "support/test_context.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/main/program_grid_view.h"
#include "windows/main/program_setup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

class tst_program_setup : public QObject {
    Q_OBJECT
private slots:
    void newProgramLength_data();
    void newProgramLength();
    void addTimeKeepsActionsAndMarksChanged();
    void buttons();
    void gridFollowsTheWindow();
};

// Rows give the typed text, whether a program is open afterwards, and the ProgramLength expected.
// An accepted entry uses its leading number, rounded half to even, so "2.5" gives 2 and "12 s"
// gives 12. "0.4" is above zero, so it is accepted although it stores 0. Refused rows expect 30,
// the value Text1 starts with, and 32765 is the highest length accepted.
void tst_program_setup::newProgramLength_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("length");

    QTest::newRow("45") << "45" << true << 45;
    QTest::newRow("0.4 rounds to 0") << "0.4" << true << 0;
    QTest::newRow("2.5 rounds to 2") << "2.5" << true << 2;
    QTest::newRow("leading number") << "12 s" << true << 12;
    QTest::newRow("0") << "0" << false << 30;
    QTest::newRow("negative") << "-5" << false << 30;
    QTest::newRow("no number") << "abc" << false << 30;
    QTest::newRow("empty") << "" << false << 30;
    QTest::newRow("32765 fits") << "32765" << true << 32765;
    QTest::newRow("32766 refused") << "32766" << false << 30;
    QTest::newRow("huge refused") << "99999999999" << false << 30;
}

void tst_program_setup::newProgramLength()
{
    QFETCH(QString, typed);
    QFETCH(bool, open);
    QFETCH(int, length);
    TestContext t;
    t.start();
    t.ctx().settings.NumTargets = 3;
    dialogs::Settings dlg(t.ctx());
    // The dialog opens showing 30, whatever is typed afterwards.
    QCOMPARE(dlg.Text1->text(), QStringLiteral("30"));
    dlg.Text1->setText(typed);
    dlg.OKButton->click();
    // OK ends the dialog as accepted even when the typed length is refused; only ProgramOpen,
    // ProgramLength and the Send command tell the cases apart.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(t.ctx().doc.ProgramOpen, open);
    QCOMPARE(t.ctx().doc.ProgramLength, length);
    QCOMPARE(t.ctx().form1().M_Send->isEnabled(), open);
    if (open) {
        // The grid has two rows more than the length, so 45 gives 47 rows, and with NumTargets 3
        // it has 4 columns.
        QCOMPARE(t.ctx().form1().programGrid()->rows(), length + 2);
        QCOMPARE(t.ctx().form1().programGrid()->cols(), 4);
    }
    // Opening a new program leaves FileChanged clear; only changing an open program's length sets
    // it.
    QVERIFY(!t.ctx().doc.FileChanged);
}

void tst_program_setup::addTimeKeepsActionsAndMarksChanged()
{
    TestContext t;
    t.start();
    t.ctx().settings.NumTargets = 3;
    QVERIFY(programSetupOk(t.ctx(), QStringLiteral("30")));
    ProgramGrid& g = *t.ctx().form1().programGrid();
    // A 30-second grid has 32 rows, so row 31 is its last; finding the word there after growing
    // shows the old rows are kept.
    g.setWord(31, 2, QStringLiteral("Foe"));
    t.ctx().settings.NumTargets = 8;   // a Setup change meanwhile does not reshape it
    t.ctx().settings.UseGroups = true;

    QVERIFY(programSetupOk(t.ctx(), QStringLiteral("45")));
    // The same grid object is grown in place rather than replaced.
    QCOMPARE(t.ctx().form1().programGrid(), &g);
    QCOMPARE(g.rows(), 47);
    QCOMPARE(g.cols(), 4);
    // The columns and header still follow the NumTargets of 3 the grid was built with, not the 8
    // set since.
    QCOMPARE(g.text(0, 3), QStringLiteral("Target # 3"));
    QCOMPARE(g.text(31, 2), QStringLiteral("Foe"));
    // The new last row, 46, carries 45 in column 0 and starts with no action.
    QCOMPARE(g.text(46, 0), QStringLiteral("45"));
    QVERIFY(g.text(46, 2).isEmpty());
    QVERIFY(t.ctx().doc.FileChanged);

    // FileChanged is cleared so the next two steps show whether each one sets it again.
    t.ctx().doc.FileChanged = false;
    QVERIFY(!programSetupOk(t.ctx(), QStringLiteral("45")));   // same length: no change
    QVERIFY(!t.ctx().doc.FileChanged);
    // Shrinking also sets FileChanged, and 10 seconds gives 12 rows.
    QVERIFY(programSetupOk(t.ctx(), QStringLiteral("10")));
    QCOMPARE(g.rows(), 12);
    QVERIFY(t.ctx().doc.FileChanged);
}

void tst_program_setup::buttons()
{
    TestContext t;
    t.start();
    dialogs::Settings dlg(t.ctx());
    dlg.Text1->setText(QStringLiteral("2"));
    dlg.CmdMinus_L->click();
    QCOMPARE(dlg.Text1->text(), QStringLiteral("1"));
    // Minus stops at 1: a second press on "1" leaves it unchanged.
    dlg.CmdMinus_L->click();
    QCOMPARE(dlg.Text1->text(), QStringLiteral("1"));
    dlg.Text1->setText(QStringLiteral("32767"));
    // Plus has no upper bound in this dialog, so 32767 becomes 32768 even though OK refuses
    // anything above 32765.
    dlg.CmdPlus_L->click();
    QCOMPARE(dlg.Text1->text(), QStringLiteral("32768"));
    dlg.Text1->setText(QStringLiteral("x"));
    // Text with no number counts as 0, so Plus gives 1.
    dlg.CmdPlus_L->click();
    QCOMPARE(dlg.Text1->text(), QStringLiteral("1"));
    dlg.CancelButton->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!t.ctx().doc.ProgramOpen);
}

void tst_program_setup::gridFollowsTheWindow()
{
    TestContext t;
    t.start();
    Form1& form = t.ctx().form1();
    QVERIFY(programSetupOk(t.ctx(), QStringLiteral("10")));
    form.resize(600, 400);
    // QTRY_COMPARE waits until the resize reaches the layout. 110 / 15 and 780 / 15 are integer
    // divisions giving 7 and 52, so the grid must be 7 pixels narrower and 52 pixels shorter than
    // the window frame.
    QTRY_COMPARE(form.grdInfo->width(), form.frameGeometry().width() - 110 / 15 - 0);
    QCOMPARE(form.grdInfo->height(), form.frameGeometry().height() - 780 / 15);
}

QTEST_MAIN(tst_program_setup)
#include "tst_program_setup.moc"
