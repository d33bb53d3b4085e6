// The column headers of the program grid as the operator sees them: every
// "Target # n" and "Groups # n" is drawn whole at the column's own width.
#include "base/twips.h"
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"
#include "windows/main/program_grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QtTest>

using namespace qvn;

class tst_grid_headers : public QObject {
    Q_OBJECT
private slots:
    void wholeNumberShows_data();
    void wholeNumberShows();
};

namespace {

// The columns of dark pixels (the text) inside a header section's picture,
// as the span from the first to the last; the section's edge lines are left
// out. {-1, -1} when there are none.
QPair<int, int> inkSpan(const QImage& img, int x0, int width)
{
    int first = -1, last = -1;
    for (int x = std::max(x0 + 2, 0); x < std::min(x0 + width - 2, img.width()); ++x) {
        for (int y = 2; y < img.height() - 2; ++y) {
            if (qGray(img.pixel(x, y)) < 110) {
                if (first < 0)
                    first = x - x0;
                last = x - x0;
                break;
            }
        }
    }
    return {first, last};
}

// The header's picture with the section of column c (grid numbering) in view.
QImage headerPicture(ProgramGridView& v, int c, int* x)
{
    QHeaderView* h = v.horizontalHeader();
    v.horizontalScrollBar()->setValue(c - 1);
    QApplication::processEvents();
    *x = h->sectionViewportPosition(c - 1);
    return h->grab().toImage();
}

} // namespace

void tst_grid_headers::wholeNumberShows_data()
{
    QTest::addColumn<bool>("groups");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("column");

    QTest::newRow("Target # 1") << false << 200 << 1;
    QTest::newRow("Target # 99") << false << 200 << 99;
    QTest::newRow("Target # 100") << false << 200 << 100;
    QTest::newRow("Target # 200") << false << 200 << 200;
    QTest::newRow("Target # 8 of 8") << false << 8 << 8;
    QTest::newRow("Groups # 99 of 99") << true << 99 << 99;
    QTest::newRow("Groups # 100") << true << 200 << 100;
    QTest::newRow("Groups # 200") << true << 200 << 200;
}

void tst_grid_headers::wholeNumberShows()
{
    QFETCH(bool, groups);
    QFETCH(int, count);
    QFETCH(int, column);

    auto* grid = new ProgramGrid;
    SetupGrid(*grid, 10, groups, groups ? 8 : count, groups ? count : 0);
    ProgramGridView v(grid);
    v.resize(700, 300);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QHeaderView* h = v.horizontalHeader();
    const QString text = grid->text(0, column);
    const int documented = groups ? groupColumnTwips(count) : TargetColumnTwips;
    QCOMPARE(h->sectionSize(column - 1), twipsToPixels(documented));

    // The picture: the text drawn at the column's width is as wide as the
    // same text drawn in a column wide enough for any text, so nothing of it
    // is cut off.
    const int width = h->sectionSize(column - 1);
    // The text with the header's margins fits the section.
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const int needed = QFontMetrics(h->font()).horizontalAdvance(text) + 2 * margin;

    int x = 0;
    const QImage atWidth = headerPicture(v, column, &x);
    const QPair<int, int> cut = inkSpan(atWidth, x, width);
    h->resizeSection(column - 1, 400);
    v.resize(1300, 300);
    const QImage wide = headerPicture(v, column, &x);
    const QPair<int, int> whole = inkSpan(wide, x, 400);
    QVERIFY(whole.first >= 0);
    const int cutWidth = cut.second - cut.first, wholeWidth = whole.second - whole.first;
    QVERIFY2(qAbs(cutWidth - wholeWidth) <= 1,
             qPrintable(QStringLiteral("%1: %2 pixels of text drawn, %3 when whole")
                            .arg(text)
                            .arg(cutWidth)
                            .arg(wholeWidth)));
    QVERIFY2(needed <= width, qPrintable(QStringLiteral("%1 needs %2 pixels").arg(text).arg(needed)));
}

QTEST_MAIN(tst_grid_headers)
#include "tst_grid_headers.moc"
