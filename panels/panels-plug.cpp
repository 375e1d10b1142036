/*
 * Builds the wall-panel and pilot parts and joins them to the network, to the host's life cycle
 * and to the other domains. Incoming documents reach the models first, signals then tell the views
 * and pages, and requests go back through the net manager. Models of other domains are looked up
 * once among the host's children and skipped when absent, so those domains have to be plugged
 * before this one. The order of the connect calls counts: a transfer rebuilds the targets before
 * what uses them, and a reset clears the views before the models.
 */
#include "panels/panels-plug.h"

#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "core/task-users.h"
#include "floorplan/config-item-view.h"
#include "lighting/circuit-mgr.h"
#include "lighting/dovanta-mgr.h"
#include "panels/control-panel-config.h"
#include "panels/control-panel-mgr.h"
#include "panels/control-panel-model.h"
#include "panels/control-panel-view.h"
#include "panels/control-panel.h"
#include "panels/panel-config-plug.h"
#include "panels/pilot-config.h"
#include "panels/pilot-mgr.h"
#include "programs/stove-harmonogram-mgr.h"
#include "programs/stove-harmonogram.h"
#include "programs/stove-program.h"
#include "rules/cron-mgr.h"
#include "rules/logic-mgr.h"
#include "sensors/motion-mgr.h"
#include "shading/jalo-mgr.h"
#include "shading/window-mgr.h"

namespace {
// Null when no direct child of the host has the type, so a domain that may be absent is joined
// behind a check.
template <class T>
T *child(const DomainHost &host)
{
    return host.findChild<T *>(QString(), Qt::FindDirectChildrenOnly);
}
} // namespace

