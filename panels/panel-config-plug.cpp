/*
 * Builds the three command pages of a panel function and the selector of their press, and joins
 * them by signals. The pages' requests go out through the net manager; the chosen function, the
 * chosen press and the dispatcher's changes come in. Slots of one signal run in the order they
 * were connected, so the order of the connect calls here is part of the behaviour. The models of
 * other domains are looked up once, while plugging, so they have to be on the host before.
 */
#include "panels/panel-config-plug.h"

#include "core/domain-host.h"
#include "core/net-manager.h"
#include "heating/heating-plug.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"
#include "heating/temp.h"
#include "lighting/dovanta-mgr.h"
#include "panels/control-panel-config-dev.h"
#include "panels/control-panel-config-event.h"
#include "panels/control-panel-config-temp.h"
#include "panels/control-panel-config-ui.h"
#include "panels/control-panel-config.h"
#include "panels/control-panel-model.h"
#include "panels/control-panel.h"
#include "programs/stove-harmonogram-mgr.h"
#include "rules/cron-config.h"
#include "rules/cron-mgr.h"
#include "rules/logic-config.h"
#include "rules/logic-mgr.h"
#include "rules/motion-config.h"
#include "sensors/motion-mgr.h"

namespace {

// Looks among the host's direct children only, so an object of the same type nested deeper is not
// taken. The result is null when the host has none, and each use has to allow for that.
template <class T>
T *child(const DomainHost &host)
{
    return host.findChild<T *>(QString(), Qt::FindDirectChildrenOnly);
}

// The task kinds the events page lists, from the models that keep them.
QList<EventTaskKind> taskKinds(const DomainHost &host)
{
    QList<EventTaskKind> kinds;
    auto *cronMgr = child<CronMgr>(host);
    auto *cronConfig = child<CronConfig>(host);
    // A kind needs both halves, the model that has the ids and the object that words a task. With
    // either missing the kind is left out of the list.
    if (cronMgr && cronConfig) {
        // The functions read the map at each call, so tasks added or removed later are seen
        // without registering again. They hold plain pointers: the model and the config must
        // outlive the last call from the events page.
        kinds.append({ActorCronTask, [cronMgr] { return cronMgr->cronMap.keys(); },
                      [cronConfig](int id) { return cronConfig->getTaskString(id, false); }});
    }
    auto *logicMgr = child<LogicMgr>(host);
    auto *logicConfig = child<LogicConfig>(host);
    if (logicMgr && logicConfig) {
        kinds.append({ActorLogicTask, [logicMgr] { return logicMgr->logicMap.keys(); },
                      [logicConfig](int id) { return logicConfig->getTaskString(id, false); }});
    }
    auto *motionMgr = child<MotionMgr>(host);
    auto *motionConfig = child<MotionConfig>(host);
    if (motionMgr && motionConfig) {
        kinds.append({ActorMotionTask, [motionMgr] { return motionMgr->taskMap.keys(); },
                      [motionConfig](int id) { return motionConfig->getTaskString(id, false, false); }});
    }
    // One object gives both the ids and the texts of the schedules, so a single check is enough
    // here.
    if (auto *schedule = child<StoveHarmonogramMgr>(host)) {
        kinds.append({ActorHarmonogramTask, [schedule] { return schedule->records().keys(); },
                      [schedule](int id) { return schedule->getTaskString(id, false); }});
    }
    return kinds;
}

} // namespace

