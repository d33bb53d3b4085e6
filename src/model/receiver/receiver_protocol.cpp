#include "model/receiver/receiver_protocol.h"

#include "base/number_text.h"

#include <QLocale>
#include <algorithm>

namespace qvn {

namespace {

// A pair of decimal digits travels as the byte with those hexadecimal digits.
char pairByte(const QString& pair)
{
    bool ok = false;
    const uint v = pair.toUInt(&ok, 16);
    return static_cast<char>(ok ? v & 0xFF : 0);
}

QByteArray parameterMessage(const SerialPairs& s, int code, std::uint8_t last)
{
    QByteArray m(ReceiverMessageLength, '\0');
    m[0] = static_cast<char>(ParameterCommandCode);
    m[1] = pairByte(s.SNHigh);
    m[2] = pairByte(s.SNMid);
    m[3] = pairByte(s.SNLow);
    m[4] = static_cast<char>(code);
    m[5] = static_cast<char>(last);
    return m;
}

// One or two hexadecimal digits, as a reply byte's text has.
bool isByteHexText(const QString& text)
{
    return !text.isEmpty() && text.size() <= 2 && std::all_of(text.begin(), text.end(), [](QChar ch) {
        return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F') || (ch >= u'a' && ch <= u'f');
    });
}

// A number of tenths in the system's number format without trailing zeros.
QString tenthsText(int tenths)
{
    return QLocale::system().toString(tenths / 10.0, 'g', 12);
}

} // namespace

std::optional<SerialPairs> SplitSerialNumber(const QString& digits)
{
    if (digits.isEmpty() || digits.size() > 6)
        return std::nullopt;
    const QString six = QString(6 - digits.size(), u'0') + digits;
    return SerialPairs{six.mid(0, 2), six.mid(2, 2), six.mid(4, 2)};
}

QString serialNumberLabel(const SerialPairs& p)
{
    return QStringLiteral("SN ") + p.SNHigh + p.SNMid + p.SNLow;
}

SerialPairs serialPairsFromLabel(const QString& label)
{
    return SerialPairs{label.mid(3, 2), label.mid(5, 2), label.mid(7, 2)};
}

QByteArray SerialNumberQuery(int targetNumber)
{
    QByteArray m(ReceiverMessageLength, '\0');
    m[0] = static_cast<char>(SerialNumberQueryCode);
    m[1] = static_cast<char>(targetNumber & 0xFF);
    return m;
}

QByteArray ParameterRead(const SerialPairs& serial, int parameterCode)
{
    return parameterMessage(serial, parameterCode, ParameterReadMarker);
}

QByteArray ParameterWrite(const SerialPairs& serial, int parameterCode, std::uint8_t value)
{
    return parameterMessage(serial, parameterCode, value);
}

std::array<QString, 4> receiverReplyTexts(const QByteArray& reply)
{
    std::array<QString, 4> texts;
    for (int i = 0; i < 4 && 2 + i < reply.size(); ++i)
        texts[static_cast<size_t>(i)] = hexText(static_cast<std::uint8_t>(reply[2 + i]), 2);
    return texts;
}

const std::vector<ReceiverParameter>& receiverParameters()
{
    using K = ParameterKind;
    static const std::vector<ReceiverParameter> table{
        {1, "Hit Sense", "Cmb_Hit_Sense", K::Number, 1, 20, {}},
        {2, "Hit Mode", "Cmb_Hit_Mode", K::Choice, 0, 0, {{"Off", 0}, {"Die", 2}, {"Bob", 1}}},
        {3, "Hit Count", "Cmb_Hit_Count", K::Number, 1, 20, {}},
        {4, "Hit Position", "Cmb_Hit_Position", K::Choice, 0, 0, {{"Normal", 0}, {"Reverse", 1}, {"No Edge", 2}}},
        {5, "Die Face", "Cmb_Die_Face", K::Choice, 0, 0, {{"Down", 0}, {"Edge", 1}, {"Foe", 2}, {"Friend", 3}}},
        {6, "Target Number", "Cmb_Target_Num", K::Number, 0, 200, {}},
        {7, "Target Speed", "Cmb_Target_Speed", K::Choice, 0, 0, {{"High", 0}, {"Low", 1}}},
        {9, "Data Port", "Cmb_Data_Port", K::Choice, 0, 0, {{"None", 0}, {"PortA", 1}, {"PortB", 2}, {"Both", 3}}},
        {10, "Battery Voltage", "Lbl_Battery_Voltage", K::Battery, 0, 0, {}, true},
        {11, "Group A", "Cmb_GroupA", K::Number, 0, 20, {}},
        {12, "Group B", "Cmb_GroupB", K::Number, 0, 20, {}},
        {13, "Group C", "Cmb_GroupC", K::Number, 0, 20, {}},
        {14, "Group D", "Cmb_GroupD", K::Number, 0, 20, {}},
        {16, "Target Version", "Lbl_FirmWare", K::Version, 0, 0, {}, true},
        {19, "radio channel", "", K::Channel, 0, 6, {}},
    };
    return table;
}

const ReceiverParameter* receiverParameter(int code)
{
    for (const ReceiverParameter& p : receiverParameters())
        if (p.code == code)
            return &p;
    return nullptr;
}

QString parameterTextFromReply(const ReceiverParameter& p, const QString& replyText, const QString& boxText)
{
    bool ok = false;
    const uint value = replyText.toUInt(&ok, 16);
    switch (p.kind) {
    case ParameterKind::Number:
    case ParameterKind::Channel:
        return ok ? QString::number(value) : boxText;
    case ParameterKind::Choice:
        // Only the texts "00" to "03" can name a choice.
        if (ok && replyText.size() == 2 && replyText.startsWith(u'0')) {
            for (const ParameterChoice& c : p.choices)
                if (c.code == value)
                    return QString::fromLatin1(c.text);
        }
        return boxText;
    case ParameterKind::Battery:
        return ok ? tenthsText(static_cast<int>(value)) : boxText;
    case ParameterKind::Version: {
        // The byte's two hexadecimal digits read as a decimal number, up to
        // the first digit A to F. A text that is not one byte's hexadecimal
        // digits (too long, not hexadecimal, empty) is no reply and leaves
        // the label as it was, as a bad number or choice leaves its box; so
        // at most two decimal digits are ever added up.
        if (!isByteHexText(replyText))
            return boxText;
        int tenths = 0;
        for (const QChar ch : replyText) {
            if (ch < u'0' || ch > u'9')
                break;
            tenths = tenths * 10 + (ch.unicode() - u'0');
        }
        return tenthsText(tenths);
    }
    }
    return boxText;
}

std::optional<std::uint8_t> parameterValueFromText(const ReceiverParameter& p, const QString& boxText)
{
    if (p.kind == ParameterKind::Choice) {
        for (const ParameterChoice& c : p.choices)
            if (boxText == QLatin1String(c.text))
                return c.code;
        return std::nullopt;
    }
    const std::int64_t v = roundHalfEven(leadingNumber(boxText));
    if (v < 0 || v > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(v);
}

} // namespace qvn
