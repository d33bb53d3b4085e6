/*
 * Keeps the program grid's cell selection. Marking a cell gives it the selection colour and
 * records its row per column in SelectedRows, with 0 meaning none, so each action column holds at
 * most one selected row. Mouse presses select cells or whole rows and may open Face Time or a
 * popup through callbacks. Delete and pause insertion edit the grid and report whether the program
 * changed.
 */
#include "model/program/grid_editing.h"

#include "files/settings.h"
#include "model/program/program_grid.h"

#include <algorithm>

namespace qvn {

namespace {
// The columns that can hold a selection.
int selectableColumns(const ProgramGrid& grid)
{
    // Column 0 holds the seconds, and selections reach at most MaxTargets action columns.
    return std::min(grid.cols() - 1, MaxTargets);
}

bool isActionCell(const ProgramGrid& grid, int r, int c)
{
    return r >= 1 && c >= 1 && r < grid.rows() && c < grid.cols();
}

void mark(ProgramGrid& grid, SelectedRows& selected, int r, int c)
{
    grid.setBackColor(r, c, grid.selectionColor());
    selected[size_t(c)] = std::int16_t(r);
}
} // namespace

bool isMarked(const ProgramGrid& grid, int r, int c)
{
    // A cell counts as marked only while its back colour still equals the selection colour; a cell
    // recoloured since then is treated as unmarked.
    return grid.backColor(r, c) == grid.selectionColor();
}

void restoreColour(ProgramGrid& grid, int r, int c)
{
    grid.setBackColor(r, c, ProgramGrid::wordColor(grid.text(r, c)));
}

void clearSelection(ProgramGrid& grid, SelectedRows& selected)
{
    ProgramGrid::UpdateBatch batch(grid);
    const int n = selectableColumns(grid);
    for (int c = 1; c <= n; ++c) {
        const int r = selected[size_t(c)];
        if (r < 1)
            continue;
        // The colour is restored only if the cell is still marked, but the recorded row is cleared
        // either way.
        if (isMarked(grid, r, c))
            restoreColour(grid, r, c);
        selected[size_t(c)] = 0;
    }
}

void gridMouseDown(PressContext& p, int button, int shift, int mouseRow, int mouseCol)
{
    ProgramGrid& g = p.grid;
    const int row = g.row, col = g.col;

    // The seconds column (its header included) selects the current row.
    if (mouseCol == 0) {
        // A current cell holding Pause, or the header as current row, selects nothing.
        if (g.text(row, col) == actionWord(Action::Pause) || row < 1)
            return;
        clearSelection(g, p.selected);
        {
            ProgramGrid::UpdateBatch batch(g);
            const int n = selectableColumns(g);
            for (int c = 1; c <= n; ++c)
                mark(g, p.selected, row, c);
        }
        if (p.showPopup)
            p.showPopup();
        return;
    }
    // The header row of an action column.
    if (mouseRow == 0)
        return;
    if (!isActionCell(g, row, col) || col > MaxTargets)
        return;
    // Ctrl + left press toggles the current cell.
    if (button == 1 && shift == 2) {
        // An unselected column takes this cell, and a column marked here loses its mark. If the
        // column's selection sits on another row, nothing changes.
        if (p.selected[size_t(col)] == 0)
            mark(g, p.selected, row, col);
        else if (isMarked(g, row, col)) {
            restoreColour(g, row, col);
            p.selected[size_t(col)] = 0;
        }
        return;
    }
    if (!p.leftClickIF && !p.rightClickIF)
        return;
    // A plain left press selects the cell (and in the left-click
    // interface opens Face Time at once).
    if (button == 1) {
        // Without Ctrl a new press replaces the earlier selection; in the left-click interface the
        // selection is cleared again once Face Time returns.
        if (p.cellsSelected)
            clearSelection(g, p.selected);
        if (p.selected[size_t(col)] == 0) {
            mark(g, p.selected, row, col);
            if (p.leftClickIF) {
                if (p.showFaceTime)
                    p.showFaceTime();
                clearSelection(g, p.selected);
            }
        }
        p.cellsSelected = true;
        return;
    }
    // A right press edits the cells selected so far.
    if (button == 2) {
        if (p.showFaceTime)
            p.showFaceTime();
        clearSelection(g, p.selected);
    }
}

bool deleteKey(ProgramGrid& grid, SelectedRows& selected)
{
    ProgramGrid::UpdateBatch batch(grid);
    bool changed = false;
    // A pause row is cleared whole, found through its first action column; changed is true only if
    // some cell in it held text.
    if (grid.cols() > 1 && grid.row >= 1) {
        grid.col = 1;
        if (grid.text(grid.row, 1) == actionWord(Action::Pause)) {
            for (int c = 1; c < grid.cols(); ++c)
                changed = changed || !grid.text(grid.row, c).isEmpty();
            grid.clearRow(grid.row);
            grid.setMergeCells(ProgramGrid::MergeMode::Never);
        }
    }
    const int n = selectableColumns(grid);
    for (int c = 1; c <= n; ++c) {
        const int r = selected[size_t(c)];
        if (r < 1)
            continue;
        // A recorded row beyond the grid's current rows is forgotten without touching any cell.
        if (r < grid.rows()) {
            changed = changed || !grid.text(r, c).isEmpty();
            grid.setText(r, c, QString());
            grid.setBackColor(r, c, grid.gridBackColor());
        }
        selected[size_t(c)] = 0;
    }
    return changed;
}

bool insertPause(ProgramGrid& grid, const std::function<bool()>& askOverwrite)
{
    const int r = grid.row;
    if (r < 1 || r >= grid.rows())
        return false;
    bool changed = false;
    // One non-empty cell is enough to ask; a No leaves the row unchanged.
    for (int c = 1; c < grid.cols(); ++c) {
        if (!grid.text(r, c).isEmpty()) {
            if (!askOverwrite())
                return false;
            break;
        }
    }
    for (int c = 1; c < grid.cols(); ++c)
        changed = changed || grid.textId(r, c) != wordid::Pause;
    grid.setPauseRow(r);
    return changed;
}

} // namespace qvn
