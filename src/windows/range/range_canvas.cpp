/*
 * Keeps the picture's elements in one vector in the order they were added, with a table per kind
 * that maps a row or target number to the element's position, so lookups are direct. Each change
 * repaints only that element's pixel rectangle. paintEvent fills the exposed area with the window
 * colour, then draws the elements that intersect it: icons as sunken panels with their state
 * picture, and labels as opaque text boxes. A mouse press searches the elements from the last one
 * added, so the topmost icon or row label gets the click, reported in twips relative to that
 * element.
 */
#include "windows/range/range_canvas.h"

#include "base/twips.h"
#include "model/range/range_constants.h"

#include <QMouseEvent>
#include <cstdint>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace qvn {

namespace {

// Converts each edge rather than the width, so rectangles that touch in twips still touch in
// pixels. The right and bottom edges are summed in 64 bits, so left plus width cannot overflow int
// before the conversion.
QRect edgesToPixels(const QRect& twips)
{
    const int left = twipsToPixels(twips.left());
    const int top = twipsToPixels(twips.top());
    const int right = twipsToPixels(std::int64_t(twips.left()) + twips.width());
    const int bottom = twipsToPixels(std::int64_t(twips.top()) + twips.height());
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

RangeCanvas::RangeCanvas(QWidget* parent) : QWidget(parent)
{
    // Every pixel of the update area is painted here, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    m_baseFont = font();
    // Sized in pixels, the same units as the boxes the labels are drawn in.
    m_baseFont.setPixelSize(11);
    m_font = m_baseFont;
    resize(twipsToPixels(CanvasDesignSize.width()), twipsToPixels(CanvasDesignSize.height()));
}

void RangeCanvas::clear()
{
    // Both the elements and every index table are emptied, so find returns null until elements are
    // added again.
    m_elements.clear();
    for (auto& s : m_where)
        s.clear();
    update();
}

PictureElement& RangeCanvas::add(PictureElementKind kind, int index, const QRect& twips)
{
    PictureElement e;
    e.kind = kind;
    e.index = index;
    e.twips = twips;
    e.pixels = edgesToPixels(twips);
    // When an element with the same kind and index is added again, the table points to the new
    // one; the old one stays in the vector and is still painted beneath it.
    std::vector<int>& where = m_where[int(kind)];
    if (int(where.size()) <= index)
        where.resize(index + 1, -1);
    where[index] = int(m_elements.size());
    m_elements.push_back(e);
    update(e.pixels);
    // The reference holds only until the next add, which may reallocate the vector.
    return m_elements.back();
}

const PictureElement* RangeCanvas::find(PictureElementKind kind, int index) const
{
    const std::vector<int>& where = m_where[int(kind)];
    // An index out of range or an empty slot gives null, and setText and the other setters then do
    // nothing.
    if (index < 0 || index >= int(where.size()) || where[index] < 0)
        return nullptr;
    return &m_elements[where[index]];
}

PictureElement* RangeCanvas::lookup(PictureElementKind kind, int index)
{
    // The elements themselves are not const, so the non-const lookup can reuse find.
    return const_cast<PictureElement*>(find(kind, index));
}

void RangeCanvas::setText(PictureElementKind kind, int index, const QString& text)
{
    if (PictureElement* e = lookup(kind, index)) {
        e->text = text;
        // Any text, even an empty one, marks the label drawn, so from then on its box covers what
        // lies beneath it.
        e->drawn = true;
        update(e->pixels);
    }
}

void RangeCanvas::setPicture(int target, Action state, const QImage* picture)
{
    if (PictureElement* e = lookup(PictureElementKind::Icon, target)) {
        // Without a picture the state is stored as None, so state and picture agree.
        e->state = picture ? state : Action::None;
        e->picture = picture;
        update(e->pixels);
    }
}

void RangeCanvas::setSelectedLook(int target, bool selected)
{
    // Repaints only when the look actually changes.
    if (PictureElement* e = lookup(PictureElementKind::Icon, target); e && e->selectedLook != selected) {
        e->selectedLook = selected;
        update(e->pixels);
    }
}

QFont RangeCanvas::labelFont() const
{
    return m_font;
}

void RangeCanvas::setLabelFont(const QFont& font)
{
    m_font = font;
    update();
}

QFont RangeCanvas::baseLabelFont() const
{
    return m_baseFont;
}

void RangeCanvas::paintEvent(QPaintEvent* event)
{
    ++m_paints;
    m_lastPaint = event->rect();
    QPainter p(this);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    p.setFont(m_font);
    for (const PictureElement& e : m_elements) {
        // Elements outside the exposed region are skipped; the fill has already covered the
        // exposed area.
        if (!event->region().intersects(e.pixels))
            continue;
        if (e.kind == PictureElementKind::Icon)
            paintIcon(p, e);
        else
            paintLabel(p, e);
    }
}

void RangeCanvas::paintIcon(QPainter& p, const PictureElement& e) const
{
    // The picture sits inside a border of 2 pixels, the sunken frame.
    const QBrush inside = palette().brush(QPalette::Window);
    // The sunken panel draws the border and fills the inside with the window brush before the
    // picture goes on top.
    qDrawWinPanel(&p, e.pixels, palette(), true, &inside);
    if (e.picture) {
        const QRect inner = e.pixels.adjusted(IconBorderPixels, IconBorderPixels, -IconBorderPixels, -IconBorderPixels);
        // Only the part of the image that fits inside the border is drawn, from its top left; a
        // larger image is cropped, not scaled.
        p.drawImage(inner.topLeft(), *e.picture, QRect(QPoint(0, 0), inner.size()));
    }
    // The selected look: a frame in the highlight colour over the border and
    // the picture's rim, wide enough to be seen at a glance at every icon
    // size; the picture stays in place. No state picture uses that colour.
    if (e.selectedLook) {
        const int w = SelectedFramePixels;
        const QColor c = palette().color(QPalette::Highlight);
        const QRect r = e.pixels;
        // QRect's right and bottom are inclusive, hence the +1: for left 0, width 40 and a frame
        // of 3, right() is 39 and the strip covers 37 to 39.
        p.fillRect(QRect(r.left(), r.top(), r.width(), w), c);
        p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c);
        p.fillRect(QRect(r.left(), r.top(), w, r.height()), c);
        p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), c);
    }
}

