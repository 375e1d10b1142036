/*
 * Edits the event commands of a panel function, whose targets are tasks or a pause. The target
 * list is built by enterPage from the task kinds passed to setTaskKinds, plus one fixed pause row.
 * As on the devices page, clicks write into the buffer cp, setWidgets derives the controls from
 * it, and commandRequest sends it. Event commands carry no vendor, so calls that want one get
 * VendorNone. When a task changes or disappears, panelTaskModified and panelTaskDeleted bring the
 * list into step.
 */
#include "panels/control-panel-config-event.h"

#include "catalogue/actor-mgr.h"
#include "commands/cmd-param-pause.h"
#include "core/helper.h"
#include "panels/command-fields.h"
#include "panels/command-page-plan.h"
#include "panels/control-panel-config-ui.h"
#include "panels/control-panel-mgr.h"
#include "panels/panel-config-request.h"
#include "ui_main-window.h"
#include "widgets/popup-support.h"
#include "widgets/row-height-delegate.h"

#include <QDebug>
#include <QSignalBlocker>

namespace {

// Shared by the command list and by the headings and task rows of the target list, so both lists
// keep one row size.
const QSize rowSize(100, 60);

// The short presses have event commands.
CommandPageParts eventPageParts(Ui::MainWindow *ui)
{
    CommandPageParts parts(ui->vrm_graphView4, ControlPanelConfigEvent::mgId, ui->vrm_commandList3, rowSize,
                           ui->vrm_modEvent, {ButtonUpShort, ButtonDownShort}, QStringLiteral("delEventCommand"));
    parts.paramsLabel = ui->vrm_eventParamsLabel;
    parts.logOtherPress = true;
    parts.orderRequest = QStringLiteral("saveEventCmdOrder");
    return parts;
}

} // namespace

ControlPanelConfigEvent::ControlPanelConfigEvent(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                                                 ControlPanelConfigUi *configUi, ConfigItemView *configItemView,
                                                 ActorMgr *actorMgr)
    : TypedCommandPage(parent, ui, controlPanelMgr, configUi, configItemView, actorMgr, cp, eventPageParts(ui),
                       &ControlPanelMgr::getEventCommandPointer, &ControlPanelFunctionData::eventCmdMap)
{
    // The buffer is reset before any handler is connected and can read it.
    fillInCpData(0);
    connect(ui->vrm_addEvent, &QPushButton::clicked, this, &ControlPanelConfigEvent::addClicked);
    connect(ui->vrm_delEvent, &QPushButton::clicked, this, &ControlPanelConfigEvent::delClicked);
    connect(ui->vrm_modEvent, &QPushButton::clicked, this, &ControlPanelConfigEvent::modCommandClicked);
    connect(ui->vrm_cancelAddEvent, &QPushButton::clicked, this, &ControlPanelConfigEvent::cancelAddClicked);
    connect(ui->vrm_eventList, &QListWidget::itemClicked, this, &ControlPanelConfigEvent::eventItemClicked);
    connect(ui->vrm_eventCmdCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ControlPanelConfigEvent::eventCmdComboChanged);
    connect(ui->vrm_eventParamsButton, &QPushButton::clicked, this, &ControlPanelConfigEvent::cmdParamClicked);

    CommandPagePlan::prepareList(ui->vrm_eventList, Qt::ElideMiddle);
    CommandPagePlan::prepareList(ui->vrm_commandList3, Qt::ElideRight);
    ui->vrm_eventCmdCombo->setItemDelegate(new RowHeightDelegate(ui->vrm_eventCmdCombo));
    // Event commands exist for the two short presses only.
    for (QPushButton *button : {ui->vrm_upLongButton3, ui->vrm_downLongButton3, ui->vrm_stopButton3})
        button->setEnabled(false);
    ui->vrm_eventParamsLabel->setTextFormat(Qt::PlainText);
    declareValues();
    setWidgets();
}

// Only the pause popup opens here.
CmdParamPause *ControlPanelConfigEvent::openPopup() const
{
    // The cast gives the concrete type that shownParams is called with in sentValues. It yields
    // null when no popup is open, so callers can test the result directly.
    return qobject_cast<CmdParamPause *>(ControlPanelCommandPage::openPopup());
}

void ControlPanelConfigEvent::setTaskKinds(const QList<EventTaskKind> &kinds)
{
    // Only stores the kinds; the list on screen changes the next time enterPage runs.
    taskKinds = kinds;
}

