// What the devices page needs of other subsystems, kept in one place:
// the switching mode of a circuit (CircuitMgr::getOnOffType) and the
// read-only configuration plan (ConfigItemView: its scene in dev_graphView,
// resetItemsOnGraph, markItemOnGraph, setFloorScale, getCurrFloorId,
// showTextItem). Each subsystem wires its calls in here; until then the page
// works without them: circuits read as instant with a one-second time, and
// the plan stays empty.

#include "catalogue/device-view.h"

void DeviceView::circuitOnOffType(int lc_id, int *onOffType, int *onOffTime) const
{
    Q_UNUSED(lc_id)
    *onOffType = 0;
    *onOffTime = 1;
}

void DeviceView::attachPlan()
{
}

void DeviceView::resetPlanMarks()
{
}

void DeviceView::markOnPlan(PanelActorTypes actor_type, int actor_id)
{
    Q_UNUSED(actor_type)
    Q_UNUSED(actor_id)
}

void DeviceView::fitPlan()
{
}

void DeviceView::showPlanHint()
{
}
