// The range picture's layout in twips: canvas sizes and row labels for both
// start locations and the three icon sizes, each part of a target in every
// window, the target map, and the counts the picture uses.
#include "files/settings.h"
#include "model/range/range_labels.h"
#include "model/range/range_layout.h"
#include "model/range/target_map.h"

#include <QtTest>

using namespace qvn;

// Checks the pure layout step that turns LayoutOptions into a RangeLayout in twips, with no
// widgets involved. Each case builds options with options(), lays them out on a fresh TargetMap,
// and compares the canvas size, the row labels as "row@top" text, and the icon, number, serial and
// hit rectangles of single targets. The cases cover the three windows, the three icon sizes plus
// Unknown, top and bottom start, and the groups and KD-Series flags. Further tests check how
// TargetMap fills, how counts read from Settings are clamped, and the label texts.
Q_DECLARE_METATYPE(qvn::RangeWindow)
Q_DECLARE_METATYPE(qvn::IconSize)
Q_DECLARE_METATYPE(qvn::LayoutOptions)

namespace {

LayoutOptions options(RangeWindow w, IconSize size, bool bottom, int n, int cols, bool groups = false,
                      bool kd = false)
{
    LayoutOptions o;
    o.window = w;
    o.size = size;
    o.startAtBottom = bottom;
    o.numTargets = n;
    o.cols = cols;
    o.groups = groups;
    o.kdSeries = kd;
    return o;
}

// Uses a new TargetMap each time, so no call sees cells left by another.
RangeLayout layOut(const LayoutOptions& o)
{
    TargetMap map;
    return layOutRange(o, map);
}

// "row@top" for every row label in the order placed.
QString rowLabels(const RangeLayout& l)
{
    QStringList parts;
    for (const PlacedRowLabel& r : l.rows) {
        // A label off the fixed column at x 120, or not 735 x 255 twips, turns the result into an
        // error text naming its row, so the comparison fails there.
        if (r.rect.left() != 120 || r.rect.size() != QSize(735, 255))
            return QStringLiteral("misplaced row label %1").arg(r.row);
        parts << QStringLiteral("%1@%2").arg(r.row).arg(r.rect.top());
    }
    return parts.join(u' ');
}

// Returns a pointer into l.targets, valid only while that layout lives, or nullptr when the target
// was not placed.
const PlacedTarget* find(const RangeLayout& l, int t)
{
    for (const PlacedTarget& p : l.targets)
        if (p.target == t)
            return &p;
    return nullptr;
}

} // namespace

class tst_range_layout : public QObject {
    Q_OBJECT
private slots:
    void canvasAndRows_data();
    void canvasAndRows();
    void targetParts_data();
    void targetParts();
    void bottomLeftOrder();
    void targetMap();
    void countsBelowOneAndWideRows();
    void labelTexts();
};

