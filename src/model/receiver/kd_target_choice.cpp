#include "model/receiver/kd_target_choice.h"

#include "base/number_text.h"

#include <QRegularExpression>
#include <cmath>

namespace qvn {

namespace {

// The leading number with what matters for a one-byte message: whether it
// was typed with a sign, and whether it has a fraction.
struct TypedNumber {
    bool sign = false;
    bool fraction = false;
    double value = 0;
};

TypedNumber typedNumber(const QString& text)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*([+-]?)"));
    const auto m = lead.match(text);
    TypedNumber n;
    n.value = leadingNumber(text);
    n.sign = !m.captured(1).isEmpty();
    // A fraction counts when it changes the number ("12." and "12.0" do not).
    n.fraction = n.value != std::floor(n.value);
    return n;
}

} // namespace

TargetChoice chooseTarget(const QString& serialText, const QString& targetText)
{
    TargetChoice c;
    if (!serialText.isEmpty()) {
        const TypedNumber n = typedNumber(serialText);
        if ((n.sign && n.value != 0) || n.fraction) {
            c.kind = TargetChoice::Kind::Refused;
            c.refusal = QStringLiteral("The Serial Number must be a whole number from 1 to 999999, without a sign.");
            return c;
        }
        // Too many digits, 0 or no number at all: there is no receiver to read.
        if (n.value < 1 || n.value > 999999)
            return c;
        const QString digits = QString::number(qint64(n.value));
        c.kind = TargetChoice::Kind::Serial;
        c.tag = QStringLiteral("SN") + digits;
        c.serial = *SplitSerialNumber(digits);
        return c;
    }
    if (!targetText.isEmpty()) {
        const TypedNumber n = typedNumber(targetText);
        if (n.value < 0 || n.value > 255 || n.fraction) {
            c.kind = TargetChoice::Kind::Refused;
            c.refusal = QStringLiteral("The Target Number must be a whole number from 0 to 255.");
            return c;
        }
        c.kind = TargetChoice::Kind::Target;
        c.targetNumber = int(n.value);
        c.tag = QStringLiteral("TN") + QString::number(c.targetNumber);
        return c;
    }
    return c;
}

} // namespace qvn
