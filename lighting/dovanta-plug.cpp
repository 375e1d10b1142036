/*
 * Builds the model, then the page that is given it, then the router that needs both, and wires
 * them to the host and the network. Server messages come in through NetManager to the router,
 * while the page's requests go out through the same NetManager.
 */
#include "lighting/dovanta-plug.h"

#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "lighting/dovanta-config.h"
#include "lighting/dovanta-mgr.h"
#include "lighting/dovanta.h"

DovantaMgr *plugGatewayFamily(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    auto *dovantaMgr = new DovantaMgr(&host);
    // The catalogue lists the gateway circuits a program can be tried on.
    auto *dovantaConfig = new DovantaConfig(&host, parts.ui, dovantaMgr, parts.actorMgr);
    auto *dovanta = new Dovanta(&host, dovantaMgr, dovantaConfig);

    QObject::connect(parts.net, &NetManager::settingsDovantaConfig, dovanta, &Dovanta::settingsDovantaConfig);
    QObject::connect(parts.net, &NetManager::updateDovantaInfo, dovanta, &Dovanta::updateDovantaInfo);
    QObject::connect(dovantaConfig, &DovantaConfig::sendToServer, parts.net, &NetManager::sendToServer);
    QObject::connect(&host, &DomainHost::settingsLoaded, dovantaConfig, &DovantaConfig::init);
    QObject::connect(&host, &DomainHost::settingsUpdated, dovantaConfig, &DovantaConfig::update);
    QObject::connect(&host, &DomainHost::installationReset, dovantaConfig, &DovantaConfig::clear);
    QObject::connect(&host, &DomainHost::loginHeld, dovantaConfig, &DovantaConfig::closeForm);
    // Connected after the page's slot for the same signal: Qt calls direct connections in the
    // order they were made, so the page clears itself before the model drops its records.
    QObject::connect(&host, &DomainHost::installationReset, dovantaMgr, &DovantaMgr::clear);

    parts.actors->addNames(dovantaMgr, {NameTable::LedProgram, NameTable::RgbProgram, NameTable::RgbColor});
    return dovantaMgr;
}
