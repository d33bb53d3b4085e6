/*
 * A table model for the program grid that stores each cell compactly: its text as an index into an
 * interned string table seeded with the action words, back and fore colours as byte indices into a
 * colour table, and an alignment byte. Row 0 and column 0 are header cells shown through the
 * view's headers, so model rows and columns are offset by one. Edits go through markChanged, which
 * either announces at once or widens a dirty rectangle until the outermost endBatch. Rows flagged
 * as merged, under the RestrictRows mode, let mergedRun find runs of equal text.
 */
#include "editor/program_grid.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QPalette>
#include <algorithm>

namespace qvn {

namespace {
// The order fixes the ids: the constructor interns these first, so each word's id is its index
// here, the index the wordid names refer to, with 0 the empty text.
const QString kWords[] = {QString(), QStringLiteral("Friend"), QStringLiteral("Foe"),
                          QStringLiteral("Edge"), QStringLiteral("Down"), QStringLiteral("Pause")};
}

ProgramGrid::ProgramGrid(QObject* parent) : QAbstractTableModel(parent)
{
    for (const QString& w : kWords) {
        // Every word, the empty one included, gets an id equal to its position.
        m_textIds.insert(w, std::uint32_t(m_texts.size()));
        m_texts.push_back(w);
    }
    // Index 0 is the default background, index 1 the default text colour.
    m_colors = {gridcolor::WindowBackground, gridcolor::WindowText, gridcolor::Friend,
                gridcolor::Foe, gridcolor::Edge, gridcolor::ButtonFace,
                gridcolor::Black, gridcolor::White, gridcolor::Highlight};
}

ProgramGrid::~ProgramGrid() = default;

std::uint32_t ProgramGrid::internText(const QString& text)
{
    // The empty text goes straight to wordid::Empty without a lookup.
    if (text.isEmpty())
        return wordid::Empty;
    auto it = m_textIds.constFind(text);
    if (it != m_textIds.constEnd())
        return it.value();
    // A new text takes the next index; nothing here removes entries, so ids held by cells stay
    // valid.
    const auto id = static_cast<std::uint32_t>(m_texts.size());
    m_texts.push_back(text);
    m_textIds.insert(text, id);
    return id;
}

std::uint8_t ProgramGrid::colorIndex(std::uint32_t color)
{
    // The first matching index is returned; with the table capped at 256 entries, each index fits
    // the byte a cell stores.
    for (std::size_t i = 0; i < m_colors.size(); ++i)
        if (m_colors[i] == color)
            return static_cast<std::uint8_t>(i);
    // Only the program's own code sets colours, from a handful of values;
    // should the table ever fill, a further colour shows as the background.
    if (m_colors.size() >= 256)
        return 0;
    m_colors.push_back(color);
    return static_cast<std::uint8_t>(m_colors.size() - 1);
}

void ProgramGrid::setSize(int rows, int cols)
{
    // Negative sizes count as zero.
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == m_rows && cols == m_cols)
        return;
    beginResetModel();
    // With an unchanged column count the row-major layout still fits, so resize keeps the existing
    // rows and adds default cells or drops rows at the end.
    if (cols == m_cols) {
        m_cells.resize(size_t(rows) * size_t(cols));
    } else {
        // Otherwise each kept row is copied into the new stride; going from 10 by 4 to 10 by 6
        // copies 4 cells per row and leaves columns 4 and 5 default.
        std::vector<Cell> cells(size_t(rows) * size_t(cols));
        const int keepRows = std::min(rows, m_rows);
        const int keepCols = std::min(cols, m_cols);
        for (int r = 0; r < keepRows; ++r)
            std::copy_n(m_cells.begin() + std::ptrdiff_t(size_t(r) * size_t(m_cols)), keepCols,
                        cells.begin() + std::ptrdiff_t(size_t(r) * size_t(cols)));
        m_cells.swap(cells);
    }
    // New rows start unmerged, and new columns start with width -1.
    m_rowMerge.resize(size_t(rows), 0);
    m_colWidth.resize(size_t(cols), -1);
    m_rows = rows;
    m_cols = cols;
    // The cursor rests on an action cell whenever the grid has one.
    row = std::clamp(row, rows > 1 ? 1 : 0, std::max(rows - 1, 0));
    col = std::clamp(col, cols > 1 ? 1 : 0, std::max(cols - 1, 0));
    // A model reset refreshes everything, so any pending batch rectangle is dropped.
    m_dirty = false;
    endResetModel();
    // -1 tells listeners that the merging of any row may have changed.
    emit mergingChanged(-1);
}

