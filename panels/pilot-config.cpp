/*
 * Lets the user pick a remote, a channel and a key press, then edit the commands there, the
 * channel's function and the two names. Edits collect in data and the forms, while the maps in
 * pilotMgr hold the state they are compared with. A request is noted in records under a kind and
 * key before sendToServer is emitted. The slots for model changes ask records whether an answer is
 * the page's own, then refill the form, keep unsaved values or show another panel's change. Code
 * that changes data ends with setWidgets, which derives the enabled states from it.
 */
#include "panels/pilot-config.h"

#include "catalogue/actor-mgr.h"
#include "commands/cmd-param-dv-dimmer.h"
#include "commands/cmd-param-dv-rgb.h"
#include "commands/cmd-param-pause.h"
#include "commands/cmd-param-xc.h"
#include "commands/command-text.h"
#include "core/actor-types.h"
#include "core/helper.h"
#include "core/request.h"
#include "floorplan/config-item-view.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/plan-page-view.h"
#include "floorplan/vgraphics-scene.h"
#include "lighting/dovanta-mgr.h"
#include "panels/command-fields.h"
#include "panels/command-page-plan.h"
#include "panels/control-panel-mgr.h"
#include "panels/control-panel-model.h"
#include "panels/name-follow.h"
#include "panels/pilot-mgr.h"
#include "ui_main-window.h"
#include "widgets/kinetic-scroll.h"
#include "widgets/row-height-delegate.h"

#include <QDebug>
#include <QEvent>

#include <optional>

namespace {
// The id given to this page's plan view; graphViewResized compares it before it fits the plan.
const int planViewId = 4;
const QSize rowSize(100, 30);

// The request kinds whose confirmations the page tells from another panel's.
const QString addKind = QStringLiteral("addCommand");
const QString modifyKind = QStringLiteral("modCommand");
const QString deleteKind = QStringLiteral("delCommand");
const QString functionKind = QStringLiteral("setFunction");
// The two name kinds are also the command names of the requests setNameClicked builds, so changing
// a text here changes what is sent.
const QString pilotNameKind = QStringLiteral("setPilotName");
const QString channelNameKind = QStringLiteral("setChannelName");
// The function chosen for the channel on the list, a form of its own: the
// binding's saves name the function in their key.
const QString bindingKind = QStringLiteral("channelFunction");

// An added command is known by where it went and what it is: its
// confirmation carries only a new cmd_id besides.
template <class Cmd>
QVariantList addedKey(int pilot_id, int channelno, int button_mode, const Cmd &cmd)
{
    // Built from data when the add is sent and from the stored command when it is confirmed, so
    // both have to pack to the same value for the answer to be recognised.
    return {pilot_id, channelno, button_mode, cmd.actor_type, cmd.actor_id, cmd.cmd_type, cmd.pack()};
}

// The command as the model holds it, if it does.
std::optional<PilotCmdDataStruct> storedCommand(const PilotMgr *mgr, int pilot_id, int channelno, int button_mode,
                                                int cmd_id)
{
    const auto pilot = mgr->pilotMap.constFind(pilot_id);
    if (pilot == mgr->pilotMap.cend())
        return std::nullopt;
    const auto channel = pilot->channels.constFind(channelno);
    if (channel == pilot->channels.cend())
        return std::nullopt;
    // There may be no map for a button_mode, so the pointer is tested before the id is looked up.
    const PilotCmdMap *map = channel->cmdMap(button_mode);
    if (!map || !map->contains(cmd_id))
        return std::nullopt;
    // A copy goes out, so the caller's command stays as it is when the model changes later.
    return map->value(cmd_id);
}

QVariantMap nameField(const QString &name)
{
    return {{QStringLiteral("name"), name}};
}

QVariantMap bindingField(int funct_id)
{
    return {{QStringLiteral("funct_id"), funct_id}};
}

QString buttonIcon(bool active, bool left)
{
    // State 1 is for a press that has commands and state 3 for one without: active and left give
    // button-1-state-1-left.png.
    return QStringLiteral(":/images/button-1-state-%1-%2.png")
        .arg(active ? 1 : 3)
        .arg(left ? QStringLiteral("left") : QStringLiteral("right"));
}
} // namespace

PilotConfig::PilotConfig(QObject *parent, Ui::MainWindow *ui, PilotMgr *pilotMgr, ControlPanelModel *targets,
                         ConfigItemView *configItemView, ControlPanelMgr *panelMgr, ActorMgr *actorMgr,
                         DovantaMgr *dovantaMgr)
    : QObject(parent)
    , ui(ui)
    , pilotMgr(pilotMgr)
    , targets(targets)
    , configItemView(configItemView)
    , panelMgr(panelMgr)
    , actorMgr(actorMgr)
    , dovantaMgr(dovantaMgr)
    , answerWait(records)
{
    // A command's target, kind and parameters make sense only together.
    const QStringList names = CommandFields::deviceNames();
    records.declare(modifyKind, {}, {names});
    // The index i ties a field name to the same place in the lists that shownCommandValues and
    // writeCommandValue use, so all three have to keep one order.
    for (int i = 0; i < names.size(); ++i)
        commandForm.add(
            names.at(i), [this, i] { return shownCommandValues().value(i); },
            [this, i](const QVariant &value) { writeCommandValue(i, value); });
    connect(&answerWait, &RecordAnswerWait::gaveUp, this, &PilotConfig::givenUp);
    pilotNameForm.addLine(QStringLiteral("name"), ui->xcp_pilotName);
    channelNameForm.addLine(QStringLiteral("name"), ui->xcp_channelName);
    // Without a configItemView no plan is made here, which is why the methods below test plan
    // before they use it.
    if (configItemView) {
        ui->xcp_graphView->setScene(configItemView->scene);
        plan = new PlanPageView(ui->xcp_graphView, configItemView);
    }
    ui->xcp_graphView->setBackgroundBrush(Qt::black);
    ui->xcp_graphView->setId(planViewId);

    connect(ui->xcp_graphView, qOverload<int, int, int>(&MGraphicsView::viewSet), this, &PilotConfig::graphViewResized);
    connect(ui->xcp_graphView, qOverload<int, int, int>(&MGraphicsView::viewResized), this,
            &PilotConfig::graphViewResized);
    connect(ui->xcp_devList, &QListView::clicked, this, &PilotConfig::devItemClicked);
    // activated comes from the user's choice and not from setCurrentIndex, so code that sets the
    // row has to call pilotIndexChanged itself where it wants the remote loaded.
    connect(ui->xcp_pilotCombo, qOverload<int>(&QComboBox::activated), this, &PilotConfig::pilotIndexChanged);
    connect(ui->xcp_channelUp, &QPushButton::clicked, this, [this] { channelStep(1); });
    connect(ui->xcp_channelDown, &QPushButton::clicked, this, [this] { channelStep(-1); });
    // Up short and long are modes 1 and 3, down short and long 2 and 5. The table in
    // styleActiveModeButton has to agree with these numbers.
    connect(ui->xcp_upShortButton, &QPushButton::clicked, this, [this] { selectMode(1); });
    connect(ui->xcp_upLongButton, &QPushButton::clicked, this, [this] { selectMode(3); });
    connect(ui->xcp_downShortButton, &QPushButton::clicked, this, [this] { selectMode(2); });
    connect(ui->xcp_downLongButton, &QPushButton::clicked, this, [this] { selectMode(5); });
    connect(ui->xcp_commandList, &QListWidget::itemClicked, this, &PilotConfig::cmdItemClicked);
    connect(ui->xcp_functionList, &QListWidget::itemClicked, this, &PilotConfig::functionItemClicked);
    connect(ui->xcp_cancelAddCommand, &QPushButton::clicked, this, &PilotConfig::cancelAddCommand);
    connect(ui->xcp_addCommand, &QPushButton::clicked, this, &PilotConfig::addCommandClicked);
    connect(ui->xcp_delCommand, &QPushButton::clicked, this, &PilotConfig::deleteCommandClicked);
    // textEdited comes from typing and not from setText, so a name set by the program does not
    // raise the edited flag.
    connect(ui->xcp_pilotName, &QLineEdit::textEdited, this, [this] {
        data.pilotNameEdited = true;
        setWidgets();
    });
    connect(ui->xcp_channelName, &QLineEdit::textEdited, this, [this] {
        data.channelNameEdited = true;
        setWidgets();
    });
    connect(ui->xcp_setScene, &QPushButton::clicked, this, [this] { sendSceneSetXml(data.selectedFunction); });
    connect(ui->xcp_delScene, &QPushButton::clicked, this, [this] { sendSceneSetXml(0); });
    connect(ui->xcp_setName, &QPushButton::clicked, this, &PilotConfig::setNameClicked);
    // This signal also fires when the program changes the row, so markCmdType blocks it while it
    // refills the combo.
    connect(ui->xcp_commandCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &PilotConfig::cmdIndexChanged);
    connect(ui->xcp_cmdParamsButton, &QPushButton::clicked, this, &PilotConfig::cmdParamClicked);
    connect(ui->c_tabWidget, &QTabWidget::currentChanged, this, &PilotConfig::tabIdxChanged);

    for (QAbstractItemView *list : {static_cast<QAbstractItemView *>(ui->xcp_devList),
                                    static_cast<QAbstractItemView *>(ui->xcp_functionList)}) {
        KineticScroll::enable(list);
        list->setTextElideMode(Qt::ElideMiddle);
    }
    ui->xcp_devList->setWordWrap(true);
    ui->xcp_functionList->setWordWrap(true);
    for (QWidget *list : {static_cast<QWidget *>(ui->xcp_devList), static_cast<QWidget *>(ui->xcp_functionList),
                          static_cast<QWidget *>(ui->xcp_commandList)})
        Helper::setStyleProperty(list, QStringLiteral("listView1Style"), true);
    Helper::setStyleProperty(ui->xcp_graphView, QStringLiteral("graphView1Style"), true);
    ui->xcp_devList->setModel(targets);
    ui->xcp_commandCombo->setItemDelegate(new RowHeightDelegate(ui->xcp_commandCombo));
    ui->xcp_pilotCombo->setItemDelegate(new RowHeightDelegate(ui->xcp_pilotCombo));
    resetData();
    ui->xcp_tab->installEventFilter(this);
    setModeButtons();
    setWidgets();
}

