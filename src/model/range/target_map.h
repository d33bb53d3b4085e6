#pragma once
// The grid of the bottom-left layout: which target stands at each row and
// column, row 1 holding targets 1 to Cols.
#include "base/range_vocabulary.h"

#include <array>
#include <cstdint>

namespace qvn {

struct TargetMap {
    // Rows and columns 0..200; row 0 and column 0 stay 0; 0 is an empty cell.
    static constexpr int Size = MaxTargets + 1;
    std::array<std::array<std::int16_t, Size>, Size> cells{};
    std::int16_t RowCount = 0;

    // The target at (row, column); 0 for an empty cell or one outside the map.
    int at(int row, int column) const
    {
        if (row < 0 || row >= Size || column < 0 || column >= Size)
            return 0;
        return cells[row][column];
    }
};

// Fills the map with `numTargets` targets in rows of `cols`, the last row
// holding the remainder at its left; RowCount is numTargets / cols rounded
// up. Counts below 1 count as 1, more than 200 targets as 200.
void BuildTargetMap(TargetMap& map, int numTargets, int cols);

} // namespace qvn
