#include "lighting/lighting-plug.h"

#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "floorplan/config-item-model.h"
#include "heating/room-mgr.h"
#include "lighting/button-mgr.h"
#include "lighting/circuit-mgr.h"
#include "lighting/light-view.h"
#include "lighting/light.h"

void plugLighting(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    auto *roomMgr = new RoomMgr(&host, parts.floorMgr);
    auto *circuitMgr = new CircuitMgr(&host, roomMgr);
    auto *buttonMgr = new ButtonMgr(&host, roomMgr);
    auto *lightView = new LightView(&host, parts.mainView, roomMgr, circuitMgr);
    auto *light = new Light(&host, circuitMgr, buttonMgr, lightView);

    NetManager *net = parts.net;
    QObject::connect(net, &NetManager::settingsRoomsConfig, roomMgr, &RoomMgr::settingsRoomsConfig);
    QObject::connect(net, &NetManager::settingsLightConfig, light, &Light::settingsLightConfig);
    QObject::connect(net, &NetManager::updateLightInfo, light, &Light::updateLightInfo);
    QObject::connect(light, &Light::sendToServer, net, &NetManager::sendToServer);

    QObject::connect(&host, &DomainHost::settingsLoaded, lightView, &LightView::settingsLoaded);
    QObject::connect(&host, &DomainHost::settingsUpdated, lightView, &LightView::settingsCircuitsUpdated);
    QObject::connect(&host, &DomainHost::controlEnabledChanged, lightView, &LightView::setControlEnabled);
    // The layer goes first: its icons hang on floors that are about to go.
    QObject::connect(&host, &DomainHost::installationReset, lightView, &LightView::clear);
    QObject::connect(&host, &DomainHost::installationReset, circuitMgr, &CircuitMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, buttonMgr, &ButtonMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, roomMgr, &RoomMgr::clear);

    if (parts.configItemModel)
        QObject::connect(circuitMgr, &CircuitMgr::circuitNameUpdated, parts.configItemModel,
                         &ConfigItemModel::circuitNameUpdated);

    if (ActorDirectory *actors = parts.actors) {
        actors->addSource(roomMgr, {ActorHeating});
        actors->addSource(circuitMgr, {ActorCircuit, ActorDimmer, ActorRgb, ActorCircuitGroup, ActorDimmerGroup,
                                       ActorRgbGroup});
        actors->addSource(buttonMgr, {ActorButton});
        // The directory outlives the managers: a manager that goes leaves it.
        for (const std::pair<QObject *, const ActorSource *> &source :
             {std::pair<QObject *, const ActorSource *>(roomMgr, roomMgr), {circuitMgr, circuitMgr},
              {buttonMgr, buttonMgr}})
            QObject::connect(source.first, &QObject::destroyed, [actors, s = source.second] { actors->removeSource(s); });
    }
}
