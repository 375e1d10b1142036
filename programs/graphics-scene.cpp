/*
 * Turns a left press within the limits set through its slots into setNewItemSig, and passes each
 * press on to the base scene.
 */
#include "programs/graphics-scene.h"

#include <QGraphicsSceneMouseEvent>

GraphicsScene::GraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

void GraphicsScene::setMinX(double x)
{
    minX = x;
}

void GraphicsScene::setMinY(double y)
{
    minY = y;
}

void GraphicsScene::setMaxY(double y)
{
    maxY = y;
}

void GraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        // Rounded first; x must exceed minX, while y may equal either limit.
        const QPoint p = e->buttonDownScenePos(Qt::LeftButton).toPoint();
        if (p.x() > minX && minY <= p.y() && p.y() <= maxY)
            emit setNewItemSig(p.x(), p.y());
    }
    QGraphicsScene::mousePressEvent(e);
}
