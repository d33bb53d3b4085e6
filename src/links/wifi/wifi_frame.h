#pragma once
// The Wi-Fi module carries the same messages as the radio modem: every message
// travels as one frame, a 0x00 byte followed by the serial message's bytes.
// When a connection opens, the module greets with "*VRD_CONN*".
#include <QByteArray>

namespace qvn {

inline constexpr char WifiGreeting[] = "*VRD_CONN*";

// The frame for a serial message: 0x00, then the message's bytes unchanged
// (3 bytes for a target command, 7 for a receiver message).
QByteArray WiFiFrame(const QByteArray& serialMessage);

// True only for a chunk that is exactly the greeting (case significant): a
// greeting merged with other data or split over two chunks is not one.
bool isWifiGreeting(const QByteArray& chunk);

} // namespace qvn
