#include "model/scores/score_print_range.h"

#include "base/number_text.h"

#include <algorithm>
#include <cmath>

namespace qvn {

int printRangeEnd(bool upToTypedRow, const QString& typed, int gridRows)
{
    const int dataRows = std::max(gridRows - 1, 0);
    if (!upToTypedRow)
        return dataRows + 1;
    const double whole = std::trunc(leadingNumber(typed));
    // Compared as doubles first, so a number beyond the int range is limited
    // before it is converted.
    const double last = std::clamp(whole, 0.0, static_cast<double>(dataRows));
    return static_cast<int>(last) + 1;
}

} // namespace qvn
