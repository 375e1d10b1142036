#include "panels/control-panel-config-temp.h"

#include "core/helper.h"
#include "core/request.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"
#include "panels/command-page-plan.h"
#include "panels/control-panel-config-ui.h"
#include "panels/control-panel-mgr.h"
#include "panels/panel-config-request.h"
#include "ui_main-window.h"

#include <QDebug>
#include <QSignalBlocker>

ControlPanelConfigTemp::ControlPanelConfigTemp(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                                               ControlPanelConfigUi *configUi, ConfigItemView *configItemView,
                                               RoomMgr *roomMgr, TempProgMgr *tempProgMgr)
    : QObject(parent)
    , ui(ui)
    , controlPanelMgr(controlPanelMgr)
    , configUi(configUi)
    , roomMgr(roomMgr)
    , tempProgMgr(tempProgMgr)
{
    fillInCpData(0);
    connect(ui->vrm_addProgram, &QPushButton::clicked, this, &ControlPanelConfigTemp::addClicked);
    connect(ui->vrm_delProgram, &QPushButton::clicked, this, &ControlPanelConfigTemp::delClicked);
    connect(ui->vrm_modProgram, &QPushButton::clicked, this, &ControlPanelConfigTemp::modClicked);
    connect(ui->vrm_commandList2, &QListWidget::itemClicked, this, &ControlPanelConfigTemp::cmdItemClicked);
    connect(ui->vrm_cancelAddProgram, &QPushButton::clicked, this, &ControlPanelConfigTemp::cancelAddClicked);
    connect(ui->vrm_roomList, &QListWidget::itemClicked, this, &ControlPanelConfigTemp::roomItemClicked);
    connect(ui->vrm_programList, &QListWidget::itemClicked, this, &ControlPanelConfigTemp::programItemClicked);

    plan = std::make_unique<CommandPagePlan>(ui->vrm_graphView3, configItemView, mgId);
    for (QListWidget *list : {ui->vrm_roomList, ui->vrm_programList, ui->vrm_commandList2})
        CommandPagePlan::prepareList(list, Qt::ElideMiddle);
    // Temperature commands exist for the two short presses only.
    for (QPushButton *button : {ui->vrm_upLongButton2, ui->vrm_downLongButton2, ui->vrm_stopButton2})
        button->setEnabled(false);
    setWidgets();
}

ControlPanelConfigTemp::~ControlPanelConfigTemp() = default;

ControlPanelFunctionData *ControlPanelConfigTemp::function() const
{
    ControlPanelFunctionData *funct = nullptr;
    if (cp.funct_id != 0 && controlPanelMgr)
        controlPanelMgr->getFunctionPointer(cp.funct_id, &funct);
    return funct;
}

const QMap<int, ControlPanelTempCmdData> *ControlPanelConfigTemp::modeCommands() const
{
    ControlPanelFunctionData *funct = function();
    return funct ? funct->tempCmdMap(cp.button_mode) : nullptr;
}

// Built again with each panel configuration: every heated room and every
// program once.
void ControlPanelConfigTemp::settingsControlPanelReady()
{
    loadRooms();
    loadPrograms();
}

void ControlPanelConfigTemp::loadRooms()
{
    ui->vrm_roomList->clear();
    if (!roomMgr)
        return;
    for (const RoomDataStruct &room : qAsConst(roomMgr->roomMap)) {
        if (!room.heatcfg)
            continue;
        auto *item = new QListWidgetItem(roomMgr->getRoomCN(room.room_id));
        item->setData(Qt::UserRole, room.room_id);
        item->setSizeHint(QSize(100, 30));
        ui->vrm_roomList->addItem(item);
    }
}

