#pragma once
// The canvas of the range picture (PicMain): it holds every row label, icon
// and target label as an element with its place in twips and paints them
// itself, so that a changed icon or label repaints only its own rectangle.
// Elements are painted in the order they were added, later ones on top.
#include "base/range_vocabulary.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <vector>

namespace qvn {

enum class PictureElementKind { RowLabel, Icon, Number, Serial, Hits };

struct PictureElement {
    PictureElementKind kind = PictureElementKind::Icon;
    int index = 0;              // the row (row labels) or target number
    QRect twips;                // place on the canvas
    QRect pixels;               // each edge rounded, so that parts apart in
                                // twips do not overlap in pixels
    QString text;               // labels: the text drawn; empty until drawn
    bool drawn = false;         // labels: visible once a text was drawn
    // Icons: the state whose picture the icon shows, if any.
    Action state = Action::None;
    const QImage* picture = nullptr;
    bool selectedLook = false;  // a highlight frame over the sunken one
};

class RangeCanvas : public QWidget {
    Q_OBJECT
public:
    explicit RangeCanvas(QWidget* parent = nullptr);

    // Removes every element.
    void clear();
    PictureElement& add(PictureElementKind kind, int index, const QRect& twips);
    const PictureElement* find(PictureElementKind kind, int index) const;

    // Changes and repaints one element (nothing when it does not exist).
    void setText(PictureElementKind kind, int index, const QString& text);
    void setPicture(int target, Action state, const QImage* picture);
    void setSelectedLook(int target, bool selected);

    // The labels' font; their texts are centred in the label box, at its top.
    QFont labelFont() const;
    void setLabelFont(const QFont& font);
    // The font the labels start from before it is fitted to their boxes.
    QFont baseLabelFont() const;

    // Painting counters, for the window's first paint and for checking that
    // a change repaints only its element.
    int paintCount() const { return m_paints; }
    QRect lastPaintRect() const { return m_lastPaint; }

signals:
    // A mouse button pressed on icon `target`; (x, y) in twips within the icon.
    void iconMouseDown(int target, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // The same on the label of row `row`; (x, y) in twips within the label.
    void rowLabelMouseDown(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PictureElement* lookup(PictureElementKind kind, int index);
    void paintIcon(QPainter& p, const PictureElement& e) const;
    void paintLabel(QPainter& p, const PictureElement& e) const;

    std::vector<PictureElement> m_elements;
    // Element positions by kind and index (-1: none).
    std::vector<int> m_where[5];
    QFont m_baseFont;
    QFont m_font;
    int m_paints = 0;
    QRect m_lastPaint;
};

} // namespace qvn
