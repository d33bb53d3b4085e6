#include "model/range/layout_view_answers.h"

#include "base/number_text.h"
#include "files/settings.h"

namespace qvn {

std::optional<std::int32_t> acceptedSerialNumber(const std::optional<QString>& answer)
{
    const double n = leadingNumber(answer.value_or(QString()));
    if (!(n > 0 && n < double(SerialNumberLimit)))
        return std::nullopt;
    // Start-up takes a stored number only below the limit, so the view keeps
    // none that rounds to it: what it writes is what the next start reads.
    const std::int64_t rounded = roundHalfEven(n);
    if (rounded >= SerialNumberLimit)
        return std::nullopt;
    return std::int32_t(rounded);
}

std::optional<std::int16_t> acceptedGroupNumber(const std::optional<QString>& answer)
{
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
    return {{QStringLiteral("Group Num"), targetKey(target), blankSignedText(group)},
            {QStringLiteral("Settings"), QStringLiteral("Num Groups"), blankSignedText(numGroups)}};
}

} // namespace qvn