void ControlPanelConfigTemp::loadPrograms()
{
    ui->vrm_programList->clear();
    if (!tempProgMgr)
        return;
    for (auto it = tempProgMgr->progMap.cbegin(); it != tempProgMgr->progMap.cend(); ++it) {
        auto *item = new QListWidgetItem(tempProgMgr->getProgramCN(it.key()));
        item->setData(Qt::UserRole, it.key());
        item->setSizeHint(QSize(100, 30));
        ui->vrm_programList->addItem(item);
    }
}

void ControlPanelConfigTemp::fillInCpData(int funct_id)
{
    if (funct_id == 0) {
        cp = CpTempData();
        return;
    }
    cp.funct_id = funct_id;
    if (!function()) {
        qWarning() << "ControlPanelConfigTemp::fillInCpData there is no funct pointer funct_id:" << funct_id;
        return;
    }
    cp.cmd_id = 0;
    cp.sp_id = 0;
    cp.modified = 0;
    cp.rooms.clear();
}

void ControlPanelConfigTemp::resetCmdData()
{
    cp.cmd_id = 0;
    cp.sp_id = 0;
    cp.modified = 0;
    cp.rooms.clear();
}

void ControlPanelConfigTemp::fillInCmdData(int cmd_id)
{
    if (cmd_id == 0) {
        resetCmdData();
        cp.button_mode = ButtonNone;
        return;
    }
    ControlPanelTempCmdData *cmd = nullptr;
    if (!controlPanelMgr || !controlPanelMgr->getTempCommandPointer(cp.funct_id, cmd_id, cp.button_mode, &cmd))
        return;
    cp.cmd_id = cmd->cmd_id;
    cp.rooms = cmd->rooms;
    cp.sp_id = cmd->sp_id;
    cp.modified = 0;
}

void ControlPanelConfigTemp::functSelected(int funct_id)
{
    fillInCpData(funct_id);
    if (cp.button_mode != ButtonNone)
        buttonModeSelected(cp.button_mode);
    updateButtonIcons();
    setWidgets();
}

void ControlPanelConfigTemp::buttonModeSelected(ButtonModes button_mode)
{
    if (cp.funct_id == 0)
        return;
    cp.cmd_id = 0;
    cp.sp_id = 0;
    cp.modified = 0;
    ui->vrm_programList->clearSelection();
    ui->vrm_roomList->clearSelection();
    cp.button_mode = button_mode;
    plan->markFunction(cp.funct_id);
    if (button_mode == ButtonUpShort || button_mode == ButtonDownShort)
        showModeCommands();
    else
        qWarning() << "ControlPanelConfigTemp::buttonModeSelected unsupported button_mode:" << int(button_mode);
    setWidgets();
}

void ControlPanelConfigTemp::showModeCommands()
{
    {
        const QSignalBlocker blocker(ui->vrm_commandList2);
        ui->vrm_commandList2->clear();
        if (const QMap<int, ControlPanelTempCmdData> *map = modeCommands()) {
            for (const ControlPanelTempCmdData &cmd : *map)
                addCmdToList(&cmd);
        }
    }
    cp.cmd_id = 0;
    markOnDevList();
}

void ControlPanelConfigTemp::addCmdToList(const ControlPanelTempCmdData *cmd)
{
    auto *item = new QListWidgetItem(createCmdDesc(cmd));
    item->setData(Qt::UserRole, cmd->cmd_id);
    item->setSizeHint(QSize(100, 30));
    ui->vrm_commandList2->addItem(item);
}

QString ControlPanelConfigTemp::createCmdDesc(const ControlPanelTempCmdData *cmd) const
{
    const QString rooms = cmd->rooms.size() == 1 && roomMgr ? roomMgr->getRoomCN(cmd->rooms.first())
                                                            : tr("Wiele pomieszczeń");
    const QString program = tempProgMgr ? tempProgMgr->getProgramCN(cmd->sp_id) : QString();
    return tr("\"%1\" program \"%2\"").arg(rooms, program);
}

