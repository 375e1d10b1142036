/*
 * Builds the heating objects on the host and connects them to the network, to each other and to
 * the window. Incoming data runs from NetManager through Temp, or straight to RoomMgr for the
 * rooms, into the managers and views; requests go back out through Temp. Many signals have several
 * receivers, and Qt calls direct slots in the order they were connected, so the order of the
 * connect lines is part of the behaviour. The functions at the end find the main objects again
 * among the host's direct children.
 */
#include "heating/heating-plug.h"

#include "catalogue/device-view-model.h"
#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "core/helper.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "floorplan/stove-graphics-view.h"
#include "ui_main-window.h"

#include <QDebug>
#include "heating/heat-zone-mgr.h"
#include "heating/heat-zone-view.h"
#include "heating/hrv-mgr.h"
#include "heating/hrv-view.h"
#include "heating/humidity-mgr.h"
#include "heating/humidity-view.h"
#include "heating/radiator-mgr.h"
#include "heating/radiator-view.h"
#include "heating/room-mgr.h"
#include "heating/room-plan-source.h"
#include "heating/segment-asked-temp.h"
#include "heating/temp-prog-mgr.h"
#include "heating/temp-room-graph.h"
#include "heating/temp-view.h"
#include "heating/temp.h"

// Call this once per host: a second call would build and connect a second set, while the finders
// below return one match per type. The window and the network manager must exist, whereas the
// device view model and the actor directory may be null and are then left out.
void plugHeating(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    // Qt deletes children in the order they were added, so the managers go before the views that
    // point to them. A view's destructor must therefore not call its manager; HeatZoneView's, for
    // one, touches its own items only.
    auto *tempProgMgr = new TempProgMgr(&host);
    auto *radiatorMgr = new RadiatorMgr(&host);
    auto *heatZoneMgr = new HeatZoneMgr(&host);
    auto *humidityMgr = new HumidityMgr(&host);
    auto *hrvMgr = new HrvMgr(&host);
    auto *roomMgr = new RoomMgr(&host, parts.floorMgr, tempProgMgr);
    // The three lookups let RoomMgr ask which devices a room has without knowing their managers.
    // They run at the time of the call, so the answer follows the current records and no list has
    // to be kept in step.
    roomMgr->setRadiatorLookup([radiatorMgr](int room_id) { return radiatorMgr->getRadiatorsForRoom(room_id); });
    roomMgr->setHeatZoneLookup([heatZoneMgr](int room_id) { return heatZoneMgr->getHeatZonesForRoom(room_id); });
    roomMgr->setHrvLookup([hrvMgr](int room_id) { return hrvMgr->getHrvsForRoom(room_id); });
    auto *temp = new Temp(&host, parts.ui, roomMgr, tempProgMgr);
    // The room popup and the heating page ask for a segment's temperature
    // through this one state.
    auto *askedTemp = new SegmentAskedTemp(roomMgr, &host);
    auto *tempView = new TempView(&host, parts.mainView, roomMgr, tempProgMgr, askedTemp);
    auto *radiatorView = new RadiatorView(parts.mainView, roomMgr, radiatorMgr, &host);
    auto *heatZoneView = new HeatZoneView(parts.mainView, roomMgr, heatZoneMgr, &host);
    auto *hrvView = new HrvView(parts.mainView, roomMgr, hrvMgr, &host);
    auto *humidityView = new HumidityView(parts.mainView, humidityMgr, &host);
    auto *roomGraph = new TempRoomGraph(&host, parts.ui->st_roomGraph, roomMgr);
    // Lists a room's devices with their present states: radiators first, then heat zones, then the
    // hrv entries. A room with radiators 3 and 5 and heat zone 7 yields Radiator 3, Radiator 5,
    // HeatZone 7. The list is a snapshot; later state changes reach the graph through the
    // connections to Temp further down.
    roomGraph->setDeviceLister([radiatorMgr, heatZoneMgr, hrvMgr](int room_id) {
        QList<TempRoomGraph::RoomDevice> devices;
        for (int r_id : radiatorMgr->getRadiatorsForRoom(room_id))
            devices.append({TempRoomGraph::Radiator, r_id, radiatorMgr->radiatorMap.value(r_id).graphState});
        for (int hz_id : heatZoneMgr->getHeatZonesForRoom(room_id))
            devices.append({TempRoomGraph::HeatZone, hz_id, heatZoneMgr->heatZoneMap.value(hz_id).graphState});
        for (int hrv_id : hrvMgr->getHrvsForRoom(room_id))
            devices.append({TempRoomGraph::Hrv, hrv_id, hrvMgr->hrvMap.value(hrv_id).graphState});
        return devices;
    });

    NetManager *net = parts.net;
    // Room records go straight to RoomMgr, while the device documents pass through Temp, whose own
    // signals are connected to the device managers further down.
    QObject::connect(net, &NetManager::settingsRoomsConfig, roomMgr, &RoomMgr::settingsRoomsConfig);
    QObject::connect(net, &NetManager::settingsTempConfig, temp, &Temp::settingsTempConfig);
    // Modules "temp", "heat" and "cool" share one update signal.
    QObject::connect(net, &NetManager::updateTempInfo, temp, &Temp::updateTempInfo);
    // The one connection in this function that leads back to the network, so whatever these
    // objects send has to go through Temp.
    QObject::connect(temp, &Temp::sendToServer, net, &NetManager::sendToServer);
    // Before every page and layer: they show what the state judged.
    QObject::connect(temp, &Temp::askedTempUpdated, askedTemp, &SegmentAskedTemp::told);
    // TempView also listens to programUpdated, but is connected later, so askedTemp has already
    // dealt with the change when the view redraws. Moving this line below the view's connections
    // would let the view show the earlier judgement.
    QObject::connect(temp, &Temp::programUpdated, askedTemp, &SegmentAskedTemp::programTold);
    // Closes the loop: a request leaves through Temp, and Temp's askedTempUpdated comes back to
    // askedTemp through told().
    QObject::connect(askedTemp, &SegmentAskedTemp::setAskedTemp, temp, &Temp::setAskedTemp);
    Ui::MainWindow *ui = parts.ui;
    QObject::connect(askedTemp, &SegmentAskedTemp::gaveUp, askedTemp,
                     [ui] { Helper::showInfoPage(SegmentAskedTemp::gaveUpText(), ui, 1); });

    // The clock is relayed: the host tells Temp, and TempView hears the time from Temp's signals
    // instead of the host's. Connecting the view to the host as well would make it handle each
    // tick twice.
    QObject::connect(&host, &DomainHost::dateTimeChanged, temp, &Temp::setDateTime);
    QObject::connect(&host, &DomainHost::timeTicked, temp, &Temp::updateTimeTick);
    QObject::connect(&host, &DomainHost::dayShifted, temp, &Temp::dayShift);

    QObject::connect(temp, &Temp::tempUpdated, tempView, &TempView::updateTemp);
    // The lambda hands on the room id alone. Naming tempView as context ends the connection when
    // the view is destroyed, so the captured pointer is not used after that.
    QObject::connect(temp, &Temp::roomModeUpdated, tempView, [tempView](int room_id, int) { tempView->updateTempMode(room_id); });
    QObject::connect(temp, &Temp::programUpdated, tempView, &TempView::updateProgram);
    QObject::connect(temp, &Temp::tempProgForRoomUpdated, tempView,
                     [tempView](int room_id, int, int) { tempView->updateTempProgForRoom(room_id); });
    QObject::connect(temp, &Temp::askedTempUpdated, tempView,
                     [tempView](int room_id, int sp_id, int) { tempView->updateAskedTemp(room_id, sp_id); });
    QObject::connect(temp, &Temp::programSeqUpdated, tempView, [tempView](int sp_id, int) { tempView->updateProgramSeq(sp_id); });
    QObject::connect(temp, &Temp::tempHistoryUpdated, tempView, &TempView::tempHistoryUpdated);
    QObject::connect(temp, &Temp::dateTimeSet, tempView, &TempView::setDateTime);
    QObject::connect(temp, &Temp::timeTicked, tempView, &TempView::updateTimeTick);
    QObject::connect(temp, &Temp::dayShifted, tempView, &TempView::dayShift);
    QObject::connect(tempView, &TempView::editProgram, temp, &Temp::showEditProgram);

    // settingsLoaded stands for a full build and settingsUpdated for a refresh of what was built.
    // The device layers below follow the same split: HeatZoneView recreates its icons on the first
    // and only sets states on the second.
    QObject::connect(&host, &DomainHost::settingsLoaded, tempView, &TempView::settingsRoomsReady);
    QObject::connect(&host, &DomainHost::settingsUpdated, tempView, &TempView::settingsRoomsUpdated);
    QObject::connect(&host, &DomainHost::controlEnabledChanged, tempView, &TempView::setControlEnabled);
    host.addPopupLayer(tempView);
    QObject::connect(&host, &DomainHost::floorSwitched, tempView, &TempView::floorClicked);
    // The room popup's "Konfig" opens the heating page on that room's picture.
    QObject::connect(parts.ui->st_roomGraph, &StoveGraphicsView::viewSet, roomGraph, &TempRoomGraph::viewSet);
    QObject::connect(parts.ui->st_roomGraph, &StoveGraphicsView::viewResized, roomGraph, &TempRoomGraph::viewResized);
    QObject::connect(tempView, &TempView::tempConfigForRoom, roomGraph, [&host, roomGraph](int room_id) {
        qDebug() << "plugHeating tempConfigForRoom room_id:" << room_id;
        host.changePage(Singleton::getInstance()->stovePageIdx, 0);
        roomGraph->setRoomId(room_id);
    });
    QObject::connect(&host, &DomainHost::settingsLoaded, roomGraph, &TempRoomGraph::init);
    // These three graph connections are made before the managers are connected to the same
    // signals, so the graph's slot runs while a manager still holds the old state. That is why the
    // new state is passed along as an argument and must not be read from the manager here.
    QObject::connect(temp, &Temp::updateRadiatorState, roomGraph,
                     [roomGraph](int, int r_id, int state) { roomGraph->updateRadiatorItem(r_id, state); });
    QObject::connect(temp, &Temp::updateHeatZoneState, roomGraph,
                     [roomGraph](int, int hz_id, int state) { roomGraph->updateHeatZoneItem(hz_id, state); });
    QObject::connect(temp, &Temp::updateHrvState, roomGraph,
                     [roomGraph](int, int hrv_id, int state, int) { roomGraph->updateHrvItem(hrv_id, state); });
    // The room id is ignored, so a mode change in any room refreshes the main item, whichever room
    // the graph shows.
    QObject::connect(temp, &Temp::roomModeUpdated, roomGraph, [roomGraph] { roomGraph->updateMainItem(); });
    // Icon id 0 means that no popup is open. The result tells the caller whether there was
    // something to close.
    host.addPopupCloser(DomainHost::TempPopup, [tempView] {
        if (tempView->getCurrIconId() == 0)
            return false;
        tempView->closeAllViews();
        return true;
    });

    // Settings and update commands of the devices: each model before its layer.
    QObject::connect(temp, &Temp::settingsRadiatorsConfig, radiatorMgr, &RadiatorMgr::settingsRadiatorsConfig);
    QObject::connect(temp, &Temp::settingsRadiatorsUpdate, radiatorMgr, &RadiatorMgr::settingsRadiatorsUpdate);
    QObject::connect(temp, &Temp::updateRadiatorState, radiatorMgr, &RadiatorMgr::updateRadiatorState);
    QObject::connect(temp, &Temp::updateRadiatorState, radiatorView, &RadiatorView::updateRadiatorState);
    QObject::connect(temp, &Temp::updateRadiatorName, radiatorMgr, &RadiatorMgr::updateRadiatorName);
    QObject::connect(temp, &Temp::settingsHeatZonesConfig, heatZoneMgr, &HeatZoneMgr::settingsHeatZonesConfig);
    QObject::connect(temp, &Temp::settingsHeatZonesUpdate, heatZoneMgr, &HeatZoneMgr::settingsHeatZonesUpdate);
    // The lambda is needed to pick the right arguments. Qt lets a slot take fewer arguments than
    // the signal has and fills them from the front, so a direct connection would compile and be
    // wrong: a signal with 2, 7, 1 would call updateHeatZoneState(2, 7) instead of (7, 1).
    QObject::connect(temp, &Temp::updateHeatZoneState, heatZoneMgr,
                     [heatZoneMgr](int, int hz_id, int graphState) { heatZoneMgr->updateHeatZoneState(hz_id, graphState); });
    // The view takes the state from the signal, not from the manager, and needs the same shift of
    // arguments.
    QObject::connect(temp, &Temp::updateHeatZoneState, heatZoneView,
                     [heatZoneView](int, int hz_id, int graphState) { heatZoneView->updateHeatZoneState(hz_id, graphState); });
    QObject::connect(temp, &Temp::updateHeatZoneName, heatZoneMgr, &HeatZoneMgr::updateHeatZoneName);
    QObject::connect(temp, &Temp::settingsHrvsConfig, hrvMgr, &HrvMgr::settingsHrvsConfig);
    QObject::connect(temp, &Temp::settingsHrvsUpdate, hrvMgr, &HrvMgr::settingsHrvsUpdate);
    QObject::connect(temp, &Temp::updateHrvState, hrvMgr, &HrvMgr::updateHrvState);
    QObject::connect(temp, &Temp::updateHrvState, hrvView, &HrvView::updateHrvState);
    QObject::connect(temp, &Temp::updateHrvName, hrvMgr, &HrvMgr::updateHrvName);
    QObject::connect(temp, &Temp::settingsHumidityConfig, humidityMgr, &HumidityMgr::settingsHumidityConfig);
    QObject::connect(temp, &Temp::settingsHumidityUpdate, humidityMgr, &HumidityMgr::settingsHumidityUpdate);
    QObject::connect(temp, &Temp::updateHumidityState, humidityMgr, &HumidityMgr::updateHumidityState);
    QObject::connect(temp, &Temp::updateHumidityState, humidityView, &HumidityView::updateHumidityState);
    QObject::connect(temp, &Temp::updateHumidityName, humidityMgr, &HumidityMgr::updateHumidityName);

    QObject::connect(&host, &DomainHost::settingsLoaded, radiatorView, &RadiatorView::settingsRadiatorsReady);
    // The build reads the manager's maps, so the heat-zone config has to be stored before the host
    // emits settingsLoaded.
    QObject::connect(&host, &DomainHost::settingsLoaded, heatZoneView, &HeatZoneView::settingsHeatZonesReady);
    QObject::connect(&host, &DomainHost::settingsLoaded, hrvView, &HrvView::settingsHrvsReady);
    QObject::connect(&host, &DomainHost::settingsLoaded, humidityView, &HumidityView::settingsHumidityReady);
    QObject::connect(&host, &DomainHost::settingsUpdated, radiatorView, &RadiatorView::settingsRadiatorsUpdated);
    // Sends every stored state to the icons, because settingsHeatZonesUpdate() changes the records
    // without emitting anything.
    QObject::connect(&host, &DomainHost::settingsUpdated, heatZoneView, &HeatZoneView::settingsHeatZonesUpdated);
    QObject::connect(&host, &DomainHost::settingsUpdated, hrvView, &HrvView::settingsHrvsUpdated);
    QObject::connect(&host, &DomainHost::settingsUpdated, humidityView, &HumidityView::settingsHumidityUpdated);

    // Renames reach the device list from the managers and not from Temp, so the record already
    // holds the new name when the list hears of it.
    if (DeviceViewModel *devices = parts.deviceViewModel) {
        QObject::connect(radiatorMgr, &RadiatorMgr::radiatorNameUpdated, devices, &DeviceViewModel::radiatorNameUpdated);
        QObject::connect(heatZoneMgr, &HeatZoneMgr::heatZoneNameUpdated, devices, &DeviceViewModel::heatZoneNameUpdated);
        QObject::connect(hrvMgr, &HrvMgr::hrvNameUpdated, devices, &DeviceViewModel::hrvNameUpdated);
        QObject::connect(humidityMgr, &HumidityMgr::humiditySensorNameUpdated, devices,
                         &DeviceViewModel::humiditySensorNameUpdated);
    }

    // The layers go first: their icons hang on floors that are about to go.
    QObject::connect(&host, &DomainHost::installationReset, tempView, &TempView::clear);
    QObject::connect(&host, &DomainHost::installationReset, radiatorView, &RadiatorView::clear);
    QObject::connect(&host, &DomainHost::installationReset, heatZoneView, &HeatZoneView::clear);
    QObject::connect(&host, &DomainHost::installationReset, hrvView, &HrvView::clear);
    QObject::connect(&host, &DomainHost::installationReset, humidityView, &HumidityView::clear);
    // The records follow once the layers are empty. A manager cleared earlier would leave icons on
    // the plan for zones that no longer exist.
    QObject::connect(&host, &DomainHost::installationReset, radiatorMgr, &RadiatorMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, heatZoneMgr, &HeatZoneMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, hrvMgr, &HrvMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, humidityMgr, &HumidityMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, roomMgr, &RoomMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, tempProgMgr, &TempProgMgr::clearAllPrograms);
    // A dropped link is connected to none of the clear slots above: the device records and their
    // icons stay in place until an installationReset.
    QObject::connect(&host, &DomainHost::linkDropped, tempProgMgr, &TempProgMgr::expectWholeSet);
    // A history request sent before the drop gets no answer: the next opening asks again.
    QObject::connect(&host, &DomainHost::linkDropped, roomMgr, &RoomMgr::endHistoryWaits);

    if (ActorDirectory *actors = parts.actors) {
        // Rooms reach the configuration plan with the layer's icon class.
        actors->addSource(new RoomPlanSource(&host, roomMgr), {ActorHeating});
        // Each manager is registered under the kind it answers for. HeatZoneMgr, for example,
        // returns empty lists and room 0 for other kinds, so a wrong kind here would show up as
        // missing devices, not as an error.
        actors->addSource(radiatorMgr, {ActorRadiator});
        actors->addSource(heatZoneMgr, {ActorHeatZone});
        actors->addSource(humidityMgr, {ActorHumiditySensor});
        actors->addSource(hrvMgr, {ActorHrv});
    }
}

