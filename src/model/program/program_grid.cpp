/*
 * Holds the program grid as a flat row-major vector of packed cells. Each cell carries a text
 * number and indices into small background, foreground and alignment tables. It serves the grid to
 * Qt views as a table model, with row 0 and column 0 becoming the headers. Texts are interned
 * once, the words of kWords first, so equal texts share a number and comparisons are integer
 * tests. Setters write cell bits and report the touched rectangle through markChanged, which
 * announces it at once or, inside a batch, widens one pending rectangle that endBatch announces.
 * Pause rows show merged only while the merge mode is RestrictRows and the row's flag is set.
 */
#include "model/program/program_grid.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QBrush>
#include <QColor>
#include <QPalette>
#include <algorithm>

namespace qvn {

namespace {
// The action words take the first interned numbers, in the order of Action.
const QString kWords[] = {actionWord(Action::None), actionWord(Action::Friend), actionWord(Action::Foe),
                          actionWord(Action::Edge), actionWord(Action::Down), actionWord(Action::Pause)};
}

ProgramGrid::ProgramGrid(QObject* parent) : QAbstractTableModel(parent)
{
    // The word ids used elsewhere (wordid::Friend and so on) index kWords, so they are exactly
    // these first table positions.
    for (const QString& w : kWords) {
        m_textIds.insert(w, std::uint32_t(m_texts.size()));
        m_texts.push_back(w);
    }
    // The order fixes the background indices. 0 is the window background, 1 to 4 are the Friend,
    // Foe, Edge and Down colours, and readBack and wordColor depend on it.
    m_backColors = {gridcolor::WindowBackground, gridcolor::Friend, gridcolor::Foe, gridcolor::Edge,
                    gridcolor::ButtonFace, gridcolor::Black, gridcolor::White, gridcolor::Highlight};
    m_foreColors = {gridcolor::WindowText, gridcolor::Black, gridcolor::White};
    // One brush per table entry, built once, so data() hands out a stored brush instead of making
    // one per call.
    for (std::uint32_t c : m_backColors)
        m_backBrushes.push_back(QBrush(screenColor(c)));
    for (std::uint32_t c : m_foreColors)
        m_foreBrushes.push_back(QBrush(screenColor(c)));
}

ProgramGrid::~ProgramGrid() = default;

std::uint32_t ProgramGrid::internText(const QString& text)
{
    // Empty text never enters the table. It is always the empty id.
    if (text.isEmpty())
        return wordid::Empty;
    auto it = m_textIds.constFind(text);
    if (it != m_textIds.constEnd())
        return it.value();
    // When the table is full, a new text becomes the empty cell. Callers that must not lose text
    // check textCount first.
    if (m_texts.size() >= MaxTexts)
        return wordid::Empty;
    const auto id = static_cast<std::uint32_t>(m_texts.size());
    m_texts.push_back(text);
    m_textIds.insert(text, id);
    return id;
}

ProgramGrid::Cell ProgramGrid::addBackColor(std::uint32_t color)
{
    const Cell known = backIndex(color);
    // Cell(~0u) is backIndex's value for a colour not in the table.
    if (known != Cell(~0u))
        return known;
    // At most 16 background colours. A 17th new colour falls back to BackDefault instead of
    // growing the table.
    if (m_backColors.size() >= 16)
        return BackDefault;
    m_backColors.push_back(color);
    m_backBrushes.push_back(QBrush(screenColor(color)));
    return Cell(m_backColors.size() - 1);
}

ProgramGrid::Cell ProgramGrid::foreIndex(std::uint32_t color)
{
    for (std::size_t i = 0; i < m_foreColors.size(); ++i)
        if (m_foreColors[i] == color)
            return Cell(i);
    // Looks up and, when needed, adds a colour, so this is not a pure lookup. At most 8 entries,
    // then ForeDefault.
    if (m_foreColors.size() >= 8)
        return ForeDefault;
    m_foreColors.push_back(color);
    m_foreBrushes.push_back(QBrush(screenColor(color)));
    return Cell(m_foreColors.size() - 1);
}

void ProgramGrid::setSize(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == m_rows && cols == m_cols)
        return;
    beginResetModel();
    // With the same column count the row-major layout is unchanged, so resizing keeps or cuts
    // whole rows. New cells are zero: empty text, first colours.
    if (cols == m_cols) {
        m_cells.resize(size_t(rows) * size_t(cols));
    } else {
        // A new column count changes every row's offset, so the overlapping block is copied row by
        // row into a fresh vector.
        std::vector<Cell> cells(size_t(rows) * size_t(cols));
        const int keepRows = std::min(rows, m_rows);
        const int keepCols = std::min(cols, m_cols);
        for (int r = 0; r < keepRows; ++r)
            std::copy_n(m_cells.begin() + std::ptrdiff_t(size_t(r) * size_t(m_cols)), keepCols,
                        cells.begin() + std::ptrdiff_t(size_t(r) * size_t(cols)));
        m_cells.swap(cells);
    }
    // New rows start unmerged and new columns have width -1, meaning no width set.
    m_rowMerge.resize(size_t(rows), 0);
    m_colWidth.resize(size_t(cols), -1);
    m_rows = rows;
    m_cols = cols;
    // The cursor rests on an action cell whenever the grid has one.
    row = std::clamp(row, rows > 1 ? 1 : 0, std::max(rows - 1, 0));
    col = std::clamp(col, cols > 1 ? 1 : 0, std::max(cols - 1, 0));
    // A pending batch rectangle may point at cells that no longer exist; the model reset covers
    // every cell anyway.
    m_dirty = false;
    endResetModel();
    emit mergingChanged(-1);
}

