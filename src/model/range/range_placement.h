#pragma once
// Where each range window puts its controls when it is resized, in twips.
// W is the window's outer width; a centred control gets its left edge at
// W / 2 - its width / 2 (halves of a twip rounded to even). Nothing moves
// while Label1 is not narrower than W; the re-fit follows in every case.
#include <optional>

namespace qvn {

// A control's left edge when centred in a window of width w.
int centredLeft(int w, int width);

// The "Range" view.
struct LayoutViewWidths {
    int Label1 = 0;
    int OKButton = 0;
};
struct LayoutViewPlacement {
    int Label1 = 0;
    int OKButton = 0;
};
std::optional<LayoutViewPlacement> layoutViewPlacement(int w, const LayoutViewWidths& widths);

// The Range Running window.
struct RunningWidths {
    int Label1 = 0, BtnStart = 0, BtnStop = 0, txtTimer = 0, lblPaused = 0;
    int BtnGetHitScores = 0, BtnClearHitScores = 0;
};
struct RunningPlacement {
    int Label1 = 0, BtnStart = 0, BtnStop = 0, BtnExit = 0, Label2 = 0, txtTimer = 0, lblPaused = 0;
    int BtnGetHitScores = 0, BtnClearHitScores = 0;
};
std::optional<RunningPlacement> runningPlacement(int w, const RunningWidths& widths);

// The Live Mode window.
struct LiveModeWidths {
    int Label1 = 0, Label2 = 0, BtnExit = 0, BtnGetHitScores = 0, BtnClearHitScores = 0;
};
struct LiveModePlacement {
    int Label1 = 0, BtnFriend = 0, BtnEdge = 0, BtnFoe = 0, BtnDown = 0, Label2 = 0, BtnExit = 0;
    int BtnGetHitScores = 0, BtnClearHitScores = 0;
};
std::optional<LiveModePlacement> liveModePlacement(int w, const LiveModeWidths& widths);

} // namespace qvn
