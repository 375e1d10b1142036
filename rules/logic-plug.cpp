/*
 * Builds the rule model and the two rule pages as children of the host, and leaves the rest to
 * signal connections. Logic data comes from the NetManager into LogicMgr, the models tell their
 * pages which task was added, changed or deleted, and the pages send requests back through
 * sendToServer. The circuit, Dovanta and motion models are looked up among the host's children, so
 * they have to be there before the call.
 */
#include "rules/logic-plug.h"

#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "lighting/circuit-mgr.h"
#include "lighting/dovanta-mgr.h"
#include "rules/logic-config.h"
#include "rules/logic-mgr.h"
#include "rules/motion-config.h"
#include "sensors/motion-mgr.h"

#include <QDebug>

namespace {
template <class T>
T *hostChild(const DomainHost &host)
{
    // An empty name matches a child of any name. The result is null when no direct child of type T
    // exists.
    return host.findChild<T *>(QString(), Qt::FindDirectChildrenOnly);
}
} // namespace

// Meant to run once for a host: a second call would build another model and other pages beside the
// first.
void plugLogicRules(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    NetManager *net = parts.net;
    auto *circuitMgr = hostChild<CircuitMgr>(host);
    auto *dovantaMgr = hostChild<DovantaMgr>(host);

    // The panels come after the rules: their model is looked up when asked.
    auto *logicMgr = new LogicMgr(&host);
    auto *logicConfig = new LogicConfig(&host, parts.ui, logicMgr, parts.configItemModel, parts.configItemView,
                                        parts.taskUsers, parts.actorMgr, dovantaMgr);
    QObject::connect(net, &NetManager::settingsLogicConfig, logicMgr, &LogicMgr::settingsLogicConfig);
    // Qt runs slots in the order they were connected, so the model is retranslated before the
    // page, which is connected further down.
    QObject::connect(&host, &DomainHost::languageChanged, logicMgr, &LogicMgr::retranslate);
    QObject::connect(net, &NetManager::updateLogicInfo, logicMgr, &LogicMgr::updateLogicInfo);
    QObject::connect(logicMgr, &LogicMgr::addTask, logicConfig, &LogicConfig::addTask);
    QObject::connect(&host, &DomainHost::languageChanged, logicConfig, &LogicConfig::retranslate);
    QObject::connect(logicMgr, &LogicMgr::updateTask, logicConfig, &LogicConfig::updateTask);
    QObject::connect(logicMgr, &LogicMgr::deleteTask, logicConfig, &LogicConfig::deleteTask);
    QObject::connect(logicConfig, &LogicConfig::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(&host, &DomainHost::settingsLoaded, logicConfig, &LogicConfig::settingsLogicReady);
    QObject::connect(&host, &DomainHost::settingsUpdated, logicConfig, &LogicConfig::settingsLogicUpdated);
    // Connected ahead of clearLogicMap: at a reset the page drops its rows and its edit while the
    // model still holds the rules.
    QObject::connect(&host, &DomainHost::installationReset, logicConfig, &LogicConfig::clear);
    QObject::connect(&host, &DomainHost::installationReset, logicMgr, &LogicMgr::clearLogicMap);
    QObject::connect(&host, &DomainHost::linkLost, logicConfig, &LogicConfig::dropEdit);
    QObject::connect(&host, &DomainHost::loginHeld, logicConfig, &LogicConfig::cancelClicked);
    // The directory is optional; without it the remaining wiring still goes ahead.
    if (ActorDirectory *actors = parts.actors) {
        actors->addSource(logicMgr, {ActorLogicTask});
        actors->addNames(logicMgr, {NameTable::LogicConfig, NameTable::Logic});
    }

    auto *motionMgr = hostChild<MotionMgr>(host);
    // The logic rules are fully wired by this point and stay so; a missing motion model costs the
    // motion page alone.
    if (!motionMgr) {
        qCritical() << "plugLogicRules: sensors are not plugged, no motion-light bindings";
        return;
    }
    auto *motionConfig = new MotionConfig(&host, parts.ui, motionMgr, parts.configItemView, circuitMgr, parts.taskUsers,
                                          parts.actorMgr, dovantaMgr);
    QObject::connect(motionMgr, &MotionMgr::addTask, motionConfig, &MotionConfig::addTask);
    QObject::connect(&host, &DomainHost::languageChanged, motionConfig, &MotionConfig::retranslate);
    QObject::connect(motionMgr, &MotionMgr::updateTask, motionConfig, &MotionConfig::updateTask);
    QObject::connect(motionMgr, &MotionMgr::deleteTask, motionConfig, &MotionConfig::deleteTask);
    // A new sensor name reaches the page by itself, without a reload of the settings.
    QObject::connect(motionMgr, &MotionMgr::motionSensorNameUpdated, motionConfig,
                     &MotionConfig::motionSensorNameUpdated);
    QObject::connect(motionConfig, &MotionConfig::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(&host, &DomainHost::settingsLoaded, motionConfig, &MotionConfig::settingsMotionLightsReady);
    QObject::connect(&host, &DomainHost::settingsUpdated, motionConfig, &MotionConfig::settingsMotionLightsUpdated);
    QObject::connect(&host, &DomainHost::installationReset, motionConfig, &MotionConfig::clear);
    QObject::connect(&host, &DomainHost::linkLost, motionConfig, &MotionConfig::dropEdit);
    QObject::connect(&host, &DomainHost::loginHeld, motionConfig, &MotionConfig::cancelClicked);
}
