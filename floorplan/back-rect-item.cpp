/*
 * Passes rectangle and parent to the graphics base; the QObject base gets no parent.
 */
#include "floorplan/back-rect-item.h"

BackRectItem::BackRectItem(QRectF rect, QGraphicsItem *parent)
    : QGraphicsRectItem(rect, parent)
{
}
