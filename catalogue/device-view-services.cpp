// What the devices page needs of other subsystems, kept in one place:
// the switching mode of a circuit (from the lighting model, through the actor
// directory) and the read-only configuration plan (ConfigItemView), on which
// the chosen device's actor is marked. A circuit that no model holds reads as
// instant with a one-second time. Without a plan the view stays empty.

#include "catalogue/device-view.h"

#include "core/actor-directory.h"
#include "floorplan/config-item-view.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/plan-page-view.h"
#include "floorplan/vgraphics-scene.h"
#include "ui_main-window.h"

void DeviceView::circuitOnOffType(int lc_id, int *onOffType, int *onOffTime) const
{
    const std::optional<ActorRecord> circuit = actors ? actors->record(ActorCircuit, lc_id) : std::nullopt;
    *onOffType = circuit ? circuit->on_off_type : 0;
    *onOffTime = circuit ? circuit->on_off_time : 1;
}

// The page's marks and fit reach the shared plan while its view is shown,
// and again whenever it is shown.
void DeviceView::attachPlan()
{
    planView = new PlanPageView(ui->dev_graphView, configItemView);
    if (configItemView)
        ui->dev_graphView->setScene(configItemView->scene);
}

void DeviceView::resetPlanMarks()
{
    planView->clear();
}

void DeviceView::markOnPlan(PanelActorTypes actor_type, int actor_id)
{
    planView->mark(actor_type, actor_id);
}

// The whole current floor, when the plan shows one.
void DeviceView::fitPlan()
{
    if (configItemView && configItemView->getCurrFloorId() != 0)
        planView->fit();
}

void DeviceView::showPlanHint()
{
    if (configItemView)
        configItemView->showTextItem();
}
