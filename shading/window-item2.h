#pragma once

#include "shading/shading-icon-item.h"

// The overlay of a window's icon that blinks while its motor runs: work 0
// shows nothing, 1 and 2 the two directions.
class WindowItem2 : public ShadingIconItem
{
    Q_OBJECT

public:
    WindowItem2(QGraphicsItem *parent, int w_id, int icon_id, int eid, int scale_x, int scale_y);

    int ownerId() const { return w_id; }

private:
    int w_id;
};
