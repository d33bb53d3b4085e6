/*
 * Draws the four state pictures with QPainter on a 60 x 70 design grid scaled to each icon size,
 * and caches them. drawStatePicture paints onto an RGB32 canvas scaled so that grid units map to
 * pixels, then converts the result to 24-bit RGB888. statePicture keeps one image per state and
 * size in a static table, draws each on its first request and returns a reference to it afterward.
 */
#include "range/state_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace qvn {

namespace {

// The drawings are made on a 60 x 70 grid and scaled to the bitmap size.
constexpr double GridWidth = 60.0;
constexpr double GridHeight = 70.0;

// White is the canvas and background colour of every picture except Down, which uses a dark
// ground.
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Black(0x00, 0x00, 0x00);

// A standing figure: a head and a torso with shoulders.
QPainterPath figure()
{
    QPainterPath p;
    // Head: a circle of radius 8.5 centred at (30, 16), spanning x 21.5 to 38.5 and y 7.5 to 24.5.
    p.addEllipse(QPointF(30, 16), 8.5, 8.5);
    QPainterPath torso;
    torso.moveTo(14, 64);
    torso.lineTo(14, 38);
    // Rounded shoulders are quadratic curves whose control points are the corners (14, 28) and
    // (46, 28); the torso spans x 14 to 46 down to y 64.
    torso.quadTo(14, 28, 24, 28);
    torso.lineTo(36, 28);
    torso.quadTo(46, 28, 46, 38);
    torso.lineTo(46, 64);
    torso.closeSubpath();
    // United into one path, so a single drawPath fills and outlines both head and torso.
    return p.united(torso);
}

void drawFriend(QPainter& g)
{
    g.fillRect(QRectF(0, 0, GridWidth, GridHeight), White);
    g.setPen(QPen(QColor(0x00, 0x2E, 0x7A), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(QColor(0x9C, 0xCC, 0xFF));
    g.drawPath(figure());
    // A check mark on the chest.
    g.setPen(QPen(QColor(0x00, 0x2E, 0x7A), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    // The check runs down from (21, 46) to (28, 54), then up to (40, 37) across the chest.
    g.drawPolyline(QPolygonF({QPointF(21, 46), QPointF(28, 54), QPointF(40, 37)}));
}

void drawFoe(QPainter& g)
{
    g.fillRect(QRectF(0, 0, GridWidth, GridHeight), White);
    g.setPen(QPen(Black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(QColor(0xA8, 0x00, 0x00));
    g.drawPath(figure());
    // A white cross on the chest.
    g.setPen(QPen(White, 4.5, Qt::SolidLine, Qt::RoundCap));
    // The two diagonals cross at (30, 47), on the torso below the shoulders.
    g.drawLine(QPointF(21, 37), QPointF(39, 57));
    g.drawLine(QPointF(39, 37), QPointF(21, 57));
}

void drawEdge(QPainter& g)
{
    g.fillRect(QRectF(0, 0, GridWidth, GridHeight), White);
    g.setPen(QPen(Black, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    g.setBrush(QColor(0xFF, 0xB0, 0x00));
    // The post is 10 units wide, centred at x 30, from y 6 to 64.
    g.drawRect(QRectF(25, 6, 10, 58));
    // Arrowheads pointing at the post from both sides.
    g.setBrush(Black);
    g.setPen(Qt::NoPen);
    // The arrowhead tips at x 20 and 40 stop 5 units short of the post's edges at 25 and 35, both
    // level with y 35.
    g.drawPolygon(QPolygonF({QPointF(6, 26), QPointF(20, 35), QPointF(6, 44)}));
    g.drawPolygon(QPolygonF({QPointF(54, 26), QPointF(40, 35), QPointF(54, 44)}));
}

void drawDown(QPainter& g)
{
    g.fillRect(QRectF(0, 0, GridWidth, GridHeight), QColor(0x30, 0x30, 0x30));
    // The lowered target at the foot.
    g.setPen(QPen(Black, 2.0));
    g.setBrush(QColor(0xA0, 0xA0, 0xA0));
    // The slab spans nearly the full width at the foot, from y 53 to 64.
    g.drawRoundedRect(QRectF(5, 53, 50, 11), 3, 3);
    // A white arrow pointing down.
    g.setPen(Qt::NoPen);
    g.setBrush(White);
    g.drawRect(QRectF(26, 8, 8, 20));
    // The shaft ends at y 28 and the head starts at y 27, so they overlap without a gap; the tip
    // is at (30, 45).
    g.drawPolygon(QPolygonF({QPointF(16, 27), QPointF(44, 27), QPointF(30, 45)}));
}

// Gives the row in the picture cache, or -1 for an action that is no state, which both public
// functions treat as no picture.
int stateIndex(Action state)
{
    switch (state) {
    case Action::Friend: return 0;
    case Action::Foe: return 1;
    case Action::Edge: return 2;
    case Action::Down: return 3;
    default: return -1;
    }
}

} // namespace

QImage drawStatePicture(Action state, IconSize size)
{
    const QSize px = bitmapSize(size);
    // An empty bitmap size or an action that is no state gives a null image.
    if (px.isEmpty() || stateIndex(state) < 0)
        return {};
    QImage canvas(px, QImage::Format_RGB32);
    canvas.fill(White);
    {
        QPainter g(&canvas);
        g.setRenderHint(QPainter::Antialiasing);
        // Example: Large, 90 x 105, scales by 1.5 both ways; Small, 45 x 53, by 0.75 across and
        // about 0.757 down.
        g.scale(px.width() / GridWidth, px.height() / GridHeight);
        switch (state) {
        case Action::Friend: drawFriend(g); break;
        case Action::Foe: drawFoe(g); break;
        case Action::Edge: drawEdge(g); break;
        // Only Down reaches the default, since stateIndex has already refused every other action.
        default: drawDown(g); break;
        }
    }
    return canvas.convertToFormat(QImage::Format_RGB888);
}

const QImage& statePicture(Action state, IconSize size)
{
    static const QImage none;
    static std::array<std::array<QImage, 3>, 4> pictures;
    const int s = stateIndex(state);
    // z picks the size column: Large 0, Medium 1, Small 2; any other size gets the shared null
    // image.
    const int z = size == IconSize::Large ? 0 : size == IconSize::Medium ? 1 : size == IconSize::Small ? 2 : -1;
    if (s < 0 || z < 0)
        return none;
    QImage& p = pictures[s][z];
    // A null entry is drawn on first use and kept in the static table, so the returned reference
    // outlives the call.
    if (p.isNull())
        p = drawStatePicture(state, size);
    return p;
}

} // namespace qvn
