/*
 * Connects the main window's open program to its file. writeProgramToFile and readProgramFromFile
 * do the file work through QSaveFile and a mapped read. SaveProgram and OpenProgram wrap them with
 * the busy pointer, the operator's messages and the document state. SaveProgram may lengthen the
 * program by one second first, and OpenProgram changes the settings and the grid only after the
 * file has been read and checked.
 */
#include "editor/program_file.h"

#include "app/app_context.h"
#include "base/prompts.h"
#include "editor/byte_writer.h"
#include "editor/form1.h"
#include "editor/grid_layout.h"
#include "editor/program_file_format.h"
#include "editor/program_grid.h"
#include "editor/program_setup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace qvn {

namespace {
// The hourglass pointer while a file is read or written.
class BusyPointer {
public:
    // As a scope object it restores the pointer however the enclosing block ends; Qt's override
    // cursors stack, so each constructor is matched by exactly one destructor.
    BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};
} // namespace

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
        // finish() tells whether every byte reached the file; when it fails commit is skipped, so
        // QSaveFile discards its temporary file and the old file stays.
        written = out.finish();
    }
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
    // An empty file cannot be mapped and mapping can fail; either way the bytes are read into
    // memory instead.
    uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    // fromRawData wraps the mapping without copying; it stays valid until file closes, which
    // happens when this function returns, after readProgramFile has finished with the bytes.
    const QByteArray bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size))
                                    : file.readAll();
    // A failed readAll shows only in the file's error state, since an empty result may just be an
    // empty file.
    if (!mapped && file.error() != QFileDevice::NoError) {
        if (problem)
            *problem = file.errorString();
        return nullptr;
    }
    return readProgramFile(bytes, header, problem);
}

bool SaveProgram(AppContext& ctx)
{
    ProgramGrid* grid = ctx.form1().programGrid();
    if (!grid)
        return false;
    // The file holds the seconds 0 to length - 1. An action in the last
    // row would be lost, so the program first gets one more, empty second,
    // as "&Add Time" would give it; at the longest length that cannot be,
    // and the operator decides whether to save without that second.
    bool lastSecondLeftOut = false;
    if (lastRowHoldsAction(*grid)) {
        // rows counts the header row and the unstored last row, so length is rows - 2; for
        // example, 32 rows make a 30-second program.
        const int length = grid->rows() - 2;
        if (length < MaxProgramLength) {
            setProgramLength(ctx, length + 1);
        } else {
            const MsgResult answer = ctx.prompts().message(
                QStringLiteral("The program is %1 seconds long, the longest a program file can hold, so the "
                               "actions in its last second (second %1) cannot be stored.\n"
                               "Save the program without them?")
                    .arg(length),
                MsgButtons::YesNo, MsgIcon::Warning);
            if (answer != MsgResult::Yes)
                return false;
            lastSecondLeftOut = true;
        }
    }
    const QString path = ctx.doc.FileName;
    QString reason;
    bool ok;
    {
        // The busy pointer covers only the write, so it is gone before any message below appears.
        BusyPointer busy;
        ok = writeProgramToFile(*grid, ctx.settings.NumTargets, ctx.settings.GroupNum, path, &reason);
    }
    if (!ok) {
        ctx.prompts().message(
            QStringLiteral("The program could not be saved to %1: %2\nThe file on disk was not changed.")
                .arg(QDir::toNativeSeparators(path), reason),
            MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    // A program saved without its last second still differs from its file.
    ctx.doc.FileChanged = lastSecondLeftOut;
    ctx.form1().setWindowTitle(programCaption(ctx.doc.FileTitle));
    return true;
}

bool OpenProgram(AppContext& ctx, const QString& path, const QString& fileTitle)
{
    QString problem;
    ProgramHeader header;
    std::unique_ptr<ProgramGrid> grid;
    {
        BusyPointer busy;
        grid = readProgramFromFile(path, header, &problem);
    }
    if (!grid) {
        ctx.prompts().message(QStringLiteral("The program file %1 could not be opened: %2.\nThe open program was not changed.")
                                  .arg(QDir::toNativeSeparators(path), problem),
                              MsgButtons::OK, MsgIcon::Critical);
        return false;
    }

    Settings& s = ctx.settings;
    s.NumTargets = header.numTargets;
    s.NumGroups = header.numGroups;
    s.UseGroups = header.useGroups;
    for (const auto& [i, g] : header.groups)
        s.GroupNum[size_t(i)] = g;
    ctx.doc.ProgramLength = header.programLength;
    // Row selections are cleared so no column keeps a selection from the previous program.
    ctx.doc.SelectedRow.fill(0);
    ctx.doc.FileName = path;
    ctx.doc.FileTitle = fileTitle;
    Form1& form = ctx.form1();
    // The grid is handed over only after the settings and document fields hold the file's values.
    form.createGrid(std::move(grid));
    // FileChanged is cleared after createGrid, so nothing set while the grid is installed leaves
    // the program marked as changed.
    ctx.doc.FileChanged = false;
    form.setWindowTitle(programCaption(fileTitle));
    return true;
}

} // namespace qvn
