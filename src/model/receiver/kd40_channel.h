#pragma once
// The radio channel of a KD40 receiver: receiver parameter 19, written and
// read with the receiver's parameter messages, and the checks the serial
// number typed for it must pass first.
#include "model/receiver/receiver_protocol.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace qvn {

constexpr int RadioChannelParameter = 19;

// Programming works on receivers from this serial number up.
constexpr int FirstChannelSerialNumber = 1875;

// Why the typed serial number cannot be used to program the channel (nothing
// when it can): a number of more than six digits, or one below 1875.
std::optional<QString> kd40ProgramRefusal(const QString& serialText);
// The same for reading it: more than six digits, or 0.
std::optional<QString> kd40ReadRefusal(const QString& serialText);

// The serial number's three pairs; leading zeros are not counted as digits
// ("0001875" is receiver 001875). Empty pairs, which travel as zero bytes,
// when the text is not a number of one to six digits.
SerialPairs kd40SerialPairs(const QString& serialText);

// The channel in a receiver's six-byte reply to a read of parameter 19: its
// sixth byte, 0x00 to 0x06. Any other reply gives nothing.
std::optional<int> channelFromReceiverReply(const QByteArray& reply);

} // namespace qvn
