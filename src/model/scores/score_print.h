#pragma once
// The printed score table: a centred header line on every page, then the
// score grid in columns of 50 target rows, each topped by the grid's header
// row, two columns a page, at most two pages. Drawn as text on any paged
// device: the printer, or a PDF file.
#include "files/score_export.h"

#include <QString>
#include <vector>

class QPagedPaintDevice;

namespace qvn {

// One printed column: grid rows firstRow to lastRow (none when lastRow is
// below firstRow: the header row alone) on page 0 or 1, left or right.
struct PrintColumn {
    int page = 0;
    bool right = false;
    int firstRow = 1;
    int lastRow = 0;
};

constexpr int RowsPerPrintColumn = 50;

// The columns that print `rowCount` data rows (rows 1 to rowCount): one
// column for 0 to 50 rows, then one more per 50 rows, at most four.
std::vector<PrintColumn> printColumns(int rowCount);

// The data rows a print covers: one below the range end, within the grid's
// rows and the four columns (a range end typed beyond the grid is cut at
// the grid's last row).
int printedRowCount(int rangeEnd, int gridRows);

// Prints the header and the columns for `rangeEnd` on the device. False
// with a reason when the device cannot be drawn on (no printer).
bool printScores(QPagedPaintDevice& device, const ScoreRows& rows, const QString& header, int rangeEnd,
                 QString* reason);

} // namespace qvn
