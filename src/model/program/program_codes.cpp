/*
 * Turns the grid into the transmitter's code list and stores it in the temporary folder.
 * writeProgramCodes walks the action cells row by row and hands each record to item(), which
 * formats one quoted hexadecimal line. programCodeBytes collects the same output in memory,
 * programCodeFolder and programCodeFilePath name the file, and writeProgramCodeFile writes a
 * temporary file, syncs it to disk and renames it over that name.
 */
#include "model/program/program_codes.h"

#include "model/program/byte_writer.h"
#include "model/program/program_grid.h"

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
// One quoted item on its own line.
void item(ByteWriter& out, const char* text, std::size_t n)
{
    // Room for the opening quote, at most 8 hex digits and quote CR LF: 12 bytes at most.
    char buf[16];
    buf[0] = '"';
    std::memcpy(buf + 1, text, n);
    std::memcpy(buf + 1 + n, "\"\r\n", 3);
    out.put(buf, n + 4);
}
// A number as upper-case hexadecimal without leading zeros.
void item(ByteWriter& out, std::uint32_t value)
{
    char digits[8];
    int n = 0;
    do {
        // Digits fill from the right. For 0x1F: 'F' goes to digits[7], '1' to digits[6], n = 2,
        // and the line is "1F". The do-while writes 0 as "0".
        digits[7 - n++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value);
    item(out, digits + 8 - n, std::size_t(n));
}
} // namespace

void writeProgramCodes(ByteWriter& out, const ProgramGrid& grid)
{
    const int n = grid.cols() - 1;
    std::uint32_t pauseOrdinal = 1;
    int lastRow = 1;
    for (int r = 1; r < grid.rows() && out.ok(); ++r) {
        for (int c = 1; c <= n; ++c) {
            const std::uint32_t id = grid.textId(r, c);
            // A cell unchanged from the row above writes nothing, so a held action is sent once.
            if (id == grid.textId(r - 1, c))
                continue;
            std::uint8_t code = 0;
            if (id >= wordid::Friend && id <= wordid::Down)
                code = stateCode(static_cast<Action>(id));
            else if (id == wordid::Pause && c == 1)
                code = PauseRecordCode;
            // Only the four action words, and a pause in column 1, give a record. An empty cell or
            // other text after an action writes nothing.
            if (!code)
                continue;
            // lastRow starts at 1, so a first change on row 1 needs no advance. A first change on
            // row 5 writes an advance of 4.
            if (r != lastRow) {
                item(out, AdvanceRecordCode);
                item(out, std::uint32_t(r - lastRow));
                lastRow = r;
            }
            item(out, code);
            // A pause record carries a running count instead of a column. Pauses starting at rows
            // 3 and 9 are numbered 1 and 2.
            item(out, id == wordid::Pause ? pauseOrdinal++ : std::uint32_t(c));
        }
    }
}

QByteArray programCodeBytes(const ProgramGrid& grid)
{
    QByteArray bytes;
    ByteWriter out(ByteWriter::into(bytes));
    writeProgramCodes(out, grid);
    out.finish();
    return bytes;
}

QString programCodeFolder()
{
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
    // "/tmp//" becomes "/tmp", so the path gets exactly one slash before the name.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder + QStringLiteral("/temp.kd40");
}

bool writeProgramCodeFile(const ProgramGrid& grid, const QString& path, QString* error)
{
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
    ByteWriter out(ByteWriter::into(tmp));
    writeProgramCodes(out, grid);
    // The bytes are pushed to the file and synced before the rename, so the fixed name only ever
    // points at a complete file.
    if (!out.finish() || !tmp.flush() || ::fsync(tmp.handle()) != 0) {
        if (error)
            *error = tmp.errorString();
        return false;
    }
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (::rename(QFile::encodeName(tmp.fileName()).constData(),
                 QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The temporary name no longer exists after the rename. Dropping auto-removal stops the
    // destructor from acting on it. On the failure paths above, the temporary file is still
    // removed.
    tmp.setAutoRemove(false);
    return true;
}

} // namespace qvn
