/*
 * Draws the score grid onto a paged device, with positions measured in twips and scaled by the
 * device's logical DPI. printScores begins a painter and works out how many data rows the range
 * covers. It splits those rows into columns with printColumns and draws the page header before the
 * first column and again after each page break. Every column repeats the grid's header row, and
 * positions are fractions of the page in twips, so the layout follows the page size.
 */
#include "model/scores/score_print.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace qvn {

namespace {

constexpr double TwipsPerInch = 1440.0;
// The score grid's look: two columns of 1500 twips, rows of 255 twips.
constexpr double GridColumnTwips = 1500.0;
constexpr double GridRowTwips = 255.0;

// Converts twips to device units and back: at 600 dpi one twip is 600 / 1440 ≈ 0.417 units, and
// the page size in twips is the device size divided by that factor.
class PageScale {
public:
    explicit PageScale(const QPaintDevice& device)
        : m_x(device.logicalDpiX() / TwipsPerInch), m_y(device.logicalDpiY() / TwipsPerInch),
          m_widthTwips(device.width() / m_x), m_heightTwips(device.height() / m_y)
    {
    }
    double x(double twips) const { return twips * m_x; }
    double y(double twips) const { return twips * m_y; }
    double widthTwips() const { return m_widthTwips; }
    double heightTwips() const { return m_heightTwips; }

private:
    double m_x;
    double m_y;
    double m_widthTwips;
    double m_heightTwips;
};

QFont headerFont()
{
    QFont f(QStringLiteral("Arial"), 14);
    f.setBold(true);
    f.setUnderline(true);
    return f;
}

// Centred on 47.5 % of the page width, its top at 5 % of the page height.
void drawHeader(QPainter& p, const PageScale& s, const QString& header)
{
    p.setFont(headerFont());
    const QFontMetricsF m(p.font(), p.device());
    // The header's centre sits at 47.5 % of the page width, and subtracting half the text's
    // advance centres the text on that point.
    const double left = s.x(0.95 * s.widthTwips() / 2) - m.horizontalAdvance(header) / 2;
    const double top = s.y(0.05 * s.heightTwips());
    // drawText takes a baseline, so the ascent is added to put the text's top at `top`.
    p.drawText(QPointF(left, top + m.ascent()), header);
}

// The grid as it shows itself: the header row, then the column's rows.
void drawColumn(QPainter& p, const PageScale& s, const ScoreRows& rows, const PrintColumn& c)
{
    const double left = s.x((c.right ? 0.6 : 0.1) * s.widthTwips());
    const double top = s.y(0.1 * s.heightTwips());
    const double w = s.x(GridColumnTwips);
    const double h = s.y(GridRowTwips);
    p.setFont(QFont(QStringLiteral("Arial"), 8));
    // Row 0, the grid's header, leads every column before its data rows; a column with lastRow
    // below firstRow prints that header row alone.
    std::vector<int> shown{0};
    for (int r = c.firstRow; r <= c.lastRow; ++r)
        shown.push_back(r);
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& row = rows[static_cast<size_t>(shown[i])];
        const double y = top + static_cast<double>(i) * h;
        for (int col = 0; col < 2; ++col) {
            const QRectF cell(left + col * w, y, w, h);
            p.drawRect(cell);
            // Header and target numbers are centred, scores stand at the left.
            const bool centred = shown[i] == 0 || col == 0;
            // 60 twips of padding on each side keep the text off the cell's border lines.
            const QRectF text = cell.adjusted(s.x(60), 0, -s.x(60), 0);
            p.drawText(text, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                       row[static_cast<size_t>(col)]);
        }
    }
}

} // namespace

std::vector<PrintColumn> printColumns(int rowCount)
{
    std::vector<PrintColumn> columns;
    // Clamped to 0..200, the four columns of 50 rows; column 0 is always made, so a count of 0
    // still prints a header-only column.
    const int count = std::clamp(rowCount, 0, 4 * RowsPerPrintColumn);
    for (int i = 0; i < 4; ++i) {
        const int first = i * RowsPerPrintColumn + 1;
        if (i > 0 && first > count)
            break;
        // Example with 120 rows: i=0 gives rows 1–50 on page 0 left, i=1 rows 51–100 on page 0
        // right, i=2 rows 101–120 on page 1 left, and i=3 starts at 151, above 120, so it breaks.
        columns.push_back({i / 2, i % 2 == 1, first, std::min(count, first + RowsPerPrintColumn - 1)});
    }
    return columns;
}

int printedRowCount(int rangeEnd, int gridRows)
{
    // Grid row 0 is the header, hence both minus ones. Example: rangeEnd 80 with 61 grid rows
    // gives min(79, 60) = 60 data rows.
    return std::clamp(rangeEnd - 1, 0, std::min(std::max(gridRows - 1, 0), 4 * RowsPerPrintColumn));
}

bool printScores(QPagedPaintDevice& device, const ScoreRows& rows, const QString& header, int rangeEnd,
                 QString* reason)
{
    QPainter p;
    if (!p.begin(&device)) {
        if (reason)
            *reason = QStringLiteral("the printer could not be started");
        return false;
    }
    const PageScale scale(device);
    const int count = printedRowCount(rangeEnd, static_cast<int>(rows.size()));
    int page = 0;
    drawHeader(p, scale, header);
    for (const PrintColumn& c : printColumns(count)) {
        // Columns come in page order, so the page changes at most once, before column 2.
        if (c.page != page) {
            device.newPage();
            page = c.page;
            drawHeader(p, scale, header);
        }
        drawColumn(p, scale, rows, c);
    }
    // The result of end() tells whether the painting finished.
    return p.end();
}

} // namespace qvn
