#pragma once
// The program grid on the screen: a table view over a ProgramGrid. Row 0 and
// column 0 of the grid are shown in the view's headers, so the header row and
// the seconds column stay in place while the program scrolls. The view keeps
// no selection or highlight of its own (the editing rules mark cells by
// colour), draws merged pause rows as one cell, and reports presses and the
// Delete key in grid coordinates.
#include <QHash>
#include <QTableView>
#include <QVector>

namespace qvn {

class ProgramGrid;

class ProgramGridView : public QTableView {
    Q_OBJECT
public:
    // Takes ownership of the grid.
    explicit ProgramGridView(ProgramGrid* grid, QWidget* parent = nullptr);
    ~ProgramGridView() override;

    ProgramGrid& grid() { return *m_grid; }

    // The cell under the pointer at the last press (grid coordinates).
    int MouseRow = 0;
    int MouseCol = 0;

    // Simulates a press on grid cell (row, col) as the mouse would make it:
    // a left press makes the cell current, a press in the seconds column its
    // row; then mouseDown is emitted.
    void pressCell(int row, int col, int button, int shift);

signals:
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt.
    void mouseDown(int button, int shift);
    void keyDown(int keyCode, int shift);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void applyColumnWidths();
    void fitHeaderFont();
    void applyMerging(int row);
    void applyMergingRow(int row);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    ProgramGrid* m_grid;
    QHash<int, QVector<int>> m_spans;   // view row -> first view columns of its spans
};

// Button and shift bits of a Qt mouse event in the grid's numbering.
int gridButton(Qt::MouseButton button);
int gridShift(Qt::KeyboardModifiers modifiers);

} // namespace qvn
