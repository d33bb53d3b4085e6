#include "model/receiver/radio_command_mode.h"

namespace qvn {

namespace {
constexpr char CR = '\r';
}

QByteArray enterCommandMode()
{
    return QByteArrayLiteral("+++");
}

QByteArray setChannelCommand(const QString& channelText)
{
    return QByteArrayLiteral("ATHP") + channelText.toLatin1() + CR;
}

QByteArray queryChannelCommand()
{
    return QByteArrayLiteral("ATHP") + CR;
}

QByteArray storeCommand()
{
    return QByteArrayLiteral("ATWR") + CR;
}

QByteArray leaveCommandMode()
{
    return QByteArrayLiteral("ATCN") + CR;
}

std::optional<int> channelFromModemAnswer(const QByteArray& answer)
{
    if (answer.isEmpty())
        return std::nullopt;
    const char c = answer[0];
    // A digit 7 to 9 is no channel of the list; the box keeps its text.
    if (c < '0' + FirstRadioChannel || c > '0' + LastRadioChannel)
        return std::nullopt;
    return c - '0';
}

} // namespace qvn
