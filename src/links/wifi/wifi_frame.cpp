/*
 * Prefixes messages with a zero byte and recognises the module's exact greeting.
 */
#include "links/wifi/wifi_frame.h"

namespace qvn {

QByteArray WiFiFrame(const QByteArray& serialMessage)
{
    QByteArray frame(1, '\0');
    frame += serialMessage;
    return frame;
}

bool isWifiGreeting(const QByteArray& chunk)
{
    return chunk == QByteArrayView(WifiGreeting);
}

} // namespace qvn