void RangeCanvas::paintLabel(QPainter& p, const PictureElement& e) const
{
    // A label is an opaque box once drawn: a later box that overlaps it
    // (the hit label over the serial-number label's lower edge) covers it.
    if (!e.drawn)
        return;
    p.fillRect(e.pixels, palette().color(QPalette::Window));
    p.save();
    p.setClipRect(e.pixels);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF m(m_font);
    // Row labels read from their left edge; target labels are centred.
    const double x = e.kind == PictureElementKind::RowLabel ? 0.0 : (e.pixels.width() - m.horizontalAdvance(e.text)) / 2;
    // The baseline sits one ascent below the top, so the text hangs from the box's top edge.
    p.drawText(QPointF(e.pixels.left() + x, e.pixels.top() + m.ascent()), e.text);
    p.restore();
}

void RangeCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The topmost icon or row label under the mouse; target labels and the
    // empty canvas take no clicks.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        const bool icon = it->kind == PictureElementKind::Icon;
        if ((icon || it->kind == PictureElementKind::RowLabel) && it->pixels.contains(at)) {
            const QPoint in = at - it->pixels.topLeft();
            const int x = pixelsToTwips(in.x());
            const int y = pixelsToTwips(in.y());
            if (icon)
                emit iconMouseDown(it->index, event->button(), event->modifiers(), x, y);
            else
                emit rowLabelMouseDown(it->index, event->button(), event->modifiers(), x, y);
            return;
        }
    }
    // A press that no element claims goes to QWidget's default handling.
    QWidget::mousePressEvent(event);
}

} // namespace qvn
