#include "model/program/header_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>

namespace qvn {

namespace {

bool allFit(const QFont& font, const std::vector<HeaderLabel>& labels, int margin)
{
    const QFontMetrics fm(font);
    for (const HeaderLabel& l : labels)
        if (!l.text.isEmpty() && fm.horizontalAdvance(l.text) + 2 * margin > l.width)
            return false;
    return true;
}

} // namespace

QFont fittedHeaderFont(const QFont& base, const std::vector<HeaderLabel>& labels, int margin)
{
    if (allFit(base, labels, margin))
        return base;
    QFont font = base;
    // A font given in pixels is turned into points for the steps below.
    double size = base.pointSizeF() > 0 ? base.pointSizeF() : QFontInfo(base).pointSizeF();
    // Half-point steps down; the sizes from the base's own are few.
    for (size = std::floor(size * 2) / 2; size > MinHeaderPointSize; size -= 0.5) {
        font.setPointSizeF(size);
        if (allFit(font, labels, margin))
            return font;
    }
    font.setPointSizeF(MinHeaderPointSize);
    return font;
}

} // namespace qvn
