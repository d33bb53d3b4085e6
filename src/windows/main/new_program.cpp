/*
 * Starts a new program: it clears the open program, its selection and its file name, then leaves
 * the length and the grid to the Program Setup dialog.
 */
#include "windows/main/new_program.h"

#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/main/program_setup.h"

namespace qvn {

void NewProgram(AppContext& ctx)
{
    Form1& form = ctx.form1();
    form.setWindowTitle(QStringLiteral("KD40 Programer "));
    ctx.doc.FileChanged = false;
    if (ctx.doc.ProgramOpen || form.grdInfo)
        form.removeGrid();
    ctx.doc.SelectedRow.fill(0);
    ctx.doc.FileName.clear();
    dialogs::Settings setup(ctx, &form);
    ctx.showModal(setup);
}

} // namespace qvn
