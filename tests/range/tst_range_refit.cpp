// The re-fit of the range viewport: rows as counted, the nominal ranges with
// the worked example, the far-edge rule that lets large icons scroll into
// view, the wide column product, windows too small to show a pixel, and the
// viewport's size.
#include "model/range/range_refit.h"

#include <QtTest>

using namespace qvn;

Q_DECLARE_METATYPE(qvn::RefitInput)

namespace {

constexpr int Bar = 17 * 15;   // a scroll bar 17 pixels wide

RefitInput input(RangeWindow w, IconSize size, int n, int cols, QSize inner, QSize frame, QSize canvas)
{
    RefitInput in;
    in.window = w;
    in.size = size;
    in.numTargets = n;
    in.cols = cols;
    in.inner = inner;
    in.outer = inner + frame;
    in.canvas = canvas;
    in.viewport = QSize(4000, 3000);
    in.barThickness = Bar;
    return in;
}

QString text(const BarRange& b)
{
    return QStringLiteral("%1 max %2 page %3").arg(b.visible ? "shown" : "hidden").arg(b.max).arg(b.largeChange);
}

} // namespace

class tst_range_refit : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void workedExample();
    void bars_data();
    void bars();
    void wideColumnProduct();
    void tooSmallToShowAPixelKeepsTheLastRanges();
    void viewportSize_data();
    void viewportSize();
};

void tst_range_refit::rows_data()
{
    QTest::addColumn<int>("targets");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::newRow("7/5 ragged") << 7 << 5 << 2;
    QTest::newRow("10/5 even quotient") << 10 << 5 << 2;
    QTest::newRow("15/5 odd quotient counts one more") << 15 << 5 << 4;
    QTest::newRow("5/5") << 5 << 5 << 2;
    QTest::newRow("20/5") << 20 << 5 << 4;
    QTest::newRow("25/5") << 25 << 5 << 6;
    QTest::newRow("cols 0 counts as 1") << 3 << 0 << 4;
    QTest::newRow("cols -2 counts as 1") << 3 << -2 << 4;
}

void tst_range_refit::rows()
{
    QFETCH(int, targets);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QCOMPARE(refitRows(targets, cols), rows);
}

void tst_range_refit::workedExample()
{
    // 20 targets in rows of 5, medium icons, "Range" view, inner height 6000
    // and width 7500 twips.
    QCOMPARE(nominalVerticalMax(4, 6000, 1800, 15), 200);
    QCOMPARE(pageStep(200, 6000 / 15), 200);
    QCOMPARE(nominalHorizontalMax(5, 7500, 15), -110);

    // The whole re-fit, with a window frame of 40 pixels and the canvas the
    // layout gives (bottom left): the far edge is within the nominal range,
    // so the example's figures stand.
    const RefitResult r = refitViewport(input(RangeWindow::LayoutView, IconSize::Medium, 20, 5, QSize(7500, 6000),
                                              QSize(600, 600), QSize(6320, 7570)),
                                        {}, {});
    QCOMPARE(text(r.vertical), QStringLiteral("shown max 200 page 200"));
    QCOMPARE(r.horizontal.visible, false);
}

void tst_range_refit::bars_data()
{
    QTest::addColumn<RefitInput>("in");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");

    // 60 large icons in rows of 10: the nominal ranges (150 and 640) stop
    // short of the canvas (16920 x 15370); the maxima reach its far edges,
    // each bar narrowing the other's client area.
    QTest::newRow("large icons reach the far edge")
        << input(RangeWindow::LayoutView, IconSize::Large, 60, 10, QSize(9000, 6000), QSize(600, 600),
                 QSize(16920, 15370))
        << "shown max 515 page 515" << "shown max 735 page 367";
    // One row of 5 large icons is 8920 wide: the nominal range is negative,
    // yet the last 470 twips need a bar.
    QTest::newRow("a bar the nominal range would hide")
        << input(RangeWindow::LayoutView, IconSize::Large, 5, 5, QSize(8000, 9000), QSize(600, 600),
                 QSize(8920, 2870))
        << "shown max 32 page 32" << "hidden max 0 page 1";
    // Small icons in the "Range" view: the nominal ranges are larger than the
    // canvas needs, and stand.
    QTest::newRow("small icons keep the nominal range")
        << input(RangeWindow::LayoutView, IconSize::Small, 200, 20, QSize(9000, 6000), QSize(600, 600),
                 QSize(18920, 13870))
        << "shown max 870 page 435" << "shown max 800 page 266";
    // The running windows' taller rows and smaller viewport: the far edge
    // decides the vertical range even for small icons.
    QTest::newRow("running small: far edge decides")
        << input(RangeWindow::Running, IconSize::Small, 200, 20, QSize(9000, 6000), QSize(600, 600),
                 QSize(18920, 16870))
        << "shown max 870 page 435" << "shown max 869 page 289";
}

