#pragma once
// The Wi-Fi module's address and port as the operator types them.
#include <QString>
#include <optional>

namespace qvn {

// The module's address and the port as the operator typed them (the Wi-Fi
// Setup window's two boxes).
struct WifiServer {
    QString address;
    QString port;
};

// What the Wi-Fi Setup window's boxes show when it is loaded before start-up
// filled them and nothing was written since: the module's default
// link-local address and port.
inline const QString WifiPresetAddress = QStringLiteral("169.254.1.1");
inline const QString WifiPresetPort = QStringLiteral("31689");

// The port box's text as a TCP port: a decimal number (blanks around it and a
// fraction allowed, rounded half to even) from 1 to 65535. Anything else, the
// empty text included, is no port.
std::optional<quint16> wifiPortNumber(const QString& text);

} // namespace qvn