// ------------------------------------------------------------------- state

void PilotConfig::resetData()
{
    data = PilotConfigData();
    // The typed names live in the line edits and not in data, so they are emptied separately.
    pilotNameForm.fill(nameField(QString()));
    channelNameForm.fill(nameField(QString()));
}

// An open parameter popup edits the command that goes.
void PilotConfig::clearCommand()
{
    closePopup();
    // The vendor is carried over from the old command, and markCmdType passes it on when it next
    // fills the combo.
    const int vendor = data.actor_vendor;
    // The cast assigns just the base part, the command's parameters, so the remote, the channel,
    // the function and the edited flags in data stay.
    static_cast<CmdDataValues &>(data) = CmdDataValues();
    data.cmd_id = data.actor_id = data.actor_type = data.cmd_type = data.button_mode = 0;
    data.modified = false;
    data.actor_vendor = vendor;
}

// After a later transfer the names shown keep what the user typed, unsaved,
// while the remote and channel are still there.
void PilotConfig::settingsPilotReady()
{
    // Copied before anything is reloaded, because pilotIndexChanged below overwrites data and both
    // name fields.
    const PilotConfigData shown = data;
    const QVariantMap shownPilotName = pilotNameForm.values();
    const QVariantMap shownChannelName = channelNameForm.values();
    const auto found = pilotMgr->pilotMap.constFind(data.pilot_id);
    const PilotDataStruct *pilot = found == pilotMgr->pilotMap.cend() ? nullptr : &found.value();
    const bool channelHeld = pilot && pilot->channels.contains(data.channelno);
    const QVariantMap pilotName = nameField(pilot ? pilot->name : QString());
    const QVariantMap channelName = nameField(channelHeld ? pilot->channels.value(data.channelno).name : QString());
    // The held name goes in as a null pointer when the new map has no such remote; the channel's
    // name and binding below follow the same pattern.
    const RecordState::Followed keptPilotName = records.transferred(
        pilotNameKind, {data.pilot_id}, shownPilotName, pilot ? &pilotName : nullptr);
    const RecordState::Followed keptChannelName =
        records.transferred(channelNameKind, {data.pilot_id, data.channelno}, shownChannelName,
                            channelHeld ? &channelName : nullptr);
    const QVariantMap binding = bindingField(channelHeld ? pilot->channels.value(data.channelno).funct_id : 0);
    const RecordState::Followed keptBinding =
        records.transferred(bindingKind, {data.pilot_id, data.channelno}, bindingField(shown.selectedFunction),
                            channelHeld ? &binding : nullptr);
    // All three verdicts are taken before the reload, since pilotIndexChanged calls
    // records.showing for these same keys.
    const bool keepPilotName = keptPilotName.step == RecordState::FormStep::Unsaved;
    const bool keepChannelName = keptChannelName.step == RecordState::FormStep::Unsaved;
    QComboBox *combo = ui->xcp_pilotCombo;
    // Refilling the combo emits no activated, so data.pilot_id still names the remote that was
    // shown when it is looked up below.
    combo->clear();
    combo->addItem(tr("Wybierz Pilota xComfort"), 0);
    for (const PilotDataStruct &pilot : qAsConst(pilotMgr->pilotMap))
        combo->addItem(pilot.name, pilot.pilot_id);
    loadFunctionList();
    // A remote still in the installation stays shown; another is dropped.
    const int idx = combo->findData(data.pilot_id);
    // Row 0 is the prompt with id 0, and findData gives -1 for a remote that is gone, so a
    // remote's row is 1 or higher.
    if (data.pilot_id != 0 && idx > 0) {
        combo->setCurrentIndex(idx);
        pilotIndexChanged(idx);
        if (keepPilotName) {
            pilotNameForm.fill(keptPilotName.values);
            // The flag is worked out against the name just transferred, not the one the user
            // started from.
            data.pilotNameEdited = RecordState::unsaved(pilotNameForm.values(), pilotName);
        }
        if (keepChannelName) {
            channelNameForm.fill(keptChannelName.values);
            data.channelNameEdited = RecordState::unsaved(channelNameForm.values(), channelName);
        }
        // The command goes before the function: keepCommand may call markChannelSelected, which
        // sets selectedFunction back to the bound funct_id and would undo chooseFunction.
        keepCommand(shown);
        if (keptBinding.step == RecordState::FormStep::Unsaved)
            chooseFunction(keptBinding.values.value(QStringLiteral("funct_id")).toInt());
        setWidgets();
    } else {
        clear();
    }
}

