#pragma once
// Rebuilding a program from the records of a transmitter download, second by
// second, into a description of the grid (columns, cells, pause rows, length)
// that is then laid onto the program grid.
//
// The current cell moves as the transmitter's records say: an action record
// makes its target column current (adding columns up to it), carries the
// column's last action forward into the empty cells above the current row,
// and writes its word; an advance moves down one row per second, adding rows
// at the end; a pause adds two rows, the first of them a pause row, and goes
// on in the second.
#include "base/range_vocabulary.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace qvn {



class DownloadedProgram {
public:
    // columns: the action columns of the empty grid (targets or groups).
    explicit DownloadedProgram(int columns);

    // Processes one page's records (pairs of code and value) in order; an end
    // marker (value 0 with any code but a pause) ends the page.
    void addPage(const QByteArray& records);
    // The final bookkeeping after the last page: the grid keeps one empty row
    // after the row of its last action, and the length is rows - 2.
    void finish();

    // False once the advances would take the program past its longest length;
    // the download then fails and the grid stays empty.
    bool fits() const { return m_fits; }

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }   // row 0 is the header
    int programLength() const { return m_programLength; }
    Action cell(int row, int column) const;
    const std::vector<int>& pauseRows() const { return m_pauseRows; }
    // Columns added beyond the empty grid's, whose header reads "Target # " and the number.
    int firstAddedColumn() const { return m_initialColumns + 1; }

private:
    void record(std::uint8_t code, std::uint8_t value);
    void setCell(int row, int column, Action w);
    void addRow();

    int m_initialColumns;
    int m_columns;
    int m_rows = 3;            // the empty grid: header, second 0, second 1
    int m_programLength = 1;   // raised with every added row, so that it names the last row
    int m_row = 1;
    int m_column = 1;
    bool m_fits = true;
    bool m_finished = false;
    std::vector<std::vector<Action>> m_cells;   // per column (index 1..), per row
    std::vector<int> m_pauseRows;
};

} // namespace qvn
