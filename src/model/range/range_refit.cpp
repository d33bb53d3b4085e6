/*
 * Computes a range window's viewport size and scroll bars after a resize. refitViewport takes the
 * viewport from the outer size less the margins and derives nominal maxima from the rows and
 * columns. fitBar then raises each maximum to the far-edge maximum and sets the bar's visibility
 * and page step. This repeats because a shown bar narrows the other's client area. Pixel counts
 * come from wholeDivide or from ceiling division in farEdgeMax.
 */
#include "model/range/range_refit.h"

#include "base/number_text.h"

#include <algorithm>
#include <limits>

namespace qvn {

std::int64_t wholeDivide(double dividend, double divisor)
{
    // A divisor that rounds to 0 yields 0 instead of a division by zero.
    const std::int64_t d = roundHalfEven(divisor);
    return d == 0 ? 0 : roundHalfEven(dividend) / d;
}

int refitRows(int numTargets, int cols)
{
    // Example: 12 targets in rows of 5 gives 2.4 + 0.5 = 2.9, which rounds to 3.
    return int(roundHalfEven(double(numTargets) / double(std::max(cols, 1)) + 0.5));
}

std::int64_t nominalVerticalMax(int rows, int innerHeight, int correction, int twipsPerPixel)
{
    // Example: 3 rows, inner height 4000, correction 0 and 15 twips per pixel give 5400 - 4000 =
    // 1400, and 1400 / 15 = 93.
    return wholeDivide(double(rows) * 1800.0 - innerHeight + correction, twipsPerPixel);
}

std::int64_t nominalHorizontalMax(int cols, int innerWidth, int twipsPerPixel)
{
    // Example: 4 cols, inner width 3000 and 15 twips per pixel give 4320 - 3000 + 450 = 1770, and
    // 1770 / 15 = 118.
    return wholeDivide(double(std::int64_t(std::max(cols, 1)) * 1080) - innerWidth + 450.0, twipsPerPixel);
}

std::int64_t pageStep(std::int64_t max, std::int64_t visiblePixels)
{
    // Example: max 500 with 200 visible pixels gives 500 / (2 + 1) = 166; any max below the
    // visible count gives the max itself.
    return max / (max / std::max<std::int64_t>(visiblePixels, 1) + 1);
}

std::int64_t farEdgeMax(int canvasExtent, int clientExtent, int twipsPerPixel)
{
    const std::int64_t over = std::int64_t(canvasExtent) - clientExtent;
    // Ceiling division counts a partial pixel: 20 twips over at 15 per pixel gives 2.
    return over <= 0 ? 0 : (over + twipsPerPixel - 1) / twipsPerPixel;
}

namespace {

int toInt(std::int64_t v)
{
    // Negative values clamp to 0 and values beyond int clamp to its maximum, since the bar fields
    // are int.
    return int(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}

// One bar: nominal maximum raised to the far-edge maximum; shown when it is
// at least 1, with the page step from the pixels the window shows.
BarRange fitBar(std::int64_t nominal, std::int64_t farEdge, int inner, int twipsPerPixel, const BarRange& last)
{
    const std::int64_t visible = wholeDivide(inner, twipsPerPixel);
    if (visible < 1)
        return last;   // nothing shows: no page step can be computed
    const std::int64_t max = std::max(nominal, farEdge);
    // Starting from the last range keeps the max and largeChange of a bar that turns hidden.
    BarRange bar = last;
    if (max >= 1) {
        bar.visible = true;
        bar.max = toInt(max);
        // pageStep can give 0 for a max of 0, so largeChange is held at 1 or more.
        bar.largeChange = std::max(1, toInt(pageStep(max, visible)));
    } else {
        bar.visible = false;
    }
    return bar;
}

} // namespace

RefitResult refitViewport(const RefitInput& in, const BarRange& lastHorizontal, const BarRange& lastVertical)
{
    RefitResult out;
    out.viewport = in.viewport;
    const int heightMargin = viewportHeightMargin(in.window);
    // The viewport is resized only when the window exceeds both margins; otherwise the input
    // viewport stands.
    if (in.outer.height() > heightMargin && in.outer.width() > ViewportWidthMargin)
        out.viewport = QSize(in.outer.width() - ViewportWidthMargin, in.outer.height() - heightMargin);

    const int rows = refitRows(in.numTargets, in.cols);
    const std::int64_t nominalV =
        nominalVerticalMax(rows, in.inner.height(), verticalCorrection(in.window, in.size), in.twipsPerPixelY);
    const std::int64_t nominalH = nominalHorizontalMax(in.cols, in.inner.width(), in.twipsPerPixelX);

    // Each bar narrows the other's client area while it shows; settle the
    // two in a few passes (a bar that appears can only make the other appear).
    bool hShown = false;
    bool vShown = false;
    // Each pass refits both bars for the client area that the previous pass's visibility leaves.
    // It stops early once neither visibility changes, and otherwise the third pass's bars stand.
    for (int pass = 0; pass < 3; ++pass) {
        const int clientH = out.viewport.height() - (hShown ? in.barThickness : 0);
        const int clientW = out.viewport.width() - (vShown ? in.barThickness : 0);
        out.vertical = fitBar(nominalV, farEdgeMax(in.canvas.height(), clientH, in.twipsPerPixelY), in.inner.height(),
                              in.twipsPerPixelY, lastVertical);
        out.horizontal = fitBar(nominalH, farEdgeMax(in.canvas.width(), clientW, in.twipsPerPixelX), in.inner.width(),
                                in.twipsPerPixelX, lastHorizontal);
        if (out.horizontal.visible == hShown && out.vertical.visible == vShown)
            break;
        hShown = out.horizontal.visible;
        vShown = out.vertical.visible;
    }
    return out;
}

} // namespace qvn
