#pragma once
// How the simulators write bytes into their error texts.
#include <QByteArray>
#include <QString>

namespace qvn::sim {

// The bytes as upper-case hexadecimal pairs separated by spaces ("0D 0A").
inline QString hexOf(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

} // namespace qvn::sim
