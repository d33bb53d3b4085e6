/*
 * Builds the [Ports] section text and merges it into the bytes of an existing settings file.
 * splitLines cuts the content into lines that each keep their own break. withPortsSection walks
 * those lines, swaps the first [Ports] section's key lines for fresh ones and copies every other
 * line. writePortsSection reads the old file, runs that merge and saves the result.
 */
#include "sim/ports_section.h"

#include <QFile>
#include <QSaveFile>

namespace qvn::sim {
namespace {

// A line of the file without its line break, and the break that ends it.
struct Line {
    QByteArray text;
    QByteArray lineBreak;
};

// Accepts \n, \r and \r\n as breaks; "a\r\nb" gives {"a","\r\n"} and {"b",""}, so a last line
// without a break gets an empty one and joining text and break rebuilds the input exactly.
QList<Line> splitLines(const QByteArray& c)
{
    QList<Line> lines;
    qsizetype pos = 0;
    while (pos < c.size()) {
        qsizetype e = pos;
        while (e < c.size() && c[e] != '\n' && c[e] != '\r')
            ++e;
        qsizetype next = e;
        if (e < c.size())
            next = (c[e] == '\r' && e + 1 < c.size() && c[e + 1] == '\n') ? e + 2 : e + 1;
        lines.push_back({c.mid(pos, e - pos), c.mid(e, next - e)});
        pos = next;
    }
    return lines;
}

// The name inside "[...]" for a section line, nothing for other lines.
std::optional<QByteArray> sectionName(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
    // Text after the closing bracket is ignored: "[ Ports ] ; note" gives " Ports ", which the
    // final trimmed() turns into "Ports".
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool isPortsSection(const QByteArray& name)
{
    return name.compare("Ports", Qt::CaseInsensitive) == 0;
}

// A line the program reads as a key of the section (comments start with ';').
bool isKeyLine(const QByteArray& line)
{
    return line.contains('=') && !line.trimmed().startsWith(';');
}

QByteArray lineBreakOf(const QByteArray& c)
{
    // Only the first break decides: a file whose first line ends in \r\n gets \r\n for its new
    // lines; any other content, including empty content or one with only \r breaks, gets \n.
    const qsizetype lf = c.indexOf('\n');
    if (lf > 0 && c[lf - 1] == '\r')
        return "\r\n";
    return "\n";
}

} // namespace

QByteArray portsSection(const QList<PortLine>& ports, const QByteArray& lineBreak)
{
    QByteArray out = "[Ports]" + lineBreak;
    for (const PortLine& p : ports)
        out += "COM" + QByteArray::number(p.port) + '=' + p.device.toLocal8Bit() + lineBreak;
    return out;
}

QByteArray withPortsSection(const QByteArray& content, const QList<PortLine>& ports)
{
    const QByteArray lineBreak = lineBreakOf(content);
    QByteArray out;
    bool replaced = false;
    bool inPorts = false;
    for (const Line& l : splitLines(content)) {
        if (const auto name = sectionName(l.text)) {
            // Every section line resets inPorts; once replaced is set, a later [Ports] line counts
            // as an ordinary section, so its keys are copied unchanged.
            inPorts = !replaced && isPortsSection(*name);
            if (inPorts) {
                // The section line itself is written anew with its keys.
                out += portsSection(ports, lineBreak);
                replaced = true;
                continue;
            }
        } else if (inPorts && isKeyLine(l.text)) {
            continue;
        }
        out += l.text + l.lineBreak;
    }
    if (!replaced) {
        // Without this, a last line that has no break would run straight into "[Ports]".
        if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
            out += lineBreak;
        out += portsSection(ports, lineBreak);
    }
    return out;
}

std::optional<QString> writePortsSection(const QString& file, const QList<PortLine>& ports)
{
    QByteArray content;
    QFile old(file);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return old.errorString();
        content = old.readAll();
        old.close();
    }
    // A missing file leaves content empty, so the new file holds only the section; nothing reaches
    // `file` before commit().
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    out.write(withPortsSection(content, ports));
    if (!out.commit())
        return out.errorString();
    return std::nullopt;
}

} // namespace qvn::sim
