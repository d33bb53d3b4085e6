#pragma once
// What the KD Setup chooser's two boxes ask for: a receiver by serial number,
// a receiver by target number, nothing, or a refusal of a number that cannot
// travel in the message.
#include "model/receiver/receiver_protocol.h"

#include <QString>

namespace qvn {

struct TargetChoice {
    enum class Kind { Nothing, Serial, Target, Refused };
    Kind kind = Kind::Nothing;
    // The window's tag: "SN" or "TN" followed by the number, or empty.
    QString tag;
    SerialPairs serial;     // Serial
    int targetNumber = 0;   // Target
    QString refusal;        // Refused: the message, naming the box
};

// A filled serial-number box wins over the target-number box. Each box's
// leading number counts (leading blanks skipped, 0 for no number).
// A serial number is six digits at most and not 0: 0, no number or more
// digits ask for nothing. A serial number with a sign or a fraction, or a
// target number that is negative, fractional or above 255, is refused.
TargetChoice chooseTarget(const QString& serialText, const QString& targetText);

} // namespace qvn