// The task models come before the panels in a transfer: a list on show
// follows them at once, a hidden one is built when its page is entered.
void ControlPanelConfigEvent::settingsControlPanelReady()
{
    if (ui->vrm_stackedWidget->currentWidget() == ui->vrm_eventPage)
        enterPage();
}

// The task list is built each time the page is shown.
void ControlPanelConfigEvent::enterPage()
{
    // Clearing deletes the items and with them the selection, which is why markOnDevList runs
    // again at the end.
    ui->vrm_eventList->clear();
    // The order here is the order on screen. A task kind that has no entry in this table does not
    // appear in the list.
    const struct
    {
        PanelActorTypes kind;
        QString heading;
    } sections[] = {
        {ActorCronTask, tr("####    Funkcje okresowe    ####")},
        {ActorLogicTask, tr("####    Funkcje logiczne    ####")},
        {ActorMotionTask, QStringLiteral("####    Czujniki ruchu    ####")},
        {ActorHarmonogramTask, QStringLiteral("####    Harmonogramy temperatury    ####")},
    };
    for (const auto &section : sections) {
        addHeading(section.heading);
        for (const EventTaskKind &kind : qAsConst(taskKinds)) {
            // A source without an ids function is skipped, as there would be nothing to call; its
            // heading is still shown.
            if (kind.kind != section.kind || !kind.ids)
                continue;
            const QList<int> ids = kind.ids();
            for (int id : ids)
                addTaskRow(taskText(kind.kind, id), id, kind.kind);
        }
    }
    addHeading(QStringLiteral("####    Pauza wykonania    ####"));
    // The pause is no task and has no id of its own. It gets 1 because 0 is read as no target by
    // markOnDevList and setWidgets.
    addTaskRow(QStringLiteral("Pauza wykonania"), 1, ActorPause);
    markOnDevList();
}

void ControlPanelConfigEvent::addHeading(const QString &text)
{
    auto *item = new QListWidgetItem(text);
    // Id 0 makes a clicked heading count as no target: setWidgets then keeps the kind combo and
    // Add disabled.
    item->setData(Qt::UserRole, 0);
    item->setData(Qt::UserRole + 1, 0);
    item->setTextAlignment(Qt::AlignCenter);
    item->setSizeHint(rowSize);
    ui->vrm_eventList->addItem(item);
}

void ControlPanelConfigEvent::addTaskRow(const QString &text, int id, PanelActorTypes kind)
{
    auto *item = new QListWidgetItem(text);
    // The first role holds the id and the second the kind, the reverse of the devices page's
    // model. Code that reads this list must keep to that order.
    item->setData(Qt::UserRole, id);
    item->setData(Qt::UserRole + 1, int(kind));
    item->setSizeHint(rowSize);
    ui->vrm_eventList->addItem(item);
}

// The first source of the right kind that can supply texts answers. If there is none, the row
// still gets a readable fallback.
QString ControlPanelConfigEvent::taskText(PanelActorTypes kind, int id) const
{
    for (const EventTaskKind &source : taskKinds) {
        if (source.kind == kind && source.text)
            return source.text(id);
    }
    return tr("Nieznana funkcja");
}

void ControlPanelConfigEvent::fillInCpData(int funct_id)
{
    // Here the whole buffer goes back to its defaults, parameters included; the devices page keeps
    // v1 to v3 in this case.
    if (funct_id == 0) {
        cp = CpEventData();
        return;
    }
    cp.funct_id = funct_id;
    // With an unknown function the new id stays in the buffer, but target and command are left
    // uncleared.
    if (!function()) {
        qWarning() << "ControlPanelConfigEvent::fillInCpData there is no funct pointer funct_id:" << funct_id;
        return;
    }
    resetCmdData();
    // resetCmdData does not touch program and colour, so a change of function clears them here.
    cp.cmd_program = 0;
    cp.cmd_color = 0;
}

// Function, press and parameter values stay; only the command, its target and its kind are
// cleared.
void ControlPanelConfigEvent::resetCmdData()
{
    cp.cmd_id = 0;
    cp.actor_id = 0;
    cp.actor_type = ActorNone;
    cp.cmd_type = CmdNone;
    cp.modified = 0;
}

