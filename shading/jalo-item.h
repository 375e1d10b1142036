#pragma once

#include "shading/shading-icon-item.h"

// A blind's icon on the floor plan: status 0 raised, 1 lowered, 2 part-way.
class JaloItem : public ShadingIconItem
{
    Q_OBJECT

public:
    JaloItem(int j_id, int icon_id, int eid, int scale_x, int scale_y);

    int ownerId() const { return j_id; }

private:
    int j_id;
};