void PilotConfig::keepCommand(const PilotConfigData &shown)
{
    const bool channelHeld = pilotMgr->pilotMap.value(data.pilot_id).channels.contains(data.channelno);
    // Nothing can be kept when no key press was chosen, when the channel has no record or a bound
    // function, or when its number was lowered: channel 4 of a remote that now has 2 becomes
    // channel 2.
    if (shown.button_mode == 0 || shown.channelno != data.channelno || !channelHeld || data.funct_id != 0) {
        records.closed(modifyKind);
        return;
    }
    data.button_mode = shown.button_mode;
    markChannelSelected();
    // A command not yet added has no stored counterpart to compare with, so its values are carried
    // over whole.
    if (shown.cmd_id == 0) {
        takeCommand(shown);
        showModeCommands();
        markTarget();
        return;
    }
    const QVariantList key{data.pilot_id, data.channelno, data.button_mode, shown.cmd_id};
    const std::optional<PilotCmdDataStruct> cmd =
        storedCommand(pilotMgr, data.pilot_id, data.channelno, data.button_mode, shown.cmd_id);
    const QVariantMap held = cmd ? CommandFields::ofDevice(*cmd) : QVariantMap();
    const RecordState::Followed followed =
        records.transferred(modifyKind, key, CommandFields::ofDevice(shown), cmd ? &held : nullptr);
    // Unsaved keeps the user's values; otherwise a stored command is loaded again from the model,
    // and a missing one empties the form and tells the user.
    if (followed.step == RecordState::FormStep::Unsaved) {
        // The whole command is taken first, then the followed values are written over it field by
        // field.
        takeCommand(shown);
        commandForm.fill(followed.values);
        data.cmd_id = shown.cmd_id;
        data.modified = RecordState::unsaved(commandForm.values(), held);
        markOnDevList();
        markCmdType();
        markTarget();
    } else if (cmd) {
        cmdSelected(shown.cmd_id);
    } else {
        chooseNothing();
        Helper::showInfoPage(tr("Tej komendy już nie ma"), ui, 1);
    }
    // The rows come last, so that the one selected belongs to the cmd_id settled above.
    listModeCommands();
}

void PilotConfig::markTarget()
{
    // With no target the method returns before it clears, so the marks already on the plan stay.
    if (!plan || data.actor_id == 0)
        return;
    plan->clear();
    plan->mark(data.actor_type, data.actor_id);
}

void PilotConfig::takeCommand(const PilotConfigData &from)
{
    // cmd_id, button_mode and modified are left to the caller, which knows whether the command is
    // new or listed.
    static_cast<CmdDataValues &>(data) = from;
    data.actor_type = from.actor_type;
    data.actor_id = from.actor_id;
    data.actor_vendor = from.actor_vendor;
    data.cmd_type = from.cmd_type;
}

QVariantList PilotConfig::shownCommandValues() const
{
    // The values are read through an open popup, so comparing and saving work with what the user
    // sees and not with the buffer beneath.
    return CommandFields::deviceValues(shownParams(paramPopup.data(), data));
}

void PilotConfig::writeCommandValue(int index, const QVariant &value)
{
    // An equal value returns before closePopup, so a fill that changes nothing leaves an open
    // popup standing.
    if (shownCommandValues().value(index) == value)
        return;
    closePopup();
    // From here the values come from data alone, without the popup's. The full list is read
    // because one value is replaced among the others and all are taken back together.
    QVariantList values = CommandFields::deviceValues(data);
    // The value call above tolerates an index past the end, while operator[] below does not.
    if (index >= values.size())
        return;
    values[index] = value;
    CommandFields::takeDeviceValues(data, values, CmdDataValues::Parts::ExactlySeven);
}

CmdParamPopup *PilotConfig::openPopup() const
{
    return paramPopup;
}

void PilotConfig::closePopup()
{
    if (paramPopup)
        paramPopup->close();
}

void PilotConfig::loadFunctionList()
{
    ui->xcp_functionList->clear();
    // A row carries its funct_id, which functionItemClicked reads back through Qt::UserRole.
    for (const ControlPanelFunctionData &f : qAsConst(panelMgr->functionMap))
        ui->xcp_functionList->addItem(CommandPagePlan::newRow(f.name, f.funct_id, rowSize));
}

void PilotConfig::functionsChanged()
{
    QListWidget *list = ui->xcp_functionList;
    // A choice whose function was deleted is dropped. data.funct_id is not touched here, as it is
    // the channel's binding and changes through functionChanged.
    if (!panelMgr->functionMap.contains(data.selectedFunction))
        data.selectedFunction = 0;
    CommandPagePlan::refill(list, [this, list] {
        // The refill and the new selection are not the user's doing, so the list emits nothing
        // meanwhile.
        const QSignalBlocker blocker(list);
        loadFunctionList();
        if (data.selectedFunction != 0)
            Helper::selectListItem(list, data.selectedFunction);
    });
    setWidgets();
}

void PilotConfig::clear()
{
    closePopup();
    ui->xcp_devList->clearSelection();
    if (plan)
        plan->clear();
    // No activated comes from this, so pilotIndexChanged does not call clear again.
    ui->xcp_pilotCombo->setCurrentIndex(0);
    ui->xcp_commandList->clear();
    // The reset precedes the styling and setWidgets below because they read button_mode and the
    // ids from data.
    resetData();
    // These four kinds have a form on the page to close. Adds, deletes and function saves have
    // none, and their answers may still come.
    for (const QString &kind : {modifyKind, pilotNameKind, channelNameKind, bindingKind})
        records.closed(kind);
    styleActiveModeButton();
    setModeButtons();
    setWidgets();
}

void PilotConfig::copyPilotToDataStruct(int pilot_id)
{
    // An unknown id leaves data as it was, with a warning in the log.
    const auto pilot = pilotMgr->pilotMap.constFind(pilot_id);
    if (pilot == pilotMgr->pilotMap.cend()) {
        qWarning() << "PilotConfig::copyPilotToDataStruct there is no pilot pilot_id:" << pilot_id;
        return;
    }
    data.pilot_id = pilot_id;
    // While a save of the name is on its way openFrom gives the name sent, otherwise the held one
    // passed as its last argument.
    const QString pilotName = records.openFrom(pilotNameKind, {pilot_id}, pilot->name).toString();
    pilotNameForm.fill(nameField(pilotName));
    records.showing(pilotNameKind, {pilot_id}, nameField(pilotName));
    data.max_channels = pilot->max_channels;
    // A name still on its way differs from the held one and so counts as edited.
    data.pilotNameEdited = pilotName != pilot->name;
    // The channel number is kept from one remote to the next where it fits: 0 becomes 1, and
    // channel 4 becomes 2 on a remote with 2 channels.
    if (data.channelno == 0)
        data.channelno = 1;
    if (data.channelno > data.max_channels)
        data.channelno = data.max_channels;
    copyChannelToDataStruct();
}