void ControlPanelConfigEvent::fillInCmdData(int cmd_id)
{
    if (cmd_id == 0) {
        // The function survives the reset, while the press and the parameters return to their
        // defaults.
        const int funct_id = cp.funct_id;
        cp = CpEventData();
        cp.funct_id = funct_id;
        return;
    }
    const ControlPanelEventCmdData *cmd = command(cmd_id);
    // An id without a record leaves the buffer as it was.
    if (!cmd)
        return;
    cp.cmd_id = cmd->cmd_id;
    cp.actor_id = cmd->actor_id;
    cp.cmd_type = PanelCmdTypes(cmd->cmd_type);
    cp.actor_type = PanelActorTypes(cmd->actor_type);
    cp.modified = 0;
    takeCommandValues(cp, *cmd);
}

// The target and the pause length stay, so a further command for them needs only a kind.
void ControlPanelConfigEvent::dropCommand()
{
    cp.cmd_id = 0;
    cp.cmd_type = CmdNone;
    cp.modified = 0;
}

// The task's text; the picture tells activation (or a pause) from deactivation.
void ControlPanelConfigEvent::showRow(QListWidgetItem *row, const ControlPanelEventCmdData *cmd) const
{
    row->setText(createCmdDesc(cmd));
    row->setIcon(QIcon(cmd->cmd_type == CmdTaskActivate || cmd->cmd_type == CmdPause
                           ? QStringLiteral(":/images/icon-ok.png")
                           : QStringLiteral(":/images/icon-error.png")));
}

QVariantList ControlPanelConfigEvent::valuesOf(const ControlPanelEventCmdData &cmd) const
{
    // Four entries, without a vendor. Their positions have to match sentValues, valueNames and
    // fillInValues.
    return {cmd.actor_type, cmd.actor_id, cmd.cmd_type, cmd.pack()};
}

// The pause as an open popup shows it.
QVariantList ControlPanelConfigEvent::sentValues() const
{
    const CpEventData shown = shownParams(openPopup(), cp);
    return {int(cp.actor_type), cp.actor_id, int(cp.cmd_type),
            PanelConfigRequest::cmdData(shown.v1, shown.v2, shown.v3, shown.cmd_time, shown.cmd_program,
                                        shown.cmd_color, shown.cmd_pause)};
}

QStringList ControlPanelConfigEvent::valueNames() const
{
    return {QStringLiteral("actor_type"), QStringLiteral("actor_id"), QStringLiteral("cmd_type"),
            QStringLiteral("cmd_data")};
}

void ControlPanelConfigEvent::fillInValues(const QVariantList &values)
{
    // value() returns an empty QVariant beyond the end of the list, so missing entries become 0 or
    // an empty string instead of failing.
    cp.actor_type = PanelActorTypes(values.value(0).toInt());
    cp.actor_id = values.value(1).toInt();
    cp.cmd_type = PanelCmdTypes(values.value(2).toInt());
    takeCommandValues(cp, CmdDataValues::unpack(values.value(3).toString()));
}

QString ControlPanelConfigEvent::createCmdDesc(const ControlPanelEventCmdData *cmd) const
{
    // Task texts are fetched by id at the time of the call and not stored in the command, so a row
    // filled after a renaming shows the new name.
    switch (cmd->actor_type) {
    case ActorHarmonogramTask:
    case ActorCronTask:
    case ActorLogicTask:
    case ActorMotionTask:
        return taskText(PanelActorTypes(cmd->actor_type), cmd->actor_id);
    case ActorPause:
        // A pause has no name to look up; its row joins the type name and the formatted length.
        if (actorMgr)
            return tr("%1: %2").arg(actorMgr->getActorTypeName(ActorPause), actorMgr->getPauseTimeString(cmd->cmd_pause));
        return QString();
    default:
        qWarning() << "ControlPanelConfigEvent::createCmdDesc unsupported actor_type:" << cmd->actor_type;
        return tr("Nieznana funkcja");
    }
}

void ControlPanelConfigEvent::markOnDevList()
{
    // Slots connected to the list are not told about the selection made here.
    const QSignalBlocker blocker(ui->vrm_eventList);
    ui->vrm_eventList->clearSelection();
    if (cp.actor_id == 0 || cp.actor_type == ActorNone)
        return;
    // The loop does not stop at a match, so the view scrolls to the last matching row.
    QListWidgetItem *last = nullptr;
    for (int row = 0; row < ui->vrm_eventList->count(); ++row) {
        QListWidgetItem *item = ui->vrm_eventList->item(row);
        if (item->data(Qt::UserRole).toInt() == cp.actor_id && item->data(Qt::UserRole + 1).toInt() == cp.actor_type) {
            item->setSelected(true);
            last = item;
        }
    }
    if (last)
        ui->vrm_eventList->scrollToItem(last);
}

