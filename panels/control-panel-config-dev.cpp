#include "panels/control-panel-config-dev.h"

#include "catalogue/actor-mgr.h"
#include "commands/cmd-param-dv-dimmer.h"
#include "commands/cmd-param-dv-rgb.h"
#include "commands/cmd-param-pause.h"
#include "commands/cmd-param-xc.h"
#include "core/helper.h"
#include "core/request.h"
#include "floorplan/config-item-view.h"
#include "lighting/dovanta-mgr.h"
#include "panels/command-page-plan.h"
#include "panels/control-panel-config-ui.h"
#include "panels/control-panel-mgr.h"
#include "panels/panel-config-request.h"
#include "ui_main-window.h"
#include "widgets/popup-support.h"
#include "widgets/row-height-delegate.h"

#include <QDebug>
#include <QSignalBlocker>

ControlPanelConfigDev::ControlPanelConfigDev(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                                             ControlPanelConfigUi *configUi, QAbstractItemModel *model,
                                             ConfigItemView *configItemView, ActorMgr *actorMgr,
                                             DovantaMgr *dovantaMgr)
    : QObject(parent)
    , ui(ui)
    , controlPanelMgr(controlPanelMgr)
    , configUi(configUi)
    , model(model)
    , actorMgr(actorMgr)
    , dovantaMgr(dovantaMgr)
{
    fillInCpData(0);
    connect(ui->vrm_addCommand, &QPushButton::clicked, this, &ControlPanelConfigDev::addCommandClicked);
    connect(ui->vrm_delCommand, &QPushButton::clicked, this, &ControlPanelConfigDev::deleteCommandClicked);
    connect(ui->vrm_modCommand, &QPushButton::clicked, this, &ControlPanelConfigDev::modCommandClicked);
    connect(ui->vrm_commandList, &QListWidget::itemClicked, this, &ControlPanelConfigDev::cmdItemClicked);
    connect(ui->vrm_cancelAddCommand, &QPushButton::clicked, this, &ControlPanelConfigDev::cancelAddCommand);
    connect(ui->vrm_devList, &QListView::clicked, this, &ControlPanelConfigDev::devItemClicked);
    connect(ui->vrm_commandCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ControlPanelConfigDev::cmdIndexChanged);
    connect(ui->vrm_cmdParamsButton, &QPushButton::clicked, this, &ControlPanelConfigDev::cmdParamClicked);
    connect(ui->vrm_commandList->model(), &QAbstractItemModel::rowsMoved, this,
            &ControlPanelConfigDev::cmdOrderModified);

    plan = std::make_unique<CommandPagePlan>(ui->vrm_graphView2, configItemView, mgId);
    CommandPagePlan::prepareList(ui->vrm_devList, Qt::ElideMiddle);
    CommandPagePlan::prepareList(ui->vrm_commandList, Qt::ElideMiddle);
    ui->vrm_commandCombo->setItemDelegate(new RowHeightDelegate(ui->vrm_commandCombo));
    // Parameter texts name programs and colours from the controller; their
    // line breaks become real ones, and nothing in them is read as markup.
    ui->vrm_cmdParamsLabel->setTextFormat(Qt::PlainText);
    setWidgets();
}

ControlPanelConfigDev::~ControlPanelConfigDev() = default;

CmdParamPopup *ControlPanelConfigDev::openPopup() const
{
    return paramPopup;
}

ControlPanelFunctionData *ControlPanelConfigDev::function() const
{
    ControlPanelFunctionData *funct = nullptr;
    if (cp.funct_id != 0 && controlPanelMgr)
        controlPanelMgr->getFunctionPointer(cp.funct_id, &funct);
    return funct;
}

const QMap<int, ControlPanelCmdData> *ControlPanelConfigDev::modeCommands(ButtonModes mode) const
{
    const ControlPanelFunctionData *funct = function();
    return funct ? funct->cmdMap(mode) : nullptr;
}

void ControlPanelConfigDev::settingsControlPanelReady()
{
    ui->vrm_devList->setModel(model);
}