void ControlPanelConfigTemp::markOnDevList()
{
    ui->vrm_roomList->clearSelection();
    ui->vrm_programList->clearSelection();
    Helper::selectListItem(ui->vrm_programList, cp.sp_id);
    for (int i = 0; i < cp.rooms.size(); ++i) {
        qDebug() << "room:" << cp.rooms.at(i) << " count:" << cp.rooms.size() << " i:" << i;
        Helper::selectListItem(ui->vrm_roomList, cp.rooms.at(i));
    }
}

void ControlPanelConfigTemp::markCmdSelected()
{
    plan->clearExceptPanels();
    for (int room_id : qAsConst(cp.rooms)) {
        plan->mark(ActorHeating, room_id);
        plan->fit();
    }
    markOnDevList();
}

void ControlPanelConfigTemp::roomItemClicked(QListWidgetItem *)
{
    cp.rooms.clear();
    plan->clearExceptPanels();
    const QList<QListWidgetItem *> selected = ui->vrm_roomList->selectedItems();
    for (QListWidgetItem *item : selected) {
        const int room_id = item->data(Qt::UserRole).toInt();
        cp.rooms.append(room_id);
        plan->mark(ActorHeating, room_id);
        plan->fit();
    }
    if (cp.cmd_id != 0)
        cp.modified = 1;
    setWidgets();
}

void ControlPanelConfigTemp::programItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    cp.sp_id = item->data(Qt::UserRole).toInt();
    if (cp.cmd_id != 0)
        cp.modified = 1;
    setWidgets();
}

void ControlPanelConfigTemp::cmdItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    fillInCmdData(item->data(Qt::UserRole).toInt());
    markCmdSelected();
    setWidgets();
}

void ControlPanelConfigTemp::addClicked()
{
    sendXmlCommand();
}

void ControlPanelConfigTemp::modClicked()
{
    if (cp.rooms.isEmpty()) {
        Helper::showInfoPage(tr("Proszę wybrać pomieszczenia które mają zmienić program temperatury"), ui, 1);
        return;
    }
    if (cp.sp_id == 0) {
        Helper::showInfoPage(tr("Proszę wybrać program temperatury"), ui, 1);
        return;
    }
    sendXmlCommand();
}

void ControlPanelConfigTemp::delClicked()
{
    if (cp.cmd_id == 0 || !stillHeld(cp.cmd_id))
        return;
    emit sendToServer(
        PanelConfigRequest::deleteCommand(QStringLiteral("delTempCommand"), cp.funct_id, cp.button_mode, cp.cmd_id));
}

void ControlPanelConfigTemp::sendXmlCommand()
{
    if (!stillHeld(cp.modified ? cp.cmd_id : 0))
        return;
    Request request(QStringLiteral("panel"),
                    cp.modified ? QStringLiteral("modTempCommand") : QStringLiteral("addTempCommand"));
    QDomElement cmd = request.appendElement(QStringLiteral("cmd"));
    cmd.setAttribute(QStringLiteral("funct_id"), cp.funct_id);
    cmd.setAttribute(QStringLiteral("button_mode"), int(cp.button_mode));
    cmd.setAttribute(QStringLiteral("cmd_id"), cp.modified ? cp.cmd_id : 0);
    cmd.setAttribute(QStringLiteral("sp_id"), cp.sp_id);
    QDomElement rooms = request.appendElement(cmd, QStringLiteral("rooms"));
    for (int room_id : qAsConst(cp.rooms))
        request.appendElement(rooms, QStringLiteral("r")).setAttribute(QStringLiteral("room_id"), room_id);
    emit sendToServer(request.document());
}

void ControlPanelConfigTemp::cancelAddClicked()
{
    resetCmdData();
    markOnDevList();
    ui->vrm_commandList2->clearSelection();
    plan->markFunction(cp.funct_id);
    setWidgets();
}

