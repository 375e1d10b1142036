/*
 * Builds the lighting objects and connects them to the rest of the window. Elements from
 * NetManager go to Light, which feeds the managers and the view, and Light's requests go back to
 * NetManager. The host's signals drive loading, enabling, floor changes and reset, while the
 * gateway family's manager supplies the programs and colours for the popups. Heating has to be
 * plugged beforehand, since the rooms come from it.
 */
#include "lighting/lighting-plug.h"

#include "catalogue/device-view-model.h"
#include "catalogue/device-view.h"
#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "floorplan/config-item-model.h"
#include "heating/heating-plug.h"
#include "heating/room-mgr.h"
#include "lighting/button-mgr.h"
#include "lighting/dovanta-mgr.h"
#include "lighting/dovanta-plug.h"
#include "lighting/circuit-mgr.h"
#include "lighting/light-view-dimmer.h"
#include "lighting/light-view-rgb.h"
#include "lighting/light-view.h"
#include "lighting/light.h"

#include <QDebug>

void plugLighting(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    DovantaMgr *dovantaMgr = plugGatewayFamily(host);
    // The rooms are heating's; plugHeating runs first.
    RoomMgr *roomMgr = heatingRoomMgr(host);
    // Without rooms no circuit, button or view object is made here. The gateway family has already
    // been plugged by then, and nothing here undoes that.
    if (!roomMgr) {
        qCritical() << "plugLighting: heating is not plugged, no rooms";
        return;
    }
    // The constructors dictate the order: the view takes the circuit manager, and Light takes both
    // managers and the view, so it comes last.
    auto *circuitMgr = new CircuitMgr(&host, roomMgr);
    auto *buttonMgr = new ButtonMgr(&host, roomMgr);
    auto *lightView = new LightView(&host, parts.mainView, roomMgr, circuitMgr);
    auto *light = new Light(&host, circuitMgr, buttonMgr, lightView);

    NetManager *net = parts.net;
    QObject::connect(net, &NetManager::settingsLightConfig, light, &Light::settingsLightConfig);
    QObject::connect(net, &NetManager::updateLightInfo, light, &Light::updateLightInfo);
    QObject::connect(light, &Light::sendToServer, net, &NetManager::sendToServer);

    QObject::connect(&host, &DomainHost::settingsLoaded, lightView, &LightView::settingsLoaded);
    QObject::connect(&host, &DomainHost::settingsUpdated, lightView, &LightView::settingsCircuitsUpdated);
    QObject::connect(&host, &DomainHost::controlEnabledChanged, lightView, &LightView::setControlEnabled);
    host.addPopupLayer(lightView);
    QObject::connect(&host, &DomainHost::floorSwitched, lightView, &LightView::floorClicked);
    // A popup no hold has opened yet does not exist.
    host.addPopupCloser(DomainHost::DimmerPopup, [lightView] {
        // The popup is asked for at every call, because a pointer captured while plugging could be
        // null and would stay so. The closer returns true only when it closed an open popup.
        LightViewDimmer *popup = lightView->dimmerPopup();
        if (!popup || !popup->isOpen())
            return false;
        popup->closeDimmer();
        return true;
    });
    host.addPopupCloser(DomainHost::RgbPopup, [lightView] {
        LightViewRgb *popup = lightView->rgbPopup();
        if (!popup || !popup->isOpen())
            return false;
        popup->closeRgb();
        return true;
    });
    // The layer goes first: its icons hang on floors that are about to go.
    QObject::connect(&host, &DomainHost::installationReset, lightView, &LightView::clear);
    // Direct connections to one signal run in the order they were made, so moving these lines
    // above the view's would clear the models first.
    QObject::connect(&host, &DomainHost::installationReset, circuitMgr, &CircuitMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, buttonMgr, &ButtonMgr::clear);

    // The popups show the gateway family's programs and colours as they are now.
    auto showLedPrograms = [lightView, dovantaMgr] { lightView->setLedPrograms(dovantaMgr->getLedProgramList()); };
    auto showRgbPrograms = [lightView, dovantaMgr] { lightView->setRgbPrograms(dovantaMgr->getRgbProgramList()); };
    auto showRgbColors = [lightView, dovantaMgr] {
        QList<LightColor> colors;
        const QList<int> ids = dovantaMgr->getRgbColorList();
        // Pairs each colour id with its colour, keeping the order of the id list.
        for (int color_id : ids)
            colors.append({color_id, dovantaMgr->getRgbColorByColorId(color_id)});
        lightView->setRgbColors(colors);
    };
    // The view is the context object of these three connections, so they end when it is destroyed
    // and the lambdas do not run with a dead view.
    QObject::connect(dovantaMgr, &DovantaMgr::ledProgramsChanged, lightView, showLedPrograms);
    QObject::connect(dovantaMgr, &DovantaMgr::rgbProgramsChanged, lightView, showRgbPrograms);
    QObject::connect(dovantaMgr, &DovantaMgr::rgbColorsChanged, lightView, showRgbColors);

    // This part and the ones below may be null, and each is connected only when present.
    if (parts.configItemModel)
        QObject::connect(circuitMgr, &CircuitMgr::circuitNameUpdated, parts.configItemModel,
                         &ConfigItemModel::circuitNameUpdated);
    if (parts.deviceViewModel)
        QObject::connect(circuitMgr, &CircuitMgr::circuitNameUpdated, parts.deviceViewModel,
                         &DeviceViewModel::circuitNameUpdated);
    if (parts.deviceView) {
        // Switching types travel both ways: what the device view saved goes to the circuits, and
        // their updates come back to it.
        QObject::connect(parts.deviceView, &DeviceView::circuitSwitchingSaved, circuitMgr, &CircuitMgr::setOnOffType);
        QObject::connect(circuitMgr, &CircuitMgr::switchingUpdated, parts.deviceView,
                         &DeviceView::circuitSwitchingUpdated);
    }

    if (ActorDirectory *actors = parts.actors) {
        actors->addSource(circuitMgr, {ActorCircuit, ActorDimmer, ActorRgb, ActorCircuitGroup, ActorDimmerGroup,
                                       ActorRgbGroup});
        actors->addSource(buttonMgr, {ActorButton});
    }
}