void ControlPanelConfigDev::fillInCpData(int funct_id)
{
    if (funct_id == 0) {
        const int v1 = cp.v1;
        const int v2 = cp.v2;
        const int v3 = cp.v3;
        cp = CpDevData();
        cp.v1 = v1;
        cp.v2 = v2;
        cp.v3 = v3;
        cp.cmd_time = 200;
        return;
    }
    cp.funct_id = funct_id;
    cp.actor_type = ActorNone;
    cp.actor_vendor = VendorNone;
    cp.actor_id = 0;
    cp.cmd_id = 0;
    cp.cmd_type = CmdNone;
    cp.cmd_program = 0;
    cp.cmd_color = 0;
    cp.cmd_pause = 0;
    cp.modified = 0;
    if (!function())
        qCritical() << "ControlPanelConfigDev::fillInCpData there is no function pointer for funct_id:" << funct_id;
}

void ControlPanelConfigDev::resetCmdData()
{
    cp.cmd_id = 0;
    cp.actor_type = ActorNone;
    cp.actor_vendor = VendorNone;
    cp.actor_id = 0;
    cp.cmd_type = CmdNone;
    cp.cmd_program = 0;
    cp.cmd_color = 0;
    cp.cmd_pause = 0;
    cp.modified = 0;
}

void ControlPanelConfigDev::fillInCmdData(int cmd_id)
{
    if (cmd_id == 0) {
        resetCmdData();
        cp.button_mode = ButtonNone;
        return;
    }
    ControlPanelCmdData *cmd = nullptr;
    if (!controlPanelMgr || !controlPanelMgr->getCommandPointer(cp.funct_id, cmd_id, cp.button_mode, &cmd))
        return;
    cp.actor_type = PanelActorTypes(cmd->actor_type);
    cp.actor_id = cmd->actor_id;
    cp.actor_vendor = VendorTypes(cmd->actor_vendor);
    cp.cmd_type = PanelCmdTypes(cmd->cmd_type);
    cp.cmd_id = cmd->cmd_id;
    cp.v1 = cmd->v1;
    cp.v2 = cmd->v2;
    cp.v3 = cmd->v3;
    cp.cmd_time = cmd->cmd_time;
    cp.cmd_program = cmd->cmd_program;
    cp.cmd_color = cmd->cmd_color;
    cp.cmd_pause = cmd->cmd_pause;
    cp.modified = 0;
}

// Another function (or none): an open popup edits a command of the old one.
void ControlPanelConfigDev::functSelected(int funct_id)
{
    closePopup();
    fillInCpData(funct_id);
    if (cp.button_mode != ButtonNone)
        buttonModeSelected(cp.button_mode);
    if (configUi)
        configUi->styleActiveModeButton(cp.button_mode, 1);
    updateButtonIcons();
    setWidgets();
}

void ControlPanelConfigDev::buttonModeSelected(ButtonModes button_mode)
{
    if (cp.funct_id == 0)
        return;
    closePopup();
    cp.cmd_id = 0;
    cp.cmd_type = CmdNone;
    cp.cmd_program = 0;
    cp.cmd_color = 0;
    cp.cmd_pause = 0;
    cp.modified = 0;
    cp.button_mode = button_mode;
    plan->markFunction(cp.funct_id);
    if (button_mode == ButtonUpShort || button_mode == ButtonDownShort || button_mode == ButtonUpLong
        || button_mode == ButtonDownLong || button_mode == ButtonStop)
        showModeCommands();
    setWidgets();
}

void ControlPanelConfigDev::showModeCommands()
{
    {
        const QSignalBlocker blocker(ui->vrm_commandList);
        ui->vrm_commandList->clear();
        if (const QMap<int, ControlPanelCmdData> *map = modeCommands(cp.button_mode)) {
            for (const ControlPanelCmdData &cmd : *map)
                addCmdToList(&cmd);
        }
    }
    cp.cmd_type = CmdNone;
    cp.cmd_program = 0;
    cp.cmd_color = 0;
    cp.cmd_id = 0;
    cp.cmd_pause = 0;
    markOnDevList();
    markCmdType();
}

