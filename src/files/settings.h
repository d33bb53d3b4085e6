#pragma once
// The process-wide settings: read once at start-up from qvn.cfg, changed
// afterwards only by the setup windows (which write the file key by key).
#include "base/range_vocabulary.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace qvn {


struct Settings {
    std::int16_t NumTargets = 0;   // 0..200
    std::int16_t Cols = 0;         // targets per row
    bool StartAtBottom = false;
    QString IconSize;              // "Small", "Medium", "Large" (or any stored word)
    bool UseGroups = false;
    std::int16_t NumGroups = 0;
    std::int16_t ComPort = 0;      // serial port number, 1..16 from the dialogs

    bool TargetKDSeries = false;
    bool TargetIOBox = false;
    bool TargetRKL500 = false;

    bool RadioKDX = false;
    bool RadioUSB = false;
    bool RadioWiFi = false;

    bool LeftClickIF = false;
    bool RightClickIF = false;

    std::array<std::int32_t, MaxTargets + 2> SerialNum{};   // index 1..NumTargets
    TargetTable<std::int16_t> GroupNum{};    // index 1..NumTargets
};

// Looks up one value of the settings file: (section, key) -> text.
using IniLookup = std::function<QString(const QString& section, const QString& key)>;

// The settings-file key of target i in "Serial Num" and "Group Num": " 1", " 42".
QString targetKey(int target);

// Reads the settings from "Targets" to "WiFi-Radio" at start-up, in their
// order, each taken only when its text is acceptable. Keys not read keep the
// values of `s`.
void readSettings(Settings& s, const IniLookup& lookup);

// Reads "LeftClickIF", which sets both click-interface flags (one is always
// the other's negation).
void readClickInterface(Settings& s, const IniLookup& lookup);

} // namespace qvn
