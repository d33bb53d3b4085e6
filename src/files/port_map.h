#pragma once
// Serial port numbers (COM1..COM16) and the device paths that stand for them:
// "COMn=/dev/..." in the "Ports" section of qvn.cfg, else /dev/ttyUSB(n-1).
#include <QMap>
#include <QString>

namespace qvn {

class PortMap {
public:
    // Reads the "Ports" section of the settings file (never written by the program).
    static PortMap fromFile(const QString& cfgFile);

    void set(int port, const QString& devicePath) { m_paths[port] = devicePath; }
    QString devicePath(int port) const;

private:
    QMap<int, QString> m_paths;
};

} // namespace qvn
