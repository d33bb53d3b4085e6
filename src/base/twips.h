#pragma once
// Window geometry is kept in twips, as the stored window positions and the
// layout rules use it; the screen works in logical pixels.
#include <QRect>

namespace qvn {

constexpr int TwipsPerPixel = 15;

constexpr int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

// Rounds to the nearest pixel, halves away from zero.
constexpr int twipsToPixels(long long twips)
{
    return static_cast<int>(twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                                       : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel));
}

// A rectangle in twips as pixels, each edge and size rounded as above.
inline QRect twipsToPixels(const QRect& twips)
{
    return QRect(twipsToPixels(twips.left()), twipsToPixels(twips.top()), twipsToPixels(twips.width()),
                 twipsToPixels(twips.height()));
}

} // namespace qvn