QString ProgramGrid::text(int r, int c) const
{
    return contains(r, c) ? m_texts[cellAt(r, c).text] : QString();
}

void ProgramGrid::setText(int r, int c, const QString& text)
{
    if (!contains(r, c))
        return;
    cellAt(r, c).text = internText(text);
    changed(r, c);
}

std::uint32_t ProgramGrid::backColor(int r, int c) const
{
    return contains(r, c) ? m_colors[cellAt(r, c).back] : gridBackColor();
}

void ProgramGrid::setBackColor(int r, int c, std::uint32_t color)
{
    if (!contains(r, c))
        return;
    cellAt(r, c).back = colorIndex(color);
    changed(r, c);
}

std::uint32_t ProgramGrid::foreColor(int r, int c) const
{
    if (!contains(r, c))
        return gridForeColor();
    // Index 0 is resolved to the grid's default text colour at read time, not when the cell was
    // set.
    const std::uint8_t f = cellAt(r, c).fore;
    return f == 0 ? gridForeColor() : m_colors[f];
}

void ProgramGrid::setForeColor(int r, int c, std::uint32_t color)
{
    if (!contains(r, c))
        return;
    // Index 0 stands for the text default (the background table's first
    // entry is never a text colour).
    cellAt(r, c).fore = color == gridForeColor() ? 0 : colorIndex(color);
    changed(r, c);
}

std::uint8_t ProgramGrid::alignment(int r, int c) const
{
    return contains(r, c) ? cellAt(r, c).align : gridalign::General;
}

void ProgramGrid::setAlignment(int r, int c, std::uint8_t align)
{
    if (!contains(r, c))
        return;
    cellAt(r, c).align = align;
    changed(r, c);
}

std::uint32_t ProgramGrid::wordColor(const QString& word)
{
    if (word == kWords[wordid::Friend])
        return gridcolor::Friend;
    if (word == kWords[wordid::Foe])
        return gridcolor::Foe;
    if (word == kWords[wordid::Edge])
        return gridcolor::Edge;
    if (word == kWords[wordid::Down])
        return gridcolor::ButtonFace;
    if (word == kWords[wordid::Pause])
        return gridcolor::Black;
    return gridcolor::WindowBackground;
}

void ProgramGrid::setWord(int r, int c, const QString& word)
{
    if (!contains(r, c))
        return;
    Cell& cell = cellAt(r, c);
    cell.text = internText(word);
    cell.back = colorIndex(wordColor(word));
    changed(r, c);
}

void ProgramGrid::setCellAsReadId(int r, int c, std::uint32_t id)
{
    // The id must already be in the text table; any other id is ignored.
    if (!contains(r, c) || id >= m_texts.size())
        return;
    // Friend, Foe, Edge and Down have ids 1 to 4 and map to colour indices 2 to 5 of the
    // constructor's table (Friend, Foe, Edge, ButtonFace); entry 0 is never used.
    static constexpr std::uint8_t wordBack[] = {0, 2, 3, 4, 5};   // indices of the word colours
    Cell& cell = cellAt(r, c);
    if (id >= wordid::Friend && id <= wordid::Down) {
        cell.back = wordBack[id];
    } else if (id == wordid::Pause) {
        cell.back = colorIndex(gridcolor::Black);
        cell.fore = colorIndex(gridcolor::White);
        cell.align = gridalign::CenterCenter;
        // A pause cell switches the grid to row-restricted merging and flags its row, so
        // neighbouring pause cells of that row show as one run.
        if (m_mergeMode != MergeMode::RestrictRows)
            setMergeCells(MergeMode::RestrictRows);
        if (!m_rowMerge[size_t(r)])
            setRowMerged(r, true);
    }
    // For ids other than the five words, only the text changes; colours and alignment stay as they
    // were.
    cell.text = id;
    changed(r, c);
}

