#pragma once
// The radio modem's AT command mode: "+++" stops it passing data and makes it
// take commands; ATHP sets or queries its channel, ATWR keeps the setting
// after power-off and ATCN returns it to passing data. Commands end with CR.
#include <QByteArray>
#include <QString>
#include <optional>

namespace qvn {

// The modem's channels.
constexpr int FirstRadioChannel = 0;
constexpr int LastRadioChannel = 6;

QByteArray enterCommandMode();                              // "+++", no line end
QByteArray setChannelCommand(const QString& channelText);   // "ATHP" channel CR
QByteArray queryChannelCommand();                           // "ATHP" CR
QByteArray storeCommand();                                  // "ATWR" CR
QByteArray leaveCommandMode();                              // "ATCN" CR

// The modem answers the channel query with two characters, the first being
// the channel digit. Only a digit of a channel (0 to 6) counts; any other
// answer gives nothing.
std::optional<int> channelFromModemAnswer(const QByteArray& answer);

} // namespace qvn
