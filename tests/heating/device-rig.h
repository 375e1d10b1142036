#pragma once

#include "common/plan-rig.h"
#include "heating/room-mgr.h"

// The heating devices' icon pictures on the plan rig: eid 1 at scale
// 100 x 100, each state its own colour; the humidity picture 90 x 60, the
// others 40 x 40.
struct DeviceRig : PlanRig
{
    RoomMgr rooms{nullptr, &floors};

    DeviceRig()
    {
        for (int type : {4, 24, 31}) {
            for (int state = 0; state < 4; ++state)
                addPicture(Helper::iconKey(type, 1, state, 100, 100), QSize(40, 40), stateColour(state));
        }
        addPicture(Helper::iconKey(25, 1, 0, 100, 100), QSize(90, 60), Qt::blue);
    }
};
