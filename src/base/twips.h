#pragma once
// Window geometry is kept in twips, as the stored window positions and the
// layout rules use it; the screen works in logical pixels.

namespace qvn {

constexpr int TwipsPerPixel = 15;

constexpr int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

// Rounds to the nearest pixel, halves away from zero.
constexpr int twipsToPixels(long long twips)
{
    return static_cast<int>(twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                                       : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel));
}

} // namespace qvn
