// The Live Mode selection's click rules in both click interfaces: what each
// click of a sequence tags, how the icons look, and whether the pop-up opens.
#include "model/range/live_selection.h"
#include "range/live_clicks.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;

namespace {

// Drives a LiveSelection through table rows of mouse clicks and checks, click by click, whether
// each one asks for the pop-up, then which targets end up tagged and which icons changed look.
// Each row names the interface (left or right click), a click sequence built with icon() and
// row(), and the expected results as ascending target lists. clicks() resets the selection to 25
// targets and passes 10 columns for every row click, so row 3 would reach targets 21 to 30, and
// the rows expect 21 to 25. deselect() checks clearing one target, and checks that clicks past the
// target count change nothing.
Click icon(int t, Qt::MouseButton b, Qt::KeyboardModifiers m = Qt::NoModifier) { return {false, t, b, m}; }
// A row click carries no modifiers, and its index is the row number, not a target.
Click row(int r, Qt::MouseButton b) { return {true, r, b, Qt::NoModifier}; }

constexpr auto L = Qt::LeftButton;
constexpr auto R = Qt::RightButton;
constexpr auto Ctrl = Qt::ControlModifier;

} // namespace

class tst_live_selection : public QObject {
    Q_OBJECT
private slots:
    void clicks_data();
    void clicks();
    void deselect();
};

void tst_live_selection::clicks_data()
{
    QTest::addColumn<bool>("leftIF");
    QTest::addColumn<QList<Click>>("sequence");
    QTest::addColumn<QList<bool>>("popups");   // per click
    QTest::addColumn<QList<int>>("tags");
    QTest::addColumn<QList<int>>("looks");

    // Cols 10 and 25 targets throughout.
    QTest::newRow("left IF: left 5, Ctrl-left 7, right 9 replaces")
        << true << QList<Click>{icon(5, L), icon(7, L, Ctrl), icon(9, R)} << QList<bool>{true, false, true}
        << QList<int>{9} << QList<int>{9};
    QTest::newRow("left IF: Ctrl-left adds to a left click")
        << true << QList<Click>{icon(5, L), icon(7, L, Ctrl)} << QList<bool>{true, false} << QList<int>{5, 7}
        << QList<int>{5, 7};
    QTest::newRow("right IF: left selects only, Ctrl-right adds and opens")
        << false << QList<Click>{icon(3, L), icon(6, R, Ctrl)} << QList<bool>{false, true} << QList<int>{3, 6}
        << QList<int>{3, 6};
    QTest::newRow("clicking a selected target keeps it")
        << false << QList<Click>{icon(4, R), icon(4, R, Ctrl)} << QList<bool>{true, true} << QList<int>{4}
        << QList<int>{4};
    QTest::newRow("Ctrl with Shift is no Ctrl-click")
        << false << QList<Click>{icon(4, L), icon(8, L, Ctrl | Qt::ShiftModifier)} << QList<bool>{false, false}
        << QList<int>{8} << QList<int>{8};
    QTest::newRow("middle button selects without menu")
        << true << QList<Click>{icon(2, Qt::MiddleButton)} << QList<bool>{false} << QList<int>{2} << QList<int>{2};
    // Row clicks tag targets without changing any icon's look, so the expected looks list is
    // empty.
    QTest::newRow("right IF: row 3 tags 21..25, looks unchanged")
        << false << QList<Click>{icon(2, L), row(3, R)} << QList<bool>{false, true} << span(21, 25)
        << QList<int>{};
    QTest::newRow("left IF: row 3 with the left button")
        << true << QList<Click>{row(3, L)} << QList<bool>{true} << span(21, 25) << QList<int>{};
    // In the right interface a left click on a row is the other button: it gives no tag and no
    // pop-up, and the earlier icon selection stays.
    QTest::newRow("the other button on a row does nothing at all")
        << false << QList<Click>{icon(2, L), row(3, L)} << QList<bool>{false, false} << QList<int>{2}
        << QList<int>{2};
    QTest::newRow("full row 1")
        << false << QList<Click>{row(1, R)} << QList<bool>{true} << span(1, 10) << QList<int>{};
    // The menu dismissed (Escape) after a row selection leaves the tags; a
    // Ctrl-right click then adds one target, and a command acts on all.
    QTest::newRow("row, then Ctrl-right on another target")
        << false << QList<Click>{row(3, R), icon(4, R, Ctrl)} << QList<bool>{true, true}
        << QList<int>{4} + span(21, 25) << QList<int>{4};
    QTest::newRow("a plain click after a row selection replaces it")
        << true << QList<Click>{row(2, L), icon(25, L)} << QList<bool>{true, true} << QList<int>{25}
        << QList<int>{25};
}

void tst_live_selection::clicks()
{
    QFETCH(bool, leftIF);
    QFETCH(QList<Click>, sequence);
    QFETCH(QList<bool>, popups);
    QFETCH(QList<int>, tags);
    QFETCH(QList<int>, looks);
    // Exactly one of the two interfaces is on for each row.
    const ClickInterface ci{leftIF, !leftIF};
    LiveSelection s;
    s.reset(25);
    QList<bool> opened;
    // Records the pop-up answer of every click in order, so a wrong click shows at its position;
    // each click's modifiers go in as c.shift.
    for (const Click& c : sequence)
        opened << (c.row ? s.rowMouseDown(c.index, 10, c.button, ci)
                         : s.iconMouseDown(c.index, c.button, c.shift, ci));
    QCOMPARE(opened, popups);
    QList<int> gotTags, gotLooks;
    // Also scans 0 and 26, one past each end of the 25 targets, so a tag leaking outside the range
    // shows up; the results come out ascending.
    for (int t = 0; t <= 26; ++t) {
        if (s.tag(t))
            gotTags << t;
        if (s.look(t))
            gotLooks << t;
    }
    QCOMPARE(gotTags, tags);
    QCOMPARE(gotLooks, looks);
}

void tst_live_selection::deselect()
{
    LiveSelection s;
    s.reset(3);
    // Selects target 2 with a right click in the right interface, so there is a tag and a look to
    // clear.
    s.iconMouseDown(2, R, Qt::NoModifier, {false, true});
    s.deselect(2);
    QVERIFY(!s.tag(2) && !s.look(2));
    // Outside the targets nothing is selected or changed.
    QVERIFY(!s.iconMouseDown(4, R, Qt::NoModifier, {false, true}));
    QVERIFY(!s.tag(4));
}

QTEST_MAIN(tst_live_selection)
#include "tst_live_selection.moc"
