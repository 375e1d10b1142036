/*
 * Edits the device commands of one press of a panel function through a single buffer, cp. Clicks
 * in the target list and the kind combo write into cp, and setWidgets then derives the state of
 * the controls from it. Loading a stored command copies the record into cp, so the record itself
 * is not touched by editing. The parameter popups receive pointers to fields of cp, and
 * commandRequest turns cp into an add or a change request depending on cp.modified.
 */
#include "panels/control-panel-config-dev.h"

#include "catalogue/actor-mgr.h"
#include "commands/cmd-param-dv-dimmer.h"
#include "commands/cmd-param-dv-rgb.h"
#include "commands/cmd-param-pause.h"
#include "commands/cmd-param-xc.h"
#include "commands/command-text.h"
#include "commands/command-text.h"
#include "commands/command-text.h"
#include "commands/command-text.h"
#include "core/helper.h"
#include "floorplan/config-item-view.h"
#include "lighting/dovanta-mgr.h"
#include "panels/command-fields.h"
#include "panels/command-page-plan.h"
#include "panels/control-panel-config-ui.h"
#include "panels/control-panel-mgr.h"
#include "panels/panel-config-request.h"
#include "ui_main-window.h"
#include "widgets/popup-support.h"
#include "widgets/row-height-delegate.h"

#include <QDebug>

namespace {

// Every press has a device list; the plan keeps its zoom when an edit is dropped.
CommandPageParts devPageParts(Ui::MainWindow *ui)
{
    CommandPageParts parts(ui->vrm_graphView2, ControlPanelConfigDev::mgId, ui->vrm_commandList, QSize(100, 30),
                           ui->vrm_modCommand,
                           {ButtonUpShort, ButtonDownShort, ButtonUpLong, ButtonDownLong, ButtonStop},
                           QStringLiteral("delCommand"));
    parts.paramsLabel = ui->vrm_cmdParamsLabel;
    parts.fitOnCancel = false;
    parts.orderRequest = QStringLiteral("saveCmdOrder");
    return parts;
}

} // namespace

// cp goes to the base before its own initialisers have run, because bases are built before
// members. The base constructor may bind it but must not read it.
ControlPanelConfigDev::ControlPanelConfigDev(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                                             ControlPanelConfigUi *configUi, QAbstractItemModel *model,
                                             ConfigItemView *configItemView, ActorMgr *actorMgr,
                                             DovantaMgr *dovantaMgr)
    : TypedCommandPage(parent, ui, controlPanelMgr, configUi, configItemView, actorMgr, cp, devPageParts(ui),
                       &ControlPanelMgr::getCommandPointer, &ControlPanelFunctionData::cmdMap)
    , model(model)
    , dovantaMgr(dovantaMgr)
{
    // cp gets its starting values before the signals are connected, so a handler does not meet a
    // half-prepared buffer.
    fillInCpData(0);
    connect(ui->vrm_addCommand, &QPushButton::clicked, this, &ControlPanelConfigDev::addCommandClicked);
    connect(ui->vrm_delCommand, &QPushButton::clicked, this, &ControlPanelConfigDev::deleteCommandClicked);
    connect(ui->vrm_modCommand, &QPushButton::clicked, this, &ControlPanelConfigDev::modCommandClicked);
    connect(ui->vrm_cancelAddCommand, &QPushButton::clicked, this, &ControlPanelConfigDev::cancelAddCommand);
    connect(ui->vrm_devList, &QListView::clicked, this, &ControlPanelConfigDev::devItemClicked);
    connect(ui->vrm_commandCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ControlPanelConfigDev::cmdIndexChanged);
    connect(ui->vrm_cmdParamsButton, &QPushButton::clicked, this, &ControlPanelConfigDev::cmdParamClicked);

    // Middle elision keeps both the start and the end of a long text visible.
    CommandPagePlan::prepareList(ui->vrm_devList, Qt::ElideMiddle);
    CommandPagePlan::prepareList(ui->vrm_commandList, Qt::ElideMiddle);
    ui->vrm_commandCombo->setItemDelegate(new RowHeightDelegate(ui->vrm_commandCombo));
    // Parameter texts name programs and colours from the controller; their
    // line breaks become real ones, and nothing in them is read as markup.
    ui->vrm_cmdParamsLabel->setTextFormat(Qt::PlainText);
    // These calls wait for this constructor body: virtual functions called while the base is being
    // built do not reach this class's overrides.
    declareValues();
    setWidgets();
}

