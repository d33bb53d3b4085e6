/*
 * Builds a program grid from downloaded pages of two-byte records. addPage splits a page into code
 * and value pairs. record moves down rows, adds pause rows or marks a column's action, and finish
 * settles the row count. m_fits turns false once the program would pass MaxProgramLength, and that
 * stops any further records.
 */
#include "link/downloaded_program.h"

namespace qvn {

QString cellWordText(CellWord w)
{
    switch (w) {
    case CellWord::Friend: return QStringLiteral("Friend");
    case CellWord::Foe: return QStringLiteral("Foe");
    case CellWord::Edge: return QStringLiteral("Edge");
    case CellWord::Down: return QStringLiteral("Down");
    case CellWord::Pause: return QStringLiteral("Pause");
    case CellWord::Empty: break;
    }
    return {};
}

// Index 0 is unused; each column's vector grows as setCell reaches deeper rows.
DownloadedProgram::DownloadedProgram(int columns)
    : m_initialColumns(std::max(0, columns)), m_columns(m_initialColumns),
      m_cells(static_cast<size_t>(MaxGridColumns + 1))
{
}

CellWord DownloadedProgram::cell(int row, int column) const
{
    if (column < 1 || column > m_columns || row < 0)
        return CellWord::Empty;
    const auto& col = m_cells[static_cast<size_t>(column)];
    return row < static_cast<int>(col.size()) ? col[static_cast<size_t>(row)] : CellWord::Empty;
}

void DownloadedProgram::setCell(int row, int column, CellWord w)
{
    auto& col = m_cells[static_cast<size_t>(column)];
    if (row >= static_cast<int>(col.size()))
        col.resize(static_cast<size_t>(row) + 1, CellWord::Empty);
    col[static_cast<size_t>(row)] = w;
}

void DownloadedProgram::addRow()
{
    ++m_programLength;
    // Row 0 is the header, so a program of n rows gives n + 1 grid rows.
    m_rows = m_programLength + 1;
}

void DownloadedProgram::addPage(const QByteArray& records)
{
    // Stops on a trailing odd byte or once the program no longer fits. For example, F3 05 FD 01 00
    // 00 marks column 5 Friend, moves one row down, then ends.
    for (qsizetype i = 0; i + 1 < records.size() && m_fits; i += 2) {
        const auto code = static_cast<std::uint8_t>(records[i]);
        const auto value = static_cast<std::uint8_t>(records[i + 1]);
        if (value == 0 && code != 0xFE)
            return;   // end marker: the rest of the page is not used
        record(code, value);
    }
}

void DownloadedProgram::record(std::uint8_t code, std::uint8_t value)
{
    // 0xFD moves the current row down by value rows, adding a row whenever the current row is the
    // last one.
    if (code == 0xFD) {
        for (int i = 0; i < value; ++i) {
            if (m_row == m_programLength) {
                // The current second may not pass the longest program.
                if (m_programLength > MaxProgramLength) {
                    m_fits = false;
                    return;
                }
                addRow();
            }
            ++m_row;
        }
        return;
    }
    if (code == 0xFE) {
        // A pause adds two rows and writes Pause across every column known so far in the row below
        // the current one. It then moves the current row to the last row.
        if (m_programLength + 2 > MaxProgramLength + 1) {
            m_fits = false;
            return;
        }
        const int r = m_row;
        addRow();
        addRow();
        for (int c = 1; c <= m_columns; ++c)
            setCell(r + 1, c, CellWord::Pause);
        m_pauseRows.push_back(r + 1);
        m_row = m_programLength;
        return;
    }
    // A column the grid cannot hold is not built.
    if (value > MaxGridColumns)
        return;
    if (value > m_columns)
        m_columns = value;
    m_column = value;
    // Carry the column's last action down to the current row, not across a pause.
    for (int r = m_row - 1; r >= 1; --r) {
        const CellWord above = cell(r, m_column);
        if (above == CellWord::Empty)
            continue;
        if (above != CellWord::Pause)
            for (int f = r + 1; f < m_row; ++f)
                setCell(f, m_column, above);
        break;
    }
    switch (code) {
    case 0xF3: setCell(m_row, m_column, CellWord::Friend); break;
    case 0xF2: setCell(m_row, m_column, CellWord::Foe); break;
    case 0xF1: setCell(m_row, m_column, CellWord::Edge); break;
    case 0xF0: setCell(m_row, m_column, CellWord::Down); break;
    default: break;
    }
}

void DownloadedProgram::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    // A program file does not store the last row: keep it empty.
    bool lastRowUsed = false;
    for (int c = 1; c <= m_columns && !lastRowUsed; ++c)
        lastRowUsed = cell(m_rows - 1, c) != CellWord::Empty;
    if (lastRowUsed)
        ++m_rows;
    m_programLength = m_rows - 2;
    if (m_programLength > MaxProgramLength)
        m_fits = false;
}

} // namespace qvn
