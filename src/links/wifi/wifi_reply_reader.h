#pragma once
// The one way replies are collected from the Wi-Fi link (hit counts, receiver
// replies). Each pass processes window events (which lets the socket's data
// arrival fill the receive text), takes the receive text, or the socket's
// pending data when the text is empty, then empties the receive text. Each
// pass replaces what the previous one took: only a delivery of exactly the
// expected length in one pass is a reply.
#include "base/clock.h"

#include <QByteArray>
#include <chrono>
#include <optional>

namespace qvn {

class WifiLink;

enum class WifiReadWhen {
    Always,              // every pass takes what arrived
    OnlyWhileConnected,  // passes take nothing while the socket is not connected
};

// Waits for a reply of exactly `expectedLength` bytes, at most `limit` from
// now on the clock. Nothing when the limit passed first.
std::optional<QByteArray> readWifiReply(WifiLink& link, Clock& clock, int expectedLength,
                                        std::chrono::milliseconds limit,
                                        WifiReadWhen when = WifiReadWhen::Always);

} // namespace qvn
