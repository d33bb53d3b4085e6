#pragma once
// The open range program: a compact table of cells behind the program grid.
//
// Coordinates are the grid's own: row 0 is the header row ("Seconds",
// "Target # 1", ...), column 0 the seconds column; row r >= 1 holds second
// r - 1 and column c >= 1 is target (or group) c. A program of length L has
// L + 2 rows.
//
// Every cell keeps its text, background colour, text colour and alignment;
// each row keeps a merge flag. No object exists per cell: a cell is one
// 32-bit word holding the number of its text in a table of distinct texts
// (at most MaxTexts of them) and the numbers of its colours and alignment in
// small tables, so the largest program (200 x 32767 cells) takes 4 bytes a
// cell, and an empty cell is all zero.
//
// Colours are 32-bit values in the form 0x00BBGGRR; values with the top bit
// set are system colours (0x8000000F button face, 0x80000005 window
// background, 0x80000008 window text, 0x8000000D selection highlight), which
// the view paints in the platform palette's colours. Only the program's own
// code sets colours, from a handful of values: the background table holds 16
// and the text colour table 8; a further colour would show as the default.
//
// As a Qt model the grid shows row 0 and column 0 in the view's headers (so
// they stay in place while scrolling): model index (i, j) is grid cell
// (i + 1, j + 1). Code that edits the program uses the grid coordinates.
//
// Building a program from outside (a transmitter download, say):
//   ProgramGrid& g = ctx.form1().createGrid();      // removes the old grid
//   SetupGrid(g, length, useGroups, numTargets, numGroups);  // grid_layout.h
//   g.setCellAsRead(r, c, word);   // each action cell: word with its colours
//   g.setPauseRow(r);              // or a whole pause row at once
// then set ctx.doc.ProgramLength and the other document state.
//
// Changes through the setters are announced to a view at once, unless an
// UpdateBatch is open; then one notice covering every changed cell is sent
// when the last batch closes (bulk edits stay fast).
#include "base/range_vocabulary.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace qvn {

namespace gridcolor {
constexpr std::uint32_t Friend = 0x0000FF;          // red
constexpr std::uint32_t Foe = 0x00FF00;             // green
constexpr std::uint32_t Edge = 0x00FFFF;            // yellow
constexpr std::uint32_t ButtonFace = 0x8000000F;    // "Down", fixed cells
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t WindowBackground = 0x80000005;
constexpr std::uint32_t WindowText = 0x80000008;
constexpr std::uint32_t Highlight = 0x8000000D;
} // namespace gridcolor

// Cell alignments, numbered as the grid control numbers them.
namespace gridalign {
constexpr std::uint8_t LeftCenter = 1;
constexpr std::uint8_t CenterCenter = 4;
constexpr std::uint8_t General = 9;   // the grid default: text left, centred vertically
} // namespace gridalign

// The interned numbers of the action words (any other text gets a larger number).
namespace wordid {
constexpr std::uint32_t Empty = static_cast<std::uint32_t>(Action::None);
constexpr std::uint32_t Friend = static_cast<std::uint32_t>(Action::Friend);
constexpr std::uint32_t Foe = static_cast<std::uint32_t>(Action::Foe);
constexpr std::uint32_t Edge = static_cast<std::uint32_t>(Action::Edge);
constexpr std::uint32_t Down = static_cast<std::uint32_t>(Action::Down);
constexpr std::uint32_t Pause = static_cast<std::uint32_t>(Action::Pause);
} // namespace wordid

class ProgramGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    // How equal neighbouring cells are shown: never merged, or merged
    // within the rows marked for merging.
    enum class MergeMode { Never, RestrictRows };

    explicit ProgramGrid(QObject* parent = nullptr);
    ~ProgramGrid() override;

    // --- size -------------------------------------------------------------
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Changes the row and column counts. Cells that remain keep text and
    // colours; new cells are empty with the default colours.
    void setSize(int rows, int cols);
    void setRows(int rows) { setSize(rows, m_cols); }
    void setCols(int cols) { setSize(m_rows, cols); }
    bool contains(int r, int c) const { return r >= 0 && c >= 0 && r < m_rows && c < m_cols; }

    // Whether the columns are groups (set by the layout); the program file
    // and the code file write the program in this form.
    bool byGroups() const { return m_byGroups; }
    void setByGroups(bool groups) { m_byGroups = groups; }

    // --- cells (out-of-range coordinates read as an empty default cell and
    //     writes to them are ignored) -------------------------------------
    QString text(int r, int c) const;
    void setText(int r, int c, const QString& text);
    std::uint32_t backColor(int r, int c) const;
    void setBackColor(int r, int c, std::uint32_t color);
    std::uint32_t foreColor(int r, int c) const;
    void setForeColor(int r, int c, std::uint32_t color);
    std::uint8_t alignment(int r, int c) const;
    void setAlignment(int r, int c, std::uint8_t align);

    // Writes an action word ("Friend", "Foe", "Edge", "Down") with its
    // background colour, as the editing dialogs do: text colour and
    // alignment stay as they are.
    void setWord(int r, int c, const QString& word);
    // Writes a cell the way the program file's reader does: the word with
    // its colours ("Pause": black, white text, centred, row marked for
    // merging and merging switched on); any other text with no colour change.
    void setCellAsRead(int r, int c, const QString& text) { setCellAsReadId(r, c, internText(text)); }
    void setCellAsReadId(int r, int c, std::uint32_t id);
    // Makes row r a pause row: "Pause" in every action cell with the pause
    // colours and alignment, the row marked for merging, merging switched on.
    void setPauseRow(int r);
    // Empties every action cell of row r: empty text, grid background,
    // black text, left-centred.
    void clearRow(int r);

    // The background an action word shows (the grid background for any other text).
    static std::uint32_t wordColor(const QString& word);

    // --- rows -----------------------------------------------------------
    bool rowMerged(int r) const { return r >= 0 && r < m_rows && m_rowMerge[size_t(r)]; }
    void setRowMerged(int r, bool merged);
    MergeMode mergeCells() const { return m_mergeMode; }
    void setMergeCells(MergeMode mode);
    // Whether cell (r, c) is drawn as part of one merged run of equal texts
    // in its row (merging on, row marked, action columns); gives the run.
    bool mergedRun(int r, int c, int* first, int* last) const;

    // --- columns --------------------------------------------------------
    int colWidth(int c) const;          // twips; -1 = the grid's own width
    void setColWidth(int c, int twips);

    // --- grid-wide values -----------------------------------------------
    std::uint32_t gridBackColor() const { return gridcolor::WindowBackground; }
    std::uint32_t gridForeColor() const { return gridcolor::WindowText; }
    std::uint32_t selectionColor() const { return gridcolor::Highlight; }

    // The grid's current cell (its cursor); the editing rules read and move it.
    int row = 0;
    int col = 0;

    // --- fast access for bulk work (no announcement: use an UpdateBatch or
    //     markChanged) ---------------------------------------------------
    static constexpr std::uint32_t MaxTexts = 1u << 22;
    std::uint32_t textId(int r, int c) const { return contains(r, c) ? cellAt(r, c) & TextMask : 0; }
    // The number of a text, added to the table when new. A text beyond
    // MaxTexts distinct ones cannot be held: it reads as the empty text.
    std::uint32_t internText(const QString& text);
    const QString& textOf(std::uint32_t id) const { return m_texts[id]; }
    std::size_t textCount() const { return m_texts.size(); }
    // Sets text and background of a cell by text number and colour
    // (a colour from wordColor), keeping text colour and alignment.
    void putWord(int r, int c, std::uint32_t id, std::uint32_t color);
    // Writes a whole row of action cells (columns 1..cols()-1) the way the
    // program file's reader does (see setCellAsRead); ids are text numbers.
    void setRowAsRead(int r, const std::uint32_t* ids);
    void markChanged(int r0, int c0, int r1, int c1);

    class UpdateBatch {
    public:
        explicit UpdateBatch(ProgramGrid& g) : m_g(g) { ++m_g.m_batchDepth; }
        ~UpdateBatch() { m_g.endBatch(); }
        UpdateBatch(const UpdateBatch&) = delete;
        UpdateBatch& operator=(const UpdateBatch&) = delete;
    private:
        ProgramGrid& m_g;
    };

    // --- Qt model (row 0 and column 0 are the headers) ------------------
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Maps a colour value to a screen colour (system colours from the palette).
    static QColor screenColor(std::uint32_t value);

