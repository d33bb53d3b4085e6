#pragma once
// The print dialog's range: what it hands the hit-score window as
// PrintRangeEnd, one past the last grid row to print.
#include <QString>

namespace qvn {

// Every row ("1-n"): the grid's row count. Up to a typed row ("1 - "): the
// whole part of the typed text's leading number (0 when it has none),
// limited to the grid's data rows 0 to gridRows - 1, plus one. A negative or
// huge number cannot overflow: the result lies in 1 .. max(gridRows, 1).
int printRangeEnd(bool upToTypedRow, const QString& typed, int gridRows);

} // namespace qvn