void tst_range_refit::bars()
{
    QFETCH(RefitInput, in);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    const RefitResult r = refitViewport(in, {}, {});
    QCOMPARE(text(r.horizontal), horizontal);
    QCOMPARE(text(r.vertical), vertical);
}

void tst_range_refit::wideColumnProduct()
{
    // 31 x 1080 and 32767 x 1080 do not fit 16 bits; they are counted wide.
    QCOMPARE(nominalHorizontalMax(31, 9000, 15), 1662);
    QCOMPARE(nominalHorizontalMax(32767, 9000, 15), 2358654);
    const RefitResult r = refitViewport(input(RangeWindow::LayoutView, IconSize::Small, 200, 32767, QSize(9000, 6000),
                                              QSize(600, 600), QSize(180920, 1720)),
                                        {}, {});
    QCOMPARE(text(r.horizontal), QStringLiteral("shown max 2358654 page 599"));
}

void tst_range_refit::tooSmallToShowAPixelKeepsTheLastRanges()
{
    const BarRange lastH{true, 120, 60};
    const BarRange lastV{false, 33, 11};
    for (const QSize inner : {QSize(0, 0), QSize(14, 14), QSize(9000, 7), QSize(7, 6000)}) {
        const RefitInput in = input(RangeWindow::LayoutView, IconSize::Large, 60, 10, inner, QSize(0, 0),
                                    QSize(16920, 15370));
        const RefitResult r = refitViewport(in, lastH, lastV);
        if (inner.width() < 15)
            QCOMPARE(r.horizontal, lastH);
        else
            QCOMPARE(r.horizontal.visible, true);
        if (inner.height() < 15)
            QCOMPARE(r.vertical, lastV);
        else
            QCOMPARE(r.vertical.visible, true);
    }
    // A hidden bar keeps its maximum and page step.
    const RefitResult r = refitViewport(input(RangeWindow::LayoutView, IconSize::Medium, 1, 1, QSize(9000, 6000),
                                              QSize(600, 600), QSize(2000, 2170)),
                                        lastH, lastV);
    QCOMPARE(r.horizontal, (BarRange{false, 120, 60}));
    QCOMPARE(r.vertical, (BarRange{false, 33, 11}));
}

void tst_range_refit::viewportSize_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("viewport");
    const int view = int(RangeWindow::LayoutView);
    const int run = int(RangeWindow::Running);
    const int live = int(RangeWindow::LiveMode);
    QTest::newRow("range view") << view << QSize(9000, 6000) << QSize(8850, 4000);
    QTest::newRow("running 2400 high keeps its size") << run << QSize(9000, 2400) << QSize(4000, 3000);
    QTest::newRow("running 2600 high") << run << QSize(9000, 2600) << QSize(8850, 100);
    QTest::newRow("live 2500 high keeps its size") << live << QSize(9000, 2500) << QSize(4000, 3000);
    QTest::newRow("150 wide keeps its size") << view << QSize(150, 6000) << QSize(4000, 3000);
    QTest::newRow("165 wide") << view << QSize(165, 6000) << QSize(15, 4000);
}

void tst_range_refit::viewportSize()
{
    QFETCH(int, window);
    QFETCH(QSize, outer);
    QFETCH(QSize, viewport);
    RefitInput in = input(RangeWindow(window), IconSize::Medium, 20, 5, outer, QSize(0, 0), QSize(6320, 7570));
    QCOMPARE(refitViewport(in, {}, {}).viewport, viewport);
}

QTEST_APPLESS_MAIN(tst_range_refit)
#include "tst_range_refit.moc"
