/*
 * Creates the blind, window and watering objects and joins them to the host, the network and the
 * optional parts of the program. Incoming data runs from NetManager to the managers, or to
 * Watering, and requests from the views, managers and plan page run back to
 * NetManager::sendToServer. The host's signals drive the life of the layers: build on
 * settingsLoaded, refresh on settingsUpdated, empty on installationReset. The order of the connect
 * calls matters in places, since Qt calls the slots of one signal in the order they were
 * connected.
 */
#include "shading/shading-plug.h"

#include "catalogue/device-view-model.h"
#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "floorplan/config-item-model.h"
#include "heating/heating-plug.h"
#include "shading/jalo-mgr.h"
#include "shading/jalo-view.h"
#include "shading/watering-mgr.h"
#include "shading/watering-plan.h"
#include "shading/watering-view.h"
#include "shading/watering.h"
#include "shading/window-mgr.h"
#include "shading/window-view.h"
#include "ui_main-window.h"

#include <QDebug>

void plugShading(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    // The floors are reached through heating's rooms; plugHeating runs first.
    RoomMgr *roomMgr = heatingRoomMgr(host);
    // Leaves before anything is created or connected, so without heating the whole shading domain
    // is absent rather than half wired.
    if (!roomMgr) {
        qCritical() << "plugShading: heating is not plugged, no rooms";
        return;
    }
    // Models come first because the views and the plan page take them in their constructors;
    // Watering in turn needs the finished wateringPlan.
    auto *jaloMgr = new JaloMgr(&host);
    auto *windowMgr = new WindowMgr(&host);
    auto *wateringMgr = new WateringMgr(&host);
    auto *wateringPlan = new WateringPlan(parts.ui, wateringMgr, &host);
    auto *jaloView = new JaloView(&host, parts.mainView, roomMgr, jaloMgr);
    auto *windowView = new WindowView(&host, parts.mainView, roomMgr, windowMgr);
    auto *watering = new Watering(&host, parts.mainView, roomMgr, wateringMgr, wateringPlan);
    // Watering brings its own view, so it is fetched here instead of being created like the other
    // two.
    WateringView *wateringView = watering->view();

    NetManager *net = parts.net;
    // Blind and window data goes straight to the managers, whose signals then reach the views:
    // JaloView, for one, listens to jaloUpdated. Watering data goes to the Watering object
    // instead.
    QObject::connect(net, &NetManager::settingsJaloConfig, jaloMgr, &JaloMgr::settingsJaloConfig);
    QObject::connect(net, &NetManager::updateJaloInfo, jaloMgr, &JaloMgr::updateJaloInfo);
    QObject::connect(net, &NetManager::settingsWindowConfig, windowMgr, &WindowMgr::settingsWindowConfig);
    QObject::connect(net, &NetManager::updateWindowInfo, windowMgr, &WindowMgr::updateWindowInfo);
    QObject::connect(net, &NetManager::settingsWateringConfig, watering, &Watering::settingsWateringConfig);
    QObject::connect(net, &NetManager::updateWateringInfo, watering, &Watering::updateWateringInfo);
    // Five senders share one slot. An object that emits sendToServer without such a line would
    // have its requests dropped silently.
    QObject::connect(jaloView, &JaloView::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(windowView, &WindowView::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(watering, &Watering::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(wateringMgr, &WateringMgr::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(wateringPlan, &WateringPlan::sendToServer, net, &NetManager::sendToServer);

    // These slots build from what the managers hold, so the settings must have reached the
    // managers before the host emits settingsLoaded.
    QObject::connect(&host, &DomainHost::settingsLoaded, windowView, &WindowView::settingsWindowReady);
    QObject::connect(&host, &DomainHost::settingsLoaded, wateringView, &WateringView::settingsWateringReady);
    QObject::connect(&host, &DomainHost::settingsLoaded, jaloView, &JaloView::settingsJaloReady);
    QObject::connect(&host, &DomainHost::settingsLoaded, wateringPlan, &WateringPlan::settingsWateringReady);
    // Refreshes without a rebuild: settingsJaloUpdated pushes the state of each blind to the icons
    // that already exist.
    QObject::connect(&host, &DomainHost::settingsUpdated, jaloView, &JaloView::settingsJaloUpdated);
    QObject::connect(&host, &DomainHost::settingsUpdated, windowView, &WindowView::settingsWindowUpdated);
    QObject::connect(&host, &DomainHost::settingsUpdated, wateringPlan, &WateringPlan::settingsWateringUpdated);
    QObject::connect(&host, &DomainHost::linkDropped, wateringMgr, &WateringMgr::expectWholeSet);
    QObject::connect(&host, &DomainHost::controlEnabledChanged, wateringView, &WateringView::setControlEnabled);

    // A change of floor is treated like a tap on the floor: an open blind popup closes, and
    // without one nothing happens.
    QObject::connect(&host, &DomainHost::floorSwitched, jaloView, &JaloView::floorClicked);
    QObject::connect(&host, &DomainHost::floorSwitched, windowView, &WindowView::floorClicked);
    QObject::connect(&host, &DomainHost::floorSwitched, wateringView, &WateringView::floorClicked);
    QObject::connect(&host, &DomainHost::dateTimeChanged, wateringView, &WateringView::setDateTime);
    QObject::connect(&host, &DomainHost::timeTicked, wateringView, &WateringView::updateTimeTick);
    QObject::connect(&host, &DomainHost::dayShifted, wateringView, &WateringView::dayShift);
    // The host is also the context object, so the connection ends with it and the captured
    // reference cannot outlive it.
    QObject::connect(wateringView, &WateringView::changePage, &host,
                     [&host](int page_id, int f_id) { host.changePage(page_id, f_id); });
    // A dropped link leaves the plan page's editor for the next transfer to
    // judge; a login closes it.
    QObject::connect(&host, &DomainHost::loginHeld, wateringPlan, &WateringPlan::closeForm);

    host.addPopupLayer(jaloView);
    host.addPopupLayer(windowView);
    host.addPopupLayer(wateringView);

    // The closers all answer the same question: true if a popup was open and has been told to
    // close, false if there was nothing to close.
    host.addPopupCloser(DomainHost::WateringPopup, [wateringView] {
        if (wateringView->getCurrIconId() == 0)
            return false;
        wateringView->closeWLayer();
        return true;
    });
    host.addPopupCloser(DomainHost::JaloPopup, [jaloView] {
        // currIconId becomes 0 as soon as closing starts, so a second call during the closing
        // animation already returns false.
        if (jaloView->getCurrIconId() == 0)
            return false;
        jaloView->closeJaloLayer();
        return true;
    });
    host.addPopupCloser(DomainHost::WindowPopup, [windowView] {
        if (windowView->getCurrIconId() == 0)
            return false;
        windowView->closeWindowLayer();
        return true;
    });

    // The layers go first: their icons hang on floors that are about to go.
    QObject::connect(&host, &DomainHost::installationReset, jaloView, &JaloView::clear);
    QObject::connect(&host, &DomainHost::installationReset, windowView, &WindowView::clear);
    QObject::connect(&host, &DomainHost::installationReset, wateringView, &WateringView::clear);
    QObject::connect(&host, &DomainHost::installationReset, wateringPlan, &WateringPlan::clear);
    // Connected after the views, so the managers are emptied last. While a layer is being cleared
    // its manager still holds its data, and no icon is left to show an owner that has gone.
    QObject::connect(&host, &DomainHost::installationReset, jaloMgr, &JaloMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, windowMgr, &WindowMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, wateringMgr, &WateringMgr::clear);

    // This part and the two below may be null; their wiring is then left out and the rest of the
    // domain still works.
    if (ConfigItemModel *targets = parts.configItemModel) {
        QObject::connect(jaloMgr, &JaloMgr::jaloNameUpdated, targets, &ConfigItemModel::jaloNameUpdated);
        QObject::connect(windowMgr, &WindowMgr::windowMotorNameUpdated, targets, &ConfigItemModel::windowMotorNameUpdated);
    }
    // Takes the same blind and window motor names as the targets above, and also those of window
    // sensors and valves.
    if (DeviceViewModel *devices = parts.deviceViewModel) {
        QObject::connect(jaloMgr, &JaloMgr::jaloNameUpdated, devices, &DeviceViewModel::jaloNameUpdated);
        QObject::connect(windowMgr, &WindowMgr::windowMotorNameUpdated, devices, &DeviceViewModel::windowMotorNameUpdated);
        QObject::connect(windowMgr, &WindowMgr::windowSensorNameUpdated, devices,
                         &DeviceViewModel::windowSensorNameUpdated);
        QObject::connect(wateringMgr, &WateringMgr::valveNameUpdated, devices, &DeviceViewModel::valveNameUpdated);
    }

    if (ActorDirectory *actors = parts.actors) {
        // Ties each manager to the actor types it answers for. The three lists share no type, so a
        // type leads to one shading manager; a type added to a manager has to be listed here as
        // well.
        actors->addSource(jaloMgr, {ActorJalo, ActorJaloGroup});
        actors->addSource(windowMgr, {ActorLogicWindow, ActorWindowMotor, ActorWindowMotorGroup, ActorWindow,
                                      ActorWindowGroup, ActorWindowSensor});
        actors->addSource(wateringMgr, {ActorValve});
    }
}
