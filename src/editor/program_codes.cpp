/*
 * Turns the program grid's word cells into a list of quoted hex codes and writes it to temp.kd40
 * in the temporary folder. programCodeBytes scans the rows below the header and puts a row-advance
 * code before the first code of each new row. writeProgramCodeFile writes that list to an
 * exclusive temporary file beside the target and renames it over the fixed name. WriteProgramCodes
 * ties these to the main window's grid.
 */
#include "editor/program_codes.h"

#include "app/app_context.h"
#include "base/number_text.h"
#include "editor/form1.h"
#include "editor/program_grid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace qvn {

namespace {
// Each item is one quoted line ended by CR LF.
void item(QByteArray& out, const char* text)
{
    out += '"';
    out += text;
    out += "\"\r\n";
}
void item(QByteArray& out, std::uint32_t value)
{
    out += '"';
    out += hexText(value).toLatin1();
    out += "\"\r\n";
}
} // namespace

QByteArray programCodeBytes(const ProgramGrid& grid)
{
    QByteArray out;
    const int n = grid.cols() - 1;
    std::uint32_t pauseOrdinal = 1;
    int lastRow = 1;
    for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 1; c <= n; ++c) {
            const std::uint32_t id = grid.textId(r, c);
            // A cell that repeats the word of the cell above it (the header row for row 1)
            // continues that action and emits nothing; only the row where a word starts produces
            // codes.
            if (id == grid.textId(r - 1, c))
                continue;
            const char* code = nullptr;
            switch (id) {
            case wordid::Friend: code = "F3"; break;
            case wordid::Foe: code = "F2"; break;
            case wordid::Edge: code = "F1"; break;
            case wordid::Down: code = "F0"; break;
            // A pause is coded only from column 1, so a pause row across every column gives a
            // single FE.
            case wordid::Pause: code = c == 1 ? "FE" : nullptr; break;
            default: break;
            }
            if (!code)
                continue;
            // FD and the row difference move the position: codes in rows 1 and 4 give FD then 3
            // before the row-4 codes, while row 1 needs no FD because lastRow starts at 1.
            if (r != lastRow) {
                item(out, "FD");
                item(out, std::uint32_t(r - lastRow));
                lastRow = r;
            }
            item(out, code);
            // A pause carries its running ordinal 1, 2, 3 and so on, instead of its column.
            if (id == wordid::Pause)
                item(out, pauseOrdinal++);
            else
                item(out, std::uint32_t(c));
        }
    }
    return out;
}

QString programCodeFolder()
{
    // TMP is tried first, then TMPDIR; the first non-empty one wins, and Qt's temporary path is
    // used otherwise.
    for (const char* name : {"TMP", "TMPDIR"}) {
        const QString v = qEnvironmentVariable(name);
        if (!v.isEmpty())
            return v;
    }
    return QDir::tempPath();
}

QString programCodeFilePath()
{
    QString folder = programCodeFolder();
    // Trailing slashes are dropped, all but a first character, before the fixed name is appended.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder + QStringLiteral("/temp.kd40");
}

bool writeProgramCodeFile(const ProgramGrid& grid, const QString& path, QString* error)
{
    const QByteArray bytes = programCodeBytes(grid);
    const QFileInfo info(path);
    // A fresh file of an unpredictable name, created exclusively, in the same
    // folder; rename() then replaces whatever stands under the fixed name
    // (a planted link included) instead of writing through it.
    QTemporaryFile tmp(info.absolutePath() + QStringLiteral("/.temp.kd40.XXXXXX"));
    if (!tmp.open()) {
        if (error)
            *error = tmp.errorString();
        return false;
    }
    // The data is flushed and synced to disk before the rename, so the fixed name only ever comes
    // to hold a complete file.
    if (tmp.write(bytes) != bytes.size() || !tmp.flush() || ::fsync(tmp.handle()) != 0) {
        if (error)
            *error = tmp.errorString();
        // On these failures tmp still auto-removes its file when it goes out of scope, and the
        // fixed name is untouched.
        return false;
    }
    // Read and write for the owner only.
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (::rename(QFile::encodeName(tmp.fileName()).constData(),
                 QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Auto-removal is turned off once the file has moved to the fixed name, so destroying tmp
    // leaves it in place.
    tmp.setAutoRemove(false);
    return true;
}

bool WriteProgramCodes(AppContext& ctx, QString* error)
{
    const ProgramGrid* grid = ctx.form1().programGrid();
    if (!grid) {
        if (error)
            *error = QStringLiteral("no program is open");
        return false;
    }
    return writeProgramCodeFile(*grid, programCodeFilePath(), error);
}

} // namespace qvn
