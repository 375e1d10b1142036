/*
 * Paints a yellow disc, solid to half its radius and fading to clear at the rim.
 */
#include "floorplan/halo-item.h"

#include <QPainter>
#include <QPen>

HaloItem::HaloItem(QRectF rect, QGraphicsItem *parent)
    : QGraphicsRectItem(rect, parent)
{
    setPen(Qt::NoPen);
    const int w = int(rect.width());
    const int h = int(rect.height());
    // Measured from the item's origin, so rect is expected to start at 0,0; a width of 61 gives
    // centre and radius 30.
    const QPointF centre(w / 2, h / 2);
    halo = QRadialGradient(centre, w / 2, centre);
    halo.setColorAt(0, QColor(255, 255, 0, 255));
    halo.setColorAt(0.5, QColor(255, 255, 0, 255));
    halo.setColorAt(1, QColor(255, 255, 0, 0));
}

void HaloItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setBrush(halo);
    painter->setPen(Qt::NoPen);
    painter->drawRect(rect());
    painter->restore();
}
