/*
 * Builds the device page, the accounts page and the login page and joins them by signals; no
 * pointer to them is kept here after the call. Messages of the controller arrive from NetManager
 * at the settings and update slots, and the requests of the three pages leave through its
 * sendToServer. The host's signals tell the pages of a new language, of the link's state, of a
 * held login and of a reset.
 */
#include "access/access-plug.h"

#include "access/auth-page.h"
#include "access/client-device-mgr.h"
#include "access/users-config.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "core/settings-page.h"
#include "floorplan/main-view.h"

void plugAccess(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    // The order follows the constructors: the accounts page takes the device page, and the login
    // page takes both.
    auto *clientDevices = new ClientDeviceMgr(&host, parts.ui, parts.actorMgr);
    auto *users = new UsersConfig(&host, parts.ui, clientDevices, parts.actorMgr);
    auto *auth = new AuthPage(&host, parts.ui, users, clientDevices, parts.actorMgr);

    QObject::connect(&host, &DomainHost::languageChanged, clientDevices, &ClientDeviceMgr::retranslate);
    QObject::connect(&host, &DomainHost::languageChanged, users, &UsersConfig::retranslate);

    NetManager *net = parts.net;
    QObject::connect(clientDevices, &ClientDeviceMgr::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(users, &UsersConfig::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(auth, &AuthPage::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(auth, &AuthPage::loginTakesOver, &host, &DomainHost::holdForLogin);
    QObject::connect(net, &NetManager::settingsAppConfig, clientDevices, &ClientDeviceMgr::settingsAppConfig);
    QObject::connect(net, &NetManager::updateDevInfo, clientDevices, &ClientDeviceMgr::updateDevInfo);
    QObject::connect(net, &NetManager::settingsUsersConfig, users, &UsersConfig::settingsUsersConfig);
    QObject::connect(net, &NetManager::updateUsersInfo, users, &UsersConfig::updateUsersInfo);
    QObject::connect(net, &NetManager::settingsAuthConfig, auth, &AuthPage::settingsAuthConfig);
    // The accounts page follows the device list, which emits this after a full reading, an
    // addition and a deletion.
    QObject::connect(clientDevices, &ClientDeviceMgr::devicesUpdated, users, &UsersConfig::devicesUpdated);
    if (parts.mainView)
        QObject::connect(auth, &AuthPage::setDScreenErrorText, parts.mainView, &MainView::setDScreenErrorText);
    // Only direct children of the host are searched, and just once: the settings page must exist
    // before this call, or its lock switch stays unconnected.
    if (SettingsPage *settingsPage = host.findChild<SettingsPage *>(QString(), Qt::FindDirectChildrenOnly))
        QObject::connect(settingsPage, &SettingsPage::startScreenLock, auth, &AuthPage::startScreenLock);

    // The controls come on when a transfer has been flushed and go off with
    // the link: the screen lock runs only in between.
    QObject::connect(&host, &DomainHost::controlEnabledChanged, auth,
                     [auth](bool enabled) { auth->serverConnected(enabled ? 1 : 0); });
    QObject::connect(&host, &DomainHost::loginHeld, users, &UsersConfig::closeForLogin);
    QObject::connect(&host, &DomainHost::loginHeld, clientDevices, &ClientDeviceMgr::closeForLogin);
    QObject::connect(&host, &DomainHost::installationReset, users, &UsersConfig::clear);
    QObject::connect(&host, &DomainHost::installationReset, clientDevices, &ClientDeviceMgr::clear);
}