void ControlPanelConfigTemp::tempCmdAdded(int funct_id, int cmd_id)
{
    if (funct_id != cp.funct_id)
        return;
    ControlPanelTempCmdData *cmd = nullptr;
    if (!controlPanelMgr || !controlPanelMgr->getTempCommandPointer(funct_id, cmd_id, cp.button_mode, &cmd)) {
        qCritical() << "ControlPanelConfigTemp::tempCmdAdded there is no pointer for cmd_id:" << cmd_id;
        return;
    }
    // An id the list shows already was replaced in the model (or belongs to
    // the other press): its row is rewritten, never doubled.
    if (QListWidgetItem *row = CommandPagePlan::row(ui->vrm_commandList2, cmd_id))
        row->setText(createCmdDesc(cmd));
    else
        addCmdToList(cmd);
    plan->markFunction(funct_id);
    updateButtonIcons();
}

void ControlPanelConfigTemp::tempCmdDeleted(int funct_id, int cmd_id)
{
    if (funct_id != cp.funct_id)
        return;
    Helper::removeListItem(ui->vrm_commandList2, cmd_id);
    const QList<QListWidgetItem *> selected = ui->vrm_commandList2->selectedItems();
    if (selected.isEmpty()) {
        resetCmdData();
        ui->vrm_roomList->clearSelection();
        ui->vrm_programList->clearSelection();
    } else {
        cmdItemClicked(selected.first());
    }
    plan->markFunction(funct_id);
    setWidgets();
    updateButtonIcons();
}

void ControlPanelConfigTemp::tempCmdModified(int funct_id, int cmd_id)
{
    if (funct_id != cp.funct_id)
        return;
    ControlPanelTempCmdData *cmd = nullptr;
    if (!controlPanelMgr || !controlPanelMgr->getTempCommandPointer(funct_id, cmd_id, cp.button_mode, &cmd)) {
        qCritical() << "ControlPanelConfigTemp::tempCmdModified there is no pointer for cmd_id:" << cmd_id;
        return;
    }
    if (cmd_id == cp.cmd_id)
        cp.modified = 0;
    setWidgets();
    Helper::setListItemText(ui->vrm_commandList2, cmd_id, createCmdDesc(cmd), false, true);
}

void ControlPanelConfigTemp::functionRestored(int funct_id)
{
    if (funct_id == cp.funct_id)
        updateButtonIcons();
}

void ControlPanelConfigTemp::updateButtonIcons()
{
    ControlPanelFunctionData *funct = function();
    if (!funct || !configUi)
        return;
    configUi->setButtonIcon(ui->vrm_upShortButton2, !funct->upShortTempCmd.isEmpty(), true);
    configUi->setButtonIcon(ui->vrm_downShortButton2, !funct->downShortTempCmd.isEmpty(), false);
}

// Nothing is sent for a function or command deleted meanwhile (by another
// client, say): cmd_id 0 asks for the function only.
bool ControlPanelConfigTemp::stillHeld(int cmd_id) const
{
    if (cmd_id == 0)
        return function() != nullptr;
    ControlPanelTempCmdData *cmd = nullptr;
    return controlPanelMgr && controlPanelMgr->getTempCommandPointer(cp.funct_id, cmd_id, cp.button_mode, &cmd);
}

void ControlPanelConfigTemp::setWidgets()
{
    if (cp.funct_id == 0)
        return;
    const bool press = cp.button_mode != ButtonNone;
    for (QWidget *w : {static_cast<QWidget *>(ui->vrm_roomList), static_cast<QWidget *>(ui->vrm_programList),
                       static_cast<QWidget *>(ui->vrm_cancelAddProgram)})
        w->setEnabled(press);
    ui->vrm_addProgram->setEnabled(press && !cp.rooms.isEmpty() && cp.sp_id != 0 && cp.cmd_id == 0);
    const bool save = press && cp.cmd_id != 0 && cp.modified;
    ui->vrm_modProgram->setEnabled(save);
    Helper::setStyleProperty(ui->vrm_modProgram, QStringLiteral("active"), save);
    ui->vrm_delProgram->setEnabled(press && cp.cmd_id != 0);
}
