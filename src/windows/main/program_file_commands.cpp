#include "windows/main/program_file_commands.h"

#include "base/prompts.h"
#include "model/program/program_codes.h"
#include "model/program/program_file.h"
#include "model/program/program_grid.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/main/program_setup.h"

#include <QApplication>
#include <QDir>

namespace qvn {

namespace {
// The hourglass pointer while a file is read or written.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};
} // namespace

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
    ctx.doc.SelectedRow.fill(0);
    ctx.doc.FileName = path;
    ctx.doc.FileTitle = fileTitle;
    Form1& form = ctx.form1();
    form.createGrid(std::move(grid));
    ctx.doc.FileChanged = false;
    form.setWindowTitle(programCaption(fileTitle));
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
