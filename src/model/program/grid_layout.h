#pragma once
// Lays out the program grid for a program length and a count of targets or
// groups: header texts, second labels and column widths.
#include "base/range_vocabulary.h"

#include <cstdint>

namespace qvn {

class ProgramGrid;

// Rows = programLength + 2 (header, seconds 0..programLength); columns =
// count + 1 where count is numGroups (useGroups) or numTargets, limited to
// 0..200. Writes no action cell: on a grid that already holds a program the
// remaining rows and columns keep their cells, new ones start empty and
// those beyond the new counts are dropped. A negative length counts as 0.
void SetupGrid(ProgramGrid& grid, int programLength, bool useGroups, int numTargets, int numGroups);

// Column width in twips of a target column, and of a group column for a
// given group count.
constexpr int TargetColumnTwips = 1000;
constexpr int groupColumnTwips(int numGroups) { return numGroups >= 100 ? 1100 : 1000; }

} // namespace qvn
