/*
 * Reads and edits INI-style text held as bytes. splitLines finds line bounds with CR LF, LF or CR,
 * find locates a section and a key, and iniValue, readIniSection and iniWithValue build on them.
 * Section and key names match case-insensitively after trimming, only the first matching section
 * counts, and lines starting with ';' are skipped. WriteIni reads the old file, edits it in memory
 * keeping its line break style, and replaces the whole file through replaceFileContent.
 */
#include "files/ini_file.h"

#include "base/replace_file.h"

#include <QFile>
#include <QRegularExpression>

namespace qvn {
namespace {

// The file is in an 8-bit code page: Latin-1 maps each byte to one character.
QString text(const QByteArray& bytes) { return QString::fromLatin1(bytes); }
// Characters outside Latin-1 cannot be stored; toLatin1 turns them into '?'.
QByteArray bytes(const QString& s) { return s.toLatin1(); }

struct Line {
    qsizetype begin = 0;     // first byte of the line
    qsizetype end = 0;       // first byte of its line break (or the end of the file)
    qsizetype next = 0;      // first byte of the next line
};

// A last line without a break still counts, empty input gives no lines, and a trailing break adds
// no empty line; "a\r\nb" gives bounds 0, 1, 3 and 3, 4, 4.
QList<Line> splitLines(const QByteArray& c)
{
    QList<Line> lines;
    qsizetype pos = 0;
    const qsizetype n = c.size();
    while (pos < n) {
        Line l;
        l.begin = pos;
        qsizetype e = pos;
        while (e < n && c[e] != '\n' && c[e] != '\r')
            ++e;
        l.end = e;
        // CR LF counts as one break, and so does a lone CR or a lone LF.
        if (e < n && c[e] == '\r' && e + 1 < n && c[e + 1] == '\n')
            l.next = e + 2;
        else if (e < n)
            l.next = e + 1;
        else
            l.next = n;
        lines << l;
        pos = l.next;
    }
    return lines;
}

// The section name of a "[Name]" line, or nothing for other lines.
std::optional<QString> sectionName(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
    // Text after the closing bracket is ignored, so "[Setup] ; note" names Setup.
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return std::nullopt;
    return text(t.mid(1, close - 1)).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

struct Found {
    bool section = false;
    qsizetype sectionLine = -1;
    qsizetype keyLine = -1;
    qsizetype lastEntryLine = -1;   // last key line of the section
    qsizetype eqPos = -1;           // byte of '=' in the key line
};

Found find(const QByteArray& c, const QList<Line>& lines, const QString& section, const QString& key)
{
    Found f;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = c.mid(lines[i].begin, lines[i].end - lines[i].begin);
        if (const auto name = sectionName(line)) {
            if (inSection)
                break; // the first matching section is the one used
            if (sameName(*name, section)) {
                inSection = true;
                f.section = true;
                f.sectionLine = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf('=');
        // Lines without '=' inside the section are ignored and do not count as entries.
        if (eq < 0) {
            continue;
        }
        const QByteArray trimmed = line.trimmed();
        // Commented lines count as neither a key nor the last entry.
        if (trimmed.startsWith(';'))
            continue;
        // The last key line is remembered so a new key goes right after it, ahead of any blank or
        // comment lines that follow.
        f.lastEntryLine = i;
        // Only the first match of a repeated key is used.
        if (f.keyLine < 0 && sameName(text(line.left(eq)), key)) {
            f.keyLine = i;
            f.eqPos = lines[i].begin + eq;
        }
    }
    return f;
}

QByteArray lineBreakOf(const QByteArray& c)
{
    const qsizetype lf = c.indexOf('\n');
    // The first line break decides the style; a file without one gets CR LF.
    if (lf > 0 && c[lf - 1] == '\r')
        return "\r\n";
    if (lf >= 0)
        return "\n";
    return "\r\n";
}

} // namespace

QString iniValue(const QByteArray& content, const QString& section, const QString& key)
{
    const QList<Line> lines = splitLines(content);
    const Found f = find(content, lines, section, key);
    if (f.keyLine < 0)
        return {};
    const Line& l = lines[f.keyLine];
    // The value runs from after '=' to the line break, is trimmed, and is cut to 254 characters.
    QString v = text(content.mid(f.eqPos + 1, l.end - f.eqPos - 1)).trimmed();
    return v.left(254);
}

QList<QPair<QString, QString>> readIniSection(const QString& file, const QString& section)
{
    QList<QPair<QString, QString>> out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray c = f.readAll();
    bool inSection = false;
    for (const Line& l : splitLines(c)) {
        const QByteArray line = c.mid(l.begin, l.end - l.begin);
        if (const auto name = sectionName(line)) {
            if (inSection)
                break;
            // Sections before the match are skipped, and the next section after it stops reading.
            inSection = sameName(*name, section);
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inSection || eq < 0 || line.trimmed().startsWith(';'))
            continue;
        // Repeated keys are all returned, in file order.
        out.append({text(line.left(eq)).trimmed(), text(line.mid(eq + 1)).trimmed().left(254)});
    }
    return out;
}

QByteArray iniWithValue(const QByteArray& c, const QString& section, const QString& key, const QString& text)
{
    // A value is one line: a text holding line breaks (pasted into a box) is
    // written up to the first one, so it cannot add lines, sections or keys.
    const qsizetype lineBreak = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    const QString value = lineBreak < 0 ? text : text.left(lineBreak);
    const QList<Line> lines = splitLines(c);
    const Found f = find(c, lines, section, key);
    const QByteArray nl = lineBreakOf(c);
    const QByteArray entry = bytes(key) + '=' + bytes(value);
    if (f.keyLine >= 0) {
        const Line& l = lines[f.keyLine];
        // An existing key keeps its spelling and the spacing before '='; everything after it up to
        // the line break is replaced by the value.
        return c.left(f.eqPos + 1) + bytes(value) + c.mid(l.end);
    }
    if (f.section) {
        // A new key goes after the section's last entry, or straight after the section line when
        // it has none.
        const qsizetype after = f.lastEntryLine >= 0 ? f.lastEntryLine : f.sectionLine;
        const Line& l = lines[after];
        if (l.next == l.end) // the line before has no line break: it ends the file
            return c + nl + entry + nl;
        return c.left(l.next) + entry + nl + c.mid(l.next);
    }
    QByteArray out = c;
    // A missing section is appended at the end, after a line break if the last line lacks one;
    // empty content gets just the section line and the entry.
    if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
        out += nl;
    out += '[' + bytes(section) + ']' + nl + entry + nl;
    return out;
}

QString ReadIni(const QString& file, const QString& section, const QString& key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return iniValue(f.readAll(), section, key);
}

std::optional<IniWriteError> WriteIni(const QString& file, const QString& section, const QString& key,
                                      const QString& value)
{
    auto failed = [&file](const QString& reason) { return IniWriteError{file, reason}; };
    QByteArray old;
    {
        QFile f(file);
        // A file that does not exist yet starts empty; one that exists but cannot be read is left
        // unwritten.
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                return failed(f.errorString());
            old = f.readAll();
        }
    }
    if (const auto reason = replaceFileContent(file, iniWithValue(old, section, key, value)))
        return failed(*reason);
    return std::nullopt;
}

} // namespace qvn
