#include "windows/scores/fixed_column_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace qvn {

FixedColumnDelegate::FixedColumnDelegate(int column, QObject* parent)
    : QStyledItemDelegate(parent), m_column(column)
{
}

void FixedColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    if (index.column() != m_column) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionHeader header;
    header.rect = option.rect;
    // The view hands the colours of a disabled item; a header shows its
    // text in the window's own colours.
    header.palette = option.palette;
    header.palette.setCurrentColorGroup(option.widget && !option.widget->isActiveWindow() ? QPalette::Inactive
                                                                                           : QPalette::Active);
    header.fontMetrics = option.fontMetrics;
    header.direction = option.direction;
    header.state = QStyle::State_Enabled | QStyle::State_Raised;
    header.orientation = Qt::Vertical;
    header.section = index.row();
    header.position = QStyleOptionHeader::Middle;
    header.text = index.data(Qt::DisplayRole).toString();
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    header.textAlignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignCenter;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // The style's header drawing leaves the painter changed (it clips to the
    // section and afterwards "restores" an unclipped painter to an empty
    // clip): the cells and grid lines the view paints after this one in the
    // same pass would come out blank. The painter goes back as it came.
    painter->save();
    style->drawControl(QStyle::CE_Header, &header, painter, option.widget);
    painter->restore();
}

} // namespace qvn
