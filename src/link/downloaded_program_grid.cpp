/*
 * Copies a finished DownloadedProgram into the editor's ProgramGrid. The grid is resized to the
 * program, and newly added columns and rows get their headers. Each non-empty cell is written as
 * the word id that matches its CellWord.
 */
#include "link/downloaded_program_grid.h"

#include "editor/grid_layout.h"
#include "editor/program_grid.h"
#include "link/downloaded_program.h"

namespace qvn {

namespace {

std::uint32_t wordIdOf(CellWord w)
{
    switch (w) {
    case CellWord::Friend: return wordid::Friend;
    case CellWord::Foe: return wordid::Foe;
    case CellWord::Edge: return wordid::Edge;
    case CellWord::Down: return wordid::Down;
    case CellWord::Pause: return wordid::Pause;
    case CellWord::Empty: break;
    }
    return wordid::Empty;
}

} // namespace

void applyDownloadedProgram(ProgramGrid& grid, const DownloadedProgram& program)
{
    ProgramGrid::UpdateBatch batch(grid);
    const int oldRows = grid.rows();
    const int oldCols = grid.cols();
    // Column 0 holds the time labels, so the grid gets one column more than the program has
    // targets.
    grid.setSize(program.rows(), program.columns() + 1);
    // Columns the download added are headed as target columns, also in a
    // program by groups.
    for (int c = std::max(oldCols, 1); c <= program.columns(); ++c) {
        grid.setText(0, c, QStringLiteral("Target # ") + QString::number(c));
        grid.setColWidth(c, TargetColumnTwips);
    }
    // Only rows added by the resize get a label; row r shows r - 1, so row 1 reads "0".
    for (int r = std::max(oldRows, 1); r < program.rows(); ++r)
        grid.setText(r, 0, QString::number(r - 1));
    for (int c = 1; c <= program.columns(); ++c)
        for (int r = 1; r < program.rows(); ++r)
            if (const CellWord w = program.cell(r, c); w != CellWord::Empty)
                grid.setCellAsReadId(r, c, wordIdOf(w));
}

} // namespace qvn
