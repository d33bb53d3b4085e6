/*
 * Turns a socket state number into what the Wi-Fi Setup window shows: status text, the button
 * caption, and whether the address and port boxes may be edited.
 */
#include "links/wifi/wifi_status.h"

#include "links/wifi/wifi_socket.h"

namespace qvn {

SockStatusView sockStatusView(int state)
{
    switch (state) {
    // Only a closed socket unlocks the boxes; Error and Closing offer Connect but keep them
    // locked.
    case SockState::Closed: return {QStringLiteral("Closed"), QStringLiteral("Connect"), true};
    case SockState::Connecting: return {QStringLiteral("Connecting"), QStringLiteral("Disconnect"), false};
    case SockState::Connected: return {QStringLiteral("Connected"), QStringLiteral("Disconnect"), false};
    case SockState::Closing: return {QStringLiteral("Closing"), QStringLiteral("Connect"), false};
    case SockState::Error: return {QStringLiteral("Error"), QStringLiteral("Connect"), false};
    default: return {QStringLiteral("Unknown"), QStringLiteral("Disconnect"), false};
    }
}

} // namespace qvn