QString ProgramGrid::text(int r, int c) const
{
    return contains(r, c) ? m_texts[cellAt(r, c) & TextMask] : QString();
}

void ProgramGrid::setText(int r, int c, const QString& text)
{
    if (!contains(r, c))
        return;
    Cell& cell = cellAt(r, c);
    // Only the text bits change. The colours stay, so setting a word through here does not
    // recolour the cell; setWord does.
    cell = (cell & ~TextMask) | internText(text);
    changed(r, c);
}

std::uint32_t ProgramGrid::backColor(int r, int c) const
{
    // Outside the grid, the answer is the grid's own background.
    return contains(r, c) ? m_backColors[(cellAt(r, c) & BackMask) >> BackShift] : gridBackColor();
}

void ProgramGrid::setBackColor(int r, int c, std::uint32_t color)
{
    if (!contains(r, c))
        return;
    setField(cellAt(r, c), BackMask, BackShift, addBackColor(color));
    changed(r, c);
}

std::uint32_t ProgramGrid::foreColor(int r, int c) const
{
    return contains(r, c) ? m_foreColors[(cellAt(r, c) & ForeMask) >> ForeShift] : gridForeColor();
}

void ProgramGrid::setForeColor(int r, int c, std::uint32_t color)
{
    if (!contains(r, c))
        return;
    setField(cellAt(r, c), ForeMask, ForeShift, foreIndex(color));
    changed(r, c);
}

std::uint8_t ProgramGrid::alignment(int r, int c) const
{
    if (!contains(r, c))
        return gridalign::General;
    // Only the two stored codes map back. Anything else reads as General.
    switch ((cellAt(r, c) & AlignMask) >> AlignShift) {
    case AlignLeftCenter: return gridalign::LeftCenter;
    case AlignCenterCenter: return gridalign::CenterCenter;
    default: return gridalign::General;
    }
}

void ProgramGrid::setAlignment(int r, int c, std::uint8_t align)
{
    if (!contains(r, c))
        return;
    // Alignments other than these three show as the grid default.
    const Cell code = align == gridalign::LeftCenter     ? AlignLeftCenter
                      : align == gridalign::CenterCenter ? AlignCenterCenter
                                                         : AlignGeneral;
    setField(cellAt(r, c), AlignMask, AlignShift, code);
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
    putWord(r, c, internText(word), wordColor(word));
    changed(r, c);
}

namespace {
// Text ids 0..4 map to background indices 0..4. These match the constructor's table order, so Foe
// (id 2) gets the Foe colour at index 2.
constexpr std::uint32_t readBack[] = {0, 1, 2, 3, 4};   // Empty, Friend, Foe, Edge, Down
}

