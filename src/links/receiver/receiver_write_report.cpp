/*
 * Builds the operator's message about left-out parameters. Each reason is worked out again from
 * the box text with the same conversion the write used.
 */
#include "links/receiver/receiver_write_report.h"

#include <QStringList>

namespace qvn {

std::optional<QString> leftOutMessage(const std::vector<int>& leftOut, const ReceiverBoxes& boxes)
{
    if (leftOut.empty())
        return std::nullopt;
    QStringList lines{QStringLiteral("These settings were not sent to the target:")};
    for (const int code : leftOut) {
        const ReceiverParameter& p = *receiverParameter(code);
        const auto box = boxes.find(code);
        const QString text = box == boxes.end() ? QString() : box->second;
        // This repeats the write's test. A value equal to the marker gives the 237 reason.
        // Otherwise there was no value, and the kind and text pick the reason: a number box
        // holding "300" gives "is not a number from 0 to 255".
        const auto value = parameterValueFromText(p, text);
        QString why;
        if (value && *value == ParameterReadMarker)
            why = QStringLiteral("237 cannot be written: the target would take it for a read");
        else if (p.kind == ParameterKind::Choice && text.isEmpty())
            why = QStringLiteral("no choice is selected");
        else if (p.kind == ParameterKind::Choice)
            why = QStringLiteral("\"%1\" is none of its choices").arg(text);
        else
            why = QStringLiteral("\"%1\" is not a number from 0 to 255").arg(text);
        lines << QStringLiteral("%1: %2").arg(QLatin1String(p.caption), why);
    }
    // The heading comes first, then one line per code in the order left out.
    return lines.join(u'\n');
}

} // namespace qvn
