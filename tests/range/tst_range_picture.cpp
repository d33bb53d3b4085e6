// The range picture component as the three windows use it: the labels a
// rendered picture shows, icon states and the selected look repainting only
// their icon, scrolling, one re-fit per layout, and scroll ranges that reach
// the canvas's far edge.
#include "model/range/state_pictures.h"
#include "support/test_context.h"
#include "windows/app_context.h"
#include "windows/range/frm_live_mode.h"
#include "windows/range/range_canvas.h"
#include "windows/range/range_display.h"
#include "windows/range/range_picture.h"
#include "windows/range/range_viewport.h"

#include <QPainter>
#include <QScrollBar>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

// Registering these enums lets the data tables put them in columns that the test functions read
// back with QFETCH.
Q_DECLARE_METATYPE(qvn::RangeWindow)
Q_DECLARE_METATYPE(qvn::IconSize)

namespace {

// A window that holds a picture of the given kind, laid out from `s`.
struct Host {
    // The settings are written into the context before the picture is built. Scroll bars are set
    // up before the first layout, because a resize with no bars yet does no re-fit, as
    // oneRefitPerLayout checks.
    Host(TestContext& t, RangeWindow kind, const Settings& s)
    {
        t.ctx().settings = s;
        // A fixed 800 x 600 pixel host keeps the canvas and the bar ranges the same on each run.
        window.resize(800, 600);
        picture = new RangePicture(window, kind, t.ctx());
        picture->setUpScrollBars();
        picture->layOut();
    }
    QWidget window;
    RangePicture* picture = nullptr;
};

// Builds the settings a test needs. `kd` sets TargetKDSeries, which with UseGroups decides whether
// serial-number and hit labels exist at all. Counts are narrowed to the 16-bit fields.
Settings settings(int targets, int cols, const char* icon, bool kd = false, bool groups = false, bool bottom = false)
{
    Settings s;
    s.NumTargets = std::int16_t(targets);
    s.Cols = std::int16_t(cols);
    s.IconSize = QString::fromLatin1(icon);
    s.TargetKDSeries = kd;
    s.UseGroups = groups;
    s.StartAtBottom = bottom;
    return s;
}

QImage rendered(RangePicture& p)
{
    // The grab is converted to RGB32 so that comparing it with expectedLabel's RGB32 images
    // compares like formats.
    return p.PicMain->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What a label box shows with this text: the text centred (or, for row
// labels, from the left) at the top, in the canvas's label font.
QImage expectedLabel(const RangeCanvas& canvas, const QSize& size, const QString& text, bool centred)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(canvas.palette().color(QPalette::Window));
    QPainter p(&img);
    p.setFont(canvas.labelFont());
    p.setPen(canvas.palette().color(QPalette::WindowText));
    const QFontMetricsF m(canvas.labelFont());
    // Worked case: a 100-pixel box and a text 40 pixels wide start the text at x = 30. Row labels
    // start at 0.
    const double x = centred ? (size.width() - m.horizontalAdvance(text)) / 2 : 0.0;
    // The baseline goes at the ascent, so the top of the glyphs meets the top of the box.
    p.drawText(QPointF(x, m.ascent()), text);
    return img;
}

// Whether the rendered picture shows `text` in element e. Only the line of
// text is compared: in the running windows the hit label covers the lower
// edge of the serial-number label.
bool shows(const QImage& picture, const RangeCanvas& canvas, const PictureElement* e, const QString& text)
{
    // A null element is a label the window or mode leaves out, so it cannot show any text.
    if (!e)
        return false;
    // The compared height is one line of the label font, cut down to the box height if the box is
    // shorter.
    const int line = std::min(e->pixels.height(), QFontMetrics(canvas.labelFont()).height());
    const QRect r(e->pixels.topLeft(), QSize(e->pixels.width(), line));
    // Row labels are drawn from the left and every other kind is centred, the same as the canvas
    // does.
    const QImage want = expectedLabel(canvas, e->pixels.size(), text, e->kind != PictureElementKind::RowLabel);
    // Only the top `line` rows of the expected image are compared, matching the strip taken from
    // the picture.
    return picture.copy(r) == want.copy(QRect(QPoint(0, 0), r.size()));
}

// Whether icon e shows this picture inside its 2-pixel border.
bool showsPicture(const QImage& rendered, const PictureElement* e, const QImage& picture)
{
    // The 2-pixel inset on each side means the state picture must be exactly 4 pixels narrower and
    // shorter than the icon box, or the comparison fails.
    return e && rendered.copy(e->pixels.adjusted(2, 2, -2, -2)) == picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// QtTest runs each private slot as a test function, and calls the matching _data slot first to
// supply its rows.
class tst_range_picture : public QObject {
    Q_OBJECT
private slots:
    void renderedLabels();
    void labelsPerWindowAndMode_data();
    void labelsPerWindowAndMode();
    void stateChangeRepaintsOnlyThatIcon();
    void selectedLookIsPlain_data();
    void selectedLookIsPlain();
    void unknownIconSizeShowsNoPicture();
    void scrollingMovesTheCanvas();
    void oneRefitPerLayout();
    void rangesReachTheFarEdge_data();
    void rangesReachTheFarEdge();
    void labelsShowWhole_data();
    void labelsShowWhole();
    void hiddenBarReturnsToItsStart_data();
    void hiddenBarReturnsToItsStart();
};

void tst_range_picture::renderedLabels()
{
    TestContext t;
    // 7 targets in 5 columns give two rows, so row labels 1 and 2 exist and there is no third.
    Settings s = settings(7, 5, "Medium", true);
    // Only target 3 gets a serial number, so target 4 shows the default 0.
    s.SerialNum[3] = 1875;
    // Only target 2 has a stored hit text, so target 1 shows the bare prefix.
    t.ctx().HitScoreData[2] = QStringLiteral("12");
    Host h(t, RangeWindow::Running, s);
    RangePicture& p = *h.picture;
    const QImage img = rendered(p);
    const RangeCanvas& c = *p.PicMain;

    QVERIFY(shows(img, c, p.LblRow(1), "Row 1"));
    QVERIFY(shows(img, c, p.LblRow(2), "Row 2"));
    QVERIFY(!p.LblRow(3));
    for (int target = 1; target <= 7; ++target) {
        QVERIFY(shows(img, c, p.PicTargetNum(target), QStringLiteral("Target %1").arg(target)));
        // Every icon opens in the Down state, drawn at the medium size.
        QVERIFY(showsPicture(img, p.PicTarget(target), statePicture(Action::Down, IconSize::Medium)));
    }
    QVERIFY(!shows(img, c, p.PicTargetNum(7), "Target 6"));   // the check tells texts apart
    QVERIFY(shows(img, c, p.PicTargetSN(3), "SN 1875"));
    QVERIFY(shows(img, c, p.PicTargetSN(4), "SN 0"));
    QVERIFY(shows(img, c, p.PicTargetHits(2), "Hits: 12"));
    QVERIFY(shows(img, c, p.PicTargetHits(1), "Hits: "));   // as stored, at opening

    // The hit label procedures redraw one label.
    p.CurrentTarget = 1;
    // ShowTargetHits works on CurrentTarget, so that is set first. Afterwards the label reads
    // "Hits: 0" where the stored text was empty.
    p.ShowTargetHits();
    // The picture is grabbed again, because the earlier image shows the label before the redraw.
    QVERIFY(shows(rendered(p), c, p.PicTargetHits(1), "Hits: 0"));
}

void tst_range_picture::labelsPerWindowAndMode_data()
{
    // `number` is the text on target 2's number label. `serial` and `hits` say whether those
    // labels exist for target 2.
    QTest::addColumn<RangeWindow>("window");
    QTest::addColumn<bool>("kd");
    QTest::addColumn<bool>("groups");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("serial");
    QTest::addColumn<bool>("hits");
    // Across the rows: groups turn "Target n" into "Group n". Serial labels follow kd. Hit labels
    // appear only in the running and live windows, with kd and without groups.
    QTest::newRow("range view kd") << RangeWindow::LayoutView << true << false << "Target 2" << true << false;
    QTest::newRow("range view groups") << RangeWindow::LayoutView << false << true << "Group 4" << false << false;
    QTest::newRow("running kd") << RangeWindow::Running << true << false << "Target 2" << true << true;
    QTest::newRow("running kd groups") << RangeWindow::Running << true << true << "Group 4" << true << false;
    QTest::newRow("running not kd") << RangeWindow::Running << false << false << "Target 2" << false << false;
    QTest::newRow("live kd") << RangeWindow::LiveMode << true << false << "Target 2" << true << true;
}

void tst_range_picture::labelsPerWindowAndMode()
{
    QFETCH(RangeWindow, window);
    QFETCH(bool, kd);
    QFETCH(bool, groups);
    QFETCH(QString, number);
    QFETCH(bool, serial);
    QFETCH(bool, hits);
    TestContext t;
    // Three targets in two columns, laid out from the bottom.
    Settings s = settings(3, 2, "Small", kd, groups, true);
    // Only target 2 has a group number, so target 1 shows "Group 0" when groups are on.
    s.GroupNum[2] = 4;
    Host h(t, window, s);
    RangePicture& p = *h.picture;
    const QImage img = rendered(p);
    QVERIFY(shows(img, *p.PicMain, p.PicTargetNum(2), number));
    QVERIFY(shows(img, *p.PicMain, p.PicTargetNum(1), groups ? "Group 0" : "Target 1"));
    QCOMPARE(p.PicTargetSN(2) != nullptr, serial);
    QCOMPARE(p.PicTargetHits(2) != nullptr, hits);
}

void tst_range_picture::stateChangeRepaintsOnlyThatIcon()
{
    TestContext t;
    Host h(t, RangeWindow::LiveMode, settings(200, 10, "Large", true));
    RangePicture& p = *h.picture;
    // The window must be shown and exposed before paints are counted, or the baseline paint count
    // would still be zero.
    h.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    QTRY_VERIFY(p.PicMain->paintCount() > 0);
    // These counts are the baseline. A state change must raise only the paint count.
    const int paints = p.PicMain->paintCount();
    const int layouts = p.layoutCount();
    const int refits = p.refitCount();

    QCOMPARE(p.iconState(5), Action::Down);
    // The repaint happens later through the event loop, so the next check waits with QTRY.
    p.setIconState(5, Action::Foe);
    QTRY_VERIFY(p.PicMain->paintCount() > paints);
    // The last painted rectangle equals the icon's box, so nothing else on the canvas was
    // repainted.
    QCOMPARE(p.PicMain->lastPaintRect(), p.PicTarget(5)->pixels);
    QCOMPARE(p.iconState(5), Action::Foe);
    // Neither a layout nor a re-fit ran for the state change.
    QCOMPARE(p.layoutCount(), layouts);
    QCOMPARE(p.refitCount(), refits);
    QVERIFY(showsPicture(rendered(p), p.PicTarget(5), statePicture(Action::Foe, IconSize::Large)));

    // The selected look repaints only its icon, too.
    const int paintsBefore = p.PicMain->paintCount();
    // Selecting the icon follows the same rule: a repaint of its box only, with no layout.
    p.setSelectedLook(5, true);
    QVERIFY(p.selectedLook(5));
    QTRY_VERIFY(p.PicMain->paintCount() > paintsBefore);
    QCOMPARE(p.PicMain->lastPaintRect(), p.PicTarget(5)->pixels);
    QCOMPARE(p.layoutCount(), layouts);
}

void tst_range_picture::selectedLookIsPlain_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<IconSize>("size");
    QTest::newRow("large") << "Large" << IconSize::Large;
    QTest::newRow("medium") << "Medium" << IconSize::Medium;
    QTest::newRow("small") << "Small" << IconSize::Small;
}

void tst_range_picture::selectedLookIsPlain()
{
    // A selected icon wears a frame of the palette's highlight colour at
    // least 4 pixels wide all round, with its picture in place inside; the
    // icons around it show no highlight at all; unselected, it looks as
    // before.
    QFETCH(QString, icon);
    QFETCH(IconSize, size);
    TestContext t;
    // Three targets in three columns make one row, so targets 1 and 3 are the neighbours of target
    // 2.
    Host h(t, RangeWindow::LiveMode, settings(3, 3, icon.toLatin1().constData()));
    RangePicture& p = *h.picture;
    // Each icon is given a different state, so a stray highlight cannot be mistaken for a state
    // picture.
    p.setIconState(1, Action::Friend);
    p.setIconState(2, Action::Foe);
    p.setIconState(3, Action::Edge);
    // The unselected image is kept so the final check can compare against it.
    const QImage before = rendered(p);
    p.setSelectedLook(2, true);
    const QImage img = rendered(p);
    const QRgb highlight = p.PicMain->palette().color(QPalette::Highlight).rgb();

    const QRect box = p.PicTarget(2)->pixels;
    const QRect inside = box.adjusted(4, 4, -4, -4);
    // Every pixel between the box edge and the 4-pixel inset must be exactly the highlight colour.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!inside.contains(x, y) && img.pixel(x, y) != highlight)
                QFAIL(qPrintable(QStringLiteral("no highlight at %1, %2 of the icon").arg(x - box.left()).arg(y - box.top())));
    const QImage picture = statePicture(Action::Foe, size).convertToFormat(QImage::Format_RGB32);
    // The picture sits 2 pixels inside the box, so the 4-pixel inset shows the picture without its
    // own outer 2 pixels. For a box W wide, the picture is W-4 wide and the inside is W-8.
    QCOMPARE(img.copy(inside), picture.copy(2, 2, picture.width() - 4, picture.height() - 4));
    // No pixel of either neighbouring icon may carry the highlight colour.
    for (int other : {1, 3}) {
        const QImage around = img.copy(p.PicTarget(other)->pixels);
        for (int y = 0; y < around.height(); ++y)
            for (int x = 0; x < around.width(); ++x)
                QVERIFY(around.pixel(x, y) != highlight);
    }

    p.setSelectedLook(2, false);
    // Deselecting restores the icon's box pixel for pixel.
    QCOMPARE(rendered(p).copy(box), before.copy(box));
}

void tst_range_picture::unknownIconSizeShowsNoPicture()
{
    TestContext t;
    // "Huge" is not one of the sizes the tests use. With it, the icon has no state before or after
    // setIconState.
    Host h(t, RangeWindow::Running, settings(4, 2, "Huge"));
    RangePicture& p = *h.picture;
    QCOMPARE(p.iconState(1), std::nullopt);
    p.setIconState(1, Action::Friend);
    QCOMPARE(p.iconState(1), std::nullopt);
    // Even without a picture, target 4 keeps a twip rectangle: left 920, top 370, 960 wide, 1110
    // high.
    QCOMPARE(p.PicTarget(4)->twips, QRect(920, 370, 960, 1110));
}

void tst_range_picture::scrollingMovesTheCanvas()
{
    TestContext t;
    // 200 targets in 20 columns overflow the 800 x 600 host in both directions, so both bars
    // appear.
    Host h(t, RangeWindow::LayoutView, settings(200, 20, "Medium"));
    RangePicture& p = *h.picture;
    QVERIFY(p.picScrollBox->barShown(0) && p.picScrollBox->barShown(1));
    // Bar 1 is vertical and steps 76 pixels. Bar 0 is horizontal and steps 1 pixel.
    QCOMPARE(p.picScrollBox->bar(1)->singleStep(), 76);
    QCOMPARE(p.picScrollBox->bar(0)->singleStep(), 1);
    // Bar values are in pixels. Vertical value 10 moves the canvas up 10 pixels, which is -150
    // twips at 15 twips per pixel.
    p.picScrollBox->bar(1)->setValue(10);
    QCOMPARE(p.PicMain->y() * 15, -150);
    p.picScrollBox->bar(0)->setValue(7);
    QCOMPARE(p.PicMain->pos(), QPoint(-7, -10));
    // One single step adds 76 to the value of 10, so the canvas top goes to -86.
    p.picScrollBox->bar(1)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(p.PicMain->y(), -86);
}

void tst_range_picture::oneRefitPerLayout()
{
    TestContext t;
    t.ctx().settings = settings(200, 7, "Small");
    QWidget window;
    window.resize(700, 500);
    RangePicture p(window, RangeWindow::Running, t.ctx());
    // Before setUpScrollBars, a resize of the canvas does no re-fit.
    p.PicMain_Resize();   // no scroll bars yet: no re-fit
    QCOMPARE(p.refitCount(), 0);
    p.setUpScrollBars();
    p.layOut();
    QCOMPARE(p.refitCount(), 1);
    QCOMPARE(p.layoutCount(), 1);
    // The viewport sits 2000 twips down, which is 133 pixels after integer division by 15.
    QCOMPARE(p.picScrollBox->pos(), QPoint(0, 2000 / 15));
    // 28 full rows and a partial one of 4 targets.
    QCOMPARE(p.canvasTwips(), QSize(920 + 7 * 900, 370 + 28 * 1650 + 1650 + 250 + 250));
    // 7220 twips of width is 481 pixels after truncation, and 48720 twips of height is 3248
    // pixels.
    QCOMPARE(p.PicMain->size(), QSize(481, 48720 / 15));
}

void tst_range_picture::rangesReachTheFarEdge_data()
{
    QTest::addColumn<RangeWindow>("window");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("bottom");
    QTest::newRow("range view large") << RangeWindow::LayoutView << "Large" << true;
    QTest::newRow("running large top") << RangeWindow::Running << "Large" << false;
    QTest::newRow("live medium") << RangeWindow::LiveMode << "Medium" << true;
    QTest::newRow("running small") << RangeWindow::Running << "Small" << false;
}

void tst_range_picture::rangesReachTheFarEdge()
{
    QFETCH(RangeWindow, window);
    QFETCH(QString, icon);
    QFETCH(bool, bottom);
    TestContext t;
    Host h(t, window, settings(200, 15, icon.toLatin1().constData(), true, false, bottom));
    RangePicture& p = *h.picture;
    // Both bars go to their maximum, so the canvas is scrolled as far into its lower right as it
    // can go.
    for (int n = 0; n < 2; ++n)
        p.picScrollBox->bar(n)->setValue(p.picScrollBox->bar(n)->maximum());
    const QRect canvas = p.PicMain->geometry();
    const QSize client = p.picScrollBox->client()->size();
    // geometry().right() is the last pixel column. Being below the client width means the canvas's
    // far column, and then its far row, are in view.
    QVERIFY2(canvas.right() < client.width(), qPrintable(QStringLiteral("right %1").arg(canvas.right())));
    QVERIFY2(canvas.bottom() < client.height(), qPrintable(QStringLiteral("bottom %1").arg(canvas.bottom())));
}

void tst_range_picture::labelsShowWhole_data()
{
    QTest::addColumn<RangeWindow>("window");
    QTest::addColumn<QString>("icon");
    // Each icon size is tried in both the layout view and the running window, six rows in all.
    for (const char* icon : {"Large", "Medium", "Small"}) {
        QTest::addRow("range view %s", icon) << RangeWindow::LayoutView << icon;
        QTest::addRow("running %s", icon) << RangeWindow::Running << icon;
    }
}

void tst_range_picture::labelsShowWhole()
{
    // The longest texts the labels carry: six-digit serial numbers, three-
    // digit hit counts, three-digit target numbers. Every text fits its box,
    // no box overlaps another part of the picture, and the picture shows
    // each text whole.
    QFETCH(RangeWindow, window);
    QFETCH(QString, icon);
    TestContext t;
    Settings s = settings(200, 4, icon.toLatin1().constData(), true);
    // Odd targets get 999999 and even ones 888888, the widest six-digit serial numbers.
    for (int target = 1; target <= 200; ++target)
        s.SerialNum[target] = target % 2 ? 999999 : 888888;
    for (int target = 1; target <= 200; ++target)
        t.ctx().HitScoreData[target] = QStringLiteral("888");
    Host h(t, window, s);
    RangePicture& p = *h.picture;
    const QImage img = rendered(p);
    const QFontMetricsF m(p.PicMain->labelFont());

    std::vector<const PictureElement*> parts;
    // Row labels are collected until LblRow returns null, past the last row.
    for (int row = 1; p.LblRow(row); ++row)
        parts.push_back(p.LblRow(row));
    // The first two rows and the last targets are sampled. The labels a window leaves out come
    // back null and are skipped.
    for (int target : {1, 2, 3, 4, 5, 6, 7, 8, 199, 200})
        for (const PictureElement* e : {p.PicTarget(target), p.PicTargetNum(target), p.PicTargetSN(target),
                                        p.PicTargetHits(target)})
            if (e)
                parts.push_back(e);
    // These confirm the long texts actually reached the labels before their size is checked.
    QCOMPARE(p.PicTargetSN(199)->text, QStringLiteral("SN 999999"));
    QCOMPARE(p.PicTargetNum(200)->text, QStringLiteral("Target 200"));
    for (const PictureElement* e : parts) {
        // Icons carry no text, so only labels are measured and compared.
        if (e->kind == PictureElementKind::Icon)
            continue;
        const QString what = QStringLiteral("\"%1\" in %2 x %3 px")
                                 .arg(e->text)
                                 .arg(e->pixels.width())
                                 .arg(e->pixels.height());
        QVERIFY2(m.horizontalAdvance(e->text) <= e->pixels.width() && m.height() <= e->pixels.height(),
                 qPrintable(what + QStringLiteral(" does not fit")));
        const QImage want = expectedLabel(*p.PicMain, e->pixels.size(), e->text,
                                          e->kind != PictureElementKind::RowLabel);
        // Unlike shows(), the whole box is compared here, so any clipped or spilled glyph fails.
        QVERIFY2(img.copy(e->pixels) == want, qPrintable(what + QStringLiteral(" is not shown whole")));
    }
    // Each pair of sampled parts is checked once for overlapping boxes.
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            QVERIFY2(!parts[i]->pixels.intersects(parts[j]->pixels),
                     qPrintable(QStringLiteral("\"%1\" overlaps \"%2\"").arg(parts[i]->text, parts[j]->text)));
}

void tst_range_picture::hiddenBarReturnsToItsStart_data()
{
    QTest::addColumn<RangeWindow>("window");
    QTest::newRow("live mode") << RangeWindow::LiveMode;
    QTest::newRow("range view") << RangeWindow::LayoutView;
}

void tst_range_picture::hiddenBarReturnsToItsStart()
{
    // Scrolled to the far corner, the window is enlarged until neither bar
    // is needed: the picture must come back to its start, or the targets
    // the bars hid stay out of reach.
    QFETCH(RangeWindow, window);
    TestContext t;
    t.ctx().settings = settings(24, 12, "Medium", true);
    // The pointer owns whichever dialog the row builds and deletes it at the end of the test.
    std::unique_ptr<QDialog> w;
    RangePicture* p = nullptr;
    if (window == RangeWindow::LiveMode) {
        auto* live = new frmLiveMode(t.ctx());
        p = live->Picture;
        w.reset(live);
    } else {
        auto* view = new RangeDisplay(t.ctx());
        p = view->Picture;
        w.reset(view);
    }
    // 700 x 300 is small enough that 24 targets in 12 columns need both bars.
    w->resize(700, 300);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    RangeViewport& v = *p->picScrollBox;
    QVERIFY(v.barShown(0) && v.barShown(1));
    for (int n = 0; n < 2; ++n)
        v.bar(n)->setValue(v.bar(n)->maximum());
    // At both maxima the canvas is pushed up and to the left of the client area.
    QVERIFY(p->PicMain->x() < 0 && p->PicMain->y() < 0);

    w->resize(1100, 700);
    // The bars follow the resize through events, so the check waits until both are hidden.
    QTRY_VERIFY(!v.barShown(0) && !v.barShown(1));
    QCOMPARE(p->PicMain->pos(), QPoint(0, 0));
    // Target 1's icon and label show whole in the viewport.
    for (const PictureElement* e : {p->PicTarget(1), p->PicTargetNum(1)}) {
        // The element's top-left corner is mapped from canvas to client coordinates, so the check
        // sees what the viewport actually shows.
        const QRect shown(p->PicMain->mapTo(v.client(), e->pixels.topLeft()), e->pixels.size());
        QVERIFY(v.client()->rect().contains(shown));
    }

    // The same for one bar: the vertical one hides, the horizontal one stays.
    w->resize(700, 300);
    QTRY_VERIFY(v.barShown(0) && v.barShown(1));
    for (int n = 0; n < 2; ++n)
        v.bar(n)->setValue(v.bar(n)->maximum());
    // 700 pixels of height is enough for the vertical bar alone to hide, while 700 pixels of width
    // still needs the horizontal one.
    w->resize(700, 700);
    QTRY_VERIFY(v.barShown(0) && !v.barShown(1));
    QVERIFY(v.bar(0)->value() > 0);
    // The horizontal offset is kept and only the vertical offset returns to 0.
    QCOMPARE(p->PicMain->pos(), QPoint(-v.bar(0)->value(), 0));
}

// QTEST_MAIN creates the application object that the widgets in these tests need.
QTEST_MAIN(tst_range_picture)
#include "tst_range_picture.moc"