void ProgramGrid::setPauseRow(int r)
{
    if (r < 0 || r >= m_rows)
        return;
    setMergeCells(MergeMode::RestrictRows);
    const std::uint8_t black = colorIndex(gridcolor::Black);
    const std::uint8_t white = colorIndex(gridcolor::White);
    // Column 0 holds the row header and is left alone; every other column becomes part of one
    // pause run.
    for (int c = 1; c < m_cols; ++c) {
        Cell& cell = cellAt(r, c);
        cell.text = wordid::Pause;
        cell.back = black;
        cell.fore = white;
        cell.align = gridalign::CenterCenter;
    }
    // A single announcement covers the whole row.
    if (m_cols > 1)
        markChanged(r, 1, r, m_cols - 1);
    setRowMerged(r, true);
}

void ProgramGrid::clearRow(int r)
{
    if (r < 0 || r >= m_rows)
        return;
    // A cleared cell returns to the default background (index 0) with black text, left aligned.
    const std::uint8_t black = colorIndex(gridcolor::Black);
    for (int c = 1; c < m_cols; ++c) {
        Cell& cell = cellAt(r, c);
        cell.text = wordid::Empty;
        cell.back = 0;
        cell.fore = black;
        cell.align = gridalign::LeftCenter;
    }
    if (m_cols > 1)
        markChanged(r, 1, r, m_cols - 1);
}

void ProgramGrid::setRowMerged(int r, bool merged)
{
    // Setting a row to the state it already has emits nothing.
    if (r < 0 || r >= m_rows || bool(m_rowMerge[size_t(r)]) == merged)
        return;
    m_rowMerge[size_t(r)] = merged ? 1 : 0;
    emit mergingChanged(r);
}

void ProgramGrid::setMergeCells(MergeMode mode)
{
    if (mode == m_mergeMode)
        return;
    m_mergeMode = mode;
    emit mergingChanged(-1);
}

bool ProgramGrid::mergedRun(int r, int c, int* first, int* last) const
{
    // Only merged rows under RestrictRows form runs, and never the header column.
    if (m_mergeMode != MergeMode::RestrictRows || !contains(r, c) || c < 1 || !m_rowMerge[size_t(r)])
        return false;
    const std::uint32_t id = cellAt(r, c).text;
    int a = c, b = c;
    // The run grows left and right over neighbours with the same text id, stopping at column 1 and
    // the last column; with Pause in columns 2 to 5, any of them gives first 2 and last 5.
    while (a > 1 && cellAt(r, a - 1).text == id)
        --a;
    while (b + 1 < m_cols && cellAt(r, b + 1).text == id)
        ++b;
    if (first)
        *first = a;
    if (last)
        *last = b;
    // A single cell is not a run, although first and last are still set.
    return b > a;
}

int ProgramGrid::colWidth(int c) const
{
    return c >= 0 && c < m_cols ? m_colWidth[size_t(c)] : -1;
}

void ProgramGrid::setColWidth(int c, int twips)
{
    if (c < 0 || c >= m_cols || m_colWidth[size_t(c)] == twips)
        return;
    m_colWidth[size_t(c)] = twips;
    emit columnWidthChanged(c);
}