void PilotConfig::copyChannelToDataStruct()
{
    // Another channel starts with no key press chosen, and setWidgets keeps the command controls
    // disabled until selectMode sets one.
    data.button_mode = 0;
    // value gives a default-built channel when the remote has no record for this number, so the
    // copying below needs no branch of its own.
    const PilotChannelDataStruct channel =
        pilotMgr->pilotMap.value(data.pilot_id).channels.value(data.channelno);
    data.hasUpShort = !channel.upShortCmd.isEmpty();
    data.hasUpLong = !channel.upLongCmd.isEmpty();
    data.hasDownShort = !channel.downShortCmd.isEmpty();
    data.hasDownLong = !channel.downLongCmd.isEmpty();
    // funct_id is what the channel is bound to and selectedFunction what is chosen on the list.
    // They start equal and part when the user clicks another function.
    data.funct_id = channel.funct_id;
    data.selectedFunction = channel.funct_id;
    records.showing(bindingKind, {data.pilot_id, data.channelno}, bindingField(channel.funct_id));
    const QString channelName =
        records.openFrom(channelNameKind, {data.pilot_id, data.channelno}, channel.name).toString();
    channelNameForm.fill(nameField(channelName));
    records.showing(channelNameKind, {data.pilot_id, data.channelno}, nameField(channelName));
    data.channelNameEdited = channelName != channel.name;
    data.cmd_id = data.actor_id = data.actor_type = data.cmd_type = data.cmd_program = data.cmd_color = 0;
    data.modified = false;
}

// ------------------------------------------------------------------ showing

void PilotConfig::markChannelSelected()
{
    styleActiveModeButton();
    // updateModeButtons works out the flags that setModeButtons turns into pictures, so it has to
    // run first.
    updateModeButtons();
    setModeButtons();
    ui->xcp_devList->clearSelection();
    // The list goes back to the bound function here. A caller that wants to keep another choice
    // calls chooseFunction afterwards.
    markFunctionOnList(data.funct_id);
    markChannelOnPlan();
}

// The plan shows the channel's function, or else the actors its commands reach.
void PilotConfig::markChannelOnPlan()
{
    if (!plan)
        return;
    plan->clear();
    if (data.funct_id != 0) {
        plan->mark(ActorPanelFunction, data.funct_id);
        adjustView();
        return;
    }
    // Held in a local, because the chain of value calls works on temporaries and the iterators
    // below must not outlive the map they walk.
    const QMap<int, QList<int>> members =
        pilotMgr->pilotMap.value(data.pilot_id).channels.value(data.channelno).members;
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        for (int id : it.value()) {
            plan->mark(it.key(), id);
            adjustView();
        }
    }
}

void PilotConfig::markFunctionOnList(int funct_id)
{
    // Cleared first, so that a funct_id of 0 leaves no row selected.
    ui->xcp_functionList->clearSelection();
    data.selectedFunction = funct_id;
    if (funct_id != 0)
        Helper::selectListItem(ui->xcp_functionList, funct_id);
}

void PilotConfig::showModeCommands()
{
    listModeCommands();
    markOnDevList();
    markCmdType();
}

// The rows of the chosen key press again, the chosen command's row selected,
// the list's scroll kept.
void PilotConfig::listModeCommands()
{
    QListWidget *list = ui->xcp_commandList;
    const QSignalBlocker blocker(list);
    CommandPagePlan::refill(list, [this, list] {
        list->clear();
        // The map lives in this copy: a pointer into a temporary would dangle.
        const PilotChannelDataStruct channel = pilotMgr->pilotMap.value(data.pilot_id).channels.value(data.channelno);
        const PilotCmdMap *map = channel.cmdMap(data.button_mode);
        // A button_mode without a map leaves the list empty, since the old rows are already
        // cleared.
        if (!map)
            return;
        for (const PilotCmdDataStruct &cmd : *map)
            list->addItem(CommandPagePlan::newRow(CommandText::of(actorMgr, cmd), cmd.cmd_id, rowSize));
        if (data.cmd_id != 0)
            Helper::selectListItem(list, data.cmd_id);
    });
}

// No command of the list is chosen: the form waits for a row or a target.
void PilotConfig::chooseNothing()
{
    // button_mode is not reset, so the page stays on the chosen key press with its rows listed.
    data.cmd_id = data.actor_id = data.actor_type = data.cmd_type = 0;
    data.modified = false;
    ui->xcp_commandList->clearSelection();
    // With actor_type 0 this just clears the selection, and the plan goes back to the marks of the
    // whole channel.
    markOnDevList();
    markCmdType();
    markChannelOnPlan();
}

void PilotConfig::markOnDevList()
{
    ui->xcp_devList->clearSelection();
    if (data.actor_type == 0 || !targets)
        return;
    const QModelIndex idx = targets->findItem(data.actor_type, data.actor_id);
    // A target that is not in the model leaves the list without a selection.
    if (idx.isValid()) {
        ui->xcp_devList->setCurrentIndex(idx);
        ui->xcp_devList->scrollTo(idx);
    }
}

void PilotConfig::markCmdType()
{
    QComboBox *combo = ui->xcp_commandCombo;
    // Unblocked, the refill would run cmdIndexChanged, which marks a listed command as modified
    // though the user touched nothing.
    const QSignalBlocker blocker(combo);
    actorMgr->fillInCmdCombo(combo, PanelActorTypes(data.actor_type), data.button_mode, VendorTypes(data.actor_vendor));
    // findData gives -1 for a cmd_type this target does not offer, and qMax turns that into the
    // first row.
    combo->setCurrentIndex(qMax(0, combo->findData(data.cmd_type)));
    // The command shown is the command edited: a pause's list has no empty
    // first item, so its only command is taken at once.
    data.cmd_type = combo->currentData().toInt();
}

void PilotConfig::updateModeButtons()
{
    qDebug() << "PilotConfig::updateModeButtons funct_id:" << data.funct_id;
    const PilotDataStruct pilot = pilotMgr->pilotMap.value(data.pilot_id);
    if (!pilot.channels.contains(data.channelno)) {
        // With no remote chosen a missing channel is expected, so it is not logged.
        if (data.pilot_id != 0)
            qWarning() << "PilotConfig::updateModeButtons there is no pilot pilot_id:" << data.pilot_id
                       << " channelno:" << data.channelno;
        // Cleared so that the buttons do not keep the state of the channel shown before.
        data.hasUpShort = data.hasUpLong = data.hasDownShort = data.hasDownLong = false;
        return;
    }
    const PilotChannelDataStruct channel = pilot.channels.value(data.channelno);
    data.hasUpShort = !channel.upShortCmd.isEmpty();
    data.hasUpLong = !channel.upLongCmd.isEmpty();
    data.hasDownShort = !channel.downShortCmd.isEmpty();
    data.hasDownLong = !channel.downLongCmd.isEmpty();
}

// The rocker pictures are set on the shown tab only: a tab nobody opens
// reads no pictures.
bool PilotConfig::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->xcp_tab && event->type() == QEvent::Show)
        setModeButtons();
    // The event is just watched here and goes on to the tab as usual.
    return QObject::eventFilter(watched, event);
}

void PilotConfig::setModeButtons()
{
    // Qt marks a widget visible before it sends the show event, so the call from eventFilter gets
    // past this test. Until then the flags in data hold the state.
    if (!ui->xcp_tab->isVisible())
        return;
    ui->xcp_upShortButton->setIcon(QIcon(buttonIcon(data.hasUpShort, true)));
    ui->xcp_upLongButton->setIcon(QIcon(buttonIcon(data.hasUpLong, true)));
    ui->xcp_downShortButton->setIcon(QIcon(buttonIcon(data.hasDownShort, false)));
    ui->xcp_downLongButton->setIcon(QIcon(buttonIcon(data.hasDownLong, false)));
}

