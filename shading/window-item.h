#pragma once

#include "shading/shading-icon-item.h"

// A roof window's icon on the floor plan: status 0 to 3.
class WindowItem : public ShadingIconItem
{
    Q_OBJECT

public:
    WindowItem(int w_id, int icon_id, int eid, int scale_x, int scale_y);

    int ownerId() const { return w_id; }

private:
    int w_id;
};