void tst_range_layout::canvasAndRows_data()
{
    QTest::addColumn<RangeWindow>("window");
    QTest::addColumn<IconSize>("size");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<int>("targets");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QString>("rows");

    const auto view = RangeWindow::LayoutView;
    const auto run = RangeWindow::Running;
    // Top left: a partial last row adds a row step and 250, every layout 250.
    QTest::newRow("top medium 7/5") << view << IconSize::Medium << false << 7 << 5 << QSize(6320, 4470)
                                    << "1@770 2@2570";
    // Medium columns are 1080 twips apart from x 920, so five across give 920 + 5 x 1080 = 6320
    // wide, and three give 4160.
    QTest::newRow("top medium 10/5 full rows") << view << IconSize::Medium << false << 10 << 5 << QSize(6320, 4220)
                                               << "1@770 2@2570";
    QTest::newRow("top medium 3/5 no full row") << view << IconSize::Medium << false << 3 << 5 << QSize(4160, 3155)
                                                << "1@770";
    QTest::newRow("top medium 1/1") << view << IconSize::Medium << false << 1 << 1 << QSize(2000, 2420) << "1@770";
    QTest::newRow("top medium 1/5") << view << IconSize::Medium << false << 1 << 5 << QSize(2000, 3155) << "1@770";
    // Large columns step 1600 (8920 = 920 + 5 x 1600) and rows step 2500; small columns step 900
    // and rows 1350.
    QTest::newRow("top large 7/5") << view << IconSize::Large << false << 7 << 5 << QSize(8920, 5870)
                                   << "1@770 2@3270";
    QTest::newRow("top small 7/5") << view << IconSize::Small << false << 7 << 5 << QSize(5420, 3570)
                                   << "1@770 2@2120";
    // The running window spaces rows further apart: 2000 for medium instead of 1800, and 1650 for
    // small instead of 1350.
    QTest::newRow("top running medium 7/5") << run << IconSize::Medium << false << 7 << 5 << QSize(6320, 4870)
                                            << "1@770 2@2770";
    QTest::newRow("top running small 10/5") << run << IconSize::Small << false << 10 << 5 << QSize(5420, 3920)
                                            << "1@770 2@2420";
    // With an Unknown icon size both steps are 0, so every row label lands at 770 and the canvas
    // is 920 x 870.
    QTest::newRow("top unknown size piles up") << view << IconSize::Unknown << false << 7 << 5 << QSize(920, 870)
                                               << "1@770 2@770";
    // Bottom left: the highest row at the top, exactly 370 + rows x step.
    QTest::newRow("bottom medium 7/5") << view << IconSize::Medium << true << 7 << 5 << QSize(6320, 3970)
                                       << "2@770 1@2570";
    // Bottom start: 7 and 10 targets in rows of 5 both need 2 rows, so both canvases are 370 + 2 x
    // 1800 = 3970 high.
    QTest::newRow("bottom medium 10/5") << view << IconSize::Medium << true << 10 << 5 << QSize(6320, 3970)
                                        << "2@770 1@2570";
    QTest::newRow("bottom medium 1/1") << view << IconSize::Medium << true << 1 << 1 << QSize(2000, 2170) << "1@770";
    QTest::newRow("bottom medium 1/5") << view << IconSize::Medium << true << 1 << 5 << QSize(2000, 2170) << "1@770";
    // Eleven large targets take 3 rows: 370 + 3 x 2500 = 7870 high, with labels 3, 2, 1 from the
    // top.
    QTest::newRow("bottom large 11/5") << view << IconSize::Large << true << 11 << 5 << QSize(8920, 7870)
                                       << "3@770 2@3270 1@5770";
    QTest::newRow("bottom small 3/5") << view << IconSize::Small << true << 3 << 5 << QSize(3620, 1720) << "1@770";
    QTest::newRow("bottom running large 7/5") << run << IconSize::Large << true << 7 << 5 << QSize(8920, 5370)
                                              << "2@770 1@3270";
}

void tst_range_layout::canvasAndRows()
{
    QFETCH(RangeWindow, window);
    QFETCH(IconSize, size);
    QFETCH(bool, bottom);
    QFETCH(int, targets);
    QFETCH(int, cols);
    QFETCH(QSize, canvas);
    QFETCH(QString, rows);
    const RangeLayout l = layOut(options(window, size, bottom, targets, cols));
    QCOMPARE(l.canvas, canvas);
    QCOMPARE(rowLabels(l), rows);
    // Every target is placed exactly once.
    QCOMPARE(int(l.targets.size()), targets);
}

