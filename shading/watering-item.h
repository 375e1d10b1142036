#pragma once

#include "shading/shading-icon-item.h"

// A watering valve's icon: 0 off, 1 on; 2 and 3 are the same while a finger
// is down on it.
class WateringItem : public ShadingIconItem
{
    Q_OBJECT

public:
    WateringItem(int icon_id, int eid, int scale_x, int scale_y);

public slots:
    // Turns the stored state into its pressed or released form without showing it.
    void setPressStatus(bool press);

protected:
    void pressChanged(bool down) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};