void ProgramGrid::markChanged(int r0, int c0, int r1, int c1)
{
    // Outside a batch each change is announced at once.
    if (m_batchDepth == 0) {
        announce(r0, c0, r1, c1);
        return;
    }
    // Inside a batch the first change sets the rectangle and later ones widen it to the bounding
    // box; (2,3) followed by (5,1) gives rows 2 to 5 and columns 1 to 3.
    if (!m_dirty) {
        m_dirty = true;
        m_dr0 = r0, m_dc0 = c0, m_dr1 = r1, m_dc1 = c1;
    } else {
        m_dr0 = std::min(m_dr0, r0);
        m_dc0 = std::min(m_dc0, c0);
        m_dr1 = std::max(m_dr1, r1);
        m_dc1 = std::max(m_dc1, c1);
    }
}

void ProgramGrid::endBatch()
{
    // Each call undoes one batch level; only the outermost one announces, and only when something
    // changed.
    if (--m_batchDepth > 0 || !m_dirty)
        return;
    m_dirty = false;
    announce(m_dr0, m_dc0, m_dr1, m_dc1);
}

void ProgramGrid::announce(int r0, int c0, int r1, int c1)
{
    // Header row 0 maps to horizontal header sections and column 0 to vertical ones, each shifted
    // down by one; changing cells (0,2) to (0,4) refreshes horizontal sections 1 to 3.
    if (r0 == 0 || c0 == 0) {
        // Header cells live in the view's headers.
        if (r0 == 0)
            emit headerDataChanged(Qt::Horizontal, std::max(c0 - 1, 0), std::max(c1 - 1, 0));
        if (c0 == 0)
            emit headerDataChanged(Qt::Vertical, std::max(r0 - 1, 0), std::max(r1 - 1, 0));
    }
    // Body cells are clamped to row and column 1 and shifted to model indices; a change that
    // touches only headers emits no dataChanged.
    const int ar0 = std::max(r0, 1), ac0 = std::max(c0, 1);
    if (ar0 <= r1 && ac0 <= c1)
        emit dataChanged(index(ar0 - 1, ac0 - 1), index(r1 - 1, c1 - 1));
}

// --- Qt model ---------------------------------------------------------------

int ProgramGrid::rowCount(const QModelIndex& parent) const
{
    // The header row and column are not model rows or columns, hence the minus one.
    return parent.isValid() ? 0 : std::max(m_rows - 1, 0);
}

int ProgramGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(m_cols - 1, 0);
}

QColor ProgramGrid::screenColor(std::uint32_t value)
{
    // A set high bit marks a system colour taken from the application palette, with unknown ones
    // falling back to Base.
    if (value & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (value) {
        case gridcolor::ButtonFace: return pal.color(QPalette::Button);
        case gridcolor::WindowText: return pal.color(QPalette::Text);
        case gridcolor::Highlight: return pal.color(QPalette::Highlight);
        default: return pal.color(QPalette::Base);
        }
    }
    // Other values hold red in the low byte, then green, then blue; 0x0000FF is pure red.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

static QVariant qtAlignment(std::uint8_t align)
{
    switch (align) {
    // Only CenterCenter centres; every other alignment value shows left aligned and vertically
    // centred.
    case gridalign::CenterCenter: return int(Qt::AlignCenter);
    default: return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

QVariant ProgramGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Model indices are shifted by one to skip the header row and column.
    const int r = index.row() + 1, c = index.column() + 1;
    if (!contains(r, c))
        return {};
    const Cell& cell = cellAt(r, c);
    switch (role) {
    case Qt::DisplayRole: return m_texts[cell.text];
    case Qt::BackgroundRole: return QBrush(screenColor(m_colors[cell.back]));
    case Qt::ForegroundRole:
        return QBrush(screenColor(cell.fore == 0 ? gridForeColor() : m_colors[cell.fore]));
    case Qt::TextAlignmentRole: return qtAlignment(cell.align);
    default: return {};
    }
}

QVariant ProgramGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Header sections read the grid's row 0 and column 0 cells.
    return orientation == Qt::Horizontal ? text(0, section + 1) : text(section + 1, 0);
}

Qt::ItemFlags ProgramGrid::flags(const QModelIndex& index) const
{
    // Cells are enabled but not selectable or editable through the model.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace qvn
