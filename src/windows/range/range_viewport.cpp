#include "windows/range/range_viewport.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace qvn {

RangeViewport::RangeViewport(QWidget* parent) : QWidget(parent), m_client(new QWidget(this))
{
    m_bars[0] = new QScrollBar(Qt::Horizontal, this);
    m_bars[1] = new QScrollBar(Qt::Vertical, this);
    for (int n = 0; n < 2; ++n) {
        QScrollBar* b = m_bars[n];
        b->setRange(0, 0);
        b->setSingleStep(1);
        b->hide();
        connect(b, &QScrollBar::valueChanged, this, [this, n] { emit scrolled(n); });
    }
    arrange();
}

QScrollBar* RangeViewport::bar(int n) const
{
    return m_bars[n == 0 ? 0 : 1];
}

BarRange RangeViewport::range(int n) const
{
    const QScrollBar* b = bar(n);
    return {barShown(n), b->maximum(), b->pageStep()};
}

void RangeViewport::setRange(int n, const BarRange& r)
{
    QScrollBar* b = bar(n);
    b->setMaximum(r.max);
    b->setPageStep(r.largeChange);
    // A hidden bar scrolls nothing: the canvas goes back to its start along
    // that bar, or what the bar kept out of view could no longer be reached.
    if (!r.visible)
        b->setValue(0);
    if (b->isHidden() == r.visible) {
        b->setVisible(r.visible);
        arrange();
    }
}

bool RangeViewport::barShown(int n) const
{
    return !bar(n)->isHidden();
}

int RangeViewport::barThickness() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void RangeViewport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void RangeViewport::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls vertically, or horizontally when only that bar shows.
    QScrollBar* target = barShown(1) ? m_bars[1] : barShown(0) ? m_bars[0] : nullptr;
    if (target)
        QCoreApplication::sendEvent(target, event);
    else
        event->ignore();
}

void RangeViewport::arrange()
{
    const int t = barThickness();
    const int w = width() - (barShown(1) ? t : 0);
    const int h = height() - (barShown(0) ? t : 0);
    m_client->setGeometry(0, 0, qMax(0, w), qMax(0, h));
    m_bars[0]->setGeometry(0, height() - t, qMax(0, w), t);
    m_bars[1]->setGeometry(width() - t, 0, t, qMax(0, h));
}

} // namespace qvn
