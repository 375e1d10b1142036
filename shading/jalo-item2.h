#pragma once

#include "shading/shading-icon-item.h"

// The overlay of a blind's icon that blinks while the motor runs: work 0 shows
// nothing, 1 and 2 the two directions.
class JaloItem2 : public ShadingIconItem
{
    Q_OBJECT

public:
    JaloItem2(QGraphicsItem *parent, int j_id, int icon_id, int eid, int scale_x, int scale_y);

    int ownerId() const { return j_id; }

private:
    int j_id;
};
