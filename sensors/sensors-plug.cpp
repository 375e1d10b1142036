/*
 * Creates the models and views of the sensor domains and joins them by signal connections.
 * Documents flow from NetManager, or from Temp for temperatures, into the models, with Motion
 * routing the motion ones. Host events then make the views build, refresh or empty themselves from
 * what the models hold. Within one thread Qt calls the slots of a signal in the order they were
 * connected, so the order of the connect lines is part of the behaviour. The host is passed as
 * parent and so keeps the objects alive.
 */
#include "sensors/sensors-plug.h"

#include "catalogue/device-view-model.h"
#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "core/helper.h"
#include "core/net-manager.h"
#include "heating/heating-plug.h"
#include "heating/temp.h"
#include "sensors/counter-mgr.h"
#include "sensors/counter-view.h"
#include "sensors/light-sensor-mgr.h"
#include "sensors/light-sensor-view.h"
#include "sensors/motion-mgr.h"
#include "sensors/motion-view.h"
#include "sensors/motion.h"
#include "sensors/rain-sensor-mgr.h"
#include "sensors/rain-sensor-view.h"
#include "sensors/state-machine-mgr.h"
#include "sensors/state-machine-view.h"
#include "sensors/status-sensor-mgr.h"
#include "sensors/status-sensor-view.h"
#include "sensors/temp-sensor-mgr.h"
#include "sensors/temp-sensor-view.h"
#include "sensors/wind-sensor-mgr.h"
#include "sensors/wind-sensor-view.h"

#include <QDebug>

namespace {

// Common wiring for the wind, rain and light families, which differ only in the two NetManager
// signals passed as member pointers. Both pointers must name signals: an ordinary method with the
// same signature would compile, but connect would fail at run time with a warning and the family
// would get no documents.
void plugStatusSensors(DomainHost &host, StatusSensorMgr *mgr, StatusSensorView *view,
                       void (NetManager::*settings)(QDomNode), void (NetManager::*update)(QDomNode))
{
    NetManager *net = host.parts().net;
    QObject::connect(net, settings, mgr, &StatusSensorMgr::settingsSensorConfig);
    QObject::connect(net, update, mgr, &StatusSensorMgr::updateSensorInfo);
    // The view takes its data from the model, so the settings documents have to be in the model
    // before the host announces them as loaded or updated.
    QObject::connect(&host, &DomainHost::settingsLoaded, view, &StatusSensorView::settingsSensorReady);
    QObject::connect(&host, &DomainHost::settingsUpdated, view, &StatusSensorView::settingsSensorUpdated);
    // On a reset the view is emptied before its model, so no icon is left standing for a record
    // that is already gone.
    QObject::connect(&host, &DomainHost::installationReset, view, &StatusSensorView::clear);
    QObject::connect(&host, &DomainHost::installationReset, mgr, &StatusSensorMgr::clear);
    // The directory is optional. The actor kind comes from the family description, so a new family
    // needs no change here.
    if (ActorDirectory *actors = host.parts().actors)
        actors->addSource(mgr, {mgr->family().actorType});
}

} // namespace

