#include "model/program/downloaded_program_grid.h"

#include "model/program/downloaded_program.h"
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"

namespace qvn {

namespace {

// The grid numbers the action words in the order of Action.
std::uint32_t wordIdOf(Action w)
{
    return static_cast<std::uint32_t>(w);
}

} // namespace

void applyDownloadedProgram(ProgramGrid& grid, const DownloadedProgram& program)
{
    ProgramGrid::UpdateBatch batch(grid);
    const int oldRows = grid.rows();
    const int oldCols = grid.cols();
    grid.setSize(program.rows(), program.columns() + 1);
    // Columns the download added are headed as target columns, also in a
    // program by groups.
    for (int c = std::max(oldCols, 1); c <= program.columns(); ++c) {
        grid.setText(0, c, QStringLiteral("Target # ") + QString::number(c));
        grid.setColWidth(c, TargetColumnTwips);
    }
    for (int r = std::max(oldRows, 1); r < program.rows(); ++r)
        grid.setText(r, 0, QString::number(r - 1));
    for (int c = 1; c <= program.columns(); ++c)
        for (int r = 1; r < program.rows(); ++r)
            if (const Action w = program.cell(r, c); w != Action::None)
                grid.setCellAsReadId(r, c, wordIdOf(w));
}

} // namespace qvn
