/*
 * Builds the decimal label texts of the range picture and chooses a label font size.
 * fittedLabelFont measures the texts from widestLabelTexts at each pixel size, from the font's own
 * size downwards, and returns the first size at which all of them fit the box's width and a line
 * fits its height.
 */
#include "model/range/range_labels.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>

namespace qvn {

QString rowLabelText(int row)
{
    return QStringLiteral("Row ") + QString::number(row);
}

QString targetNumberText(int target)
{
    return QStringLiteral("Target ") + QString::number(target);
}

QString targetGroupText(std::int16_t group)
{
    return QStringLiteral("Group ") + QString::number(group);
}

QString targetSerialText(std::int32_t serialNumber)
{
    return QStringLiteral("SN ") + QString::number(serialNumber);
}

QString hitLabelText(const QString& hitScore, bool zeroForEmpty)
{
    return QStringLiteral("Hits: ") + (zeroForEmpty && hitScore.isEmpty() ? QStringLiteral("0") : hitScore);
}

QStringList widestLabelTexts(const QFont& font)
{
    const QFontMetricsF m(font);
    // Starts from '0' and switches to a later digit only when it is strictly wider, so a tie keeps
    // the lower digit.
    QChar widest = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d)
        if (m.horizontalAdvance(QLatin1Char(d)) > m.horizontalAdvance(widest))
            widest = QLatin1Char(d);
    const QString three(3, widest);
    // chopped(1) drops the trailing "0" of each zero-valued text and keeps its prefix, so "Target
    // 0" becomes "Target " followed by three widest digits.
    return {targetNumberText(0).chopped(1) + three, targetGroupText(0).chopped(1) + three,
            targetSerialText(0).chopped(1) + QString(6, widest), hitLabelText(three, false)};
}

QFont fittedLabelFont(QFont font, const QSize& box)
{
    constexpr int SmallestPixels = 6;
    constexpr int Spare = 2;   // a pixel on either side
    // A font set in points reports pixelSize -1, so QFontInfo supplies the resolved pixel size
    // instead; the start is never below 6.
    const int start = std::max(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize(), SmallestPixels);
    // Size 6 itself is never measured: a box that fits nothing above 6 falls through to the
    // 6-pixel font after the loop.
    for (int px = start; px > SmallestPixels; --px) {
        font.setPixelSize(px);
        const QFontMetricsF m(font);
        bool fits = m.height() <= box.height();
        for (const QString& text : widestLabelTexts(font))
            fits = fits && m.horizontalAdvance(text) + Spare <= box.width();
        if (fits)
            return font;
    }
    font.setPixelSize(SmallestPixels);
    return font;
}

} // namespace qvn
