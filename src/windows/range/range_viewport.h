#pragma once
// The viewport of the range picture (picScrollBox): a clipping area that
// shows part of the canvas, with a horizontal scroll bar (bar 0) along its
// bottom edge and a vertical one (bar 1) along its right edge. The bars
// take their room from the viewport while they are shown. Values are in
// pixels; a changed value is reported with the bar's number.
#include "model/range/range_refit.h"

#include <QWidget>

class QScrollBar;

namespace qvn {

class RangeViewport : public QWidget {
    Q_OBJECT
public:
    explicit RangeViewport(QWidget* parent = nullptr);

    // The area the canvas is a child of.
    QWidget* client() const { return m_client; }

    // Bar 0 horizontal, bar 1 vertical.
    QScrollBar* bar(int n) const;
    BarRange range(int n) const;
    // Sets the bar's maximum, page step and visibility; its value is left
    // to the bar (which keeps it within the new range), except that a bar
    // that is hidden goes back to 0 and takes the canvas with it.
    void setRange(int n, const BarRange& range);
    bool barShown(int n) const;
    // A bar's width in pixels.
    int barThickness() const;

signals:
    // A bar's value changed: by the bar, its page and line steps or the wheel.
    void scrolled(int bar);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void arrange();

    QWidget* m_client;
    QScrollBar* m_bars[2];
};

} // namespace qvn
