/*
 * Builds the four managers on the host's parts and joins them by signals, so that none of them
 * needs a pointer to the link. Requests from all four leave through one NetManager slot, and its
 * settings and state signals come back to the manager concerned. Demo mode also feeds the file
 * manager and starts the pairing. A separate step gives the update manager its query for outdated
 * devices.
 */
#include "access/install-plug.h"

#include "access/client-device-mgr.h"
#include "access/demo-mgr.h"
#include "access/file-mgr.h"
#include "access/install-mgr.h"
#include "access/update-mgr.h"
#include "core/domain-host.h"
#include "core/net-manager.h"

// The host's parts must be filled in before this call, and whatever the link emits before the
// connections stand reaches none of these managers.
InstallParts plugInstall(DomainHost &host, QSettings *settings)
{
    const DomainHost::Parts &parts = host.parts();
    NetManager *net = parts.net;
    InstallParts made;
    made.fileMgr = new FileMgr(&host);
    made.demoMgr = new DemoMgr(&host, parts.ui, settings);
    made.updateMgr = new UpdateMgr(&host, parts.ui);
    // Takes the file manager's pointer, so that one has to be made first.
    made.installMgr = new InstallMgr(&host, parts.ui, made.fileMgr, settings);

    QObject::connect(made.fileMgr, &FileMgr::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(made.demoMgr, &DemoMgr::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(made.updateMgr, &UpdateMgr::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(made.installMgr, &InstallMgr::sendToServer, net, &NetManager::sendToServer);

    QObject::connect(net, &NetManager::settingsFileConfig, made.fileMgr, &FileMgr::settingsFileConfig);
    QObject::connect(net, &NetManager::settingsUpdateConfig, made.updateMgr, &UpdateMgr::settingsUpdateConfig);
    QObject::connect(net, &NetManager::updateUpdateServerInfo, made.updateMgr, &UpdateMgr::updateUpdateServerInfo);
    QObject::connect(net, &NetManager::serverVersion, made.updateMgr, &UpdateMgr::serverVersion);
    QObject::connect(net, &NetManager::settingsDemoConfig, made.demoMgr, &DemoMgr::settingsDemoConfig);
    QObject::connect(net, &NetManager::connStateChanged, made.demoMgr, &DemoMgr::demoLinkStateChanged);

    // Demo file settings enter by the same slot as the controller's.
    QObject::connect(made.demoMgr, &DemoMgr::settingsDemoFile, made.fileMgr, &FileMgr::settingsFileConfig);
    QObject::connect(made.demoMgr, &DemoMgr::beginInstall, made.installMgr, &InstallMgr::beginInstall);
    QObject::connect(&host, &DomainHost::languageChanged, made.demoMgr, &DemoMgr::retranslate);
    // Every settings batch (first transfer and each later one) resets the update page.
    QObject::connect(&host, &DomainHost::settingsLoaded, made.updateMgr, &UpdateMgr::settingsUpdateReady);
    QObject::connect(&host, &DomainHost::settingsUpdated, made.updateMgr, &UpdateMgr::settingsUpdateReady);
    // The struct holds plain pointers: dropping it deletes no manager.
    return made;
}

// The lambda keeps the bare devices pointer and reads it at each call, so devices must outlive its
// use.
void linkStaleDevices(UpdateMgr *update, const ClientDeviceMgr *devices)
{
    update->setStaleDevices([devices](int newVersion, QList<UpdateMgr::StaleDevice> *stale) {
        const QList<int> ids = devices->hasUnsuportedCdVersions(newVersion);
        for (int cdId : ids) {
            const ClientDeviceDataStruct *dev = devices->getDevStruct(cdId);
            // One id without a record ends the query with false, though entries appended before it
            // stay in the list: with ids 4 and 7 and no record for 7, the list holds 4's entry.
            if (!dev)
                return false;
            stale->append({dev->cd_name, dev->cd_last_login, dev->cd_version});
        }
        // No ids at all also gives true, with nothing appended.
        return true;
    });
}