void PilotConfig::styleActiveModeButton()
{
    const struct
    {
        QPushButton *button;
        int mode;
    } buttons[] = {{ui->xcp_upShortButton, 1}, {ui->xcp_downShortButton, 2}, {ui->xcp_upLongButton, 3},
                   {ui->xcp_downLongButton, 5}};
    // All four buttons are restyled each time, so the one left goes inactive as the new one lights
    // up. A button_mode of 0 matches none.
    for (const auto &b : buttons)
        Helper::setStyleProperty(b.button, QStringLiteral("active"), b.mode == data.button_mode);
}

void PilotConfig::adjustView()
{
    if (plan)
        plan->fit();
}

void PilotConfig::graphViewResized(int mg_id, int, int)
{
    // Sizes reported for another view are ignored, and so are those that come while the current
    // floor id is 0.
    if (mg_id == planViewId && configItemView && configItemView->getCurrFloorId() != 0)
        adjustView();
}

void PilotConfig::setWidgets()
{
    const bool pilot = data.pilot_id != 0;
    // A channel the remote has no record for is shown empty and disabled.
    const bool channel = pilot && pilotMgr->pilotMap.value(data.pilot_id).channels.contains(data.channelno);
    const bool function = data.funct_id != 0;
    ui->xcp_functionList->setEnabled(pilot);
    ui->xcp_channel->setEnabled(pilot);
    ui->xcp_channelUp->setEnabled(pilot);
    ui->xcp_channelDown->setEnabled(pilot);
    ui->xcp_pilotName->setEnabled(pilot);
    ui->xcp_channelName->setEnabled(channel);
    ui->xcp_setName->setEnabled(pilot && (data.pilotNameEdited || data.channelNameEdited));
    // A bound function disables this frame and the set button and enables the delete button, so a
    // binding is removed before the user can set another.
    ui->xcp_frame2->setEnabled(channel && !function);
    ui->xcp_setScene->setEnabled(channel && !function && data.selectedFunction != 0);
    ui->xcp_delScene->setEnabled(channel && function);
    Helper::setStyleProperty(ui->xcp_setScene, QStringLiteral("active"),
                             channel && !function && data.selectedFunction != 0);

    // A key press counts only on a channel that has a record, and the enabling of the command
    // controls below rests on it.
    const bool mode = channel && data.button_mode != 0;
    ui->xcp_cancelAddCommand->setEnabled(mode);
    const bool params = mode && actorMgr->hasCmdParams(data.button_mode, PanelCmdTypes(data.cmd_type));
    ui->xcp_cmdParamsButton->setEnabled(params);
    ui->xcp_cmdParamsLabel->setText(
        params ? actorMgr->getCmdParamString(PanelCmdTypes(data.cmd_type), VendorTypes(data.actor_vendor), data.v1,
                                             data.v2, data.v3, data.cmd_pause, data.cmd_time, data.cmd_program,
                                             data.cmd_color)
               : QString());
    ui->xcp_commandCombo->setEnabled(mode && data.actor_id != 0);
    // A cmd_id of 0 stands for a new command. With cmd_id 7 the button reads as modify and stays
    // disabled until modified is set.
    const bool listed = data.cmd_id != 0;
    ui->xcp_delCommand->setEnabled(mode && listed);
    ui->xcp_addCommand->setText(mode && listed ? tr("Modyfikuj komendę") : tr("Dodaj komendę"));
    // A section header is no target: nothing is sent for actor_id 0.
    ui->xcp_addCommand->setEnabled(mode && data.actor_id != 0 && data.cmd_type != 0 && (!listed || data.modified));
    Helper::setStyleProperty(ui->xcp_addCommand, QStringLiteral("active"), mode && data.modified);

    ui->xcp_channel->display(data.channelno);
}

// ------------------------------------------------------------- user input

void PilotConfig::pilotIndexChanged(int idx)
{
    if (idx <= 0) {
        clear();
        return;
    }
    copyPilotToDataStruct(ui->xcp_pilotCombo->itemData(idx).toInt());
    markChannelSelected();
    // copyChannelToDataStruct has set button_mode to 0, so rows of the earlier key press must not
    // stay.
    ui->xcp_commandList->clear();
    setWidgets();
}

void PilotConfig::channelStep(int step)
{
    // Channels run from 1 to max_channels without wrapping round: a step of -1 at channel 1 gives
    // 0 and is ignored.
    const int next = data.channelno + step;
    if (data.pilot_id == 0 || next < 1 || next > data.max_channels)
        return;
    data.channelno = next;
    copyChannelToDataStruct();
    markChannelSelected();
    ui->xcp_commandList->clear();
    setWidgets();
}

void PilotConfig::selectMode(int button_mode)
{
    // clearCommand also sets button_mode to 0, so it has to run before the new mode is stored.
    clearCommand();
    data.button_mode = button_mode;
    markChannelSelected();
    // This takes away the highlight only; data.selectedFunction keeps the bound function.
    ui->xcp_functionList->clearSelection();
    if (!pilotMgr->pilotMap.value(data.pilot_id).channels.contains(data.channelno))
        return;
    styleActiveModeButton();
    showModeCommands();
    // Another press's rows start at their top.
    ui->xcp_commandList->scrollToTop();
    setWidgets();
}

void PilotConfig::cmdItemClicked(QListWidgetItem *item)
{
    if (item)
        cmdSelected(item->data(Qt::UserRole).toInt());
}

void PilotConfig::cmdSelected(int cmd_id)
{
    // An id the model does not hold under this key press leaves the form as it was.
    PilotCmdDataStruct *cmd = nullptr;
    if (!pilotMgr->getCmdPointer(data.pilot_id, data.channelno, cmd_id, data.button_mode, &cmd))
        return;
    data.cmd_id = cmd->cmd_id;
    // While this page's save of the command is on its way, the form shows
    // what was sent (as it did right after the save), not what it replaces.
    // An open parameter popup follows, or closes where the command changed.
    const QVariantList key{data.pilot_id, data.channelno, data.button_mode, cmd_id};
    const QVariantMap held = CommandFields::ofDevice(*cmd);
    const QVariantList sent = records.openFrom(modifyKind, key, QVariant()).toList();
    // shownCommand puts pilot_id, channelno, button_mode and cmd_id before the values, so mid(4)
    // cuts these four off. A list of another size, such as the empty one when no save is on its
    // way, makes the form show the held command.
    commandForm.fill(sent.size() == shownCommand().size() ? CommandFields::of(CommandFields::deviceNames(), sent.mid(4))
                                                          : held);
    const QVariantMap shown = commandForm.values();
    // The comparison is with the model, so values that are sent but not yet confirmed count as
    // modified when the command is chosen again.
    data.modified = RecordState::unsaved(shown, held);
    records.showing(modifyKind, key, shown);
    if (plan) {
        plan->clear();
        plan->mark(data.actor_type, data.actor_id);
    }
    markOnDevList();
    markCmdType();
    setWidgets();
}

