#pragma once

#include "floorplan/state-icon-item.h"

// Motion-sensor icon: state 1 while motion is reported; the layer blinks
// it through its opacity.
class MotionSensorItem : public StateIconItem
{
    Q_OBJECT

public:
    MotionSensorItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y);

public slots:
    void startMotion();
    void stopMotion();
};
