/*
 * Shows picture 1 during motion and picture 0 otherwise.
 */
#include "floorplan/motion-sensor-item.h"

MotionSensorItem::MotionSensorItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y)
    : StateIconItem(parent, IconMotionSensor, 2, eid, scale_x, scale_y)
{
    stopMotion();
}

void MotionSensorItem::startMotion()
{
    setPixmap(pixmaps.value(1));
}

void MotionSensorItem::stopMotion()
{
    setPixmap(pixmaps.value(0));
    // A blink may stop while the icon is half faded.
    setOpacity(1.0);
}
