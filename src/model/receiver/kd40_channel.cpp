#include "model/receiver/kd40_channel.h"

#include "base/number_text.h"
#include "model/receiver/radio_command_mode.h"

namespace qvn {

namespace {

constexpr int MaxSerialDigits = 6;

bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString withoutLeadingZeros(const QString& digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}

// The refusals both buttons share: the box holds digits only (typing allows
// nothing else, but a pasted or set text is checked too), and no more than
// six of them count, since a longer number would address receiver 000000.
std::optional<QString> serialTextRefusal(const QString& text)
{
    if (!allDigits(text))
        return QStringLiteral("The KD40 SN may hold only the digits 0 to 9.");
    if (withoutLeadingZeros(text).size() > MaxSerialDigits)
        return QStringLiteral("The KD40 SN has more than six digits: a receiver's serial number has six at most.");
    return std::nullopt;
}

} // namespace

std::optional<QString> kd40ProgramRefusal(const QString& serialText)
{
    if (auto refusal = serialTextRefusal(serialText))
        return refusal;
    if (leadingNumber(serialText) < FirstChannelSerialNumber)
        return QStringLiteral("Only works on SN 1875 and higher");
    return std::nullopt;
}

std::optional<QString> kd40ReadRefusal(const QString& serialText)
{
    if (auto refusal = serialTextRefusal(serialText))
        return refusal;
    if (leadingNumber(serialText) < 1)
        return QStringLiteral("Must enter a Vailid SN greater than 0");
    return std::nullopt;
}

SerialPairs kd40SerialPairs(const QString& serialText)
{
    if (!allDigits(serialText))
        return {};
    QString digits = withoutLeadingZeros(serialText);
    if (digits.isEmpty() && !serialText.isEmpty())
        digits = QStringLiteral("0");
    return SplitSerialNumber(digits).value_or(SerialPairs{});
}

std::optional<int> channelFromReceiverReply(const QByteArray& reply)
{
    if (reply.size() != ReceiverMessageLength)
        return std::nullopt;
    // The byte's hexadecimal digits read as a decimal number: 0x05 is channel
    // 5. Only 0x00 to 0x06 name a channel; a byte such as 0x0A would read as
    // 0 by that rule and is taken for no channel instead.
    const auto value = static_cast<std::uint8_t>(reply[ReceiverMessageLength - 1]);
    if (value > LastRadioChannel)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace qvn
