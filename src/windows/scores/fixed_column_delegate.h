#pragma once
// A grid column that stands fixed beside the cells, as a header does: its
// cells are painted as header sections (the look of the header row above
// them). The column's items are made neither selectable nor enabled by their
// owner, so a press, a drag or the keys never select or reach them.
#include <QStyledItemDelegate>

namespace qvn {

class FixedColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    FixedColumnDelegate(int column, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_column;
};

} // namespace qvn
