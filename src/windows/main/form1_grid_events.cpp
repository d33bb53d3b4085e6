// The program grid's press and key handlers on the main window.
#include "windows/main/form1.h"

#include "model/program/grid_editing.h"
#include "model/program/program_grid.h"
#include "windows/app_context.h"
#include "windows/main/program_grid_view.h"

#include <QCursor>
#include <QMenu>

namespace qvn {

// Gathers what a press needs into one PressContext and hands it to gridMouseDown: the selected
// rows, the cell selection, the click interface from the settings, and two actions. One action
// opens the Face_time dialog through M_Face_Click; the other shows the context menu. The button is
// the view's code (1 left, 2 right, 4 middle).
void Form1::grdInfo_MouseDown(int button, int shift)
{
    ProgramGrid* grid = programGrid();
    if (!grid)
        return;
    PressContext p{*grid, m_ctx.doc.SelectedRow, CellsSelected, m_ctx.settings.LeftClickIF,
                   m_ctx.settings.RightClickIF, [this] { M_Face_Click(); },
                   [this] {
                       // When popupHook is set it receives the menu, and the menu is not shown at
                       // the pointer.
                       if (popupHook)
                           popupHook(*Popup_Menu);
                       else
                           Popup_Menu->exec(QCursor::pos());
                   }};
    gridMouseDown(p, button, shift, grdInfo->MouseRow, grdInfo->MouseCol);
}

void Form1::grdInfo_KeyDown(int keyCode, int)
{
    ProgramGrid* grid = programGrid();
    // 46 is the code the grid view sends for the Delete key, so every other key does nothing here.
    if (!grid || keyCode != 46)
        return;
    // The program is marked changed only when deleteKey reports that it removed something.
    if (deleteKey(*grid, m_ctx.doc.SelectedRow))
        m_ctx.doc.FileChanged = true;
}

void Form1::ClearSelection()
{
    if (ProgramGrid* grid = programGrid())
        clearSelection(*grid, m_ctx.doc.SelectedRow);
}

} // namespace qvn
