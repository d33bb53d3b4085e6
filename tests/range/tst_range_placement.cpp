// Where the three range windows put their controls when resized, in twips;
// nothing moves while Label1 is not narrower than the window.
#include "model/range/range_placement.h"

#include <QtTest>

using namespace qvn;

// The placement functions return no value when the window is not wider than Label1, and otherwise
// return a position in twips for each control.
class tst_range_placement : public QObject {
    Q_OBJECT
private slots:
    void layoutView();
    void running();
    void liveMode();
    void narrowWindowsMoveNothing();
};

void tst_range_placement::layoutView()
{
    // Window 9000 wide, Label1 3600 and the OK button 1215: Label1 goes to (9000 - 3600) / 2 =
    // 2700.
    const auto p = layoutViewPlacement(9000, {3600, 1215});
    QVERIFY(p);
    QCOMPARE(p->Label1, 2700);
    QCOMPARE(p->OKButton, 3892);   // 4500 - 607.5, half to even
    // At 9015 wide the half width is 4507.5, and 4507.5 - 607.5 = 3900 needs no rounding.
    QCOMPARE(layoutViewPlacement(9015, {3600, 1215})->OKButton, 3900);
}

void tst_range_placement::running()
{
    RunningWidths w;
    w.Label1 = 6000;
    w.BtnStart = 1215;
    w.BtnStop = 1215;
    w.txtTimer = 1000;
    w.lblPaused = 2000;
    w.BtnGetHitScores = 1800;
    w.BtnClearHitScores = 1600;
    // The window is 12000 wide and Label1 is 6000, so Label1 is centred at 3000.
    const auto p = runningPlacement(12000, w);
    QVERIFY(p);
    QCOMPARE(p->Label1, 3000);
    QCOMPARE(p->BtnStart, 4185);
    QCOMPARE(p->BtnStop, 5392);
    QCOMPARE(p->BtnExit, 6600);
    QCOMPARE(p->Label2, 6100);
    QCOMPARE(p->txtTimer, 4900);
    QCOMPARE(p->lblPaused, 5000);
    QCOMPARE(p->BtnGetHitScores, 2100);
    QCOMPARE(p->BtnClearHitScores, 8200);
}

void tst_range_placement::liveMode()
{
    LiveModeWidths w;
    w.Label1 = 6000;
    w.Label2 = 3000;
    w.BtnExit = 1215;
    w.BtnGetHitScores = 1800;
    w.BtnClearHitScores = 1800;
    // The same window and Label1 widths as the running case put Label1 at 3000 here too.
    const auto p = liveModePlacement(12000, w);
    QVERIFY(p);
    QCOMPARE(p->Label1, 3000);
    QCOMPARE(p->BtnFriend, 3600);
    QCOMPARE(p->BtnEdge, 4800);
    QCOMPARE(p->BtnFoe, 6000);
    QCOMPARE(p->BtnDown, 7200);
    QCOMPARE(p->Label2, 4500);
    QCOMPARE(p->BtnExit, 5392);
    QCOMPARE(p->BtnGetHitScores, 2100);
    QCOMPARE(p->BtnClearHitScores, 8100);
}

void tst_range_placement::narrowWindowsMoveNothing()
{
    // A window exactly as wide as Label1, or narrower, gives no placement. One pixel (15 twips)
    // more gives one.
    QVERIFY(!layoutViewPlacement(3600, {3600, 1215}));
    QVERIFY(!layoutViewPlacement(2000, {3600, 1215}));
    QVERIFY(layoutViewPlacement(3615, {3600, 1215}));
    // Only the first member of the widths is set, the Label1 width, which is all the width check
    // uses.
    QVERIFY(!runningPlacement(6000, RunningWidths{6000}));
    QVERIFY(runningPlacement(6015, RunningWidths{6000}));
    QVERIFY(!liveModePlacement(6000, LiveModeWidths{6000}));
    QVERIFY(liveModePlacement(6015, LiveModeWidths{6000}));
}

// The placement functions do no GUI work, so no application object is created.
QTEST_APPLESS_MAIN(tst_range_placement)
#include "tst_range_placement.moc"