QString ControlPanelConfigDev::describe(const ControlPanelCmdData *cmd) const
{
    if (!actorMgr)
        return QString();
    return actorMgr->createCmdDesc(PanelCmdTypes(cmd->cmd_type), PanelActorTypes(cmd->actor_type), cmd->actor_id,
                                   VendorTypes(cmd->actor_vendor), cmd->v1, cmd->v2, cmd->v3, cmd->cmd_pause,
                                   cmd->cmd_time, cmd->cmd_program, cmd->cmd_color);
}

void ControlPanelConfigDev::addCmdToList(const ControlPanelCmdData *cmd)
{
    auto *item = new QListWidgetItem(describe(cmd));
    item->setData(Qt::UserRole, cmd->cmd_id);
    item->setSizeHint(QSize(100, 30));
    ui->vrm_commandList->addItem(item);
}

void ControlPanelConfigDev::markOnDevList()
{
    ui->vrm_devList->clearSelection();
    if (cp.actor_type == ActorNone || !model)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(Qt::UserRole).toInt() == cp.actor_type && index.data(Qt::UserRole + 1).toInt() == cp.actor_id) {
            ui->vrm_devList->selectionModel()->select(index, QItemSelectionModel::Select);
            ui->vrm_devList->scrollTo(index, QAbstractItemView::EnsureVisible);
            return;
        }
    }
}

void ControlPanelConfigDev::markCmdType()
{
    if (actorMgr)
        actorMgr->fillInCmdCombo(ui->vrm_commandCombo, cp.actor_type, cp.button_mode, cp.actor_vendor);
    const QSignalBlocker blocker(ui->vrm_commandCombo);
    const int index = ui->vrm_commandCombo->findData(int(cp.cmd_type));
    ui->vrm_commandCombo->setCurrentIndex(index < 0 ? 0 : index);
    qDebug() << "ControlPanelConfigDev::markCmdType";
}

void ControlPanelConfigDev::markCmdSelected()
{
    plan->clearExceptPanels();
    plan->mark(cp.actor_type, cp.actor_id);
    plan->fit();
    markOnDevList();
    markCmdType();
}

void ControlPanelConfigDev::devItemClicked(QModelIndex idx)
{
    if (!idx.isValid())
        return;
    const PanelActorTypes oldType = cp.actor_type;
    const VendorTypes oldVendor = cp.actor_vendor;
    cp.actor_type = PanelActorTypes(idx.data(Qt::UserRole).toInt());
    cp.actor_id = idx.data(Qt::UserRole + 1).toInt();
    cp.actor_vendor = VendorTypes(idx.data(Qt::UserRole + 2).toInt());
    qDebug() << "ControlPanelConfigDev::devItemClicked actor_type:" << int(cp.actor_type)
             << "actor_id:" << cp.actor_id << "actor_vendor:" << int(cp.actor_vendor);
    if (cp.actor_type != oldType) {
        markCmdType();
        cp.cmd_type = PanelCmdTypes(ui->vrm_commandCombo->currentData().toInt());
    }
    if (cp.actor_vendor != oldVendor && actorMgr)
        actorMgr->setDefaultCmdValues(&cp.v1, &cp.v2, &cp.v3, cp.actor_vendor);
    if (ConfigItemView *configItemView = plan->plan()) {
        configItemView->resetCircuitItems();
        configItemView->resetJaloItems();
        configItemView->resetWindowItems();
        configItemView->resetMotionItems();
    }
    if (cp.cmd_id != 0)
        cp.modified = 1;
    setWidgets();
    if (cp.actor_id != 0) {
        plan->mark(cp.actor_type, cp.actor_id);
        plan->fit();
    }
}

void ControlPanelConfigDev::cmdItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    fillInCmdData(item->data(Qt::UserRole).toInt());
    markCmdSelected();
    markCmdType();
    setWidgets();
}

void ControlPanelConfigDev::cmdIndexChanged(int idx)
{
    const int type = ui->vrm_commandCombo->itemData(idx).toInt();
    if (cp.cmd_id != 0)
        cp.modified = 1;
    cp.cmd_type = PanelCmdTypes(type);
    setWidgets();
}

