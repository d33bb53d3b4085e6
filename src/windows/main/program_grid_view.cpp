#include "windows/main/program_grid_view.h"

#include "base/twips.h"
#include "model/program/header_font.h"
#include "model/program/program_grid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

namespace qvn {

namespace {
// Paints a cell as its background, with its text in its colour and
// alignment: no focus frame or selection highlight of the view's own (the
// marking colour is the only sign of a selection), and no text layout
// machinery, so that scrolling the largest program stays quick.
class PlainDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            return;
        painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
        painter->drawText(option.rect.adjusted(3, 0, -3, 0), index.data(Qt::TextAlignmentRole).toInt(), text);
    }
};
} // namespace

int gridButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int gridShift(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

ProgramGridView::ProgramGridView(ProgramGrid* grid, QWidget* parent) : QTableView(parent), m_grid(grid)
{
    m_grid->setParent(this);
    setModel(m_grid);
    setItemDelegate(new PlainDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::NoContextMenu);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The seconds column is wide enough for its heading in the corner.
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Seconds")) + 14);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    if (auto* corner = findChild<QAbstractButton*>())
        corner->installEventFilter(this);

    connect(m_grid, &ProgramGrid::modelReset, this, [this] {
        applyColumnWidths();
        applyMerging(-1);
    });
    connect(m_grid, &ProgramGrid::columnWidthChanged, this, [this](int) { applyColumnWidths(); });
    connect(m_grid, &ProgramGrid::mergingChanged, this, &ProgramGridView::applyMerging);
    connect(m_grid, &ProgramGrid::dataChanged, this, &ProgramGridView::onDataChanged);
    connect(m_grid, &ProgramGrid::headerDataChanged, this, [this](Qt::Orientation o, int, int) {
        if (o == Qt::Horizontal)
            fitHeaderFont();
    });
    applyColumnWidths();
    applyMerging(-1);
}

ProgramGridView::~ProgramGridView() = default;

void ProgramGridView::applyColumnWidths()
{
    for (int c = 1; c < m_grid->cols(); ++c) {
        const int w = m_grid->colWidth(c);
        if (w >= 0)
            setColumnWidth(c - 1, twipsToPixels(w));
    }
    fitHeaderFont();
}

void ProgramGridView::fitHeaderFont()
{
    // "Target # 100" and longer do not fit a 1000-twip column in the
    // window's font: the header then uses a smaller one, so that every
    // number is drawn whole at the column's own width.
    QHeaderView* header = horizontalHeader();
    std::vector<HeaderLabel> labels;
    labels.reserve(size_t(std::max(m_grid->cols() - 1, 0)));
    for (int c = 1; c < m_grid->cols(); ++c)
        labels.push_back({m_grid->text(0, c), columnWidth(c - 1)});
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFont fitted = fittedHeaderFont(font(), labels, margin);
    if (fitted != header->font())
        header->setFont(fitted);
}

void ProgramGridView::applyMergingRow(int r)
{
    const int vr = r - 1;
    if (vr < 0)
        return;
    auto it = m_spans.find(vr);
    if (it != m_spans.end()) {
        for (int vc : it.value())
            setSpan(vr, vc, 1, 1);
        m_spans.erase(it);
    }
    if (m_grid->mergeCells() != ProgramGrid::MergeMode::RestrictRows || !m_grid->rowMerged(r))
        return;
    QVector<int> firsts;
    for (int c = 1; c < m_grid->cols();) {
        int a = c, b = c;
        if (m_grid->mergedRun(r, c, &a, &b)) {
            setSpan(vr, a - 1, 1, b - a + 1);
            firsts.push_back(a - 1);
        }
        c = b + 1;
    }
    if (!firsts.isEmpty())
        m_spans.insert(vr, firsts);
}

void ProgramGridView::applyMerging(int row)
{
    if (row >= 0) {
        applyMergingRow(row);
        return;
    }
    clearSpans();
    m_spans.clear();
    if (m_grid->mergeCells() != ProgramGrid::MergeMode::RestrictRows)
        return;
    for (int r = 1; r < m_grid->rows(); ++r)
        if (m_grid->rowMerged(r))
            applyMergingRow(r);
}

void ProgramGridView::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (m_grid->mergeCells() != ProgramGrid::MergeMode::RestrictRows)
        return;
    for (int vr = topLeft.row(); vr <= bottomRight.row(); ++vr)
        if (m_grid->rowMerged(vr + 1))
            applyMergingRow(vr + 1);
}

void ProgramGridView::pressCell(int row, int col, int button, int shift)
{
    MouseRow = row;
    MouseCol = col;
    // A left press makes the pressed cell current; a press of any button in
    // the seconds column makes its row current (the row the operator
    // pointed at is the one the row commands work on). The cursor never
    // rests on the header row or the seconds column.
    if ((button == 1 || col == 0) && row >= 1) {
        m_grid->row = row;
        if (col >= 1) {
            m_grid->col = col;
            selectionModel()->setCurrentIndex(model()->index(row - 1, col - 1), QItemSelectionModel::NoUpdate);
        }
        else if (m_grid->col < 1)
            m_grid->col = m_grid->cols() > 1 ? 1 : 0;
    }
    emit mouseDown(button, shift);
}

void ProgramGridView::mousePressEvent(QMouseEvent* event)
{
    // The row and column under the pointer, taken apart: indexAt would give
    // a merged pause row's first cell wherever the row was pressed, and the
    // editing would land in column 1 instead of the column pointed at.
    const QPoint at = event->position().toPoint();
    const int vr = rowAt(at.y());
    const int vc = columnAt(at.x());
    if (vr < 0 || vc < 0)
        return;
    setFocus(Qt::MouseFocusReason);
    pressCell(vr + 1, vc + 1, gridButton(event->button()), gridShift(event->modifiers()));
}

void ProgramGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
}

bool ProgramGridView::eventFilter(QObject* watched, QEvent* event)
{
    // The corner above the seconds column shows the grid's cell (0, 0), "Seconds".
    if (event->type() == QEvent::Paint) {
        if (auto* corner = qobject_cast<QAbstractButton*>(watched)) {
            QStyleOptionHeader opt;
            opt.initFrom(corner);
            opt.rect = corner->rect();
            opt.text = m_grid->text(0, 0);
            opt.textAlignment = Qt::AlignCenter;
            opt.position = QStyleOptionHeader::OnlyOneSection;
            QPainter painter(corner);
            corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, corner);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int button = gridButton(me->button());
        const int shift = gridShift(me->modifiers());
        if (watched == verticalHeader()->viewport()) {
            const int vr = verticalHeader()->logicalIndexAt(me->position().toPoint());
            if (vr >= 0)
                pressCell(vr + 1, 0, button, shift);
            return true;
        }
        if (watched == horizontalHeader()->viewport()) {
            const int vc = horizontalHeader()->logicalIndexAt(me->position().toPoint());
            if (vc >= 0)
                pressCell(0, vc + 1, button, shift);
            return true;
        }
        if (qobject_cast<QAbstractButton*>(watched)) {
            pressCell(0, 0, button, shift);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void ProgramGridView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        emit keyDown(46, gridShift(event->modifiers()));
        return;
    }
    QTableView::keyPressEvent(event);
}

void ProgramGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        m_grid->row = current.row() + 1;
        m_grid->col = current.column() + 1;
    }
}

} // namespace qvn