void ControlPanelConfigEvent::markCmdType()
{
    // The combo is filled for the type in cp, so the type must be set before this call.
    showCommandKinds(ui->vrm_eventCmdCombo, cp.actor_type, VendorNone, cp.cmd_type);
    qDebug() << "ControlPanelConfigEvent::markCmdType";
}

void ControlPanelConfigEvent::markTask()
{
    plan->clearExceptPanels();
    plan->mark(cp.actor_type, cp.actor_id);
    plan->fit();
}

void ControlPanelConfigEvent::markCmdSelected()
{
    markTask();
    markOnDevList();
    markCmdType();
}

void ControlPanelConfigEvent::eventItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // Kept to see whether the kinds have to be listed anew. From one ActorCronTask row to another
    // the chosen kind stays; from there to the pause row it is read back from the refilled combo.
    const PanelActorTypes oldType = cp.actor_type;
    cp.actor_id = item->data(Qt::UserRole).toInt();
    cp.actor_type = PanelActorTypes(item->data(Qt::UserRole + 1).toInt());
    if (cp.actor_type != oldType) {
        markCmdType();
        cp.cmd_type = PanelCmdTypes(ui->vrm_eventCmdCombo->currentData().toInt());
    }
    // A command that is not stored yet has cmd_id 0 and must not be flagged, or commandRequest
    // would send a change instead of an addition.
    if (cp.cmd_id != 0)
        cp.modified = 1;
    // Runs for headings too, so the marks of the previous task disappear from the plan.
    markTask();
    setWidgets();
}

void ControlPanelConfigEvent::eventCmdComboChanged(int idx)
{
    // An emptied combo reports index -1, whose missing data reads as 0.
    cp.cmd_type = PanelCmdTypes(ui->vrm_eventCmdCombo->itemData(idx).toInt());
    if (cp.cmd_id != 0)
        cp.modified = 1;
    setWidgets();
}

void ControlPanelConfigEvent::cmdParamClicked()
{
    // Only a pause has parameters to edit here; tasks are turned away before any popup is created.
    if (cp.actor_type != ActorPause) {
        qWarning() << "ControlPanelConfigEvent::cmdParamClicked unknown actor_type:" << int(cp.actor_type);
        return;
    }
    if (openPopup())
        return;
    QWidget *stack = ui->stackedWidget;
    auto *popup = new CmdParamPause(this, stack, true);
    // The popup gets the address of the field in cp, so the buffer has to outlive it.
    popup->setContent(&cp.cmd_pause, cp.cmd_type);
    popup->calcPosition(stack, ui->menuGraphicsView->viewport()->width());
    showPopup(popup);
}

QString ControlPanelConfigEvent::paramText() const
{
    if (!actorMgr)
        return QString();
    return Popup::plainText(actorMgr->getCmdParamString(cp.cmd_type, VendorNone, cp.v1, cp.v2, cp.v3, cp.cmd_pause, cp.cmd_time,
                                       cp.cmd_program, cp.cmd_color));
}

bool ControlPanelConfigEvent::checkCommand()
{
    // The combo's own entry is tested and not cp.cmd_type; an empty combo also reads as 0 and so
    // fails.
    if (ui->vrm_eventCmdCombo->currentData().toInt() != 0)
        return true;
    Helper::showInfoPage(tr("Wybierz komendę dla tego zdarzenia z rozwijalnego menu"), ui, 1);
    return false;
}

void ControlPanelConfigEvent::addClicked()
{
    addCommand();
}

void ControlPanelConfigEvent::modCommandClicked()
{
    saveChanges();
}

void ControlPanelConfigEvent::delClicked()
{
    deleteCommand();
}

QDomDocument ControlPanelConfigEvent::commandRequest() const
{
    // The flag sets request name and id together: command 4 after an edit gives modEventCommand
    // with id 4, otherwise addEventCommand with id 0. The vendor is left out with nullopt.
    return PanelConfigRequest::command(
        cp.modified ? QStringLiteral("modEventCommand") : QStringLiteral("addEventCommand"), cp.funct_id,
        cp.button_mode, cp.modified ? cp.cmd_id : 0, cp.actor_type, cp.actor_id, std::nullopt, cp.cmd_type,
        PanelConfigRequest::cmdData(cp.v1, cp.v2, cp.v3, cp.cmd_time, cp.cmd_program, cp.cmd_color, cp.cmd_pause));
}

void ControlPanelConfigEvent::cancelAddClicked()
{
    cancelCommand();
}

