#pragma once
// The receiver the receiver tests talk to: serial number 001875, and its
// reply to a read of one of its settings.
#include "model/receiver/receiver_protocol.h"

#include <QByteArray>

#include <cstdint>

namespace qvn::test {

inline const SerialPairs SN1875{"00", "18", "75"};

// The receiver's reply to a read of `code`: bytes 1 and 2 unused, the serial
// number, the value.
inline QByteArray readReply(int code, std::uint8_t value)
{
    return QByteArray::fromHex("F6" + QByteArray::number(code, 16).rightJustified(2, '0') + "001875") + char(value);
}

} // namespace qvn::test