void tst_range_layout::targetParts_data()
{
    QTest::addColumn<LayoutOptions>("opts");
    QTest::addColumn<int>("target");
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<QRect>("number");
    QTest::addColumn<QRect>("serial");
    QTest::addColumn<QRect>("hits");

    const auto view = RangeWindow::LayoutView;
    const auto run = RangeWindow::Running;
    const auto live = RangeWindow::LiveMode;
    // Label boxes: the template's 975 x 255 twips, narrowed to the column
    // step and shortened to the room above the next part below.
    const QSize lbl(975, 255);
    const QSize number(975, 250);            // ends where the icon starts
    const QSize overHits(975, 200);          // the hit label starts 200 below
    const QSize smallNumber(900, 250);       // small columns are 900 apart
    const QSize smallLbl(900, 255);
    const QSize smallShort(900, 200);
    // An empty QRect marks a part the layout does not place for that target.
    const QRect none;
    // Target 1 of a medium layout: its icon is at (920, 370), 960 x 1110, and its number label
    // fills the 250 twips above it, from 120 to 370.
    QTest::newRow("medium first target") << options(view, IconSize::Medium, false, 7, 5) << 1
                                         << QRect(920, 370, 960, 1110) << QRect(QPoint(920, 120), number) << none
                                         << none;
    // Target 7 is the second in row 2, one column step right (2000) and one row step down (370 +
    // 1800 = 2170); its serial label starts at 3370, 90 below the icon's bottom at 3280.
    QTest::newRow("medium partial row, kd") << options(view, IconSize::Medium, false, 7, 5, false, true) << 7
                                            << QRect(2000, 2170, 960, 1110) << QRect(QPoint(2000, 1920), number)
                                            << QRect(QPoint(2000, 3370), lbl) << none;
    QTest::newRow("large kd") << options(view, IconSize::Large, false, 7, 5, false, true) << 7
                              << QRect(2520, 2870, 1410, 1635) << QRect(QPoint(2670, 2590), lbl)
                              << QRect(QPoint(2670, 4570), lbl) << none;
    // The next row's number label starts 200 under the serial number's top.
    QTest::newRow("small kd") << options(view, IconSize::Small, false, 7, 5, false, true) << 7
                              << QRect(1820, 1720, 735, 855) << QRect(QPoint(1670, 1470), smallNumber)
                              << QRect(QPoint(1670, 2620), smallShort) << none;
    // In the running window the hit label sits under the serial label, which is cut to 200 high so
    // that it ends where the hits start: 3570 + 200 = 3770.
    QTest::newRow("running medium kd: hit label") << options(run, IconSize::Medium, false, 7, 5, false, true) << 7
                                                  << QRect(2000, 2370, 960, 1110) << QRect(QPoint(2000, 2120), number)
                                                  << QRect(QPoint(2000, 3570), overHits)
                                                  << QRect(QPoint(2000, 3770), lbl);
    QTest::newRow("live large kd: hit label") << options(live, IconSize::Large, false, 2, 5, false, true) << 2
                                              << QRect(2520, 370, 1410, 1635) << QRect(QPoint(2670, 90), lbl)
                                              << QRect(QPoint(2670, 2070), overHits) << QRect(QPoint(2670, 2270), lbl);
    QTest::newRow("running small kd bottom") << options(run, IconSize::Small, true, 7, 5, false, true) << 1
                                             << QRect(920, 2020, 735, 855) << QRect(QPoint(770, 1770), smallNumber)
                                             << QRect(QPoint(770, 2920), smallShort)
                                             << QRect(QPoint(770, 3120), smallLbl);
    // With groups on, no hit label is placed and the serial label keeps its full 255 height.
    QTest::newRow("running kd groups: no hit label") << options(run, IconSize::Medium, false, 7, 5, true, true) << 7
                                                     << QRect(2000, 2370, 960, 1110) << QRect(QPoint(2000, 2120), number)
                                                     << QRect(QPoint(2000, 3570), lbl) << none;
    QTest::newRow("running not kd: no serial, no hits") << options(run, IconSize::Medium, false, 7, 5) << 7
                                                        << QRect(2000, 2370, 960, 1110)
                                                        << QRect(QPoint(2000, 2120), number) << none << none;
    // An Unknown size stacks every part of target 7 at the first target's spot.
    QTest::newRow("unknown size: all at the start") << options(view, IconSize::Unknown, false, 7, 5, false, true) << 7
                                                    << QRect(920, 370, 960, 1110) << QRect(QPoint(920, 370), lbl)
                                                    << QRect(QPoint(920, 370), lbl) << none;
}

void tst_range_layout::targetParts()
{
    QFETCH(LayoutOptions, opts);
    QFETCH(int, target);
    QFETCH(QRect, icon);
    QFETCH(QRect, number);
    QFETCH(QRect, serial);
    QFETCH(QRect, hits);
    const RangeLayout l = layOut(opts);
    const PlacedTarget* p = find(l, target);
    QVERIFY(p);
    QCOMPARE(p->icon, icon);
    QCOMPARE(p->number, number);
    QCOMPARE(p->serial, serial);
    QCOMPARE(p->hits, hits);
}

void tst_range_layout::bottomLeftOrder()
{
    // Bottom left, 7 in rows of 5: the partial row 2 is on top, starting at
    // the left edge; row 1 holds targets 1 to 5 at the bottom.
    const RangeLayout l = layOut(options(RangeWindow::LayoutView, IconSize::Medium, true, 7, 5));
    QStringList places;
    for (const PlacedTarget& p : l.targets)
        places << QStringLiteral("%1:%2,%3").arg(p.target).arg(p.icon.left()).arg(p.icon.top());
    // Targets are listed in the order placed, top row first, so 6 and 7 come before 1.
    QCOMPARE(places.join(u' '), QStringLiteral("6:920,370 7:2000,370 1:920,2170 2:2000,2170 3:3080,2170 "
                                               "4:4160,2170 5:5240,2170"));
}

