/*
 * Builds the frame of the program grid for a length and a count of targets or groups: header
 * texts, second labels and column widths, leaving the action cells to the file reader or the
 * editor.
 */
#include "model/program/grid_layout.h"

#include "files/settings.h"
#include "model/program/program_grid.h"

#include <algorithm>

namespace qvn {

void SetupGrid(ProgramGrid& grid, int programLength, bool useGroups, int numTargets, int numGroups)
{
    programLength = std::clamp(programLength, 0, MaxProgramLength);
    const int count = std::clamp(useGroups ? numGroups : numTargets, 0, MaxTargets);
    ProgramGrid::UpdateBatch batch(grid);
    grid.setSize(programLength + 2, count + 1);
    grid.setByGroups(useGroups);
    grid.setText(0, 0, QStringLiteral("Seconds"));
    const QString head = useGroups ? QStringLiteral("Groups # ") : QStringLiteral("Target # ");
    const int width = useGroups ? groupColumnTwips(numGroups) : TargetColumnTwips;
    for (int c = 1; c <= count; ++c) {
        grid.setColWidth(c, width);
        grid.setText(0, c, head + QString::number(c));
    }
    // Row i + 1 is labelled second i, so row 1 shows 0 and the last row shows programLength.
    for (int i = 0; i <= programLength; ++i)
        grid.setText(i + 1, 0, QString::number(i));
}

} // namespace qvn
