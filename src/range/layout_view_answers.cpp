/*
 * Checks a typed answer for a target's serial number or group and builds the settings lines that
 * store the accepted value under the target's key.
 */
#include "range/layout_view_answers.h"

#include "app/settings.h"
#include "base/number_text.h"

namespace qvn {

std::optional<std::int32_t> acceptedSerialNumber(const std::optional<QString>& answer)
{
    // A missing answer counts as empty text, whose leading number is 0, so it is refused.
    const double n = leadingNumber(answer.value_or(QString()));
    // The bounds are exclusive and checked on the unrounded number, so 999999 itself is refused.
    if (n > 0 && n < 999999)
        return std::int32_t(roundHalfEven(n));
    return std::nullopt;
}

std::optional<std::int16_t> acceptedGroupNumber(const std::optional<QString>& answer)
{
    // Here rounding comes first: 0.6 rounds to 1 and is accepted, and 2.5 rounds half-even to 2.
    const std::int64_t g = roundHalfEven(leadingNumber(answer.value_or(QString())));
    if (g >= 1 && g <= MaxGroupNumber)
        return std::int16_t(g);
    return std::nullopt;
}

SettingsLine serialNumberLine(int target, std::int32_t serialNumber)
{
    return {QStringLiteral("Serial Num"), targetKey(target), blankSignedText(serialNumber)};
}

QList<SettingsLine> groupLines(int target, std::int16_t group, std::int16_t numGroups)
{
    // A group answer writes two lines: the target's group number and the range's group count.
    return {{QStringLiteral("Group Num"), targetKey(target), blankSignedText(group)},
            {QStringLiteral("Settings"), QStringLiteral("Num Groups"), blankSignedText(numGroups)}};
}

} // namespace qvn
