// File menu, "&Add Time", Setup and the grid's context menu commands of the main window.
#include "windows/main/form1.h"

#include "base/prompts.h"
#include "model/program/file_requests.h"
#include "model/program/grid_editing.h"
#include "model/program/program_file.h"
#include "model/program/program_grid.h"
#include "windows/app_context.h"
#include "windows/main/face_time.h"
#include "windows/main/frm_display.h"
#include "windows/main/new_program.h"
#include "windows/main/program_file_commands.h"
#include "windows/main/program_setup.h"
#include "windows/range/range_display.h"

namespace qvn {

namespace {

// The save dialog of the question (shown even when the program has a file
// name) and the save. False when the dialog was cancelled or the save failed.
bool saveAfterQuestion(AppContext& ctx)
{
    const FileAnswer file = askProgramSaveFile(ctx.prompts(), questionSaveRequest());
    if (file.cancelled)
        return false;
    ctx.doc.FileName = file.path;
    ctx.doc.FileTitle = file.fileTitle;
    return SaveProgram(ctx);
}

enum class SaveOutcome { Saved, Cancelled, Failed };

// Save: the dialog only when the program has no file name yet.
SaveOutcome saveCommand(AppContext& ctx)
{
    if (!ctx.doc.ProgramOpen) {
        ctx.prompts().message(QStringLiteral("There is no program to save."));
        return SaveOutcome::Failed;
    }
    if (ctx.doc.FileName.isEmpty()) {
        const FileAnswer file = askProgramSaveFile(ctx.prompts(), programSaveRequest());
        if (file.cancelled)
            return SaveOutcome::Cancelled;
        ctx.doc.FileName = file.path;
        ctx.doc.FileTitle = file.fileTitle;
    }
    return SaveProgram(ctx) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

} // namespace

MsgResult Form1::askSaveQuestion()
{
    return m_ctx.prompts().message(QStringLiteral("File is Changed do you want to save?"), MsgButtons::YesNoCancel);
}

void Form1::M_New_Click()
{
    if (!settleUnsavedEdits())
        return;
    NewProgram(m_ctx);
}

void Form1::M_Open_Click()
{
    if (m_ctx.doc.FileChanged) {
        const MsgResult answer = askSaveQuestion();
        if (answer == MsgResult::Cancel)
            return;
        // A cancelled save dialog goes on to Open; a save that failed keeps
        // the program, whose edits would otherwise be lost.
        if (answer == MsgResult::Yes && saveCommand(m_ctx) == SaveOutcome::Failed)
            return;
    }
    const FileAnswer file = m_ctx.prompts().file(programOpenRequest());
    if (file.cancelled)
        return;
    OpenProgram(m_ctx, file.path, file.fileTitle);
}

void Form1::M_Close_Click()
{
    if (!settleUnsavedEdits())
        return;
    if (!m_ctx.doc.ProgramOpen && !grdInfo)
        return;
    removeGrid();
    m_ctx.doc.FileChanged = false;
    m_ctx.doc.ProgramLength = 30;
    m_ctx.doc.FileName.clear();
}

void Form1::M_Save_As_Click()
{
    if (!m_ctx.doc.ProgramOpen) {
        m_ctx.prompts().message(QStringLiteral("There is no program to save."));
        return;
    }
    const FileAnswer file = askProgramSaveFile(m_ctx.prompts(), programSaveRequest());
    if (file.cancelled)
        return;
    m_ctx.doc.FileName = file.path;
    m_ctx.doc.FileTitle = file.fileTitle;
    SaveProgram(m_ctx);
}

void Form1::M_Save_Click()
{
    saveCommand(m_ctx);
}

bool Form1::settleUnsavedEdits()
{
    if (!m_ctx.doc.FileChanged)
        return true;
    const MsgResult answer = askSaveQuestion();
    if (answer == MsgResult::Cancel)
        return false;
    if (answer == MsgResult::No)
        return true;
    return saveAfterQuestion(m_ctx);
}

void Form1::M_Exit_Click()
{
    if (!settleUnsavedEdits())
        return;
    m_closeConfirmed = true;
    close();
}

void Form1::M_Time_Click()
{
    dialogs::Settings setup(m_ctx, this);
    m_ctx.showModal(setup);
}

void Form1::M_TargetSetup_Click()
{
    frmDisplay setup(m_ctx, this);
    m_ctx.showModal(setup);
    // A confirmed Setup with KD-Series targets goes on to the range layout,
    // where the targets get their serial numbers and groups.
    if (Tag == QStringLiteral("True") && m_ctx.settings.TargetKDSeries) {
        RangeDisplay range(m_ctx, this);
        m_ctx.showModal(range);
    }
    applyAvailability();
}

void Form1::M_Face_Click()
{
    Face_time dialog(m_ctx, this);
    m_ctx.showModal(dialog);
}

void Form1::M_Pause_Click()
{
    ProgramGrid* grid = programGrid();
    if (!grid)
        return;
    const bool changed = insertPause(*grid, [this] {
        return m_ctx.prompts().message(QStringLiteral("Data In row. Overwrite?"), MsgButtons::YesNo,
                                       MsgIcon::None, QStringLiteral("Error")) == MsgResult::Yes;
    });
    if (changed)
        m_ctx.doc.FileChanged = true;
}

} // namespace qvn