void PilotConfig::devItemClicked(const QModelIndex &idx)
{
    const int actor_type = idx.data(ActorListModel::ActorTypeRole).toInt();
    // Parameters belong to one type of actor and are dropped on a change to another. A click on a
    // different actor of the same type keeps them.
    if (actor_type != data.actor_type) {
        static_cast<CmdDataValues &>(data) = CmdDataValues();
        data.cmd_type = 0;
    }
    data.actor_type = actor_type;
    data.actor_id = idx.data(ActorListModel::ActorIdRole).toInt();
    data.actor_vendor = idx.data(ActorListModel::VendorRole).toInt();
    // The combo is filled from the actor's type and vendor, so both have to be stored before this
    // call.
    markCmdType();
    if (plan)
        plan->clear();
    // Set for a listed command only, because addCommandClicked sends modCommand whenever modified
    // is set. A new command has to stay unmodified to go out as an add.
    if (data.cmd_id != 0)
        data.modified = true;
    setWidgets();
    // A section header has actor_id 0, so it clears the plan and marks nothing on it.
    if (data.actor_id != 0 && plan) {
        plan->mark(data.actor_type, data.actor_id);
        adjustView();
    }
}

void PilotConfig::functionItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // A function and a command are not edited at the same time: this drops the command and sets
    // button_mode to 0, which disables the command controls.
    cancelAddCommand();
    const int funct_id = item->data(Qt::UserRole).toInt();
    if (plan) {
        plan->clear();
        plan->mark(ActorPanelFunction, funct_id);
    }
    // The function is only chosen here; it is sent when the user clicks xcp_setScene.
    data.selectedFunction = funct_id;
    setWidgets();
}

void PilotConfig::cmdIndexChanged(int idx)
{
    // An idx of -1, as an emptied combo reports, has no data and gives a cmd_type of 0.
    data.cmd_type = ui->xcp_commandCombo->itemData(idx).toInt();
    if (data.cmd_id != 0)
        data.modified = true;
    setWidgets();
}

void PilotConfig::cmdParamClicked()
{
    // The popup edits a copy of the buffer's values, part of the command's
    // form while it is open (commandForm); OK writes back what the user
    // changed in it.
    if (paramPopup)
        return;
    QWidget *parent = ui->stackedWidget;
    const int offset = ui->menuGraphicsView->viewport()->width();
    const PanelCmdTypes type = PanelCmdTypes(data.cmd_type);
    CmdParamPopup *popup = nullptr;
    // The popup's class follows the vendor and mostly the actor type as well. It is given
    // addresses of members of data, so one left open after the command changed would write into
    // the next command. That is why clearCommand, clear and writeCommandValue close it.
    if (data.actor_vendor == VendorXComfort) {
        auto *xc = new CmdParamXc(this, parent, true);
        xc->setContent(&data.v1, type);
        xc->calcPosition(parent, offset);
        popup = xc;
    } else if (data.actor_vendor == VendorDovanta && data.actor_type == ActorDimmer) {
        auto *dimmer = new CmdParamDvDimmer(this, parent, dovantaMgr, true);
        dimmer->setContent(&data.v1, &data.cmd_time, &data.cmd_program, type);
        dimmer->calcPosition(parent, offset);
        popup = dimmer;
    } else if (data.actor_vendor == VendorDovanta && data.actor_type == ActorRgb) {
        auto *rgb = new CmdParamDvRgb(this, parent, dovantaMgr, true);
        rgb->setContent(&data.v1, &data.v2, &data.v3, &data.cmd_time, &data.cmd_program, &data.cmd_color, type);
        rgb->calcPosition(parent, offset);
        popup = rgb;
    } else if (data.actor_vendor == VendorNone && data.actor_type == ActorPause) {
        auto *pause = new CmdParamPause(this, parent, true);
        pause->setContent(&data.cmd_pause, type);
        pause->calcPosition(parent, offset);
        popup = pause;
    } else {
        qWarning() << "PilotConfig::cmdParamClicked unknown vendor:" << data.actor_vendor;
        return;
    }
    connect(popup, &CmdParamPopup::paramClosed, this, &PilotConfig::cmdParamClosed);
    // Stored before the start, so that the form already reads through the popup when it appears,
    // and a second click returns at the test above.
    paramPopup = popup;
    popup->start(true);
}

// A chosen command is unsaved while it differs from what the controller
// holds: a popup moved and moved back changed nothing.
void PilotConfig::cmdParamClosed(bool modified)
{
    if (data.cmd_id != 0 && modified) {
        const std::optional<PilotCmdDataStruct> cmd =
            storedCommand(pilotMgr, data.pilot_id, data.channelno, data.button_mode, data.cmd_id);
        // modified can be raised here but not lowered, so a new target chosen before the popup
        // opened still counts. A command the model no longer holds counts as modified too.
        data.modified = data.modified || !cmd || RecordState::unsaved(commandForm.values(), CommandFields::ofDevice(*cmd));
    }
    setWidgets();
}

void PilotConfig::addCommandClicked()
{
    // The first reason that applies is shown, and nothing is sent with it.
    QString refusal;
    if (ui->xcp_commandCombo->currentData().toInt() == 0)
        refusal = tr("Wybierz komendę dla tego urządzenia z rozwijalnego menu");
    else if (data.actor_vendor == VendorDovanta && (data.cmd_type == 17 || data.cmd_type == 57) && data.cmd_program == 0)
        refusal = tr("Wybierz program dla komendy \"Włącz program\"");
    else if (data.actor_vendor == VendorDovanta && data.cmd_type == 59 && data.cmd_color == 0)
        refusal = tr("Wybierz kolor dla komendy \"Włącz kolor\"");
    if (!refusal.isEmpty()) {
        Helper::showInfoPage(refusal, ui, 1);
        return;
    }
    // A target header row is never sent as a command's actor.
    if (data.actor_id == 0)
        return;
    // A new command has modified false and goes as addCommand with cmd_id 0; a changed one goes as
    // modCommand with its own id.
    Request request(QStringLiteral("pilot"), data.modified ? QStringLiteral("modCommand") : QStringLiteral("addCommand"));
    TaskCmdDataStruct cmd;
    static_cast<CmdDataValues &>(cmd) = data;
    cmd.actor_type = data.actor_type;
    cmd.actor_vendor = data.actor_vendor;
    cmd.actor_id = data.actor_id;
    cmd.cmd_type = data.cmd_type;
    QDomDocument doc = request.document();
    QDomElement e = cmd.toXml(doc, data.cmd_id);
    e.setAttribute(QStringLiteral("pilot_id"), data.pilot_id);
    e.setAttribute(QStringLiteral("channelno"), data.channelno);
    e.setAttribute(QStringLiteral("button_mode"), data.button_mode);
    request.command().appendChild(e);
    // A change is handed to answerWait, which reports to givenUp when no answer comes. An add is
    // just noted in records, so its silence is not reported.
    if (data.modified)
        answerWait.sent(modifyKind, {data.pilot_id, data.channelno, data.button_mode, data.cmd_id},
                        commandForm.values(), shownCommand());
    else
        records.sent(addKind, addedKey(data.pilot_id, data.channelno, data.button_mode, data), QVariantMap(),
                     shownCommand());
    // Emitted after the request is noted, so that even an immediate answer finds its entry in
    // records.
    emit sendToServer(request.document());
    // For a listed command this disables the button, so the same change is not sent twice while
    // its answer is awaited.
    data.modified = false;
    setWidgets();
}

void PilotConfig::deleteCommandClicked()
{
    if (data.cmd_id == 0) {
        qWarning() << "PilotConfig::deleteCommandClicked no command selected";
        return;
    }
    Request request(QStringLiteral("pilot"), QStringLiteral("delCommand"));
    QDomElement e = request.appendElement(QStringLiteral("cmd"));
    e.setAttribute(QStringLiteral("pilot_id"), data.pilot_id);
    e.setAttribute(QStringLiteral("channelno"), data.channelno);
    e.setAttribute(QStringLiteral("button_mode"), data.button_mode);
    e.setAttribute(QStringLiteral("cmd_id"), data.cmd_id);
    // The row and the form are not touched here: they change when commandsChanged reports the
    // delete.
    records.sent(deleteKind, {data.pilot_id, data.channelno, data.button_mode, data.cmd_id});
    emit sendToServer(request.document());
}

