/*
 * Fills a rectangle behind its parent item with a red glow that fades out, once init is called.
 */
#include "floorplan/motion-sensor-item2.h"

#include <QBrush>
#include <QPen>
#include <QRadialGradient>

MotionSensorItem2::MotionSensorItem2(QRectF rect, QGraphicsItem *parent)
    : QGraphicsRectItem(rect, parent)
{
}

void MotionSensorItem2::init()
{
    setFlag(QGraphicsItem::ItemStacksBehindParent);
    // No outline: the patch is measured by its rectangle alone.
    setPen(Qt::NoPen);
    // Whole-number arithmetic: a 100 x 100 patch gets its centre at (20, 80), radius 66 and focal
    // point (25, 75).
    const int w = qRound(boundingRect().width());
    const int h = qRound(boundingRect().height());
    QRadialGradient gradient(QPointF(w / 5, h * 4 / 5), w * 2 / 3, QPointF(w / 4, h * 3 / 4));
    gradient.setColorAt(0, QColor(255, 0, 0, 188));
    gradient.setColorAt(1, QColor(0, 255, 255, 0));
    setBrush(gradient);
}