void ControlPanelConfigDev::showRow(QListWidgetItem *row, const ControlPanelCmdData *cmd) const
{
    row->setText(describe(cmd));
}

// valuesOf, sentValues, valueNames and fillInValues have to agree on positions. The order is the
// one written out in sentValues: type, id, vendor, kind, packed parameters.
QVariantList ControlPanelConfigDev::valuesOf(const ControlPanelCmdData &cmd) const
{
    return CommandFields::deviceValues(cmd);
}

// The parameters as an open popup shows them.
QVariantList ControlPanelConfigDev::sentValues() const
{
    const CpDevData shown = shownParams(openPopup(), cp);
    // Target, vendor and kind come from cp itself, only the seven parameters from the popup's
    // copy. The enums are cast so that the list holds plain ints.
    return {int(cp.actor_type), cp.actor_id, int(cp.actor_vendor), int(cp.cmd_type),
            PanelConfigRequest::cmdData(shown.v1, shown.v2, shown.v3, shown.cmd_time, shown.cmd_program,
                                        shown.cmd_color, shown.cmd_pause)};
}

QStringList ControlPanelConfigDev::valueNames() const
{
    return CommandFields::deviceNames();
}

void ControlPanelConfigDev::fillInValues(const QVariantList &values)
{
    CommandFields::takeDeviceValues(cp, values);
}

void ControlPanelConfigDev::settingsControlPanelReady()
{
    // This has to happen before markOnDevList selects a row, since a view gets its selection model
    // together with its model.
    ui->vrm_devList->setModel(model);
}

// Zero empties the page but carries v1 to v3 over: with v1 at 50 before the call, it is still 50
// afterwards. Any other id changes the function and clears target and command, while the press, v1
// to v3 and cmd_time stay as they were.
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
        // The struct's own default is 0; an emptied page starts from 200 instead.
        cp.cmd_time = 200;
        return;
    }
    // The id is stored first because function() looks the record up by the ids in the buffer.
    cp.funct_id = funct_id;
    resetCmdData();
    if (!function())
        qCritical() << "ControlPanelConfigDev::fillInCpData there is no function pointer for funct_id:" << funct_id;
}

void ControlPanelConfigDev::resetCmdData()
{
    cp.actor_type = ActorNone;
    cp.actor_vendor = VendorNone;
    cp.actor_id = 0;
    clearCommandKind();
    cp.modified = 0;
}

// The command's id, kind and program, colour and pause; the target and the
// values stay for the next command.
void ControlPanelConfigDev::clearCommandKind()
{
    // A cmd_id of 0 means that no stored command is loaded. Later edits then do not set modified,
    // Delete is disabled and Add becomes possible. The modified flag is left to the callers.
    cp.cmd_id = 0;
    cp.cmd_type = CmdNone;
    cp.cmd_program = 0;
    cp.cmd_color = 0;
    cp.cmd_pause = 0;
}

// Copies a stored command into the buffer. Id 0 clears target and command instead, and an id
// without a record leaves the buffer as it was.
void ControlPanelConfigDev::fillInCmdData(int cmd_id)
{
    if (cmd_id == 0) {
        resetCmdData();
        // Without a press setWidgets disables the editing controls, so clearing the command this
        // way also ends editing until a press is picked.
        cp.button_mode = ButtonNone;
        return;
    }
    const ControlPanelCmdData *cmd = command(cmd_id);
    if (!cmd)
        return;
    cp.actor_type = PanelActorTypes(cmd->actor_type);
    cp.actor_id = cmd->actor_id;
    cp.actor_vendor = VendorTypes(cmd->actor_vendor);
    cp.cmd_type = PanelCmdTypes(cmd->cmd_type);
    cp.cmd_id = cmd->cmd_id;
    takeCommandValues(cp, *cmd);
    // The buffer now equals the record; the next change of target or kind sets the flag again.
    cp.modified = 0;
}

