/*
 * Draws one floor of a house plan with QPainter: floors, walls, openings, stairs, furniture,
 * labels, a scale bar and a north arrow. The plan is in metres, and the px overloads turn it into
 * pixels just before drawing. paint() sets the order, and later steps cover earlier ones:
 * paintWalls lays floors and walls and cuts the doorways, paintOpening then draws leaves and panes
 * over them, and the labels follow near the end. The methods share the painter's pen, brush and
 * font, so several of them reset the brush when done.
 */
#include "floor-painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

using namespace HousePlan;

namespace {

const QColor wallColour(215, 205, 185);
const QColor wallEdge(150, 140, 122);
const QColor textColour(243, 234, 216);
const QColor mutedText(181, 170, 150);
const QColor glass(144, 202, 249);
const QColor furnitureLine(255, 255, 255, 70);
const QColor furnitureFill(255, 255, 255, 16);
const QColor threshold(96, 99, 104);

struct SurfaceLook
{
    QColor base;
    QColor pattern;
    // Must stay above zero: paintSurface advances its loops by it, and a zero step would not get
    // them to the far edge.
    double step;    // metres between pattern lines
    bool grid;      // tiles: lines both ways; boards: one way
};

SurfaceLook look(Surface s)
{
    switch (s) {
    case Surface::Wood: return {QColor(74, 63, 53), QColor(84, 72, 61), 0.18, false};
    case Surface::Carpet: return {QColor(62, 74, 60), QColor(68, 81, 66), 0.5, true};
    case Surface::Tiles: return {QColor(59, 70, 78), QColor(70, 82, 90), 0.3, true};
    case Surface::Bath: return {QColor(45, 74, 80), QColor(54, 88, 96), 0.25, true};
    case Surface::Hall: return {QColor(68, 71, 75), QColor(78, 81, 86), 0.6, true};
    case Surface::Attic: return {QColor(64, 57, 49), QColor(74, 66, 57), 0.22, false};
    case Surface::Laundry: return {QColor(53, 70, 80), QColor(62, 80, 91), 0.3, true};
    case Surface::Deck: return {QColor(90, 70, 52), QColor(108, 85, 64), 0.14, false};
    case Surface::Lawn: return {QColor(52, 88, 50), QColor(60, 100, 57), 0.5, true};
    case Surface::Soil: return {QColor(82, 62, 45), QColor(70, 52, 38), 0.6, false};
    case Surface::Roof: return {QColor(96, 58, 52), QColor(110, 68, 60), 0.35, false};
    }
    // Reached for a value outside the cases above. With no default in the switch, compilers can
    // warn when a new Surface has no case.
    return {QColor(70, 70, 70), QColor(80, 80, 80), 0.5, false};
}

// Sums the cross products of neighbouring corners, with the modulo joining the last corner to the
// first. For (0,0), (4,0), (4,3), (0,3) the terms are 0, 12, 12 and 0, so twice is 24 and the area
// 12. The absolute value makes the winding direction irrelevant; an empty polygon gives 0.
double polygonArea(const QPolygonF &poly)
{
    double twice = 0;
    for (int i = 0; i < poly.size(); ++i) {
        const QPointF a = poly.at(i);
        const QPointF b = poly.at((i + 1) % poly.size());
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return qAbs(twice) / 2;
}

// A zero vector comes back as (0, 0) instead of being divided by its length.
QPointF unit(QPointF v)
{
    const double len = qSqrt(v.x() * v.x() + v.y() * v.y());
    return len > 0 ? v / len : QPointF();
}

} // namespace

FloorPainter::FloorPainter(const FloorPlan &floorPlan)
    : plan(floorPlan)
{
}

// Points are shifted by the plan's origin, while the overload for lengths just scales. With origin
// (1, 1) and 100 pixels per metre, point (2, 3) becomes (300, 400) and length 2 becomes 200.
// Offsets and normals must therefore be scaled as lengths.
QPointF FloorPainter::px(QPointF metres) const
{
    return (metres + plan.origin) * plan.pxPerMetre;
}

double FloorPainter::px(double metres) const
{
    return metres * plan.pxPerMetre;
}

QPolygonF FloorPainter::px(const QPolygonF &metres) const
{
    QPolygonF out;
    for (const QPointF &pt : metres)
        out << px(pt);
    return out;
}

QRectF FloorPainter::px(const QRectF &metres) const
{
    return QRectF(px(metres.topLeft()), px(metres.bottomRight()));
}

QRectF FloorPainter::roomRect(const Room &room) const
{
    return px(room.outline).boundingRect();
}

// An opening with equal x at both ends lies in a vertical wall and is compared with the left and
// right edges. Anything else is judged by the hinge's y, so openings need to run parallel to an
// axis.
bool FloorPainter::isOuter(const Opening &o) const
{
    const QRectF f = plan.footprint;
    auto same = [](double a, double b) { return qAbs(a - b) < 1e-6; };
    if (same(o.hinge.x(), o.end.x()))
        return same(o.hinge.x(), f.left()) || same(o.hinge.x(), f.right());
    return same(o.hinge.y(), f.top()) || same(o.hinge.y(), f.bottom());
}

// Takes one perpendicular and flips it if it points towards the footprint's centre. With centre
// (5, 4) and a window from (2, 0) to (4, 0), n starts as (0, 1), the dot product with (-2, -4) is
// -4, and the result is (0, -1).
QPointF FloorPainter::outwardNormal(const Opening &o) const
{
    const QPointF dir = unit(o.end - o.hinge);
    QPointF n(-dir.y(), dir.x());
    const QPointF mid = (o.hinge + o.end) / 2;
    if (QPointF::dotProduct(n, mid - plan.footprint.center()) < 0)
        n = -n;
    return n;
}

// The strip of wall an opening removes: the opening's length across a depth
// on both sides of its wall line.
QPolygonF FloorPainter::openingGap(const Opening &o, double depth) const
{
    const QPointF dir = unit(o.end - o.hinge);
    const QPointF n(-dir.y(), dir.x());
    return QPolygonF(QVector<QPointF>{o.hinge + n * depth, o.end + n * depth, o.end - n * depth,
                                      o.hinge - n * depth, o.hinge + n * depth});
}

void FloorPainter::paintWalls(QPainter &p) const
{
    // The whole slab is filled with wall colour first; the floors painted over it leave the outer
    // wall standing as a ring.
    p.fillRect(px(plan.footprint.adjusted(-outerWall, -outerWall, outerWall, outerWall)), wallColour);
    for (const Room &room : plan.rooms)
        paintSurface(p, room, QPainterPath());
    // Inner walls: a strip along every edge of every room, reaching half a
    // wall past both ends so that corners close.
    const double half = innerWall / 2;
    for (const Room &room : plan.rooms) {
        const QPolygonF &poly = room.outline;
        for (int i = 0; i < poly.size(); ++i) {
            const QPointF a = poly.at(i);
            const QPointF b = poly.at((i + 1) % poly.size());
            // Works for edges parallel to an axis, where the rectangle between the corners has no
            // width or no height. With half at 0.05, an edge from (0, 0) to (0, 4) fills x from
            // -0.05 to 0.05 and y from -0.05 to 4.05. A slanted edge would fill its whole bounding
            // box.
            p.fillRect(px(QRectF(a, b).normalized().adjusted(-half, -half, half, half)), wallColour);
        }
    }
    for (const QRectF &c : plan.chimneys)
        p.fillRect(px(c), wallColour);
    // Doorways: the floors of the rooms on both sides run through the wall.
    for (const Opening &o : plan.openings) {
        // Windows and sliding doors leave the wall closed here; paintOpening draws their band over
        // it.
        if (o.kind != Opening::Door && o.kind != Opening::Passage)
            continue;
        QPainterPath gap;
        // The gap reaches its depth to both sides of the wall line. Inside, that is twice the wall
        // strip, so the repainted floor overlaps what is already there. Outside, the extra
        // centimetre takes it past the wall's outer face.
        gap.addPolygon(px(openingGap(o, isOuter(o) ? outerWall + 0.01 : innerWall)));
        gap.closeSubpath();
        if (isOuter(o))
            p.fillPath(gap, threshold);
        // Rooms away from the gap are clipped to nothing. At an outer door the threshold colour
        // stays visible where no room's outline reaches.
        for (const Room &room : plan.rooms)
            paintSurface(p, room, gap);
    }
}

// Paints the floor inside the room's outline, and inside the path too unless that is empty. The
// pattern is laid out from the room's bounding box, not from the path, so a doorway repainted
// later continues the same lines.
void FloorPainter::paintSurface(QPainter &p, const Room &room, const QPainterPath &within) const
{
    const SurfaceLook l = look(room.surface);
    const QPolygonF poly = px(room.outline);
    QPainterPath clip;
    clip.addPolygon(poly);
    clip.closeSubpath();
    p.save();
    p.setClipPath(clip);
    if (!within.isEmpty())
        p.setClipPath(within, Qt::IntersectClip);
    p.fillPath(clip, l.base);
    p.setPen(QPen(l.pattern, 2));
    const QRectF r = poly.boundingRect();
    const double step = px(l.step);
    for (double y = r.top() + step; y < r.bottom(); y += step)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    if (l.grid) {
        for (double x = r.left() + step; x < r.right(); x += step)
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    } else {
        // Board joints, staggered from row to row.
        int row = 0;
        for (double y = r.top(); y < r.bottom(); y += step, ++row) {
            // Rows start at 0, 0.6 and 1.2 metres and then repeat; with boards 1.8 metres long,
            // joints in neighbouring rows do not line up.
            const double offset = (row % 3) * px(0.6);
            for (double x = r.left() + offset; x < r.right(); x += px(1.8))
                p.drawLine(QPointF(x, y), QPointF(x, y + step));
        }
    }
    p.restore();
}

void FloorPainter::paintLowCeiling(QPainter &p) const
{
    const double half = innerWall / 2;
    const QRectF inside = plan.footprint.adjusted(half, half, -half, -half);
    for (const QRectF &area : plan.lowCeiling) {
        const QRectF r = px(area.intersected(inside));
        p.save();
        p.setClipRect(r);
        p.fillRect(r, QColor(0, 0, 0, 60));
        p.setPen(QPen(QColor(255, 255, 255, 28), 2));
        const double step = px(0.3);
        // The lines rise at 45 degrees, so they start one height left of the area to cover its
        // upper left corner. With left 100 and height 300, the first runs from x -200 at the
        // bottom to x 100 at the top; the clip cuts the overhang.
        for (double x = r.left() - r.height(); x < r.right(); x += step)
            p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
        // Ends the clip before the dashed line, which lies on the area's edge and would lose half
        // its width.
        p.restore();
        // The knee-wall line on the room side of the slope.
        const bool top = area.top() <= plan.footprint.top();
        const double y = top ? r.bottom() : r.top();
        p.setPen(QPen(mutedText, 2, Qt::DashLine));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    p.setPen(QPen(glass, 3));
    for (const QRectF &s : plan.skylights) {
        const QRectF r = px(s);
        p.fillRect(r, QColor(144, 202, 249, 50));
        p.drawRect(r);
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    }
}

void FloorPainter::paintStairs(QPainter &p, const Stairs &s) const
{
    const QRectF r = px(s.rect);
    p.setPen(QPen(wallColour, 2));
    p.setBrush(QColor(255, 255, 255, 22));
    p.drawRect(r);
    const double step = r.height() / s.steps;
    // Starts at 1 because the outline already gives the outer edges: 12 steps need 11 lines.
    for (int i = 1; i < s.steps; ++i)
        p.drawLine(QPointF(r.left(), r.top() + i * step), QPointF(r.right(), r.top() + i * step));
    // Walking line with the arrow pointing the way up.
    const double x = r.center().x();
    const QPointF from(x, s.up ? r.bottom() - step / 2 : r.top() + step / 2);
    // Pixel y grows downwards, so with s.up set the line ends near the top of the rectangle. The
    // arrow's barbs are shifted by dy back along the line, down for an upward arrow and up for a
    // downward one.
    const QPointF to(x, s.up ? r.top() + step / 2 : r.bottom() - step / 2);
    p.setPen(QPen(textColour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const double head = r.width() * 0.22;
    const double dy = s.up ? head : -head;
    p.drawPolyline(QPolygonF(QVector<QPointF>{{x - head, to.y() + dy}, to, {x + head, to.y() + dy}}));
    p.setBrush(textColour);
    p.drawEllipse(from, 5, 5);
    p.setBrush(Qt::NoBrush);
}

void FloorPainter::paintFurniture(QPainter &p) const
{
    p.setPen(QPen(furnitureLine, 2));
    p.setBrush(furnitureFill);
    for (const Furniture &f : plan.furniture) {
        const QRectF r = px(f.rect);
        switch (f.shape) {
        case Furniture::Box: p.drawRoundedRect(r, 4, 4); break;
        case Furniture::Round:
        case Furniture::Ellipse: p.drawEllipse(r); break;
        }
    }
    p.setBrush(Qt::NoBrush);
}

void FloorPainter::paintOpening(QPainter &p, const Opening &o) const
{
    const QPointF hinge = px(o.hinge);
    const QPointF end = px(o.end);
    const QPointF dir = unit(end - hinge);
    switch (o.kind) {
    case Opening::Passage:
        // Nothing to draw: paintWalls has already run the floor through the wall.
        return;
    case Opening::Door: {
        const double len = qSqrt(QPointF::dotProduct(end - hinge, end - hinge));
        // The sign of swing picks the side the leaf opens to. It has to be 1 or -1, since another
        // factor would give the leaf a different length from the arc's radius.
        const QPointF n = QPointF(-dir.y(), dir.x()) * o.swing;
        const QPointF leafTip = hinge + n * len;
        p.setPen(QPen(wallColour, 4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(hinge, leafTip);
        // Swing arc from the closed position to the open leaf.
        const double a0 = qAtan2(end.y() - hinge.y(), end.x() - hinge.x());
        double a1 = qAtan2(leafTip.y() - hinge.y(), leafTip.x() - hinge.x());
        // qAtan2 jumps at 180 degrees, so the end angle is moved by a full turn where needed to
        // sweep the short way. A door closed at 180 degrees and open at -90 differs by 270; a1
        // becomes 270 and the arc covers 90 degrees.
        if (a1 - a0 > M_PI)
            a1 -= 2 * M_PI;
        if (a0 - a1 > M_PI)
            a1 += 2 * M_PI;
        QPolygonF arc;
        for (int i = 0; i <= 24; ++i) {
            const double a = a0 + (a1 - a0) * i / 24;
            arc << hinge + QPointF(qCos(a), qSin(a)) * len;
        }
        p.setPen(QPen(mutedText, 1.5, Qt::DashLine));
        p.drawPolyline(arc);
        if (isOuter(o)) {
            p.setPen(QPen(wallEdge, 3));
            p.drawLine(hinge, end);
        }
        return;
    }
    case Opening::SlidingDoor:
    case Opening::Window: {
        // The outer wall band runs from half an inner wall inside the
        // footprint line to a full outer wall outside it.
        const QPointF n = outwardNormal(o);
        const QPointF in = n * px(-innerWall / 2);
        const QPointF out = n * px(outerWall);
        // Halfway between in and out: with an inner wall of 0.1 and an outer wall of 0.3, the band
        // runs from -0.05 to 0.3 and its middle lies at 0.125.
        const QPointF mid = n * px((outerWall - innerWall / 2) / 2);
        const QPolygonF sill(QVector<QPointF>{hinge + in, end + in, end + out, hinge + out});
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(42, 59, 72));
        p.drawPolygon(sill);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(wallEdge, 2));
        p.drawLine(hinge + in, end + in);
        p.drawLine(hinge + out, end + out);
        if (o.kind == Opening::Window) {
            p.setPen(QPen(glass, 3));
            p.drawLine(hinge + mid, end + mid);
        } else {
            // Two panels, one sliding past the other.
            const double len = qSqrt(QPointF::dotProduct(end - hinge, end - hinge));
            const QPointF shift = n * px(0.06);
            p.setPen(QPen(glass, 4));
            // Each panel covers 55 percent of the opening from its own end, so the two overlap by
            // 10 percent; the opposite shifts keep them 0.12 metres apart.
            p.drawLine(hinge + mid + shift, hinge + mid + shift + dir * len * 0.55);
            p.drawLine(end + mid - shift, end + mid - shift - dir * len * 0.55);
        }
        return;
    }
    }
}

// A label point of exactly (0, 0) counts as not set, and the name then goes 30 percent down the
// room's bounding box.
void FloorPainter::paintLabel(QPainter &p, const Room &room, bool outdoor) const
{
    const QPolygonF poly = px(room.outline);
    const QRectF bounds = poly.boundingRect();
    // Names sit in the upper part of a room; its middle is kept for icons.
    const QPointF centre =
        room.label.isNull() ? QPointF(bounds.center().x(), bounds.top() + bounds.height() * 0.3) : px(room.label);
    const bool plain = room.roomId == 0; // not a room of the installation
    const double maxWidth = qMin(bounds.width() * 0.86, px(4.0 * plan.labelScale));

    QFont name(QStringLiteral("DejaVu Sans"));
    name.setBold(!plain);
    name.setItalic(plain);
    int size = qRound(px((plain || outdoor ? 0.24 : 0.3) * plan.labelScale));
    name.setPixelSize(size);
    // Shrinks the name a pixel at a time until it fits. At 12 pixels it stops, so a very long name
    // can still be wider than maxWidth.
    while (size > 12 && QFontMetricsF(name).horizontalAdvance(room.name) > maxWidth)
        name.setPixelSize(--size);
    QFont area(QStringLiteral("DejaVu Sans"));
    area.setPixelSize(qMax(11, qRound(size * 0.66)));

    // The area comes from the outline in metres, not from the pixel polygon. The number is
    // formatted with a dot, which is then replaced: 12.34 gives 12,3 m² if the plan's decimal
    // point is a comma.
    const QString areaText = QStringLiteral("%1 m²").arg(polygonArea(room.outline), 0, 'f', 1).replace(QLatin1Char('.'),
                                                                                                     plan.decimalPoint);
    const QFontMetricsF nm(name);
    const QFontMetricsF am(area);
    const double total = nm.height() + am.height();
    // The name and area lines are centred on the point as one block, so the name alone sits a
    // little above it.
    const QRectF nameRect(centre.x() - maxWidth / 2, centre.y() - total / 2, maxWidth, nm.height());
    const QRectF areaRect(centre.x() - maxWidth / 2, nameRect.bottom(), maxWidth, am.height());

    p.setFont(name);
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(nameRect.translated(1.5, 1.5), Qt::AlignCenter, room.name);
    p.setPen(plain || outdoor ? mutedText : textColour);
    p.drawText(nameRect, Qt::AlignCenter, room.name);
    p.setFont(area);
    p.setPen(mutedText);
    p.drawText(areaRect, Qt::AlignCenter, areaText);
}

void FloorPainter::paintTitle(QPainter &p) const
{
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(26);
    title.setBold(true);
    p.setFont(title);
    p.setPen(mutedText);
    p.drawText(QRectF(24, 12, 400, 40), Qt::AlignLeft | Qt::AlignVCenter, plan.name);

    // Scale bar of one metre in the lower left corner, its label beside it.
    const double y = plan.size.height() - 20;
    const double x = 24;
    p.setPen(QPen(mutedText, 3, Qt::SolidLine, Qt::FlatCap));
    // The bar is pxPerMetre pixels long, so it follows the plan's scale, while the title and arrow
    // keep fixed pixel sizes.
    p.drawLine(QPointF(x, y), QPointF(x + plan.pxPerMetre, y));
    p.drawLine(QPointF(x, y - 8), QPointF(x, y + 1));
    p.drawLine(QPointF(x + plan.pxPerMetre, y - 8), QPointF(x + plan.pxPerMetre, y + 1));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(15);
    p.setFont(small);
    p.drawText(QRectF(x + plan.pxPerMetre + 8, y - 14, 60, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("1 m"));

    // North arrow in the lower right corner.
    const QPointF c(plan.size.width() - 40, plan.size.height() - 48);
    p.setPen(Qt::NoPen);
    p.setBrush(mutedText);
    p.drawPolygon(QPolygonF(QVector<QPointF>{c + QPointF(0, -22), c + QPointF(10, 12), c + QPointF(0, 6),
                                             c + QPointF(-10, 12)}));
    p.setBrush(Qt::NoBrush);
    p.setPen(mutedText);
    p.drawText(QRectF(c.x() - 20, c.y() + 12, 40, 22), Qt::AlignCenter, QStringLiteral("N"));
}

void FloorPainter::paint(QPainter &p) const
{
    // Outdoor areas go first, so the house covers any part of them that reaches under it.
    for (const Room &room : plan.outdoor) {
        paintSurface(p, room, QPainterPath());
        p.setPen(QPen(wallEdge, 4));
        // drawPolygon fills with the current brush, so the painter must arrive without one or the
        // surface just painted would be covered.
        p.drawPolygon(px(room.outline));
    }
    paintWalls(p);
    paintLowCeiling(p);
    paintFurniture(p);
    for (const Stairs &s : plan.stairs)
        paintStairs(p, s);
    for (const Opening &o : plan.openings)
        paintOpening(p, o);

    // Labels come after the drawing so that no furniture, stairs or door arcs run over the text.
    for (const Room &room : plan.rooms)
        paintLabel(p, room, false);
    for (const Room &room : plan.outdoor)
        paintLabel(p, room, true);
    paintTitle(p);
}
