#include "model/program/downloaded_program.h"

namespace qvn {

DownloadedProgram::DownloadedProgram(int columns)
    : m_initialColumns(std::max(0, columns)), m_columns(m_initialColumns),
      m_cells(static_cast<size_t>(MaxTargets + 1))
{
}

Action DownloadedProgram::cell(int row, int column) const
{
    if (column < 1 || column > m_columns || row < 0)
        return Action::None;
    const auto& col = m_cells[static_cast<size_t>(column)];
    return row < static_cast<int>(col.size()) ? col[static_cast<size_t>(row)] : Action::None;
}

void DownloadedProgram::setCell(int row, int column, Action w)
{
    auto& col = m_cells[static_cast<size_t>(column)];
    if (row >= static_cast<int>(col.size()))
        col.resize(static_cast<size_t>(row) + 1, Action::None);
    col[static_cast<size_t>(row)] = w;
}

void DownloadedProgram::addRow()
{
    ++m_programLength;
    m_rows = m_programLength + 1;
}

void DownloadedProgram::addPage(const QByteArray& records)
{
    for (qsizetype i = 0; i + 1 < records.size() && m_fits; i += 2) {
        const auto code = static_cast<std::uint8_t>(records[i]);
        const auto value = static_cast<std::uint8_t>(records[i + 1]);
        if (value == 0 && code != PauseRecordCode)
            return;   // end marker: the rest of the page is not used
        record(code, value);
    }
}

void DownloadedProgram::record(std::uint8_t code, std::uint8_t value)
{
    if (code == AdvanceRecordCode) {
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
    if (code == PauseRecordCode) {
        if (m_programLength + 2 > MaxProgramLength + 1) {
            m_fits = false;
            return;
        }
        const int r = m_row;
        addRow();
        addRow();
        for (int c = 1; c <= m_columns; ++c)
            setCell(r + 1, c, Action::Pause);
        m_pauseRows.push_back(r + 1);
        m_row = m_programLength;
        return;
    }
    // A column the grid cannot hold is not built.
    if (value > MaxTargets)
        return;
    if (value > m_columns)
        m_columns = value;
    m_column = value;
    // Carry the column's last action down to the current row, not across a
    // pause. A column's cells are written row after row and no record leaves
    // one below the current row, so the column's last cell is its lowest
    // word. When that lies above the current row it is the nearest word
    // above; when it lies in the current row, an earlier record of this
    // second has done the carrying.
    auto& col = m_cells[static_cast<size_t>(m_column)];
    const int lowest = static_cast<int>(col.size()) - 1;
    if (lowest >= 1 && lowest < m_row) {
        const Action above = col.back();
        if (above != Action::Pause)
            col.resize(static_cast<size_t>(m_row), above);
    }
    if (const std::optional<Action> state = actionOfStateCode(code))
        setCell(m_row, m_column, *state);
}

void DownloadedProgram::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    // A program file does not store the last row: keep it empty.
    bool lastRowUsed = false;
    for (int c = 1; c <= m_columns && !lastRowUsed; ++c)
        lastRowUsed = cell(m_rows - 1, c) != Action::None;
    if (lastRowUsed)
        ++m_rows;
    m_programLength = m_rows - 2;
    if (m_programLength > MaxProgramLength)
        m_fits = false;
}

} // namespace qvn
