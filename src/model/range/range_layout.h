#pragma once
// Where every part of the range picture goes, in twips on the canvas: one
// icon per target in rows of Cols, a number (or group) label above each
// icon, a serial-number label below it for KD-Series targets, a hit label
// under that in the running windows, and a row label at the left of every
// row. Target 1 sits at the top left or at the bottom left.
#include "model/range/range_constants.h"
#include "model/range/target_map.h"

#include <QRect>
#include <QSize>
#include <vector>

namespace qvn {

struct Settings;

struct LayoutOptions {
    RangeWindow window = RangeWindow::LayoutView;
    IconSize size = IconSize::Medium;
    int numTargets = 1;
    int cols = 1;
    bool startAtBottom = false;
    bool groups = false;      // number labels show groups
    bool kdSeries = false;    // serial-number labels (and hit labels in the running windows)
};

// The options of a window's picture from the settings, with the counts as
// the picture uses them (below 1 counts as 1).
LayoutOptions layoutOptions(RangeWindow window, const Settings& s);

// As a range window opens, a target or column count below 1 (0, or a
// negative one from a hand-edited settings file) becomes 1 for the whole
// program.
void raiseRangeCountsToOne(Settings& s);

// Hit labels exist only for KD-Series targets, in the running windows, in a
// program by targets.
bool hasHitLabels(const LayoutOptions& o);

// The sizes of a target's label boxes. The template's 975 x 255 twips is
// narrowed to the column step and shortened to the room above the next label
// below it (or above the icon, for the number label), so that no label lies
// over a neighbour's: with small icons the columns are closer than a
// template's width, and the hit label (or the next row's number label)
// starts within 255 twips under the serial-number label. An unknown icon
// size keeps the template for every box.
struct LabelBoxes {
    QSize number = TargetLabelSize;
    QSize serial = TargetLabelSize;
    QSize hits = TargetLabelSize;
};
LabelBoxes labelBoxes(const LayoutOptions& o);

struct PlacedTarget {
    int target = 0;
    QRect icon;                    // twips on the canvas
    QRect number;                  // the label above the icon
    QRect serial;                  // null when the target has none
    QRect hits;                    // null when the target has none
};

struct PlacedRowLabel {
    int row = 0;                   // the number the label shows
    QRect rect;
};

struct RangeLayout {
    std::vector<PlacedTarget> targets;   // in the order they are placed
    std::vector<PlacedRowLabel> rows;    // in the order they are placed
    QSize canvas = CanvasDesignSize;     // the canvas after the layout
};

// Target 1 at the top left, rows numbered downwards.
RangeLayout LayoutTopLeft(const LayoutOptions& o);

// Target 1 at the bottom left, rows numbered upwards, from a map that
// BuildTargetMap filled for the same counts.
RangeLayout LayoutBottomLeft(const LayoutOptions& o, const TargetMap& map);

// The layout the options ask for (the map is filled for the bottom-left one).
RangeLayout layOutRange(const LayoutOptions& o, TargetMap& map);

} // namespace qvn
