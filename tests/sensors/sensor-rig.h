#pragma once

#include "common/plan-rig.h"
#include "floorplan/floor-item.h"

// The sensors' and meters' icon pictures on the plan rig: eid 1 at scale
// 100 x 100, each state its own colour, 40 x 40; the meter picture 160 x 64.
struct SensorRig : PlanRig
{
    SensorRig()
    {
        for (int type : {12, 26, 27, 28, 29, 30}) {
            for (int state = 0; state < 4; ++state)
                addPicture(Helper::iconKey(type, 1, state, 100, 100), QSize(40, 40), stateColour(state));
        }
        addPicture(Helper::iconKey(32, 1, 0, 100, 100), QSize(160, 64), Qt::darkGray);
    }
};
