#pragma once
// Re-fitting the range viewport to its window: the scroll bars' ranges, page
// steps and visibility, and the viewport's size. The nominal ranges count
// 1800 twips per row and 1080 per column whatever the icon size, with a
// correction per window and size; since that can fall short of the canvas
// with large icons, each bar's maximum is raised to at least what brings the
// canvas's far edge into the viewport.
#include "model/range/range_constants.h"

#include <QSize>
#include <cstdint>

namespace qvn {

// Integer division as the re-fit counts: both operands rounded to whole
// numbers (halves to even), then the quotient truncated toward zero. The
// divisor must not round to 0.
std::int64_t wholeDivide(double dividend, double divisor);

// Rows as the re-fit counts them: targets / cols + 0.5, rounded half to
// even (7 in rows of 5 count 2, 10 count 2, 15 count 4). Cols below 1
// counts as 1.
int refitRows(int numTargets, int cols);

// The nominal maxima in pixels, before the far-edge rule. The column product
// is computed wide, so that no Cols overflows it.
std::int64_t nominalVerticalMax(int rows, int innerHeight, int correction, int twipsPerPixel);
std::int64_t nominalHorizontalMax(int cols, int innerWidth, int twipsPerPixel);

// The page step of a bar with this maximum when `visiblePixels` pixels show
// (at least 1).
std::int64_t pageStep(std::int64_t max, std::int64_t visiblePixels);

// The smallest scroll value that brings the far edge of a canvas of this
// extent into a client area of this extent (twips); 0 when it fits.
std::int64_t farEdgeMax(int canvasExtent, int clientExtent, int twipsPerPixel);

struct BarRange {
    bool visible = false;
    int max = 0;
    int largeChange = 1;
    friend bool operator==(const BarRange&, const BarRange&) = default;
};

struct RefitInput {
    RangeWindow window = RangeWindow::LayoutView;
    IconSize size = IconSize::Medium;
    int numTargets = 1;
    int cols = 1;
    QSize inner;            // the window's client area, twips
    QSize outer;            // the window with its frame, twips
    QSize canvas;           // the laid-out canvas, twips
    QSize viewport;         // the viewport before the re-fit, twips
    int barThickness = 0;   // a scroll bar's width, twips
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
};

struct RefitResult {
    BarRange horizontal;    // bar 0
    BarRange vertical;      // bar 1
    QSize viewport;         // the viewport after the re-fit, twips
};

// The re-fit. A bar whose window shows less than one pixel in its direction
// (minimised, or smaller than a pixel) keeps its last range; a bar that is
// hidden keeps its maximum and page step.
RefitResult refitViewport(const RefitInput& in, const BarRange& lastHorizontal, const BarRange& lastVertical);

} // namespace qvn