// The popup edits a copy of the buffer's values; OK writes them back, and the
// page reads them when the popup reports its closing.
void ControlPanelConfigDev::cmdParamClicked()
{
    if (paramPopup)
        return;
    QWidget *stack = ui->stackedWidget;
    CmdParamPopup *popup = nullptr;
    if (cp.actor_vendor == VendorXComfort) {
        auto *p = new CmdParamXc(this, stack, true);
        p->setContent(&cp.v1, cp.cmd_type);
        p->calcPosition(stack, ui->menuGraphicsView->viewport()->width());
        popup = p;
    } else if (cp.actor_vendor == VendorDovanta && cp.actor_type == ActorDimmer) {
        auto *p = new CmdParamDvDimmer(this, stack, dovantaMgr, true);
        p->setContent(&cp.v1, &cp.cmd_time, &cp.cmd_program, cp.cmd_type);
        p->calcPosition(stack, ui->menuGraphicsView->viewport()->width());
        popup = p;
    } else if ((cp.actor_vendor == VendorDovanta || cp.actor_vendor == VendorWago) && cp.actor_type == ActorRgb) {
        auto *p = new CmdParamDvRgb(this, stack, dovantaMgr, true);
        p->setContent(&cp.v1, &cp.v2, &cp.v3, &cp.cmd_time, &cp.cmd_program, &cp.cmd_color, cp.cmd_type);
        p->calcPosition(stack, ui->menuGraphicsView->viewport()->width());
        popup = p;
    } else if (cp.actor_vendor == VendorNone && cp.actor_type == ActorPause) {
        auto *p = new CmdParamPause(this, stack, true);
        p->setContent(&cp.cmd_pause, cp.cmd_type);
        p->calcPosition(stack, ui->menuGraphicsView->viewport()->width());
        popup = p;
    } else {
        qWarning() << "ControlPanelConfigDev::cmdParamClicked unknown vendor:" << int(cp.actor_vendor);
        return;
    }
    connect(popup, &CmdParamPopup::paramClosed, this, &ControlPanelConfigDev::cmdParamClosed);
    paramPopup = popup;
    popup->start(true);
}

void ControlPanelConfigDev::closePopup()
{
    if (paramPopup)
        paramPopup->close();
}

QString ControlPanelConfigDev::paramText() const
{
    if (!actorMgr)
        return QString();
    return Popup::plainText(actorMgr->getCmdParamString(cp.cmd_type, cp.actor_vendor, cp.v1, cp.v2, cp.v3, cp.cmd_pause, cp.cmd_time,
                                       cp.cmd_program, cp.cmd_color));
}

void ControlPanelConfigDev::cmdParamClosed(bool modified)
{
    ui->vrm_cmdParamsLabel->setText(paramText());
    if (cp.cmd_id != 0 && modified) {
        cp.modified = 1;
        setWidgets();
    }
}

// What must be chosen before a command is sent: a target (never a section
// heading of the list), a command kind, and for the gateway family a program
// or colour where the command runs one.
bool ControlPanelConfigDev::checkCommand()
{
    QString error;
    if (ui->vrm_commandCombo->currentData().toInt() == 0)
        error = tr("Wybierz komendę dla tego urządzenia z rozwijalnego menu");
    else if (cp.actor_id == 0)
        error = tr("Wybierz urządzenie z listy");
    else if (cp.actor_vendor == VendorDovanta && (cp.cmd_type == CmdDimProgram || cp.cmd_type == CmdRgbProgram)
             && cp.cmd_program == 0)
        error = tr("Wybierz program dla komendy \"Włącz program\"");
    else if (cp.actor_vendor == VendorDovanta && cp.cmd_type == CmdRgbColor && cp.cmd_color == 0)
        error = tr("Wybierz kolor dla komendy \"Włącz kolor\"");
    if (error.isEmpty())
        return true;
    Helper::showInfoPage(error, ui, 1);
    return false;
}

void ControlPanelConfigDev::addCommandClicked()
{
    if (checkCommand())
        sendXmlCommand();
}

void ControlPanelConfigDev::modCommandClicked()
{
    if (cp.modified) {
        if (!checkCommand())
            return;
        sendXmlCommand();
    }
    if (cp.order_modified)
        saveCmdOrder();
}

