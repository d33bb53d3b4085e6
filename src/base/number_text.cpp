/*
 * Parses a leading decimal number, rounds half to even with saturation, checks or clamps values to
 * the 16-bit and 32-bit ranges, and formats hexadecimal and blank-signed text.
 */
#include "base/number_text.h"

#include <cmath>
#include <limits>

namespace qvn {

double leadingNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const int digitsStart = i;
    // Only ASCII digits count, so any other Unicode digit ends the number.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    int digits = i - digitsStart;
    if (i < n && text[i] == u'.') {
        int j = i + 1;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            ++j;
        digits += j - i - 1;
        // The point and fraction are kept if either side of the point has digits: "-.5x" gives
        // -0.5, "12." gives 12, and "." alone has no digits and gives 0.
        if (j - i - 1 > 0 || digits > 0)
            i = j;
    }
    if (digits == 0)
        return 0.0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    // A failed conversion or a result that is not finite gives 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

std::int64_t roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // Just below the 64-bit maximum, so larger magnitudes saturate instead of overflowing the
    // cast.
    constexpr double lim = 9.2e18;
    if (value >= lim)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -lim)
        return std::numeric_limits<std::int64_t>::min();
    // nearbyint rounds in the current rounding mode, which is to-nearest-even.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

std::optional<std::int16_t> toInt16(double value)
{
    const std::int64_t r = roundHalfEven(value);
    // Rounding comes before the range check: 32766.5 gives 32766, but 32767.5 rounds to 32768 and
    // gives nothing.
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::optional<std::int32_t> toInt32(double value)
{
    const std::int64_t r = roundHalfEven(value);
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::int16_t clampInt16(std::int64_t value)
{
    if (value < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (value > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(value);
}

std::int32_t clampInt32(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

QString hexText(std::uint32_t value)
{
    return QString::number(value, 16).toUpper();
}

QString hexText(std::uint32_t value, int width)
{
    return QString::number(value, 16).toUpper().rightJustified(width, u'0');
}

QString blankSignedText(std::int64_t value)
{
    // Zero also gets the blank: 0 gives " 0".
    return value < 0 ? QString::number(value) : QStringLiteral(" ") + QString::number(value);
}

} // namespace qvn