RoomMgr *heatingRoomMgr(const DomainHost &host)
{
    // Searches by type among direct children only, so the object must keep the host as its parent;
    // moved under another object it would no longer be found. The result is null if plugHeating()
    // has not run for this host, and that holds for the finders below too.
    return host.findChild<RoomMgr *>(QString(), Qt::FindDirectChildrenOnly);
}

Temp *heatingTemp(const DomainHost &host)
{
    return host.findChild<Temp *>(QString(), Qt::FindDirectChildrenOnly);
}

TempProgMgr *heatingTempProgMgr(const DomainHost &host)
{
    return host.findChild<TempProgMgr *>(QString(), Qt::FindDirectChildrenOnly);
}

TempView *heatingTempView(const DomainHost &host)
{
    return host.findChild<TempView *>(QString(), Qt::FindDirectChildrenOnly);
}

TempRoomGraph *heatingRoomGraph(const DomainHost &host)
{
    return host.findChild<TempRoomGraph *>(QString(), Qt::FindDirectChildrenOnly);
}

SegmentAskedTemp *heatingAskedTemp(const DomainHost &host)
{
    // Found like the others because plugHeating() passes the host as the second constructor
    // argument, after the room manager.
    return host.findChild<SegmentAskedTemp *>(QString(), Qt::FindDirectChildrenOnly);
}
