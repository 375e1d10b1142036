/*
 * Shows the statuses held by StateMachineMgr through a StatusIconLayer. A live change comes by the
 * model's stateMachineUpdated signal and touches the icons of that object alone. After a settings
 * refresh every stored status is pushed to the icons again.
 */
#include "sensors/state-machine-view.h"

#include "floorplan/state-machine-item.h"
#include "sensors/state-machine-mgr.h"

#include <QDebug>

StateMachineView::StateMachineView(MainView *mainView, StateMachineMgr *stateMachineMgr, QObject *parent)
    : QObject(parent)
    , stateMachineMgr(stateMachineMgr)
    , icons(mainView, IconStateMachine, 4, [](QGraphicsItem *floor, int eid, int sx, int sy) {
        return new StateMachineItem(floor, eid, sx, sy);
    })
{
    connect(stateMachineMgr, &StateMachineMgr::stateMachineUpdated, this, &StateMachineView::stateMachineUpdated);
}

void StateMachineView::loadStateMachinePixmap()
{
    icons.loadPixmaps(stateMachineMgr->iconMap);
}

void StateMachineView::settingsStateMachineReady()
{
    // Pictures are registered before the icons that display them are built.
    loadStateMachinePixmap();
    qDebug() << "StateMachineView::settingsStateMachineReady machineMap:" << stateMachineMgr->machineMap.size();
    icons.build(
        stateMachineMgr->iconMap,
        [this](int sm_id) -> std::optional<int> {
            // An object the model does not hold yields no status, and build() then places no icon
            // for it.
            const StateMachineStruct *m = stateMachineMgr->getMachineStruct(sm_id);
            return m ? std::optional<int>(m->status) : std::nullopt;
        },
        "StateMachineView::settingsStateMachineReady");
}

void StateMachineView::settingsStateMachineUpdated()
{
    // qAsConst keeps the loop from detaching, and so copying, the shared map.
    for (const StateMachineStruct &m : qAsConst(stateMachineMgr->machineMap))
        stateMachineUpdated(m.sm_id, m.status);
}

void StateMachineView::stateMachineUpdated(int sm_id, int status)
{
    icons.setStatus(sm_id, status);
}

void StateMachineView::clear()
{
    icons.clear();
}
