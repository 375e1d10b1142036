#include "heating/heating-plug.h"

#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"
#include "heating/temp.h"

void plugHeating(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    auto *tempProgMgr = new TempProgMgr(&host);
    auto *roomMgr = new RoomMgr(&host, parts.floorMgr, tempProgMgr);
    auto *temp = new Temp(&host, parts.ui, roomMgr, tempProgMgr);

    NetManager *net = parts.net;
    QObject::connect(net, &NetManager::settingsRoomsConfig, roomMgr, &RoomMgr::settingsRoomsConfig);
    QObject::connect(net, &NetManager::settingsTempConfig, temp, &Temp::settingsTempConfig);
    // Modules "temp", "heat" and "cool" share one update signal.
    QObject::connect(net, &NetManager::updateTempInfo, temp, &Temp::updateTempInfo);
    QObject::connect(temp, &Temp::sendToServer, net, &NetManager::sendToServer);

    QObject::connect(&host, &DomainHost::dateTimeChanged, temp, &Temp::setDateTime);
    QObject::connect(&host, &DomainHost::timeTicked, temp, &Temp::updateTimeTick);
    QObject::connect(&host, &DomainHost::dayShifted, temp, &Temp::dayShift);

    QObject::connect(&host, &DomainHost::installationReset, roomMgr, &RoomMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, tempProgMgr, &TempProgMgr::clearAllPrograms);

    if (ActorDirectory *actors = parts.actors)
        actors->addSource(roomMgr, {ActorHeating});
}

RoomMgr *heatingRoomMgr(const DomainHost &host)
{
    return host.findChild<RoomMgr *>(QString(), Qt::FindDirectChildrenOnly);
}
