/*
 * Turns the settings' icon word and the window kind into fixed twip and pixel measures by table
 * lookup. Both Running and LiveMode count as running windows. They differ from the layout view in
 * the row step for Medium and Small, the viewport top and margin, the vertical correction and the
 * line step.
 */
#include "model/range/range_constants.h"

namespace qvn {

IconSize iconSizeOf(const QString& text)
{
    if (text == QLatin1String("Large"))
        return IconSize::Large;
    if (text == QLatin1String("Medium"))
        return IconSize::Medium;
    if (text == QLatin1String("Small"))
        return IconSize::Small;
    return IconSize::Unknown;
}

IconMetrics iconMetrics(RangeWindow window, IconSize size)
{
    const bool running = window != RangeWindow::LayoutView;
    switch (size) {
    case IconSize::Large:
        return {1600, 2500, -280, 1700, 1900, 150, {1410, 1635}};
    case IconSize::Medium:
        return {1080, running ? 2000 : 1800, -250, 1200, 1400, 0, {960, 1110}};
    case IconSize::Small:
        return {900, running ? 1650 : 1350, -250, 900, 1100, -150, {735, 855}};
    case IconSize::Unknown:
        break;
    }
    // Unknown keeps the template box size, so an icon still occupies space while every step and
    // offset is 0.
    return {0, 0, 0, 0, 0, 0, IconTemplateSize};
}

QSize bitmapSize(IconSize size)
{
    switch (size) {
    case IconSize::Large: return {90, 105};
    case IconSize::Medium: return {60, 70};
    case IconSize::Small: return {45, 53};
    case IconSize::Unknown: break;
    }
    return {};
}

int viewportTop(RangeWindow window)
{
    return window == RangeWindow::LayoutView ? 1440 : 2000;
}

int viewportHeightMargin(RangeWindow window)
{
    return window == RangeWindow::LayoutView ? 2000 : 2500;
}

int verticalCorrection(RangeWindow window, IconSize size)
{
    const bool running = window != RangeWindow::LayoutView;
    switch (size) {
    case IconSize::Large: return running ? 5400 : 4800;
    case IconSize::Medium: return running ? 2200 : 1800;
    default: return 0;
    }
}

int verticalLineStep(RangeWindow window, IconSize size, int twipsPerPixel)
{
    // The running windows always use the template height: 1110 / 15 twips per pixel = 74, plus 2
    // gives 76.
    int boxHeight = IconTemplateSize.height();
    if (window == RangeWindow::LayoutView) {
        if (size == IconSize::Unknown)
            return 1;
        // Layout view Small at 15 twips per pixel: 855 / 15 = 57, plus 2 gives 59 (integer
        // division truncates).
        boxHeight = iconMetrics(window, size).iconBox.height();
    }
    return boxHeight / twipsPerPixel + 2;
}

} // namespace qvn
