#pragma once
// The fixed measures of the range picture, in twips, by window and icon size:
// where rows and columns start and how far apart they are, where each label
// sits relative to its icon, how big an icon box is, and the viewport's
// margins and corrections that the re-fit uses.
#include <QSize>
#include <QString>

namespace qvn {

// The three windows that show the range picture.
enum class RangeWindow {
    LayoutView,   // "Range" (RangeDisplay): serial numbers and groups
    Running,      // Range Running (frmRangeRunning)
    LiveMode,     // Live Mode (frmLiveMode)
};

// The icon size the settings' "Icon" text selects; any other text is Unknown,
// for which every step and offset is 0 and icons show no picture.
enum class IconSize { Large, Medium, Small, Unknown };

IconSize iconSizeOf(const QString& text);   // exact words "Large", "Medium", "Small"

struct IconMetrics {
    int columnStep = 0;        // added to X after each icon
    int rowStep = 0;           // added to Y after each row
    int numberTop = 0;         // number (or group) label top, relative to the icon's top
    int serialTop = 0;         // serial-number label top, relative to the icon's top
    int hitsTop = 0;           // hit label top, relative to the icon's top
    int labelLeft = 0;         // every label's left edge, relative to the icon's left
    QSize iconBox;             // the icon box: the picture inside a 2-pixel border
};

IconMetrics iconMetrics(RangeWindow window, IconSize size);

// The state pictures' bitmaps in pixels (an empty size for Unknown).
QSize bitmapSize(IconSize size);

// The border a picture box draws around its bitmap, in pixels.
constexpr int IconBorderPixels = 2;

// The width of the frame that marks a selected icon, in pixels: the border
// and the picture's outer 2 pixels.
constexpr int SelectedFramePixels = 4;

// Fixed for every window and size.
constexpr int FirstRowTop = 370;        // Y of the first row's icons
constexpr int RowLeft = 920;            // X where every row starts
constexpr int RowLabelTop = 400;        // a row label's top, relative to its row's Y
constexpr int RowLabelLeft = 120;
constexpr QSize RowLabelSize{735, 255};
constexpr QSize TargetLabelSize{975, 255};
constexpr QSize IconTemplateSize{960, 1110};   // an icon that shows no picture
constexpr QSize CanvasDesignSize{735, 855};

// The viewport's top edge in the window (its left edge is 0).
int viewportTop(RangeWindow window);

// Viewport size = window size minus these margins (re-fit, last step).
int viewportHeightMargin(RangeWindow window);
constexpr int ViewportWidthMargin = 150;

// The re-fit's vertical correction K for the window and icon size.
int verticalCorrection(RangeWindow window, IconSize size);

// The vertical scroll bar's line step in pixels: the height of the Friend
// picture box (the layout view) or of the icon template (the running
// windows) in pixels, plus 2; 1 in the layout view with an Unknown size.
int verticalLineStep(RangeWindow window, IconSize size, int twipsPerPixel);

} // namespace qvn
