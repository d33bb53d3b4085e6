/*
 * Reads and writes whole program files on top of the byte-level format. Writing goes through a
 * save file that replaces the target only on commit. Reading maps the file, or reads it when it
 * cannot be mapped, and hands the bytes to readProgramFile.
 */
#include "model/program/program_file.h"

#include "model/program/byte_writer.h"
#include "model/program/program_file_format.h"
#include "model/program/program_grid.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace qvn {

QString programCaption(const QString& fileTitle)
{
    return QStringLiteral("KD40 Programer - ") + fileTitle;
}

bool writeProgramToFile(const ProgramGrid& grid, int numTargets, const TargetTable<std::int16_t>& groupNum,
                        const QString& path, QString* reason)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        ByteWriter out(ByteWriter::into(file));
        writeProgramFile(out, grid, numTargets, groupNum);
        written = out.finish();
    }
    // When open failed, commit is never reached. An uncommitted save file is discarded, so the old
    // file stays.
    if (!written || !file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

std::unique_ptr<ProgramGrid> readProgramFromFile(const QString& path, ProgramHeader& header, QString* problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (problem)
            *problem = file.errorString();
        return nullptr;
    }
    // Mapped, not copied: the largest programs are tens of megabytes.
    const qint64 size = file.size();
    uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    // fromRawData borrows the mapping without copying. The bytes stay valid only while file is
    // open, which lasts until readProgramFile has returned.
    const QByteArray bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size))
                                    : file.readAll();
    // Only the readAll path can fail at this point. An empty file reaches readProgramFile with no
    // bytes and is reported there as ending early.
    if (!mapped && file.error() != QFileDevice::NoError) {
        if (problem)
            *problem = file.errorString();
        return nullptr;
    }
    return readProgramFile(bytes, header, problem);
}

} // namespace qvn