// Each domain follows the same steps: create the model, create the view over it, connect documents
// to the model and host events to the view. The links to the device list and the actor directory
// come last, because they need the finished models of several domains.
void plugSensors(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    NetManager *net = parts.net;
    ActorDirectory *actors = parts.actors;
    DeviceViewModel *devices = parts.deviceViewModel;

    auto *motionMgr = new MotionMgr(&host);
    QObject::connect(&host, &DomainHost::languageChanged, motionMgr, &MotionMgr::retranslate);
    // Motion creates the motion view itself, so the connections below reach it through view().
    auto *motion = new Motion(&host, parts.mainView, motionMgr);
    QObject::connect(net, &NetManager::settingsMotionConfig, motion, &Motion::settingsMotionConfig);
    QObject::connect(net, &NetManager::updateMotionInfo, motion, &Motion::updateMotionInfo);
    // Motion connects its view to settingsLoaded alone; the other views also follow
    // settingsUpdated.
    QObject::connect(&host, &DomainHost::settingsLoaded, motion->view(), &MotionView::settingsMotionReady);
    QObject::connect(&host, &DomainHost::installationReset, motion->view(), &MotionView::clear);
    QObject::connect(&host, &DomainHost::installationReset, motionMgr, &MotionMgr::clear);
    // Among the models here, only this one is told when the link drops.
    QObject::connect(&host, &DomainHost::linkDropped, motionMgr, &MotionMgr::expectWholeSet);

    auto *stateMachineMgr = new StateMachineMgr(&host);
    auto *stateMachineView = new StateMachineView(parts.mainView, stateMachineMgr, &host);
    QObject::connect(net, &NetManager::settingsStateMachineConfig, stateMachineMgr,
                     &StateMachineMgr::settingsStateMachineConfig);
    QObject::connect(net, &NetManager::updateStateMachineInfo, stateMachineMgr,
                     &StateMachineMgr::updateStateMachineInfo);
    // StateMachineView reads machineMap and iconMap at this moment, so it shows what the model has
    // received up to then.
    QObject::connect(&host, &DomainHost::settingsLoaded, stateMachineView, &StateMachineView::settingsStateMachineReady);
    QObject::connect(&host, &DomainHost::settingsUpdated, stateMachineView,
                     &StateMachineView::settingsStateMachineUpdated);
    QObject::connect(&host, &DomainHost::installationReset, stateMachineView, &StateMachineView::clear);
    QObject::connect(&host, &DomainHost::installationReset, stateMachineMgr, &StateMachineMgr::clear);

    auto *windSensorMgr = new WindSensorMgr(&host);
    // The view needs no variable: the host is its parent and plugStatusSensors makes its
    // connections.
    plugStatusSensors(host, windSensorMgr, new WindSensorView(parts.mainView, windSensorMgr, &host),
                      &NetManager::settingsWindSensorConfig, &NetManager::updateWindSensorInfo);
    auto *rainSensorMgr = new RainSensorMgr(&host);
    plugStatusSensors(host, rainSensorMgr, new RainSensorView(parts.mainView, rainSensorMgr, &host),
                      &NetManager::settingsRainSensorConfig, &NetManager::updateRainSensorInfo);
    auto *lightSensorMgr = new LightSensorMgr(&host);
    plugStatusSensors(host, lightSensorMgr, new LightSensorView(parts.mainView, lightSensorMgr, &host),
                      &NetManager::settingsLightSensorConfig, &NetManager::updateLightSensorInfo);

    // The heating room model is handed over at construction, so it has to be obtainable from the
    // host by now.
    auto *tempSensorMgr = new TempSensorMgr(&host, heatingRoomMgr(host));
    auto *tempSensorView = new TempSensorView(parts.mainView, tempSensorMgr, &host);
    // Temperature documents come from Temp, not from NetManager. Without it the model and the view
    // are still created and still follow the host, but these five connections, their source of
    // data, are absent.
    if (Temp *temp = heatingTemp(host)) {
        QObject::connect(temp, &Temp::settingsTempSensorsConfig, tempSensorMgr, &TempSensorMgr::settingsTempSensorsConfig);
        QObject::connect(temp, &Temp::settingsTempSensorsUpdate, tempSensorMgr, &TempSensorMgr::settingsTempSensorsUpdate);
        // The model takes the value before the layer shows it.
        QObject::connect(temp, &Temp::updateTempSensorState, tempSensorMgr, &TempSensorMgr::updateTempSensorState);
        QObject::connect(temp, &Temp::updateTempSensorState, tempSensorView, &TempSensorView::updateTempSensorState);
        QObject::connect(temp, &Temp::updateTempSensorName, tempSensorMgr, &TempSensorMgr::updateTempSensorName);
    } else {
        qCritical() << "plugSensors: heating is not plugged, no temperature sensors";
    }
    QObject::connect(&host, &DomainHost::settingsLoaded, tempSensorView, &TempSensorView::settingsTempSensorsReady);
    QObject::connect(&host, &DomainHost::settingsUpdated, tempSensorView, &TempSensorView::settingsTempSensorsUpdated);
    QObject::connect(&host, &DomainHost::installationReset, tempSensorView, &TempSensorView::clear);
    QObject::connect(&host, &DomainHost::installationReset, tempSensorMgr, &TempSensorMgr::clear);

    auto *counterMgr = new CounterMgr(&host);
    auto *counterView = new CounterView(parts.mainView, parts.floorMgr, counterMgr, &host);
    QObject::connect(net, &NetManager::settingsCounterConfig, counterMgr, &CounterMgr::settingsCounterConfig);
    QObject::connect(net, &NetManager::updateCounterInfo, counterMgr, &CounterMgr::updateCounterInfo);
    // The one connection here that leads back to NetManager: a request from the meter view goes
    // out to the controller.
    QObject::connect(counterView, &CounterView::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(&host, &DomainHost::settingsLoaded, counterView, &CounterView::settingsCounterReady);
    QObject::connect(&host, &DomainHost::settingsUpdated, counterView, &CounterView::settingsCounterUpdated);
    QObject::connect(&host, &DomainHost::controlEnabledChanged, counterView, &CounterView::setControlEnabled);
    QObject::connect(&host, &DomainHost::floorSwitched, counterView, &CounterView::floorClicked);
    QObject::connect(&host, &DomainHost::installationReset, counterView, &CounterView::clear);
    QObject::connect(&host, &DomainHost::installationReset, counterMgr, &CounterMgr::clear);
    Ui::MainWindow *ui = parts.ui;
    // The lambda holds a plain copy of the ui pointer, so the window has to outlive counterView.
    // With counterView as context object, the connection ends when the view is destroyed.
    QObject::connect(counterView, &CounterView::gaveUp, counterView,
                     [ui] { Helper::showInfoPage(CounterView::gaveUpText(), ui, 1); });
    // The closer reports whether it had anything to close. Icon id 0 stands for no open popup and
    // gives false; with any other id the popup is closed and the answer is true. The captured
    // pointer requires that counterView still exists whenever the host runs this.
    host.addPopupCloser(DomainHost::CounterPopup, [counterView] {
        if (counterView->getCurrIconId() == 0)
            return false;
        counterView->closeCounterLayer();
        return true;
    });
    host.addPopupLayer(counterView);

    // The device list is optional. When present it follows renames from the models, so its names
    // stay in step without reading the documents itself.
    if (devices) {
        QObject::connect(motionMgr, &MotionMgr::motionSensorNameUpdated, devices,
                         &DeviceViewModel::motionSensorNameUpdated);
        QObject::connect(stateMachineMgr, &StateMachineMgr::kontraktonNameUpdated, devices,
                         &DeviceViewModel::kontraktonNameUpdated);
        QObject::connect(tempSensorMgr, &TempSensorMgr::tempSensorNameUpdated, devices,
                         &DeviceViewModel::tempSensorNameUpdated);
        QObject::connect(counterMgr, &CounterMgr::counterNameUpdated, devices, &DeviceViewModel::counterNameUpdated);
    }
    // Each model is registered with the actor kinds it can answer for. One model may serve two
    // kinds: motionMgr covers sensors and tasks, stateMachineMgr covers objects and contacts. The
    // wind, rain and light models were registered in plugStatusSensors.
    if (actors) {
        actors->addSource(motionMgr, {ActorMotionSensor, ActorMotionTask});
        actors->addNames(motionMgr, {NameTable::MotionConfigType});
        actors->addSource(stateMachineMgr, {ActorStateMachine, ActorKontrakton});
        actors->addSource(tempSensorMgr, {ActorTempSensor});
        actors->addSource(counterMgr, {ActorCounter});
    }
}
