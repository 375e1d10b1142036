/*
 * Builds the scene and timed-rule objects on the main window's host and joins them by signals.
 * Server messages go from the net manager to the cron model, the model's task changes go on to the
 * configuration page, and what the page sends leaves through the net manager again. Events of the
 * host itself reach the model or the page directly.
 */
#include "rules/rules-plug.h"

#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "lighting/dovanta-mgr.h"
#include "rules/cron-config.h"
#include "rules/cron-mgr.h"
#include "rules/logic-plug.h"
#include "rules/scene-mgr.h"
#include "rules/scene.h"

namespace {

void plugCron(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    auto *cronMgr = new CronMgr(&host);
    // findChild gives null while the host has no DovantaMgr child, so the code that creates one
    // has to run before this.
    auto *cronConfig = new CronConfig(&host, parts.ui, cronMgr, parts.configItemModel, parts.configItemView,
                                      parts.taskUsers, parts.actorMgr,
                                      host.findChild<DovantaMgr *>());

    QObject::connect(parts.net, &NetManager::settingsCronConfig, cronMgr, &CronMgr::settingsCronConfig);
    QObject::connect(parts.net, &NetManager::updateCronInfo, cronMgr, &CronMgr::updateCronInfo);
    QObject::connect(cronConfig, &CronConfig::sendToServer, parts.net, &NetManager::sendToServer);
    QObject::connect(&host, &DomainHost::languageChanged, cronConfig, &CronConfig::retranslate);
    // The page learns of tasks through these three signals, so they must be joined before the
    // first server message arrives.
    QObject::connect(cronMgr, &CronMgr::addTask, cronConfig, &CronConfig::addTask);
    QObject::connect(cronMgr, &CronMgr::updateTask, cronConfig, &CronConfig::updateTask);
    QObject::connect(cronMgr, &CronMgr::deleteTask, cronConfig, &CronConfig::deleteTask);
    QObject::connect(&host, &DomainHost::settingsLoaded, cronConfig, &CronConfig::settingsCronReady);
    QObject::connect(&host, &DomainHost::settingsUpdated, cronConfig, &CronConfig::settingsCronUpdated);
    QObject::connect(&host, &DomainHost::installationReset, cronMgr, &CronMgr::clearCronMap);
    QObject::connect(&host, &DomainHost::linkLost, cronConfig, &CronConfig::dropEdit);
    QObject::connect(&host, &DomainHost::loginHeld, cronConfig, &CronConfig::cancelClicked);
    parts.actors->addSource(cronMgr, {ActorCronTask});
}

} // namespace

void plugRules(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    auto *sceneMgr = new SceneMgr(&host);
    // The pointer is not kept: the host is the parent and deletes the object.
    new Scene(&host, parts.ui, sceneMgr);
    plugCron(host);
    plugLogicRules(host);
}
