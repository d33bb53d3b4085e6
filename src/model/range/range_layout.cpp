#include "model/range/range_layout.h"

#include "files/settings.h"

#include <algorithm>

namespace qvn {

void raiseRangeCountsToOne(Settings& s)
{
    if (s.NumTargets < 1)
        s.NumTargets = 1;
    if (s.Cols < 1)
        s.Cols = 1;
}

LayoutOptions layoutOptions(RangeWindow window, const Settings& s)
{
    LayoutOptions o;
    o.window = window;
    o.size = iconSizeOf(s.IconSize);
    o.numTargets = std::clamp<int>(s.NumTargets, 1, MaxTargets);
    o.cols = std::max<int>(s.Cols, 1);
    o.startAtBottom = s.StartAtBottom;
    o.groups = s.UseGroups;
    o.kdSeries = s.TargetKDSeries;
    return o;
}

bool hasHitLabels(const LayoutOptions& o)
{
    return o.kdSeries && !o.groups && o.window != RangeWindow::LayoutView;
}

LabelBoxes labelBoxes(const LayoutOptions& o)
{
    LabelBoxes b;
    const IconMetrics m = iconMetrics(o.window, o.size);
    if (o.size == IconSize::Unknown)
        return b;   // every part lies at the start anyway
    // The room down to the next label below: the hit label under the
    // serial-number label, or the next row's number label.
    const int nextNumberTop = m.rowStep + m.numberTop;
    const int width = std::min(TargetLabelSize.width(), m.columnStep);
    const int height = TargetLabelSize.height();
    b.number = QSize(width, std::min(height, -m.numberTop));
    b.serial = QSize(width, std::min(height, (hasHitLabels(o) ? m.hitsTop : nextNumberTop) - m.serialTop));
    b.hits = QSize(width, std::min(height, nextNumberTop - m.hitsTop));
    return b;
}

namespace {

// Places target t with its icon's top left at (x, y) and widens the canvas
// to the next X when it is narrower.
class Placer {
public:
    Placer(const LayoutOptions& o, RangeLayout& out)
        : m_m(iconMetrics(o.window, o.size)), m_boxes(labelBoxes(o)), m_serial(o.kdSeries), m_hits(hasHitLabels(o)),
          m_out(out)
    {
    }

    const IconMetrics& metrics() const { return m_m; }

    void place(int t, int& x, int y)
    {
        PlacedTarget p;
        p.target = t;
        p.icon = QRect(QPoint(x, y), m_m.iconBox);
        const int left = x + m_m.labelLeft;
        p.number = QRect(QPoint(left, y + m_m.numberTop), m_boxes.number);
        if (m_serial)
            p.serial = QRect(QPoint(left, y + m_m.serialTop), m_boxes.serial);
        if (m_hits)
            p.hits = QRect(QPoint(left, y + m_m.hitsTop), m_boxes.hits);
        m_out.targets.push_back(p);
        x += m_m.columnStep;
        if (m_out.canvas.width() < x)
            m_out.canvas.setWidth(x);
    }

    void rowLabel(int row, int y)
    {
        m_out.rows.push_back({row, QRect(QPoint(RowLabelLeft, y + RowLabelTop), RowLabelSize)});
    }

private:
    IconMetrics m_m;
    LabelBoxes m_boxes;
    bool m_serial;
    bool m_hits;
    RangeLayout& m_out;
};

int targetsOf(const LayoutOptions& o)
{
    return std::clamp(o.numTargets, 1, MaxTargets);
}

} // namespace

RangeLayout LayoutTopLeft(const LayoutOptions& o)
{
    RangeLayout out;
    Placer placer(o, out);
    const int n = targetsOf(o);
    const int cols = std::max(o.cols, 1);
    const int rowStep = placer.metrics().rowStep;
    int y = FirstRowTop;
    int x = RowLeft;
    int row = 0;
    int endColumn = 1;
    // Rows of `cols` targets; the pass after the last target ends the layout
    // at the column where target n + 1 would stand.
    for (int i = 0; i <= n; i += cols) {
        if (i < n)
            placer.rowLabel(++row, y);
        int j = 1;
        for (; j <= cols; ++j) {
            if (i + j == n + 1)
                break;
            placer.place(i + j, x, y);
        }
        if (j <= cols) {
            endColumn = j;
            break;
        }
        y += rowStep;
        out.canvas.setHeight(y);
        x = RowLeft;
    }
    // Room under a partial last row, and a margin under every picture.
    if (endColumn != 1)
        out.canvas.setHeight(out.canvas.height() + rowStep + 250);
    out.canvas.setHeight(out.canvas.height() + 250);
    return out;
}

RangeLayout LayoutBottomLeft(const LayoutOptions& o, const TargetMap& map)
{
    RangeLayout out;
    Placer placer(o, out);
    // A row wider than the map holds nothing beyond its 200th column.
    const int cols = std::clamp(o.cols, 1, TargetMap::Size - 1);
    int y = FirstRowTop;
    int x = RowLeft;
    for (int r = map.RowCount; r >= 1; --r) {
        const bool used = map.at(r, 1) > 0;
        if (used)
            placer.rowLabel(r, y);
        for (int c = 1; c <= cols; ++c)
            if (const int t = map.at(r, c); t >= 1)
                placer.place(t, x, y);
        if (used) {
            y += placer.metrics().rowStep;
            out.canvas.setHeight(y);
            x = RowLeft;
        }
    }
    return out;
}

RangeLayout layOutRange(const LayoutOptions& o, TargetMap& map)
{
    if (!o.startAtBottom)
        return LayoutTopLeft(o);
    BuildTargetMap(map, o.numTargets, o.cols);
    return LayoutBottomLeft(o, map);
}

} // namespace qvn