void PilotConfig::cancelAddCommand()
{
    clearCommand();
    ui->xcp_devList->clearSelection();
    markCmdType();
    // clearCommand has set button_mode to 0, so this makes all four buttons inactive.
    styleActiveModeButton();
    ui->xcp_commandList->clear();
    setWidgets();
}

// The remote's name when it was edited, else the channel's.
void PilotConfig::setNameClicked()
{
    // With both names edited the remote's goes first. The channel's goes with a later click, once
    // the answer has lowered pilotNameEdited.
    const bool pilot = data.pilotNameEdited;
    if (!pilot && !data.channelNameEdited) {
        qWarning() << "PilotConfig::setNameClicked unknown mode";
        return;
    }
    const QString &kind = pilot ? pilotNameKind : channelNameKind;
    const QString name = (pilot ? pilotNameForm : channelNameForm).value(QStringLiteral("name")).toString();
    Request request(QStringLiteral("pilot"), kind);
    request.setAttribute(QStringLiteral("name"), name);
    request.setAttribute(QStringLiteral("pilot_id"), data.pilot_id);
    if (!pilot)
        request.setAttribute(QStringLiteral("channelno"), data.channelno);
    // The key has to equal the one that pilotNameChanged or channelNameChanged builds, one id for
    // a remote and two for a channel, or the answer is not recognised.
    answerWait.sent(kind, pilot ? QVariantList{data.pilot_id} : QVariantList{data.pilot_id, data.channelno},
                    nameField(name), name);
    // The edited flag is not lowered here; followName works it out again when the answer comes.
    emit sendToServer(request.document());
}

void PilotConfig::sendSceneSetXml(int funct_id)
{
    // A funct_id of 0 removes the binding, which is what the delete button sends.
    Request request(QStringLiteral("pilot"), QStringLiteral("setFunction"));
    request.setAttribute(QStringLiteral("funct_id"), funct_id);
    request.setAttribute(QStringLiteral("pilot_id"), data.pilot_id);
    request.setAttribute(QStringLiteral("channelno"), data.channelno);
    // funct_id is part of the key, so an answer that names another function is not taken for this
    // request's.
    answerWait.sent(functionKind, {data.pilot_id, data.channelno, funct_id}, QVariantMap());
    emit sendToServer(request.document());
}

void PilotConfig::tabIdxChanged(int idx)
{
    // The tab is found by its page: a login may have removed tabs before it.
    if (ui->c_tabWidget->widget(idx) != ui->xcp_tab)
        return;
    // Each time the tab is opened the page starts empty, with no remote chosen and unsaved edits
    // dropped.
    clear();
    adjustView();
    if (configItemView)
        configItemView->showTextItem();
}

// ------------------------------------------------------------ model changes

void PilotConfig::functionChanged(int pilot_id, int channelno, int funct_id)
{
    // Asked before the channel is compared, so that a save sent from a channel the user has since
    // left is settled too.
    const bool own = records.confirmed(functionKind, {pilot_id, channelno, funct_id}).own;
    if (pilot_id != data.pilot_id || channelno != data.channelno)
        return;
    if (!own && funct_id == data.funct_id) {
        // Another panel set the binding the channel already has: the channel
        // takes commands as before and only lost the ones it had. A command
        // being built stays; a chosen one is gone.
        listModeCommands();
        if (data.cmd_id != 0)
            chooseNothing();
        updateModeButtons();
        setModeButtons();
        setWidgets();
        return;
    }
    // Another panel's binding leaves the function the user chose on the
    // list chosen; a choice the user did not change shows the binding.
    const RecordState::Followed followed =
        own ? RecordState::Followed()
            : records.told(bindingKind, {pilot_id, channelno}, bindingField(data.selectedFunction),
                           bindingField(funct_id));
    const bool kept = followed.step == RecordState::FormStep::Unsaved;
    // With the user's choice kept, the binding is not noted as what the form shows.
    if (!kept)
        records.showing(bindingKind, {pilot_id, channelno}, bindingField(funct_id));
    // Stored before markChannelSelected, which reads it for both the list and the plan.
    data.funct_id = funct_id;
    cancelAddCommand();
    markChannelSelected();
    // Chosen last, because markChannelSelected has just put the list back to the binding.
    if (kept)
        chooseFunction(followed.values.value(QStringLiteral("funct_id")).toInt());
    setWidgets();
}

// The function list shows the choice, the plan the function chosen.
void PilotConfig::chooseFunction(int funct_id)
{
    if (funct_id == data.selectedFunction)
        return;
    markFunctionOnList(funct_id);
    // For 0 the plan is left with the marks that markChannelSelected gave it.
    if (plan && funct_id != 0) {
        plan->clear();
        plan->mark(ActorPanelFunction, funct_id);
    }
}

// The name field takes the saved name unless the record state keeps what
// the user typed, unsaved.
void PilotConfig::followName(const QString &kind, const QVariantList &key, const QString &name, FormFields &form,
                             bool *edited)
{
    const QVariantMap held = nameField(name);
    // confirmed is asked on every call, so a save is settled even when its remote or channel is no
    // longer the one shown.
    const RecordState::Followed followed =
        records.follow(kind, key, records.confirmed(kind, key, held), form.values());
    // When take returns false, the edited flag and the widgets stay as they are.
    if (!NameFollow::take(records, kind, key, followed, [&form](const QVariantMap &values) { form.fill(values); }))
        return;
    *edited = RecordState::unsaved(form.values(), held);
    setWidgets();
}

void PilotConfig::pilotNameChanged(int pilot_id, QString name)
{
    // The row is renamed whichever remote is shown. Index 0 is the prompt and -1 a remote not in
    // the combo, so neither is touched.
    const int idx = ui->xcp_pilotCombo->findData(pilot_id);
    if (idx > 0)
        ui->xcp_pilotCombo->setItemText(idx, name);
    followName(pilotNameKind, {pilot_id}, name, pilotNameForm, &data.pilotNameEdited);
}

void PilotConfig::channelNameChanged(int pilot_id, int channelno, QString name)
{
    followName(channelNameKind, {pilot_id, channelno}, name, channelNameForm, &data.channelNameEdited);
}