// The press picked on the selector is styled for the function shown.
void ControlPanelConfigDev::functSelected(int funct_id)
{
    // The base call comes first, so that the button styled belongs to the press held in cp after
    // the switch.
    ControlPanelCommandPage::functSelected(funct_id);
    if (configUi)
        configUi->styleActiveModeButton(cp.button_mode, 1);
}

// Unlike resetCmdData this keeps the target, so another command for the same device needs only a
// new kind.
void ControlPanelConfigDev::dropCommand()
{
    clearCommandKind();
    cp.modified = 0;
}

void ControlPanelConfigDev::commandsListed()
{
    clearCommandKind();
    showTarget();
}

void ControlPanelConfigDev::showTarget()
{
    markOnDevList();
    markCmdType();
}

QString ControlPanelConfigDev::describe(const ControlPanelCmdData *cmd) const
{
    return CommandText::of(actorMgr, *cmd);
}

// Looks the target up by type and id together, so id 5 of one type does not select id 5 of
// another. The search stops at the first match. Selecting through the selection model does not
// emit clicked, so devItemClicked is not run by it.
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
    // The kinds offered depend on the type and vendor in cp, so both must be set before this call.
    showCommandKinds(ui->vrm_commandCombo, cp.actor_type, cp.actor_vendor, cp.cmd_type);
    qDebug() << "ControlPanelConfigDev::markCmdType";
}

void ControlPanelConfigDev::markCmdSelected()
{
    // Old marks go first, and the view is fitted only once the new target is marked.
    plan->clearExceptPanels();
    plan->mark(cp.actor_type, cp.actor_id);
    plan->fit();
    showTarget();
}

void ControlPanelConfigDev::devItemClicked(QModelIndex idx)
{
    if (!idx.isValid())
        return;
    // The old type and vendor are kept to tell below which dependent values have to be renewed.
    const PanelActorTypes oldType = cp.actor_type;
    const VendorTypes oldVendor = cp.actor_vendor;
    cp.actor_type = PanelActorTypes(idx.data(Qt::UserRole).toInt());
    cp.actor_id = idx.data(Qt::UserRole + 1).toInt();
    cp.actor_vendor = VendorTypes(idx.data(Qt::UserRole + 2).toInt());
    qDebug() << "ControlPanelConfigDev::devItemClicked actor_type:" << int(cp.actor_type)
             << "actor_id:" << cp.actor_id << "actor_vendor:" << int(cp.actor_vendor);
    // A kind chosen for one type need not exist for another, so the combo is refilled and the kind
    // read back from it. Going from one dimmer to another dimmer keeps the kind.
    if (cp.actor_type != oldType) {
        markCmdType();
        cp.cmd_type = PanelCmdTypes(ui->vrm_commandCombo->currentData().toInt());
    }
    // Defaults are loaded only on a change of vendor; values already set survive a click on
    // another device of the same vendor.
    if (cp.actor_vendor != oldVendor && actorMgr)
        actorMgr->setDefaultCmdValues(&cp.v1, &cp.v2, &cp.v3, cp.actor_vendor);
    if (ConfigItemView *configItemView = plan->plan()) {
        configItemView->resetCircuitItems();
        configItemView->resetJaloItems();
        configItemView->resetWindowItems();
        configItemView->resetMotionItems();
    }
    // Only a stored command can be modified. With cmd_id 0 the buffer describes a new command, and
    // setting the flag would make commandRequest ask for a change.
    if (cp.cmd_id != 0)
        cp.modified = 1;
    setWidgets();
    // A row with id 0 names no target, so there is nothing to mark on the plan.
    if (cp.actor_id != 0) {
        plan->mark(cp.actor_type, cp.actor_id);
        plan->fit();
    }
}

void ControlPanelConfigDev::cmdIndexChanged(int idx)
{
    // For index -1, an emptied combo, itemData is invalid and reads as 0, the value checkCommand
    // takes as no kind chosen.
    const int type = ui->vrm_commandCombo->itemData(idx).toInt();
    if (cp.cmd_id != 0)
        cp.modified = 1;
    cp.cmd_type = PanelCmdTypes(type);
    setWidgets();
}

