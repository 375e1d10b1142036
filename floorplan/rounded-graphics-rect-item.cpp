/*
 * Draws a rounded rectangle with an optional fill and outline, and turns mouse events into
 * signals. A press stores its starting points, the first move beyond 20 units emits moved, and a
 * release emits closeButtonLayer only if no such move came before it.
 */
#include "floorplan/rounded-graphics-rect-item.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

roundedGraphicsRectItem::roundedGraphicsRectItem(QRectF rect, qreal rx, qreal ry, QGraphicsItem *parent)
    : QGraphicsRectItem(rect, parent)
    , rectGeometry(rect)
    , radiusX(rx)
    , radiusY(ry)
{
}

void roundedGraphicsRectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Colours never set draw nothing rather than Qt's black default.
    painter->setBrush(bckgrndColor.isValid()
                          ? QBrush(bckgrndColor, densePatern ? Qt::Dense2Pattern : Qt::SolidPattern)
                          : QBrush(Qt::NoBrush));
    painter->setPen(penColor.isValid() ? QPen(penColor, 1) : QPen(Qt::NoPen));
    painter->drawRoundedRect(rectGeometry, radiusX, radiusY, Qt::AbsoluteSize);
}

QRectF roundedGraphicsRectItem::boundingRect() const
{
    return rectGeometry;
}

// The area that takes hits, one unit inside the outline if there is one: 100 x 40 with radius 5
// becomes 98 x 38 with radius 4. The radii are held at 0 or above.
QPainterPath roundedGraphicsRectItem::shape() const
{
    const qreal border = penColor.isValid() ? 1 : 0;
    QPainterPath path;
    path.addRoundedRect(rectGeometry.adjusted(border, border, -border, -border), qMax<qreal>(0, radiusX - border),
                        qMax<qreal>(0, radiusY - border), Qt::AbsoluteSize);
    return path;
}

QRectF roundedGraphicsRectItem::geometry()
{
    return rectGeometry;
}

void roundedGraphicsRectItem::setGeometry(QRectF r)
{
    // Has to precede the change of rectGeometry, which boundingRect returns and the scene relies
    // on.
    prepareGeometryChange();
    rectGeometry = r;
    setRect(r);
    update();
}

// Only stores the value, as the colour setters do; it takes effect at the next repaint.
void roundedGraphicsRectItem::setDensePatern(bool dense)
{
    densePatern = dense;
}

void roundedGraphicsRectItem::setBckgrndColor(QColor c)
{
    bckgrndColor = c;
}

void roundedGraphicsRectItem::setPenColor(QColor c)
{
    penColor = c;
}

void roundedGraphicsRectItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mousePressEvent(event);
    qDebug() << "roundedGraphicsRectItem::mousePressEvent pressed";
    // Overrides the base handler's refusal, so that the moves and the release reach this item.
    event->accept();
    pressScenePos = event->scenePos();
    pressItemPos = event->pos().toPoint();
    moved_ = false;
    emit press();
}

void roundedGraphicsRectItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // One gesture reports at most one move, however far it goes on.
    if (moved_)
        return;
    const QPointF d = event->scenePos() - pressScenePos;
    if (qAbs(d.x()) > 20 || qAbs(d.y()) > 20) {
        moved_ = true;
        // Positive to the left: pressed at x 80 and now at 50 gives 30. A vertical drag is
        // reported too, with its sideways difference.
        emit moved(pressItemPos.x() - event->pos().toPoint().x());
        pressScenePos = event->scenePos();
        pressItemPos = event->pos().toPoint();
    }
}

void roundedGraphicsRectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Slots on these signals must leave the item alive, since the base handler still runs after
    // them.
    emit release();
    if (!moved_)
        emit closeButtonLayer();
    QGraphicsRectItem::mouseReleaseEvent(event);
}