void ControlPanelConfigDev::deleteCommandClicked()
{
    if (cp.cmd_id == 0) {
        qWarning() << "ControlPanelConfigDev::deleteCommandClicked no command selected";
        return;
    }
    if (!stillHeld(cp.cmd_id))
        return;
    emit sendToServer(
        PanelConfigRequest::deleteCommand(QStringLiteral("delCommand"), cp.funct_id, cp.button_mode, cp.cmd_id));
}

void ControlPanelConfigDev::sendXmlCommand()
{
    if (!stillHeld(cp.modified ? cp.cmd_id : 0))
        return;
    Request request(QStringLiteral("panel"), cp.modified ? QStringLiteral("modCommand") : QStringLiteral("addCommand"));
    QDomElement cmd = request.appendElement(QStringLiteral("cmd"));
    cmd.setAttribute(QStringLiteral("funct_id"), cp.funct_id);
    cmd.setAttribute(QStringLiteral("button_mode"), int(cp.button_mode));
    cmd.setAttribute(QStringLiteral("actor_type"), int(cp.actor_type));
    cmd.setAttribute(QStringLiteral("actor_id"), cp.actor_id);
    cmd.setAttribute(QStringLiteral("actor_vendor"), int(cp.actor_vendor));
    cmd.setAttribute(QStringLiteral("cmd_id"), cp.modified ? cp.cmd_id : 0);
    cmd.setAttribute(QStringLiteral("cmd_type"), int(cp.cmd_type));
    cmd.setAttribute(QStringLiteral("cmd_data"),
                     PanelConfigRequest::cmdData(cp.v1, cp.v2, cp.v3, cp.cmd_time, cp.cmd_program, cp.cmd_color,
                                                 cp.cmd_pause));
    emit sendToServer(request.document());
}

void ControlPanelConfigDev::saveCmdOrder()
{
    if (!stillHeld(0))
        return;
    emit sendToServer(PanelConfigRequest::saveOrder(QStringLiteral("saveCmdOrder"), cp.funct_id, cp.button_mode,
                                                    CommandPagePlan::ids(ui->vrm_commandList)));
}

void ControlPanelConfigDev::cancelAddCommand()
{
    closePopup();
    resetCmdData();
    markOnDevList();
    markCmdType();
    ui->vrm_commandList->clearSelection();
    plan->clearExceptPanels();
    plan->mark(ActorPanelFunction, cp.funct_id);
    cp.order_modified = 0;
    setWidgets();
}

void ControlPanelConfigDev::cmdOrderModified()
{
    cp.order_modified = 1;
    setWidgets();
}

void ControlPanelConfigDev::cmdAdded(int funct_id, int cmd_id)
{
    if (funct_id != cp.funct_id)
        return;
    ControlPanelCmdData *cmd = nullptr;
    if (!controlPanelMgr || !controlPanelMgr->getCommandPointer(funct_id, cmd_id, cp.button_mode, &cmd)) {
        qCritical() << "ControlPanelConfigDev::cmdAdded there is no pointer for cmd_id:" << cmd_id;
        return;
    }
    // An id the list shows already was replaced in the model (or belongs to
    // the other press): its row is rewritten, never doubled.
    if (QListWidgetItem *row = CommandPagePlan::row(ui->vrm_commandList, cmd_id))
        row->setText(describe(cmd));
    else
        addCmdToList(cmd);
    plan->markFunction(funct_id);
    updateButtonIcons();
}

void ControlPanelConfigDev::cmdModified(int funct_id, int cmd_id)
{
    if (funct_id != cp.funct_id)
        return;
    ControlPanelCmdData *cmd = nullptr;
    if (!controlPanelMgr || !controlPanelMgr->getCommandPointer(funct_id, cmd_id, cp.button_mode, &cmd)) {
        qCritical() << "ControlPanelConfigDev::cmdModified there is no pointer for cmd_id:" << cmd_id;
        return;
    }
    if (cmd_id == cp.cmd_id)
        cp.modified = 0;
    Helper::setListItemText(ui->vrm_commandList, cmd_id, describe(cmd), false, true);
    setWidgets();
}

