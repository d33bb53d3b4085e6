#include "model/range/target_map.h"

#include <algorithm>

namespace qvn {

void BuildTargetMap(TargetMap& map, int numTargets, int cols)
{
    for (auto& row : map.cells)
        row.fill(0);
    map.RowCount = 0;
    const int n = std::clamp(numTargets, 1, MaxTargets);
    const int c = std::max(cols, 1);
    // With at most 200 targets a row never reaches past column 200, so rows
    // wider than the map still fill only its first columns.
    for (int i = 0; i < n; i += c) {
        ++map.RowCount;
        for (int j = 1; j <= c && i + j <= n; ++j)
            map.cells[map.RowCount][j] = static_cast<std::int16_t>(i + j);
    }
}

} // namespace qvn
