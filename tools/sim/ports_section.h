#pragma once
// The "[Ports]" lines of the program's settings file that map its COM port
// numbers to the simulated devices' terminals ("COM1=/dev/pts/5"), printed
// for pasting or written into a settings file. The section is found the way
// the program finds it: the first "[Ports]" line, matched without regard to
// letter case and blanks, up to the next section line.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace qvn::sim {

struct PortLine {
    int port = 0;        // 1 stands for COM1
    QString device;      // the terminal's path
};

// "[Ports]" and one "COMn=path" line per port, each ended by `lineBreak`.
QByteArray portsSection(const QList<PortLine>& ports, const QByteArray& lineBreak = "\n");

// The file content with its [Ports] section holding exactly `ports`: the
// section's key lines are replaced by the new ones, written right under its
// section line; every other line (other sections, comments and blank lines
// inside the section, a later repeated [Ports] section, which the program
// does not read) stays byte for byte. Without a [Ports] section the section
// is added at the end. New lines take the file's line break.
QByteArray withPortsSection(const QByteArray& content, const QList<PortLine>& ports);

// Rewrites `file` (creating it when missing) through a temporary file and a
// rename, so that a failed write leaves the old file whole. Returns the
// reason of a failure, nothing on success.
std::optional<QString> writePortsSection(const QString& file, const QList<PortLine>& ports);

} // namespace qvn::sim
