#include "model/range/state_pictures.h"

#include "model/program/program_grid.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace qvn {

namespace {

// The drawings are made on a 60 x 70 grid and scaled to the bitmap size.
constexpr double GridWidth = 60.0;
constexpr double GridHeight = 70.0;

const QColor White(0xFF, 0xFF, 0xFF);
const QColor Black(0x00, 0x00, 0x00);

// The ground of a state's picture: the colour the program grid gives a cell
// holding that state's word, so that one colour means one state in every
// window.
QColor groundOf(Action state)
{
    return ProgramGrid::screenColor(ProgramGrid::wordColor(actionWord(state)));
}

void fillGround(QPainter& g, Action state)
{
    g.fillRect(QRectF(0, 0, GridWidth, GridHeight), groundOf(state));
}

// A standing figure: a head and a torso with shoulders.
QPainterPath figure()
{
    QPainterPath p;
    p.addEllipse(QPointF(30, 16), 8.5, 8.5);
    QPainterPath torso;
    torso.moveTo(14, 64);
    torso.lineTo(14, 38);
    torso.quadTo(14, 28, 24, 28);
    torso.lineTo(36, 28);
    torso.quadTo(46, 28, 46, 38);
    torso.lineTo(46, 64);
    torso.closeSubpath();
    return p.united(torso);
}

void drawFriend(QPainter& g)
{
    fillGround(g, Action::Friend);
    g.setPen(QPen(Black, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(White);
    g.drawPath(figure());
    // A check mark on the chest.
    g.setPen(QPen(Black, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    g.drawPolyline(QPolygonF({QPointF(21, 46), QPointF(28, 54), QPointF(40, 37)}));
}

void drawFoe(QPainter& g)
{
    fillGround(g, Action::Foe);
    g.setPen(QPen(Black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Black);
    g.drawPath(figure());
    // A white cross on the chest.
    g.setPen(QPen(White, 4.5, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(21, 37), QPointF(39, 57));
    g.drawLine(QPointF(39, 37), QPointF(21, 57));
}

void drawEdge(QPainter& g)
{
    fillGround(g, Action::Edge);
    // The target seen edge-on: a narrow post, with arrowheads pointing at it
    // from both sides.
    g.setPen(Qt::NoPen);
    g.setBrush(Black);
    g.drawRect(QRectF(25, 6, 10, 58));
    g.drawPolygon(QPolygonF({QPointF(4, 24), QPointF(20, 35), QPointF(4, 46)}));
    g.drawPolygon(QPolygonF({QPointF(56, 24), QPointF(40, 35), QPointF(56, 46)}));
}

void drawDown(QPainter& g)
{
    fillGround(g, Action::Down);
    // The lowered target at the foot.
    g.setPen(QPen(Black, 2.0));
    g.setBrush(QColor(0x50, 0x50, 0x50));
    g.drawRoundedRect(QRectF(5, 51, 50, 13), 3, 3);
    // A black arrow pointing down.
    g.setPen(Qt::NoPen);
    g.setBrush(Black);
    g.drawRect(QRectF(25, 6, 10, 22));
    g.drawPolygon(QPolygonF({QPointF(13, 27), QPointF(47, 27), QPointF(30, 46)}));
}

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
    if (px.isEmpty() || stateIndex(state) < 0)
        return {};
    QImage canvas(px, QImage::Format_RGB32);
    canvas.fill(White);
    {
        QPainter g(&canvas);
        g.setRenderHint(QPainter::Antialiasing);
        g.scale(px.width() / GridWidth, px.height() / GridHeight);
        switch (state) {
        case Action::Friend: drawFriend(g); break;
        case Action::Foe: drawFoe(g); break;
        case Action::Edge: drawEdge(g); break;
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
    const int z = size == IconSize::Large ? 0 : size == IconSize::Medium ? 1 : size == IconSize::Small ? 2 : -1;
    if (s < 0 || z < 0)
        return none;
    QImage& p = pictures[s][z];
    if (p.isNull())
        p = drawStatePicture(state, size);
    return p;
}

} // namespace qvn
