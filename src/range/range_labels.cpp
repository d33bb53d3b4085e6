/*
 * Formats the range picture's label texts by putting a fixed word before a decimal number. The hit
 * label alone takes stored text and may show "0" in place of an empty score.
 */
#include "range/range_labels.h"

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
    // Only an empty text is replaced; any other text, such as "FF", shows as stored.
    return QStringLiteral("Hits: ") + (zeroForEmpty && hitScore.isEmpty() ? QStringLiteral("0") : hitScore);
}

} // namespace qvn
