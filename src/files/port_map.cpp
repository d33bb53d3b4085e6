/*
 * Turns the "Ports" section of the settings file into a map from port number to device path;
 * devicePath answers from that map or falls back to a ttyUSB name.
 */
#include "files/port_map.h"

#include "files/ini_file.h"

namespace qvn {

PortMap PortMap::fromFile(const QString& cfgFile)
{
    PortMap map;
    for (const auto& [key, value] : readIniSection(cfgFile, QStringLiteral("Ports"))) {
        if (!key.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive) || value.isEmpty())
            continue;
        bool ok = false;
        // The key "com 12" leaves " 12", which is trimmed to 12.
        const int n = key.mid(3).trimmed().toInt(&ok);
        if (ok && n >= 1)
            map.m_paths[n] = value;
    }
    return map;
}

QString PortMap::devicePath(int port) const
{
    const auto it = m_paths.constFind(port);
    if (it != m_paths.constEnd())
        return *it;
    // Port 1 gives /dev/ttyUSB0.
    return QStringLiteral("/dev/ttyUSB") + QString::number(port - 1);
}

} // namespace qvn
