#include "editor/program_file.h"

#include "app/app_context.h"
#include "base/prompts.h"
#include "editor/form1.h"
#include "editor/program_file_format.h"
#include "editor/program_grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace qvn {

namespace {
// The hourglass pointer while a file is read or written.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};
} // namespace

QString programCaption(const QString& fileTitle)
{
    return QStringLiteral("KD40 Programer - ") + fileTitle;
}

bool SaveProgram(AppContext& ctx)
{
    ProgramGrid* grid = ctx.form1().programGrid();
    if (!grid)
        return false;
    const QString path = ctx.doc.FileName;
    QString reason;
    {
        BusyPointer busy;
        const QByteArray bytes = programFileBytes(*grid, ctx.settings.NumTargets, ctx.settings.GroupNum);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            reason = file.errorString();
        else if (!file.commit())
            reason = file.errorString();
    }
    if (!reason.isEmpty()) {
        ctx.prompts().message(
            QStringLiteral("The program could not be saved to %1: %2\nThe file on disk was not changed.")
                .arg(QDir::toNativeSeparators(path), reason),
            MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    ctx.doc.FileChanged = false;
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
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            problem = file.errorString();
        } else {
            const qint64 size = file.size();
            uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
            const QByteArray bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size))
                                            : file.readAll();
            if (!mapped && file.error() != QFileDevice::NoError)
                problem = file.errorString();
            else
                grid = readProgramFile(bytes, header, &problem);
        }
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
    ctx.doc.SelectedRow.fill(0);
    ctx.doc.FileName = path;
    ctx.doc.FileTitle = fileTitle;
    Form1& form = ctx.form1();
    form.createGrid(std::move(grid));
    ctx.doc.FileChanged = false;
    form.setWindowTitle(programCaption(fileTitle));
    return true;
}

} // namespace qvn