void ControlPanelConfigEvent::panelTaskModified(PanelActorTypes actor_type, int actor_id)
{
    QListWidgetItem *found = nullptr;
    for (int row = 0; row < ui->vrm_eventList->count(); ++row) {
        QListWidgetItem *item = ui->vrm_eventList->item(row);
        if (item->data(Qt::UserRole).toInt() == actor_id && item->data(Qt::UserRole + 1).toInt() == actor_type)
            found = item;
    }
    // The text is asked for again, so the task's source must already hold the new name. The row is
    // changed in place and keeps its selection; a task not in the list is ignored.
    if (found && actor_type != ActorPause)
        found->setText(taskText(actor_type, actor_id));
}

// Every event command of every function that acts on the deleted task is
// deleted at the controller, one request each.
void ControlPanelConfigEvent::panelTaskDeleted(PanelActorTypes actor_type, int actor_id)
{
    // The arguments follow the roles of the rows, id first and kind second.
    Helper::removeListItem(ui->vrm_eventList, actor_id, int(actor_type));
    if (!controlPanelMgr)
        return;
    for (auto it = controlPanelMgr->functionMap.cbegin(); it != controlPanelMgr->functionMap.cend(); ++it) {
        // The map returned for a mode is dereferenced without a test, so this list may name only
        // presses that have event commands.
        for (ButtonModes mode : {ButtonUpShort, ButtonDownShort}) {
            // A task used once under one function and twice under another leads to three requests.
            // The maps must not lose entries while these loops run, since that would invalidate
            // their iterators.
            for (const ControlPanelEventCmdData &cmd : *it.value().eventCmdMap(mode)) {
                if (cmd.actor_type == actor_type && cmd.actor_id == actor_id)
                    requestDelete(it.key(), mode, cmd.cmd_id);
            }
        }
    }
}

void ControlPanelConfigEvent::updateButtonIcons()
{
    // There may be no record for the current id; the icons then stay as they are.
    ControlPanelFunctionData *funct = function();
    if (!funct || !configUi)
        return;
    configUi->setButtonIcon(ui->vrm_upShortButton3, !funct->upShortEventCmd.isEmpty(), true);
    configUi->setButtonIcon(ui->vrm_downShortButton3, !funct->downShortEventCmd.isEmpty(), false);
}

void ControlPanelConfigEvent::setWidgets()
{
    if (cp.funct_id == 0)
        return;
    if (cp.button_mode == ButtonNone) {
        for (QWidget *w : {static_cast<QWidget *>(ui->vrm_eventList), static_cast<QWidget *>(ui->vrm_addEvent),
                           static_cast<QWidget *>(ui->vrm_delEvent), static_cast<QWidget *>(ui->vrm_cancelAddEvent),
                           static_cast<QWidget *>(ui->vrm_eventCmdCombo), static_cast<QWidget *>(ui->vrm_eventParamsLabel),
                           static_cast<QWidget *>(ui->vrm_eventParamsButton)})
            w->setEnabled(false);
        {
            // Setting the index would otherwise call eventCmdComboChanged, which overwrites
            // cp.cmd_type, may set modified and enters setWidgets again. The braces release the
            // block right after the change.
            const QSignalBlocker blocker(ui->vrm_eventCmdCombo);
            ui->vrm_eventCmdCombo->setCurrentIndex(0);
        }
        ui->vrm_eventParamsLabel->clear();
        Helper::setStyleProperty(ui->vrm_modEvent, QStringLiteral("active"), false);
        return;
    }
    ui->vrm_eventList->setEnabled(true);
    ui->vrm_cancelAddEvent->setEnabled(true);
    ui->vrm_eventCmdCombo->setEnabled(cp.actor_id != 0);
    // The same vendor must be asked for here and in paramText, so that the text shown belongs to
    // the parameters tested.
    const bool params = actorMgr && actorMgr->hasCmdParams(cp.cmd_type, VendorNone);
    ui->vrm_eventParamsButton->setEnabled(params);
    ui->vrm_eventParamsLabel->setText(params ? paramText() : QString());
    markSaveButton(cp.modified);
    // A loaded command can be deleted but not added again: cmd_id 9 enables Delete only. Add needs
    // cmd_id 0 together with a kind and a target.
    ui->vrm_delEvent->setEnabled(cp.cmd_id != 0);
    ui->vrm_addEvent->setEnabled(cp.cmd_type != CmdNone && cp.cmd_id == 0 && cp.actor_id != 0);
}