void plugPanelConfig(DomainHost &host, ControlPanel *panel, ControlPanelModel *targets)
{
    const DomainHost::Parts &parts = host.parts();
    // The pages get the same manager that the dispatcher updates. This is why a signal from the
    // dispatcher is enough to tell them: the new state is already where they look.
    ControlPanelMgr *mgr = panel->mgr();
    // Built before the pages, since each of them takes the selector in its constructor.
    auto *selector = new ControlPanelConfigUi(&host, parts.ui, mgr);
    // The lookups in these constructor calls are handed on unchecked: on a host without a
    // DovantaMgr, RoomMgr or TempProgMgr the page receives null for it.
    auto *dev = new ControlPanelConfigDev(&host, parts.ui, mgr, selector, targets, parts.configItemView,
                                          parts.actorMgr, child<DovantaMgr>(host));
    auto *temp = new ControlPanelConfigTemp(&host, parts.ui, mgr, selector, parts.configItemView,
                                            child<RoomMgr>(host), child<TempProgMgr>(host));
    auto *event = new ControlPanelConfigEvent(&host, parts.ui, mgr, selector, parts.configItemView, parts.actorMgr);
    // The list of kinds is fixed at this point; a model that joins the host afterwards is not in
    // it, although new tasks of a listed kind are.
    event->setTaskKinds(taskKinds(host));

    NetManager *net = parts.net;
    QObject::connect(dev, &ControlPanelConfigDev::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(temp, &ControlPanelConfigTemp::sendToServer, net, &NetManager::sendToServer);
    QObject::connect(event, &ControlPanelConfigEvent::sendToServer, net, &NetManager::sendToServer);

    // The captions learn a chosen function before the pages, whose styling
    // of the press rewrites them: they never name the function left (which
    // may be gone) or look one up before a choice.
    ControlPanelConfig *listPage = panel->config();
    QObject::connect(listPage, &ControlPanelConfig::functSelectedSig, selector, &ControlPanelConfigUi::functSelected);
    QObject::connect(listPage, &ControlPanelConfig::functSelectedSig, dev, &ControlPanelConfigDev::functSelected);
    QObject::connect(listPage, &ControlPanelConfig::functSelectedSig, temp, &ControlPanelConfigTemp::functSelected);
    QObject::connect(listPage, &ControlPanelConfig::functSelectedSig, event, &ControlPanelConfigEvent::functSelected);
    // The selector has a separate signal for each page, so a press chosen for one kind of command
    // does not switch the other two pages through these connections.
    QObject::connect(selector, &ControlPanelConfigUi::buttonModeSelected, dev, &ControlPanelConfigDev::buttonModeSelected);
    QObject::connect(selector, &ControlPanelConfigUi::buttonModeSelected2, temp, &ControlPanelConfigTemp::buttonModeSelected);
    QObject::connect(selector, &ControlPanelConfigUi::buttonModeSelected3, event, &ControlPanelConfigEvent::buttonModeSelected);

    QObject::connect(panel, &ControlPanel::panelConfigRead, dev, &ControlPanelConfigDev::settingsControlPanelReady);
    QObject::connect(panel, &ControlPanel::panelConfigRead, temp, &ControlPanelConfigTemp::settingsControlPanelReady);
    QObject::connect(panel, &ControlPanel::panelConfigRead, event, &ControlPanelConfigEvent::settingsControlPanelReady);
    // The program list follows the controller's programs while the link is
    // up, not only with the next panel configuration.
    if (Temp *heating = heatingTemp(host)) {
        QObject::connect(heating, &Temp::programAdded, temp, &ControlPanelConfigTemp::programsChanged);
        QObject::connect(heating, &Temp::programDeleted, temp, &ControlPanelConfigTemp::programsChanged);
        QObject::connect(heating, &Temp::programUpdated, temp, &ControlPanelConfigTemp::programsChanged);
    }
    // Placed outside the check for the heating part: a transfer refreshes the program list on a
    // host without one too.
    QObject::connect(&host, &DomainHost::settingsUpdated, temp, &ControlPanelConfigTemp::programsChanged);
    // After an add or a change the page can look the command up in the shared manager; after a
    // deletion the manager no longer has it, and the page has only the ids in the signal to go by.
    QObject::connect(panel, &ControlPanel::devCmdModified, dev, &ControlPanelConfigDev::cmdModified);
    QObject::connect(panel, &ControlPanel::devCmdAdded, dev, &ControlPanelConfigDev::cmdAdded);
    QObject::connect(panel, &ControlPanel::devCmdDeleted, dev, &ControlPanelConfigDev::cmdDeleted);
    QObject::connect(panel, &ControlPanel::devCmdOrderChanged, dev, &ControlPanelConfigDev::cmdOrderChanged);
    // The selector writes the captions that name the function, so a rename goes to it and not to
    // the command pages.
    QObject::connect(panel, &ControlPanel::functionModified, selector, &ControlPanelConfigUi::functionRenamed);
    QObject::connect(panel, &ControlPanel::functionDeleted, dev, &ControlPanelConfigDev::functionDeleted);
    QObject::connect(panel, &ControlPanel::functionRestored, dev, &ControlPanelConfigDev::functionRestored);
    QObject::connect(panel, &ControlPanel::functionRestored, temp, &ControlPanelConfigTemp::functionRestored);
    QObject::connect(panel, &ControlPanel::functionRestored, event, &ControlPanelConfigEvent::functionRestored);
    QObject::connect(panel, &ControlPanel::tempCmdAdded, temp, &ControlPanelConfigTemp::cmdAdded);
    QObject::connect(panel, &ControlPanel::tempCmdDeleted, temp, &ControlPanelConfigTemp::cmdDeleted);
    QObject::connect(panel, &ControlPanel::tempCmdModified, temp, &ControlPanelConfigTemp::cmdModified);
    QObject::connect(panel, &ControlPanel::eventCmdAdded, event, &ControlPanelConfigEvent::cmdAdded);
    QObject::connect(panel, &ControlPanel::eventCmdDeleted, event, &ControlPanelConfigEvent::cmdDeleted);
    QObject::connect(panel, &ControlPanel::eventCmdModified, event, &ControlPanelConfigEvent::cmdModified);
    QObject::connect(panel, &ControlPanel::eventCmdOrderChanged, event, &ControlPanelConfigEvent::cmdOrderChanged);
    QObject::connect(panel, &ControlPanel::eventTaskModified, event, &ControlPanelConfigEvent::panelTaskModified);
    QObject::connect(panel, &ControlPanel::eventTaskDeleted, event, &ControlPanelConfigEvent::panelTaskDeleted);
    QObject::connect(panel, &ControlPanel::eventPageEntered, event, &ControlPanelConfigEvent::enterPage);

    // Connected before the list page's own follow of a transfer, which
    // chooses the function again: the pages then keep their open form.
    for (ControlPanelCommandPage *page : {static_cast<ControlPanelCommandPage *>(dev),
                                          static_cast<ControlPanelCommandPage *>(temp),
                                          static_cast<ControlPanelCommandPage *>(event)}) {
        // The casts bring three page types to their common base, whose slots serve them all. The
        // list page's followTransfer is connected in plugPanels after the call to plugPanelConfig;
        // moving that connect above the call would choose the function again before the pages
        // heard of the transfer.
        QObject::connect(&host, &DomainHost::settingsUpdated, page, &ControlPanelCommandPage::transferArrived);
        QObject::connect(&host, &DomainHost::loginHeld, page, &ControlPanelCommandPage::closeForm);
    }

    // A lost link or another installation: an open parameter popup goes
    // without writing its edit.
    for (void (DomainHost::*lost)() : {&DomainHost::linkLost, &DomainHost::installationReset}) {
        // Both signals take no arguments, so one member pointer can stand for either. Two signals
        // and two pages with a popup make four connections.
        QObject::connect(&host, lost, dev, &ControlPanelConfigDev::closePopup);
        QObject::connect(&host, lost, event, &ControlPanelConfigEvent::closePopup);
    }
}