// Deleted here or by another client: an open popup on that command closes
// without writing, and the next selected row (if any) is loaded.
void ControlPanelConfigDev::cmdDeleted(int funct_id, int cmd_id)
{
    if (funct_id != cp.funct_id)
        return;
    if (cmd_id == cp.cmd_id)
        closePopup();
    Helper::removeListItem(ui->vrm_commandList, cmd_id);
    const QList<QListWidgetItem *> selected = ui->vrm_commandList->selectedItems();
    if (!selected.isEmpty()) {
        cmdItemClicked(selected.first());
    } else {
        resetCmdData();
        ui->vrm_devList->clearSelection();
    }
    plan->markFunction(funct_id);
    updateButtonIcons();
    setWidgets();
}

void ControlPanelConfigDev::cmdOrderChanged(int funct_id, ButtonModes button_mode)
{
    if (funct_id != cp.funct_id || button_mode != cp.button_mode)
        return;
    cp.order_modified = 0;
    closePopup();
    showModeCommands();
    setWidgets();
}

// The list page selects no function right after, which resets the page.
void ControlPanelConfigDev::functionDeleted(int funct_id)
{
    if (funct_id == cp.funct_id)
        closePopup();
}

void ControlPanelConfigDev::functionRestored(int funct_id)
{
    if (funct_id == cp.funct_id)
        updateButtonIcons();
}

void ControlPanelConfigDev::updateButtonIcons()
{
    if (cp.funct_id == 0 || !configUi)
        return;
    const struct
    {
        ButtonModes mode;
        QPushButton *button;
        bool left;
    } presses[] = {
        {ButtonUpShort, ui->vrm_upShortButton, true},     {ButtonUpLong, ui->vrm_upLongButton, true},
        {ButtonDownShort, ui->vrm_downShortButton, false}, {ButtonDownLong, ui->vrm_downLongButton, false},
        {ButtonStop, ui->vrm_stopButton, false},
    };
    for (const auto &press : presses) {
        const QMap<int, ControlPanelCmdData> *map = modeCommands(press.mode);
        configUi->setButtonIcon(press.button, map && !map->isEmpty(), press.left);
    }
}

// Nothing is sent for a function or command deleted meanwhile (by another
// client, say): cmd_id 0 asks for the function only.
bool ControlPanelConfigDev::stillHeld(int cmd_id) const
{
    if (cmd_id == 0)
        return function() != nullptr;
    ControlPanelCmdData *cmd = nullptr;
    return controlPanelMgr && controlPanelMgr->getCommandPointer(cp.funct_id, cmd_id, cp.button_mode, &cmd);
}

void ControlPanelConfigDev::setWidgets()
{
    if (cp.funct_id == 0)
        return;
    if (cp.button_mode == ButtonNone) {
        for (QWidget *w : {static_cast<QWidget *>(ui->vrm_devList), static_cast<QWidget *>(ui->vrm_commandCombo),
                           static_cast<QWidget *>(ui->vrm_delCommand), static_cast<QWidget *>(ui->vrm_addCommand),
                           static_cast<QWidget *>(ui->vrm_modCommand), static_cast<QWidget *>(ui->vrm_cmdParamsLabel),
                           static_cast<QWidget *>(ui->vrm_cmdParamsButton)})
            w->setEnabled(false);
        ui->vrm_cmdParamsLabel->clear();
        Helper::setStyleProperty(ui->vrm_modCommand, QStringLiteral("active"), false);
        return;
    }
    ui->vrm_devList->setEnabled(true);
    ui->vrm_commandCombo->setEnabled(cp.actor_id != 0);
    const bool params = actorMgr && actorMgr->hasCmdParams(cp.cmd_type, cp.actor_vendor);
    ui->vrm_cmdParamsButton->setEnabled(params);
    ui->vrm_cmdParamsLabel->setText(params ? paramText() : QString());
    ui->vrm_delCommand->setEnabled(cp.cmd_id != 0);
    const bool changed = cp.modified || cp.order_modified;
    ui->vrm_modCommand->setEnabled(changed);
    Helper::setStyleProperty(ui->vrm_modCommand, QStringLiteral("active"), changed);
    ui->vrm_addCommand->setEnabled(cp.cmd_type != CmdNone && cp.cmd_id == 0 && cp.actor_id != 0);
}