// Meant to run once per host: a second call would build and connect a second set of managers and
// pages, and both sets would then handle each document.
void plugPanels(DomainHost &host)
{
    // The task users, the plan view and the actor directory are tested for null before they are
    // used below; the net manager is not, so it must be set by now.
    const DomainHost::Parts &parts = host.parts();
    // The managers and the targets come first because the dispatcher and the pages take them in
    // their constructors.
    auto *panelMgr = new ControlPanelMgr(&host);
    auto *pilotMgr = new PilotMgr(&host);
    auto *targets = new ControlPanelModel(&host, parts.actors);
    auto *panel = new ControlPanel(&host, parts.ui, parts.mainView, parts.floorMgr, panelMgr, parts.configItemView);
    auto *pilotConfig = new PilotConfig(&host, parts.ui, pilotMgr, targets, parts.configItemView, panelMgr,
                                        parts.actorMgr, child<DovantaMgr>(host));
    // Has to stay above the connect of followTransfer further down, so that the command pages hear
    // of a transfer before the list page does.
    plugPanelConfig(host, panel, targets);
    // The rule pages ask before a deletion whether a function runs the rule.
    if (TaskUsers *users = parts.taskUsers)
        users->setLookup([panelMgr = QPointer<ControlPanelMgr>(panelMgr)](PanelActorTypes actor_type, int task_id) {
            // The guarded pointer turns null once the manager is destroyed. The lookup then
            // answers that no function runs the rule, where a plain pointer would dangle.
            return panelMgr ? panelMgr->functionUsing(actor_type, task_id) : std::nullopt;
        });
    ControlPanelView *view = panel->view();
    ControlPanelConfig *listPage = panel->config();

    NetManager *net = parts.net;
    QObject::connect(net, &NetManager::settingsControlPanelConfig, panel, &ControlPanel::settingsControlPanelConfig);
    QObject::connect(net, &NetManager::updatePanelInfo, panel, &ControlPanel::updatePanelInfo);
    // Pilot documents go straight to their model, whose own signals below tell the page. Panel
    // documents take the way through the dispatcher instead, which updates the model and then
    // passes the news on.
    QObject::connect(net, &NetManager::settingsPilotConfig, pilotMgr, &PilotMgr::settingsPilotConfig);
    QObject::connect(net, &NetManager::updatePilotInfo, pilotMgr, &PilotMgr::updatePilotInfo);
    QObject::connect(view, &ControlPanelView::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(listPage, &ControlPanelConfig::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(pilotConfig, &PilotConfig::sendToServer, net, &NetManager::sendToServer);

    QObject::connect(pilotMgr, &PilotMgr::functionChanged, pilotConfig, &PilotConfig::functionChanged);
    QObject::connect(pilotMgr, &PilotMgr::pilotNameChanged, pilotConfig, &PilotConfig::pilotNameChanged);
    QObject::connect(pilotMgr, &PilotMgr::channelNameChanged, pilotConfig, &PilotConfig::channelNameChanged);
    QObject::connect(pilotMgr, &PilotMgr::commandsChanged, pilotConfig, &PilotConfig::commandsChanged);
    // The four signals share one signature with the function's id, which lets one member pointer
    // run over them. Whatever happens to a panel function, the pilot page gets the same call.
    for (void (ControlPanel::*changed)(int) : {&ControlPanel::functionAdded, &ControlPanel::functionModified,
                                                &ControlPanel::functionRestored, &ControlPanel::functionDeleted})
        QObject::connect(panel, changed, pilotConfig, &PilotConfig::functionsChanged);

    // Every transfer builds the icons, the targets and the remote page again
    // from the models, so nothing of an earlier configuration is left.
    for (void (DomainHost::*built)() : {&DomainHost::settingsLoaded, &DomainHost::settingsUpdated}) {
        // The targets are rebuilt first in each pass: the pilot page works with the same targets
        // object, and its slot comes last of the three.
        QObject::connect(&host, built, targets, &ControlPanelModel::settingsReady);
        QObject::connect(&host, built, view, &ControlPanelView::settingsControlPanelReady);
        QObject::connect(&host, built, pilotConfig, &PilotConfig::settingsPilotReady);
    }
    if (ConfigItemView *plan = parts.configItemView)
        QObject::connect(&host, &DomainHost::settingsUpdated, plan, &ConfigItemView::settingsControlPanelReady);
    // Once the targets and the plan are built again, the chosen function's
    // fields and command pages show what the controller sent.
    QObject::connect(&host, &DomainHost::settingsUpdated, listPage, &ControlPanelConfig::followTransfer);
    QObject::connect(&host, &DomainHost::controlEnabledChanged, view, &ControlPanelView::setControlEnabled);
    host.addPopupLayer(view);
    QObject::connect(&host, &DomainHost::floorSwitched, view, &ControlPanelView::floorClicked);
    host.addPopupCloser(DomainHost::ControlPanelPopup, [view] {
        // The result says whether something was closed. An icon id of 0 means that no panel's
        // button layer is open, so the closer answers false and leaves the view alone.
        if (view->getCurrIconId() == 0)
            return false;
        view->closeButtonLayer();
        return true;
    });

    // The layer goes first: its icons hang on floors that are about to go.
    QObject::connect(&host, &DomainHost::installationReset, view, &ControlPanelView::clear);
    QObject::connect(&host, &DomainHost::installationReset, listPage, &ControlPanelConfig::clear);
    QObject::connect(&host, &DomainHost::installationReset, pilotConfig, &PilotConfig::clear);
    // A lost link: an open parameter popup goes without writing its edit, as
    // on the command pages.
    QObject::connect(&host, &DomainHost::linkLost, pilotConfig, &PilotConfig::closePopup);
    QObject::connect(&host, &DomainHost::linkLost, listPage, &ControlPanelConfig::dropAdds);
    // A login closes the open forms: the next user starts from what the
    // controller holds.
    QObject::connect(&host, &DomainHost::loginHeld, listPage, &ControlPanelConfig::closeForm);
    // A login clears the pilot page with the same slot as a reset, while the list page closes only
    // its form.
    QObject::connect(&host, &DomainHost::loginHeld, pilotConfig, &PilotConfig::clear);
    // The targets and the two managers are emptied after the view, the list page and the pilot
    // page, so those are cleared while the models still hold their data.
    QObject::connect(&host, &DomainHost::installationReset, targets, &ControlPanelModel::clear);
    QObject::connect(&host, &DomainHost::installationReset, panelMgr, &ControlPanelMgr::clear);
    QObject::connect(&host, &DomainHost::installationReset, pilotMgr, &PilotMgr::clear);

    // A rename in another domain reaches the targets at once, without waiting for the next
    // transfer to build them again. The same holds for the blinds and windows below.
    if (auto *circuits = child<CircuitMgr>(host))
        QObject::connect(circuits, &CircuitMgr::circuitNameUpdated, targets, &ControlPanelModel::circuitNameUpdated);
    if (auto *blinds = child<JaloMgr>(host))
        QObject::connect(blinds, &JaloMgr::jaloNameUpdated, targets, &ControlPanelModel::jaloNameUpdated);
    if (auto *windows = child<WindowMgr>(host))
        QObject::connect(windows, &WindowMgr::windowMotorNameUpdated, targets, &ControlPanelModel::windowMotorNameUpdated);

    // Tasks that event commands target: their changes reach the events page.
    if (auto *schedule = child<StoveHarmonogramMgr>(host))
        QObject::connect(schedule, &StoveHarmonogramMgr::panelTaskModified, panel, &ControlPanel::panelTaskModified);
    if (auto *motion = child<MotionMgr>(host))
        QObject::connect(motion, &MotionMgr::panelTaskModified, panel, &ControlPanel::panelTaskModified);
    // Kept in variables because the rule check of the list page needs both managers again. Where
    // one is missing, its half of that check answers false: no such rule runs the function.
    auto *cronMgr = child<CronMgr>(host);
    auto *logicMgr = child<LogicMgr>(host);
    if (cronMgr)
        QObject::connect(cronMgr, &CronMgr::panelTaskModified, panel, &ControlPanel::panelTaskModified);
    if (logicMgr) {
        QObject::connect(logicMgr, &LogicMgr::panelTaskModified, panel, &ControlPanel::panelTaskModified);
        QObject::connect(logicMgr, &LogicMgr::panelTaskDeleted, panel, &ControlPanel::panelTaskDeleted);
    }
    // A function that a rule runs cannot be deleted.
    listPage->setRuleUsage([cronMgr](int funct_id) { return cronMgr && cronMgr->isFunctionUsed(funct_id); },
                           [logicMgr](int funct_id) { return logicMgr && logicMgr->isFunctionUsed(funct_id); });

    // What a panel function uses cannot be deleted from under it.
    if (auto *programs = child<StoveProgram>(host)) {
        // The answer is the name of the function that uses the program, or nullopt when none does.
        // If function 4 uses program 2, a call with 2 gets true from isTempProgUsed, finds 4 in
        // funct_id and returns that function's name.
        programs->setPanelUsage([panelMgr](int sp_id) -> std::optional<QString> {
            int funct_id = 0;
            if (!panelMgr->isTempProgUsed(sp_id, &funct_id))
                return std::nullopt;
            return panelMgr->getNameById(funct_id);
        });
    }
    if (auto *schedule = child<StoveHarmonogram>(host))
        schedule->setPanelUsage([panelMgr](int sth_id) { return panelMgr->functionUsing(ActorHarmonogramTask, sth_id); });

    if (ActorDirectory *actors = parts.actors) {
        // One manager answers for two actor types, the panel icons and the panel functions; the
        // pilots have their own.
        actors->addSource(panelMgr, {ActorPanelIcon, ActorPanelFunction});
        actors->addSource(pilotMgr, {ActorPilot});
    }
}

// Works because plugPanels makes the host the dispatcher's parent; before that call the result is
// null.
ControlPanel *panelsControlPanel(const DomainHost &host)
{
    return child<ControlPanel>(host);
}

// Null as well until plugPanels has built the page.
PilotConfig *panelsPilotConfig(const DomainHost &host)
{
    return child<PilotConfig>(host);
}