signals:
    // A row's merge flag or the merge mode changed (the view re-draws merging).
    void mergingChanged(int row);   // -1: every row
    void columnWidthChanged(int col);

private:
    // A cell: bits 0-21 text number, 22-25 background number, 26-28 text
    // colour number (0 = the default), 29-31 alignment number (0 = general).
    using Cell = std::uint32_t;
    static constexpr Cell TextMask = MaxTexts - 1;
    static constexpr int BackShift = 22, ForeShift = 26, AlignShift = 29;
    static constexpr Cell BackMask = 0xFu << BackShift;
    static constexpr Cell ForeMask = 0x7u << ForeShift;
    static constexpr Cell AlignMask = 0x7u << AlignShift;
    // Background numbers of the fixed colours.
    enum : Cell { BackDefault = 0, BackFriend, BackFoe, BackEdge, BackButtonFace, BackBlack, BackWhite, BackHighlight };
    enum : Cell { ForeDefault = 0, ForeBlack, ForeWhite };
    enum : Cell { AlignGeneral = 0, AlignLeftCenter, AlignCenterCenter };

    Cell& cellAt(int r, int c) { return m_cells[size_t(r) * size_t(m_cols) + size_t(c)]; }
    const Cell& cellAt(int r, int c) const { return m_cells[size_t(r) * size_t(m_cols) + size_t(c)]; }
    static void setField(Cell& cell, Cell mask, int shift, Cell value) { cell = (cell & ~mask) | (value << shift); }
    Cell backIndex(std::uint32_t color) const;
    Cell addBackColor(std::uint32_t color);
    Cell foreIndex(std::uint32_t color);
    void changed(int r, int c) { markChanged(r, c, r, c); }
    void endBatch();
    void announce(int r0, int c0, int r1, int c1);

    int m_rows = 0;
    int m_cols = 0;
    bool m_byGroups = false;
    std::vector<Cell> m_cells;
    std::vector<std::uint8_t> m_rowMerge;
    std::vector<int> m_colWidth;
    MergeMode m_mergeMode = MergeMode::Never;

    std::vector<QString> m_texts;
    QHash<QString, std::uint32_t> m_textIds;
    std::vector<std::uint32_t> m_backColors;   // number -> colour (at most 16)
    std::vector<std::uint32_t> m_foreColors;   // number -> colour (at most 8)
    std::vector<QVariant> m_backBrushes;       // number -> brush shown
    std::vector<QVariant> m_foreBrushes;

    int m_batchDepth = 0;
    bool m_dirty = false;
    int m_dr0 = 0, m_dc0 = 0, m_dr1 = 0, m_dc1 = 0;
};

inline ProgramGrid::Cell ProgramGrid::backIndex(std::uint32_t color) const
{
    switch (color) {
    case gridcolor::WindowBackground: return BackDefault;
    case gridcolor::Friend: return BackFriend;
    case gridcolor::Foe: return BackFoe;
    case gridcolor::Edge: return BackEdge;
    case gridcolor::ButtonFace: return BackButtonFace;
    case gridcolor::Black: return BackBlack;
    case gridcolor::White: return BackWhite;
    case gridcolor::Highlight: return BackHighlight;
    default:
        for (std::size_t i = BackHighlight + 1; i < m_backColors.size(); ++i)
            if (m_backColors[i] == color)
                return Cell(i);
        return Cell(~0u);
    }
}

inline void ProgramGrid::putWord(int r, int c, std::uint32_t id, std::uint32_t color)
{
    Cell& cell = cellAt(r, c);
    Cell back = backIndex(color);
    if (back == Cell(~0u))
        back = BackDefault;
    cell = (cell & ~(TextMask | BackMask)) | (id & TextMask) | (back << BackShift);
}

} // namespace qvn
