#pragma once
// The layout view's input rules for a target's serial number and group, and
// the settings-file lines an accepted answer writes.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace qvn {

// A typed serial number: the answer's leading number (0 when there is none;
// a cancelled box answers nothing) is taken when it is above 0 and, rounded
// half to even, below 999999 (0.3 gives 0, 999998.5 gives 999998, 999998.6
// is refused), as start-up reads a stored serial number only below 999999.
// A stored 0 reads back as the 0 a target has without one.
std::optional<std::int32_t> acceptedSerialNumber(const std::optional<QString>& answer);

// A typed group: the answer's leading number rounded half to even, taken
// when it is 1 to 20 (20.4 gives 20).
std::optional<std::int16_t> acceptedGroupNumber(const std::optional<QString>& answer);

constexpr int MaxGroupNumber = 20;

struct SettingsLine {
    QString section;
    QString key;
    QString value;
    friend bool operator==(const SettingsLine&, const SettingsLine&) = default;
};

// "Serial Num": " <target>" = " <serial number>".
SettingsLine serialNumberLine(int target, std::int32_t serialNumber);

// "Group Num": " <target>" = " <group>", then "Settings": "Num Groups" = " <NumGroups>".
QList<SettingsLine> groupLines(int target, std::int16_t group, std::int16_t numGroups);

} // namespace qvn
