/*
 * Turns the Wi-Fi port box's text into a TCP port number.
 */
#include "links/wifi/wifi_address.h"

#include "base/number_text.h"

#include <QRegularExpression>

namespace qvn {

std::optional<quint16> wifiPortNumber(const QString& text)
{
    // Only blanks, an optional '+', digits and an optional fraction match; '-5', '1e3' and empty
    // text are refused here.
    static const QRegularExpression number(QStringLiteral(R"(^\s*\+?\d+(\.\d*)?\s*$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    const std::int64_t port = roundHalfEven(leadingNumber(text));
    if (port < 1 || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

} // namespace qvn