// Picks the popup by vendor and then by type: VendorWago with ActorRgb shares the popup of
// VendorDovanta, while VendorWago with ActorDimmer ends in the warning. The popup gets addresses
// inside cp, so cp has to stay in place while it is open; resets assign to it and do not replace
// it.
void ControlPanelConfigDev::cmdParamClicked()
{
    if (openPopup())
        return;
    QWidget *stack = ui->stackedWidget;
    CmdParamPopup *popup = nullptr;
    // This vendor is decided without looking at the type, and its popup edits v1 alone.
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
        // Also reached when the vendor is known but has no popup for this type.
        qWarning() << "ControlPanelConfigDev::cmdParamClicked unknown vendor:" << int(cp.actor_vendor);
        return;
    }
    showPopup(popup);
}

QString ControlPanelConfigDev::paramText() const
{
    if (!actorMgr)
        return QString();
    return Popup::plainText(actorMgr->getCmdParamString(cp.cmd_type, cp.actor_vendor, cp.v1, cp.v2, cp.v3, cp.cmd_pause, cp.cmd_time,
                                       cp.cmd_program, cp.cmd_color));
}

// What must be chosen before a command is sent: a target (never a section
// heading of the list), a command kind, and for the gateway family a program
// or colour where the command runs one.
bool ControlPanelConfigDev::checkCommand()
{
    // The first failing test supplies the message, so the user sees one request at a time. With
    // VendorDovanta, CmdRgbProgram and cmd_program 0 the program is asked for; the same values
    // with VendorWago pass.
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
    addCommand();
}

void ControlPanelConfigDev::modCommandClicked()
{
    saveChanges();
}

void ControlPanelConfigDev::deleteCommandClicked()
{
    if (cp.cmd_id == 0) {
        qWarning() << "ControlPanelConfigDev::deleteCommandClicked no command selected";
        return;
    }
    deleteCommand();
}

QDomDocument ControlPanelConfigDev::commandRequest() const
{
    // The modified flag decides the name and the id together: command 12 after an edit gives
    // modCommand with id 12, and an unmodified buffer gives addCommand with id 0.
    return PanelConfigRequest::command(
        cp.modified ? QStringLiteral("modCommand") : QStringLiteral("addCommand"), cp.funct_id, cp.button_mode,
        cp.modified ? cp.cmd_id : 0, cp.actor_type, cp.actor_id, int(cp.actor_vendor), cp.cmd_type,
        PanelConfigRequest::cmdData(cp.v1, cp.v2, cp.v3, cp.cmd_time, cp.cmd_program, cp.cmd_color, cp.cmd_pause));
}

void ControlPanelConfigDev::cancelAddCommand()
{
    cancelCommand();
}

// The list page selects no function right after, which resets the page.
void ControlPanelConfigDev::functionDeleted(int funct_id)
{
    // A popup stays open when some other function is deleted.
    if (funct_id == cp.funct_id)
        closePopup();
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
        // A press may have no map at all; that counts as having no commands.
        const QMap<int, ControlPanelCmdData> *map = modeCommands(press.mode);
        configUi->setButtonIcon(press.button, map && !map->isEmpty(), press.left);
    }
}

void ControlPanelConfigDev::setWidgets()
{
    if (cp.funct_id == 0)
        return;
    // Without a press there is nothing to edit. The casts give the widgets one common pointer
    // type, which the braced list needs.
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
    // Kinds depend on the target, so the combo stays disabled until one is chosen.
    ui->vrm_commandCombo->setEnabled(cp.actor_id != 0);
    const bool params = actorMgr && actorMgr->hasCmdParams(cp.cmd_type, cp.actor_vendor);
    ui->vrm_cmdParamsButton->setEnabled(params);
    ui->vrm_cmdParamsLabel->setText(params ? paramText() : QString());
    // Delete and Add exclude each other: cmd_id 7 enables Delete, while cmd_id 0 with a kind and a
    // target enables Add.
    ui->vrm_delCommand->setEnabled(cp.cmd_id != 0);
    markSaveButton(cp.modified);
    ui->vrm_addCommand->setEnabled(cp.cmd_type != CmdNone && cp.cmd_id == 0 && cp.actor_id != 0);
}
