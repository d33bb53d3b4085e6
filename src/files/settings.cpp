#include "files/settings.h"

#include "base/number_text.h"

namespace qvn {
namespace {

const QString SettingsSection = QStringLiteral("Settings");

// A number for a 16-bit setting. A value outside the 16-bit range is limited
// to it instead of overflowing.
std::int16_t int16Setting(const QString& text)
{
    return clampInt16(roundHalfEven(leadingNumber(text)));
}

bool isTrue(const QString& text) { return text == QStringLiteral("True"); }

} // namespace

QString targetKey(int target)
{
    return blankSignedText(target);
}

void readSettings(Settings& s, const IniLookup& ini)
{
    auto setting = [&](const char* key) { return ini(SettingsSection, QString::fromLatin1(key)); };

    // "Targets": taken only above 0 and below 201. A fraction from 200.5 up
    // rounds to 200 at most here, so the per-target tables are never exceeded.
    const double targets = leadingNumber(setting("Targets"));
    if (targets > 0 && targets < 201) {
        s.NumTargets = static_cast<std::int16_t>(std::min<std::int64_t>(roundHalfEven(targets), MaxTargets));
        for (int i = 1; i <= s.NumTargets; ++i) {
            s.GroupNum[i] = int16Setting(ini(QStringLiteral("Group Num"), targetKey(i)));
            const double serial = leadingNumber(ini(QStringLiteral("Serial Num"), targetKey(i)));
            if (serial > 0 && serial < SerialNumberLimit)
                s.SerialNum[i] = static_cast<std::int32_t>(roundHalfEven(serial));
        }
    }

    s.Cols = int16Setting(setting("Cols"));
    s.StartAtBottom = setting("Start Location") != QStringLiteral("Top");
    s.IconSize = setting("Icon");
    if (s.IconSize.isEmpty())
        s.IconSize = QStringLiteral("Medium");
    s.UseGroups = isTrue(setting("Groups"));
    s.NumGroups = int16Setting(setting("Num Groups"));
    const double port = leadingNumber(setting("ComPort"));
    s.ComPort = port > 1 ? int16Setting(setting("ComPort")) : std::int16_t(1);
    if (s.ComPort < 1) // 1.4 rounds to 1; nothing below 1 is a port
        s.ComPort = 1;
    s.TargetKDSeries = isTrue(setting("KD-Series"));
    s.TargetIOBox = isTrue(setting("IO-Box"));
    s.TargetRKL500 = isTrue(setting("RKL500"));
    s.RadioKDX = isTrue(setting("KDX-Radio"));
    s.RadioUSB = isTrue(setting("USB-Radio"));
    s.RadioWiFi = isTrue(setting("WiFi-Radio"));
}

void readClickInterface(Settings& s, const IniLookup& ini)
{
    s.LeftClickIF = isTrue(ini(SettingsSection, QStringLiteral("LeftClickIF")));
    s.RightClickIF = !s.LeftClickIF;
}

} // namespace qvn
