#include "heating/heating-plug.h"

#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "heating/room-mgr.h"
#include "heating/room-plan-source.h"
#include "heating/temp-prog-mgr.h"
#include "heating/temp-view.h"
#include "heating/temp.h"

void plugHeating(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    auto *tempProgMgr = new TempProgMgr(&host);
    auto *roomMgr = new RoomMgr(&host, parts.floorMgr, tempProgMgr);
    auto *temp = new Temp(&host, parts.ui, roomMgr, tempProgMgr);
    auto *tempView = new TempView(&host, parts.mainView, roomMgr, tempProgMgr);

    NetManager *net = parts.net;
    QObject::connect(net, &NetManager::settingsRoomsConfig, roomMgr, &RoomMgr::settingsRoomsConfig);
    QObject::connect(net, &NetManager::settingsTempConfig, temp, &Temp::settingsTempConfig);
    // Modules "temp", "heat" and "cool" share one update signal.
    QObject::connect(net, &NetManager::updateTempInfo, temp, &Temp::updateTempInfo);
    QObject::connect(temp, &Temp::sendToServer, net, &NetManager::sendToServer);

    QObject::connect(&host, &DomainHost::dateTimeChanged, temp, &Temp::setDateTime);
    QObject::connect(&host, &DomainHost::timeTicked, temp, &Temp::updateTimeTick);
    QObject::connect(&host, &DomainHost::dayShifted, temp, &Temp::dayShift);

    QObject::connect(temp, &Temp::tempUpdated, tempView, &TempView::updateTemp);
    QObject::connect(temp, &Temp::roomModeUpdated, tempView, [tempView](int room_id, int) { tempView->updateTempMode(room_id); });
    QObject::connect(temp, &Temp::programUpdated, tempView, &TempView::updateProgram);
    QObject::connect(temp, &Temp::tempProgForRoomUpdated, tempView,
                     [tempView](int room_id, int, int) { tempView->updateTempProgForRoom(room_id); });
    QObject::connect(temp, &Temp::roomAskedTempUpdated, tempView, &TempView::updateAskedTemp);
    QObject::connect(temp, &Temp::programSeqUpdated, tempView, [tempView](int sp_id, int) { tempView->updateProgramSeq(sp_id); });
    QObject::connect(temp, &Temp::tempHistoryUpdated, tempView, &TempView::tempHistoryUpdated);
    QObject::connect(temp, &Temp::dateTimeSet, tempView, &TempView::setDateTime);
    QObject::connect(temp, &Temp::timeTicked, tempView, &TempView::updateTimeTick);
    QObject::connect(temp, &Temp::dayShifted, tempView, &TempView::dayShift);
    QObject::connect(tempView, &TempView::setAskedTemp, temp, &Temp::setAskedTemp);
    QObject::connect(tempView, &TempView::editProgram, temp, &Temp::showEditProgram);

    QObject::connect(&host, &DomainHost::settingsLoaded, tempView, &TempView::settingsRoomsReady);
    QObject::connect(&host, &DomainHost::settingsUpdated, tempView, &TempView::settingsRoomsUpdated);
    QObject::connect(&host, &DomainHost::controlEnabledChanged, tempView, &TempView::setControlEnabled);
    // The layer goes first: its icons hang on floors that are about to go.
    QObject::connect(&host, &DomainHost::installationReset, tempView, &TempView::clear);
    QObject::connect(&host, &DomainHost::installationReset, roomMgr, &RoomMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, tempProgMgr, &TempProgMgr::clearAllPrograms);

    if (ActorDirectory *actors = parts.actors)
        actors->addSource(new RoomPlanSource(&host, roomMgr), {ActorHeating});
}

RoomMgr *heatingRoomMgr(const DomainHost &host)
{
    return host.findChild<RoomMgr *>(QString(), Qt::FindDirectChildrenOnly);
}