void tst_range_layout::targetMap()
{
    TargetMap map;
    map.cells[3][3] = 99;   // left over from an earlier fill
    // BuildTargetMap must clear such stale cells, so (3, 3) reads 0 afterwards.
    BuildTargetMap(map, 7, 5);
    // Seven targets in rows of 5 fill row 1 and two cells of row 2; the other cells read 0, as
    // does row 0.
    QCOMPARE(map.RowCount, 2);
    for (int c = 1; c <= 5; ++c)
        QCOMPARE(map.at(1, c), c);
    QCOMPARE(map.at(2, 1), 6);
    QCOMPARE(map.at(2, 2), 7);
    QCOMPARE(map.at(2, 3), 0);
    QCOMPARE(map.at(3, 3), 0);
    QCOMPARE(map.at(0, 1), 0);

    // 200 targets in rows of 7 make 28 full rows plus one; the target at (r, c) is (r - 1) x 7 +
    // c, so (29, 4) is 28 x 7 + 4 = 200 and (29, 5) is empty.
    BuildTargetMap(map, 200, 7);
    QCOMPARE(map.RowCount, 29);
    QCOMPARE(map.at(29, 4), 200);
    QCOMPARE(map.at(29, 5), 0);

    // One column gives one row per target.
    BuildTargetMap(map, 200, 1);
    QCOMPARE(map.RowCount, 200);
    QCOMPARE(map.at(200, 1), 200);
}

void tst_range_layout::countsBelowOneAndWideRows()
{
    // A hand-edited settings file: Cols below 1 counts as 1 (as 0 does),
    // no targets as 1; wider rows than the map stay as configured.
    Settings s;
    s.NumTargets = 0;
    s.Cols = -3;
    s.IconSize = QStringLiteral("Small");
    // layoutOptions also maps the Settings text "Small" to IconSize::Small.
    LayoutOptions o = layoutOptions(RangeWindow::LayoutView, s);
    QCOMPARE(o.numTargets, 1);
    QCOMPARE(o.cols, 1);
    QCOMPARE(o.size, IconSize::Small);

    s.NumTargets = 5;
    s.Cols = -3;
    s.StartAtBottom = true;
    RangeLayout l = layOut(layoutOptions(RangeWindow::LayoutView, s));
    // Five small targets in one column from the bottom give five rows 1350 apart, with row 5 on
    // top at 770.
    QCOMPARE(rowLabels(l), QStringLiteral("5@770 4@2120 3@3470 2@4820 1@6170"));

    s.NumTargets = 200;
    // 30000 columns exceed 200 targets, so all of them fit in one row for either start; small
    // icons are 900 apart, so the last sits at 920 + 199 x 900 and the canvas is one step wider.
    s.Cols = 30000;
    for (bool bottom : {true, false}) {
        s.StartAtBottom = bottom;
        l = layOut(layoutOptions(RangeWindow::LayoutView, s));
        QCOMPARE(int(l.targets.size()), 200);
        QCOMPARE(rowLabels(l), QStringLiteral("1@770"));
        QCOMPARE(l.targets.back().target, 200);
        QCOMPARE(l.targets.back().icon.left(), 920 + 199 * 900);
        QCOMPARE(l.canvas.width(), 920 + 200 * 900);
    }
}

void tst_range_layout::labelTexts()
{
    QCOMPARE(rowLabelText(12), QStringLiteral("Row 12"));
    QCOMPARE(targetNumberText(5), QStringLiteral("Target 5"));
    QCOMPARE(targetGroupText(0), QStringLiteral("Group 0"));
    QCOMPARE(targetSerialText(1875), QStringLiteral("SN 1875"));
    // Without a count the label ends after "Hits: "; with one, empty text shows as 0 and any other
    // text is appended as it is.
    QCOMPARE(hitLabelText(QString(), false), QStringLiteral("Hits: "));
    QCOMPARE(hitLabelText(QString(), true), QStringLiteral("Hits: 0"));
    QCOMPARE(hitLabelText(QStringLiteral("0C"), true), QStringLiteral("Hits: 0C"));
}

QTEST_APPLESS_MAIN(tst_range_layout)
#include "tst_range_layout.moc"
