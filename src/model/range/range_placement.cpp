/*
 * Computes left edges in twips for the controls of the three range windows, from the window width
 * and the controls' widths. Each function returns no placement when Label1 is at least as wide as
 * the window. Centred controls go through centredLeft, and the others sit at fixed offsets from
 * the centre or from a quarter point. All edges are rounded half to even by whole.
 */
#include "model/range/range_placement.h"

#include "base/number_text.h"

namespace qvn {

namespace {

int whole(double twips)
{
    return int(roundHalfEven(twips));
}

// A left edge at a quarter of the window (1 or 3 quarters), centred there.
int quarterLeft(int w, int quarters, int width)
{
    // Example: w 8000, one quarter, width 1000 gives 2000 - 500 = 1500.
    return whole(quarters * w / 4.0 - width / 2.0);
}

} // namespace

int centredLeft(int w, int width)
{
    // Example: w 9000, width 1001 gives 4500 - 500.5 = 3999.5, which rounds to even as 4000.
    return whole(w / 2.0 - width / 2.0);
}

std::optional<LayoutViewPlacement> layoutViewPlacement(int w, const LayoutViewWidths& widths)
{
    if (widths.Label1 >= w)
        return std::nullopt;
    return LayoutViewPlacement{centredLeft(w, widths.Label1), centredLeft(w, widths.OKButton)};
}

std::optional<RunningPlacement> runningPlacement(int w, const RunningWidths& widths)
{
    if (widths.Label1 >= w)
        return std::nullopt;
    const double half = w / 2.0;
    RunningPlacement p;
    p.Label1 = centredLeft(w, widths.Label1);
    // Start ends 600 twips left of centre and Exit begins 600 right of it; with w 8000 and Start
    // 1200 wide, 4000 - 1200 - 600 = 2200.
    p.BtnStart = whole(half - widths.BtnStart - 600);
    p.BtnStop = centredLeft(w, widths.BtnStop);
    p.BtnExit = whole(half + 600);
    // Label2 begins 100 twips right of centre and txtTimer ends 100 twips left of it.
    p.Label2 = whole(half + 100);
    p.txtTimer = whole(half - widths.txtTimer - 100);
    p.lblPaused = centredLeft(w, widths.lblPaused);
    p.BtnGetHitScores = quarterLeft(w, 1, widths.BtnGetHitScores);
    p.BtnClearHitScores = quarterLeft(w, 3, widths.BtnClearHitScores);
    return p;
}

std::optional<LiveModePlacement> liveModePlacement(int w, const LiveModeWidths& widths)
{
    if (widths.Label1 >= w)
        return std::nullopt;
    const double half = w / 2.0;
    LiveModePlacement p;
    p.Label1 = centredLeft(w, widths.Label1);
    // Four buttons in a row starting 2400 left of centre, in 1200-twip steps; for w 8000 their
    // left edges are 1600, 2800, 4000 and 5200.
    p.BtnFriend = whole(half - 2400);
    p.BtnEdge = whole(half - 1200);
    p.BtnFoe = whole(half);
    p.BtnDown = whole(half + 1200);
    p.Label2 = centredLeft(w, widths.Label2);
    p.BtnExit = centredLeft(w, widths.BtnExit);
    p.BtnGetHitScores = quarterLeft(w, 1, widths.BtnGetHitScores);
    p.BtnClearHitScores = quarterLeft(w, 3, widths.BtnClearHitScores);
    return p;
}

} // namespace qvn