void PilotConfig::givenUp(const QString &kind, const QVariantList &key, bool told)
{
    qWarning() << "PilotConfig" << kind << key << "was never answered";
    // The keys start with pilot_id and then channelno. A remote's name has a key of one id, so its
    // channelno reads as 0.
    const int pilot_id = key.value(0).toInt();
    const int channelno = key.value(1).toInt();
    const PilotDataStruct pilot = pilotMgr->pilotMap.value(pilot_id);
    QString word;
    if (kind == modifyKind) {
        word = tr("Sterownik nie potwierdził zmiany komendy");
        const int button_mode = key.value(2).toInt();
        const int cmd_id = key.value(3).toInt();
        const std::optional<PilotCmdDataStruct> cmd = storedCommand(pilotMgr, pilot_id, channelno, button_mode, cmd_id);
        const QVariantMap held = cmd ? CommandFields::ofDevice(*cmd) : QVariantMap();
        const RecordState::Followed followed = records.givenUp(kind, key, commandForm.values(), held);
        // Refill loads the held command again, and Unsaved keeps the user's values and compares
        // them with held. Any other step leaves the form alone.
        if (followed.step == RecordState::FormStep::Refill)
            cmdSelected(cmd_id);
        else if (followed.step == RecordState::FormStep::Unsaved)
            keepChangedCommand(followed.values, held);
    } else if (kind == pilotNameKind || kind == channelNameKind) {
        const bool remote = kind == pilotNameKind;
        word = remote ? tr("Sterownik nie potwierdził zmiany nazwy pilota")
                      : tr("Sterownik nie potwierdził zmiany nazwy kanału");
        // A remote or channel that is gone gives an empty name here, since value falls back to a
        // default-built record.
        const QString name = remote ? pilot.name : pilot.channels.value(channelno).name;
        FormFields &form = remote ? pilotNameForm : channelNameForm;
        bool *edited = remote ? &data.pilotNameEdited : &data.channelNameEdited;
        const RecordState::Followed followed = records.givenUp(kind, key, form.values(), nameField(name));
        if (NameFollow::take(records, kind, key, followed, [&form](const QVariantMap &values) { form.fill(values); }))
            *edited = RecordState::unsaved(form.values(), nameField(name));
    } else {
        // The channel's function shows what the controller holds; the one
        // chosen on the list stays, offered.
        word = tr("Sterownik nie potwierdził zmiany funkcji kanału");
    }
    setWidgets();
    // told decides only whether the user sees the message; the log entry and the form are dealt
    // with either way.
    if (told)
        Helper::showInfoPage(word, ui, 1);
}

// The page's own change does what it was for while the form still shows what
// it was sent from (for a delete, that command chosen). A change of the
// chosen command that the user made after its save stays, unsaved. Any other
// change, a late own one after the user went on included, is shown as
// another panel's.
void PilotConfig::commandsChanged(int pilot_id, int channelno, int cmd_id, int mode, int button_mode)
{
    // Asked first: an answer to a request sent from another channel is done with too.
    const RecordState::Answer answer = commandAnswer(pilot_id, channelno, cmd_id, mode, button_mode);
    if (pilot_id != data.pilot_id || channelno != data.channelno)
        return;
    PilotChannelDataStruct *channel = nullptr;
    // The pointer is not used further: the call serves to stop here when the channel has no
    // record.
    if (!pilotMgr->getChannelPointer(pilot_id, channelno, &channel))
        return;
    // mode is 1 for an add, 2 for a delete and 3 for a change. A change of the chosen command is
    // first weighed against the form, so edits made after the save are not lost.
    if (button_mode == data.button_mode && mode == 3 && cmd_id == data.cmd_id) {
        const QVariantMap shown = commandForm.values();
        const RecordState::Followed followed =
            records.follow(modifyKind, {pilot_id, channelno, button_mode, cmd_id}, answer, shown);
        if (followed.step == RecordState::FormStep::Saved) {
            showOwnCommandChange(cmd_id, mode);
        } else if (followed.step == RecordState::FormStep::Unsaved) {
            listModeCommands();
            keepChangedCommand(followed.values, answer.held);
        } else {
            showOtherCommandChange(cmd_id, mode);
        }
    } else if (button_mode == data.button_mode) {
        // A delete belongs to the form while its command is still chosen, an add while the form
        // equals what it was sent from. If a parameter was sent as 50 and moved to 60 before the
        // answer, madeFrom differs and the form keeps the 60.
        const bool shown = mode == 2 ? cmd_id == data.cmd_id : answer.madeFrom == QVariant(shownCommand());
        if (answer.own && shown)
            showOwnCommandChange(cmd_id, mode);
        else
            showOtherCommandChange(cmd_id, mode);
    }
    // A change on another key press of this channel comes straight here, as it can still alter
    // that button's picture.
    updateModeButtons();
    setModeButtons();
    setWidgets();
}

// The lists and the plan show the form anew only where it changes.
void PilotConfig::keepChangedCommand(const QVariantMap &values, const QVariantMap &held)
{
    if (values != commandForm.values()) {
        commandForm.fill(values);
        markOnDevList();
        markCmdType();
        markTarget();
    }
    // Worked out even when the fields stay as they are, because held may be new.
    data.modified = RecordState::unsaved(commandForm.values(), held);
}

RecordState::Answer PilotConfig::commandAnswer(int pilot_id, int channelno, int cmd_id, int mode, int button_mode)
{
    const QVariantList key{pilot_id, channelno, button_mode, cmd_id};
    if (mode == 2) {
        const RecordState::Answer answer = records.confirmed(deleteKind, key);
        // A change of the deleted command that is still waiting is ended here, after the delete
        // itself has been matched.
        records.ended(modifyKind, key);
        return answer;
    }
    const std::optional<PilotCmdDataStruct> cmd = storedCommand(pilotMgr, pilot_id, channelno, button_mode, cmd_id);
    // For an add or a change the model has to hold the command before this slot runs, because the
    // key or the held values are taken from it. Without it an empty Answer goes back.
    if (!cmd)
        return RecordState::Answer();
    if (mode == 3)
        return records.confirmed(modifyKind, key, CommandFields::ofDevice(*cmd));
    return records.confirmed(addKind, addedKey(pilot_id, channelno, button_mode, *cmd));
}

QVariantList PilotConfig::shownCommand() const
{
    // cmdSelected relies on these four ids standing first when it cuts them off, and
    // commandsChanged compares the whole list with the one a request was sent from.
    return QVariantList{data.pilot_id, data.channelno, data.button_mode, data.cmd_id}
           + shownCommandValues();
}

// The page's own add, modify or delete on the chosen key press is done.
void PilotConfig::showOwnCommandChange(int cmd_id, int mode)
{
    // A delete gets no command here and so takes the same path as a command that is gone: the form
    // is emptied.
    const std::optional<PilotCmdDataStruct> cmd =
        mode == 2 ? std::nullopt : storedCommand(pilotMgr, data.pilot_id, data.channelno, data.button_mode, cmd_id);
    if (!cmd) {
        chooseNothing();
        listModeCommands();
    } else if (mode == 1) {
        // The form stays on a new command preset like the one just added,
        // whose row comes into view.
        static_cast<CmdDataValues &>(data) = *cmd;
        data.actor_id = cmd->actor_id;
        data.actor_type = cmd->actor_type;
        data.cmd_type = cmd->cmd_type;
        // With cmd_id 0 the next click adds another command instead of changing the one just
        // added.
        data.cmd_id = 0;
        data.modified = false;
        showModeCommands();
        if (QListWidgetItem *row = CommandPagePlan::row(ui->xcp_commandList, cmd_id))
            ui->xcp_commandList->scrollToItem(row);
    } else {
        // The stored values are read back into the form before the rows are listed, so the row
        // selected is the saved command's.
        cmdSelected(cmd_id);
        listModeCommands();
    }
}

// Another panel changed the chosen key press: its rows follow, and the form
// changes only where that change took or rewrote the chosen command.
void PilotConfig::showOtherCommandChange(int cmd_id, int mode)
{
    listModeCommands();
    // With cmd_id 0 the user is building a new command, which a change to a listed one does not
    // concern.
    if (data.cmd_id == 0 || cmd_id != data.cmd_id)
        return;
    if (mode == 2)
        chooseNothing();
    else
        cmdSelected(cmd_id);
}