void ProgramGrid::setCellAsReadId(int r, int c, std::uint32_t id)
{
    if (!contains(r, c) || id >= m_texts.size())
        return;
    Cell& cell = cellAt(r, c);
    // An action word changes only the background. Foreground and alignment stay.
    if (id >= wordid::Friend && id <= wordid::Down) {
        setField(cell, BackMask, BackShift, readBack[id]);
    } else if (id == wordid::Pause) {
        // A pause replaces every colour and alignment bit with white-on-black centred. The text
        // bits are set just below.
        cell = (cell & TextMask) | (BackBlack << BackShift) | (ForeWhite << ForeShift) |
               (AlignCenterCenter << AlignShift);
        if (m_mergeMode != MergeMode::RestrictRows)
            setMergeCells(MergeMode::RestrictRows);
        if (!m_rowMerge[size_t(r)])
            setRowMerged(r, true);
    }
    // The id was checked against the table above, so an unknown id leaves the cell untouched
    // instead of storing a bad number.
    cell = (cell & ~TextMask) | id;
    changed(r, c);
}

// Fills a whole row at once for the file reader. ids holds cols - 1 entries for columns 1..cols-1,
// and one change is reported for the row.
void ProgramGrid::setRowAsRead(int r, const std::uint32_t* ids)
{
    if (r < 0 || r >= m_rows)
        return;
    Cell* row = &cellAt(r, 0);
    bool pause = false;
    for (int c = 1; c < m_cols; ++c) {
        const std::uint32_t id = ids[c - 1];
        Cell cell = row[c];
        if (id >= wordid::Friend && id <= wordid::Down) {
            cell = (cell & ~BackMask) | (readBack[id] << BackShift);
        } else if (id == wordid::Pause) {
            cell = (BackBlack << BackShift) | (ForeWhite << ForeShift) | (AlignCenterCenter << AlignShift);
            pause = true;
        }
        // An id outside the table is stored as the empty cell. Empty and free texts keep the
        // colour bits the cell already had.
        row[c] = (cell & ~TextMask) | (id < m_texts.size() ? id : wordid::Empty);
    }
    // The mode and the flag are set once per row, however many pause cells it has.
    if (pause) {
        if (m_mergeMode != MergeMode::RestrictRows)
            setMergeCells(MergeMode::RestrictRows);
        setRowMerged(r, true);
    }
    if (m_cols > 1)
        markChanged(r, 1, r, m_cols - 1);
}

void ProgramGrid::setPauseRow(int r)
{
    if (r < 0 || r >= m_rows)
        return;
    setMergeCells(MergeMode::RestrictRows);
    // Every action cell gets the same packed value, so mergedRun finds one run across the whole
    // row.
    const Cell pause = wordid::Pause | (BackBlack << BackShift) | (ForeWhite << ForeShift) |
                       (AlignCenterCenter << AlignShift);
    for (int c = 1; c < m_cols; ++c)
        cellAt(r, c) = pause;
    if (m_cols > 1)
        markChanged(r, 1, r, m_cols - 1);
    setRowMerged(r, true);
}

void ProgramGrid::clearRow(int r)
{
    if (r < 0 || r >= m_rows)
        return;
    // Text bits 0 and background index 0: the empty cell on the window background. The row's merge
    // flag is left as it is.
    const Cell empty = (ForeBlack << ForeShift) | (AlignLeftCenter << AlignShift);
    for (int c = 1; c < m_cols; ++c)
        cellAt(r, c) = empty;
    if (m_cols > 1)
        markChanged(r, 1, r, m_cols - 1);
}

void ProgramGrid::setRowMerged(int r, bool merged)
{
    if (r < 0 || r >= m_rows || bool(m_rowMerge[size_t(r)]) == merged)
        return;
    // mergingChanged is emitted only when the flag actually flips.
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
    // Column 0 never merges, and a cell outside a flagged row in RestrictRows mode is never part
    // of a run.
    if (m_mergeMode != MergeMode::RestrictRows || !contains(r, c) || c < 1 || !m_rowMerge[size_t(r)])
        return false;
    const std::uint32_t id = cellAt(r, c) & TextMask;
    int a = c, b = c;
    // The run grows while neighbours hold the same text id, stopping at column 1 on the left and
    // the last column on the right.
    while (a > 1 && (cellAt(r, a - 1) & TextMask) == id)
        --a;
    while (b + 1 < m_cols && (cellAt(r, b + 1) & TextMask) == id)
        ++b;
    if (first)
        *first = a;
    if (last)
        *last = b;
    // first and last are written even for a single cell, but only a run of two or more cells
    // counts. Pause in columns 1..4 with c = 2 gives 1, 4 and true.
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
    // Outside a batch the change is announced at once.
    if (m_batchDepth == 0) {
        announce(r0, c0, r1, c1);
        return;
    }
    // Inside a batch, one bounding rectangle grows. (3,1,3,4) then (7,2,7,2) becomes (3,1,7,4),
    // announced once.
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
    // Batches nest, and only the outermost end announces, and only when something changed.
    if (--m_batchDepth > 0 || !m_dirty)
        return;
    m_dirty = false;
    announce(m_dr0, m_dc0, m_dr1, m_dc1);
}

