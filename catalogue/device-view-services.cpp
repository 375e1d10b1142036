// What the devices page needs of other subsystems, kept in one place:
// the switching mode of a circuit (from the lighting model, through the actor
// directory) and the read-only configuration plan (ConfigItemView), on which
// the chosen device's actor is marked. A circuit that no model holds reads as
// instant with a one-second time. Without a plan the view stays empty.

#include "catalogue/device-view.h"

#include "core/actor-directory.h"
#include "floorplan/config-item-view.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/vgraphics-scene.h"
#include "ui_main-window.h"

void DeviceView::circuitOnOffType(int lc_id, int *onOffType, int *onOffTime) const
{
    const std::optional<ActorRecord> circuit = actors ? actors->record(ActorCircuit, lc_id) : std::nullopt;
    *onOffType = circuit ? circuit->on_off_type : 0;
    *onOffTime = circuit ? circuit->on_off_time : 1;
}

void DeviceView::attachPlan()
{
    if (configItemView)
        ui->dev_graphView->setScene(configItemView->scene);
}

void DeviceView::resetPlanMarks()
{
    if (configItemView)
        configItemView->resetItemsOnGraph();
}

void DeviceView::markOnPlan(PanelActorTypes actor_type, int actor_id)
{
    if (configItemView)
        configItemView->markItemOnGraph(actor_type, actor_id);
}

// The whole current floor, when the plan shows one.
void DeviceView::fitPlan()
{
    if (configItemView && configItemView->getCurrFloorId() != 0)
        configItemView->setFloorScale(ui->dev_graphView->viewport()->size(), true, nullptr);
}

void DeviceView::showPlanHint()
{
    if (configItemView)
        configItemView->showTextItem();
}
