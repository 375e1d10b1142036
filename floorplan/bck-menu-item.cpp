#include "floorplan/bck-menu-item.h"

#include <QDebug>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

// Where the last press on an entry ended. When the finger lifts, the scene
// lights the entry a scroll has brought under that point, as if a pointer
// had come over it; a lifted finger points at nothing.
QPoint liftedAt;
bool lifted = false;

} // namespace

BckMenuItem::BckMenuItem(QRectF r, int xr, int yr, int id)
    : QGraphicsRectItem(r)
    , item_id(id)
    , xRadius(xr)
    , yRadius(yr)
    , rect(r)
    , gradient(QPointF(0, r.top()), QPointF(0, r.bottom()))
{
    gradient.setColorAt(0, QColor(0, 0, 0, 255));
    gradient.setColorAt(1, QColor(255, 255, 255, 50));
}

void BckMenuItem::setRect(QRectF r)
{
    prepareGeometryChange();
    rect = r;
    QGraphicsRectItem::setRect(r);
    gradient.setFinalStop(0, r.height());
    update();
}

void BckMenuItem::setSelected(bool sel)
{
    qDebug() << "BckMenuItem::setSelected item_id:" << item_id << sel;
    selected = sel;
    if (sel) {
        gradient.setColorAt(0, QColor(145, 65, 0, 255));
        if (!hovered) {
            hovered = true;
            emit hoverIn();
        }
    } else {
        gradient.setColorAt(0, QColor(0, 0, 0, 255));
        if (hovered) {
            hovered = false;
            emit hoverOut();
        }
    }
    update();
}

void BckMenuItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!hovered && !selected)
        return;
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(gradient);
    painter->drawRoundedRect(rect, xRadius, yRadius);
}

QRectF BckMenuItem::boundingRect() const
{
    return rect;
}

void BckMenuItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (lifted && event->screenPos() == liftedAt)
        return;
    if (!selected)
        emit hoverIn();
    hovered = true;
    update();
}

void BckMenuItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    qDebug() << "BckMenuItem::hoverLeaveEvent item_id:" << item_id;
    dropHover();
}

// The highlight of a pointer over the entry goes, unless the entry is the
// chosen one. A finger that lifts or starts to scroll leaves no hover behind
// on a touch screen, though the pointer stays where it was.
void BckMenuItem::dropHover()
{
    if (!selected && hovered) {
        hovered = false;
        emit hoverOut();
    }
    update();
}

void BckMenuItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mousePressEvent(event);
    lifted = false;
    pressPos = event->screenPos();
    pressed = true;
    emit itemPressed();
    event->accept();
}

void BckMenuItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseMoveEvent(event);
    if (pressed && qAbs(event->screenPos().y() - pressPos.y()) > 20) {
        pressed = false;
        dropHover();
    }
}

void BckMenuItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseReleaseEvent(event);
    if (pressed) {
        if (item_id != 100)
            setSelected(true);
        emit clicked(item_id);
    }
    emit itemReleased();
    pressed = false;
    dropHover();
    liftedAt = event->screenPos();
    lifted = true;
}