void ProgramGrid::announce(int r0, int c0, int r1, int c1)
{
    // Grid row 0 and column 0 are header sections. A grid column c becomes header section c - 1.
    if (r0 == 0 || c0 == 0) {
        // Header cells live in the view's headers.
        if (r0 == 0)
            emit headerDataChanged(Qt::Horizontal, std::max(c0 - 1, 0), std::max(c1 - 1, 0));
        if (c0 == 0)
            emit headerDataChanged(Qt::Vertical, std::max(r0 - 1, 0), std::max(r1 - 1, 0));
    }
    // Model indexes are shifted by one because the header row and column are not model cells. A
    // header-only change such as (0,3,0,3) emits no dataChanged.
    const int ar0 = std::max(r0, 1), ac0 = std::max(c0, 1);
    if (ar0 <= r1 && ac0 <= c1)
        emit dataChanged(index(ar0 - 1, ac0 - 1), index(r1 - 1, c1 - 1));
}

// --- Qt model ---------------------------------------------------------------

int ProgramGrid::rowCount(const QModelIndex& parent) const
{
    // The header row is not a model row, so a grid of R rows shows R - 1.
    return parent.isValid() ? 0 : std::max(m_rows - 1, 0);
}

int ProgramGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(m_cols - 1, 0);
}

QColor ProgramGrid::screenColor(std::uint32_t value)
{
    // Values with the top bit set name system colours, which are looked up at draw time.
    if (value & 0x80000000u) {
        // Without a GUI application, for example in tests, there is no palette, so fixed light
        // values stand in.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            // No screen: the usual light system colours.
            switch (value) {
            case gridcolor::ButtonFace: return QColor(240, 240, 240);
            case gridcolor::WindowText: return QColor(0, 0, 0);
            case gridcolor::Highlight: return QColor(0, 120, 215);
            default: return QColor(255, 255, 255);
            }
        }
        const QPalette pal = QGuiApplication::palette();
        switch (value) {
        case gridcolor::ButtonFace: return pal.color(QPalette::Button);
        case gridcolor::WindowText: return pal.color(QPalette::Text);
        case gridcolor::Highlight: return pal.color(QPalette::Highlight);
        default: return pal.color(QPalette::Base);
        }
    }
    // Other values are packed with red in the low byte, then green, then blue: 0x0000FF is pure
    // red.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

static QVariant qtAlignment(std::uint8_t align)
{
    // Built once and shared by every call. General and left alignment both show left-aligned and
    // vertically centred.
    static const QVariant centred = int(Qt::AlignCenter);
    static const QVariant left = int(Qt::AlignLeft | Qt::AlignVCenter);
    return align == gridalign::CenterCenter ? centred : left;
}

QVariant ProgramGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row() + 1, c = index.column() + 1;
    if (!contains(r, c))
        return {};
    const Cell cell = cellAt(r, c);
    switch (role) {
    // The brushes are the prebuilt ones at the cell's colour indices.
    case Qt::DisplayRole: return m_texts[cell & TextMask];
    case Qt::BackgroundRole: return m_backBrushes[(cell & BackMask) >> BackShift];
    case Qt::ForegroundRole: return m_foreBrushes[(cell & ForeMask) >> ForeShift];
    case Qt::TextAlignmentRole: return qtAlignment(alignment(r, c));
    default: return {};
    }
}

QVariant ProgramGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return orientation == Qt::Horizontal ? text(0, section + 1) : text(section + 1, 0);
}

Qt::ItemFlags ProgramGrid::flags(const QModelIndex& index) const
{
    // Cells are only enabled: the view can neither select nor edit them, and editing goes through
    // the grid's own setters.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace qvn
