/*
 * Lets a short panel press be given temperature programs for sets of heated rooms. Clicks in the
 * room and program lists are gathered in the edit buffer cp, setWidgets then enables what that
 * buffer allows, and adding or saving turns it into a request. For an existing command the data
 * runs the other way: its record is copied into cp and from there marked on the lists and the
 * plan. The base page reaches this code through the overridden methods. The room and program
 * models supply ids and names, and either may be absent.
 */
#include "panels/control-panel-config-temp.h"

#include "core/helper.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"
#include "panels/command-page-plan.h"
#include "panels/control-panel-config-ui.h"
#include "panels/control-panel-mgr.h"
#include "panels/panel-config-request.h"
#include "ui_main-window.h"

#include <QDebug>

namespace {

// The short presses have temperature commands; their order is not saved.
CommandPageParts tempPageParts(Ui::MainWindow *ui)
{
    // A press added to this list also needs its button left enabled by the constructor and an icon
    // in updateButtonIcons, which both assume the two short presses.
    CommandPageParts parts(ui->vrm_graphView3, ControlPanelConfigTemp::mgId, ui->vrm_commandList2, QSize(100, 30),
                           ui->vrm_modProgram, {ButtonUpShort, ButtonDownShort}, QStringLiteral("delTempCommand"));
    parts.logOtherPress = true;
    return parts;
}

} // namespace

// While the base constructor runs, cp is not yet constructed, so nothing may read its values
// there. The body is the first place where virtual calls such as fillInCpData and setWidgets reach
// this class's overrides.
ControlPanelConfigTemp::ControlPanelConfigTemp(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                                               ControlPanelConfigUi *configUi, ConfigItemView *configItemView,
                                               RoomMgr *roomMgr, TempProgMgr *tempProgMgr)
    : TypedCommandPage(parent, ui, controlPanelMgr, configUi, configItemView, nullptr, cp, tempPageParts(ui),
                       &ControlPanelMgr::getTempCommandPointer, &ControlPanelFunctionData::tempCmdMap)
    , roomMgr(roomMgr)
    , tempProgMgr(tempProgMgr)
{
    fillInCpData(0);
    connect(ui->vrm_addProgram, &QPushButton::clicked, this, &ControlPanelConfigTemp::addClicked);
    connect(ui->vrm_delProgram, &QPushButton::clicked, this, &ControlPanelConfigTemp::delClicked);
    connect(ui->vrm_modProgram, &QPushButton::clicked, this, &ControlPanelConfigTemp::modClicked);
    connect(ui->vrm_cancelAddProgram, &QPushButton::clicked, this, &ControlPanelConfigTemp::cancelAddClicked);
    connect(ui->vrm_roomList, &QListWidget::itemClicked, this, &ControlPanelConfigTemp::roomItemClicked);
    connect(ui->vrm_programList, &QListWidget::itemClicked, this, &ControlPanelConfigTemp::programItemClicked);

    for (QListWidget *list : {ui->vrm_roomList, ui->vrm_programList, ui->vrm_commandList2})
        CommandPagePlan::prepareList(list, Qt::ElideMiddle);
    // Temperature commands exist for the two short presses only.
    for (QPushButton *button : {ui->vrm_upLongButton2, ui->vrm_downLongButton2, ui->vrm_stopButton2})
        button->setEnabled(false);
    declareValues();
    setWidgets();
}

// Changes the row's text and nothing else, which is what lets programsChanged rename rows without
// touching the values they keep.
void ControlPanelConfigTemp::showRow(QListWidgetItem *row, const ControlPanelTempCmdData *cmd) const
{
    row->setText(createCmdDesc(cmd));
}

// Built again with each panel configuration: every heated room and every
// program once.
void ControlPanelConfigTemp::settingsControlPanelReady()
{
    loadRooms();
    loadPrograms();
}

// Unlike loadPrograms this rebuilds from nothing, so the selection in the list is lost. The list
// is cleared before the model is checked: without a model it ends up empty, not stale.
void ControlPanelConfigTemp::loadRooms()
{
    ui->vrm_roomList->clear();
    if (!roomMgr)
        return;
    for (const RoomDataStruct &room : qAsConst(roomMgr->roomMap)) {
        if (!room.heatcfg)
            continue;
        auto *item = new QListWidgetItem(roomMgr->getRoomCN(room.room_id));
        // The id travels in UserRole, and roomItemClicked reads it back from there; the visible
        // text is free to change.
        item->setData(Qt::UserRole, room.room_id);
        item->setSizeHint(QSize(100, 30));
        ui->vrm_roomList->addItem(item);
    }
}

// Rows are kept in place and only those of programs added or gone change,
// so that the user's choice and the list's scroll stay.
void ControlPanelConfigTemp::loadPrograms()
{
    QListWidget *list = ui->vrm_programList;
    // Adding and removing rows can emit selection signals that would look like the user's choice.
    // The previous blocking state is put back at the end, in case a caller had already blocked the
    // list.
    const bool wasBlocked = list->blockSignals(true);
    // Runs from the last row up, so that taking a row out does not shift the ones still to be
    // checked. Without a program model every row goes.
    for (int row = list->count() - 1; row >= 0; --row) {
        QListWidgetItem *item = list->item(row);
        if (tempProgMgr && tempProgMgr->progMap.contains(item->data(Qt::UserRole).toInt()))
            continue;
        // The chosen row taken out would hand the choice to its neighbour.
        if (item == list->currentItem())
            list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        // takeItem hands ownership to the caller, so the row has to be deleted here.
        delete list->takeItem(row);
    }
    if (tempProgMgr) {
        int row = 0;
        // Relies on the surviving rows standing in the map's order, so a mismatch means a missing
        // program. With rows 2, 5 and programs 2, 3, 5, row 1 holds 5 instead of 3; 3 is inserted
        // there, 5 moves to row 2 and matches on the next pass.
        for (auto it = tempProgMgr->progMap.cbegin(); it != tempProgMgr->progMap.cend(); ++it, ++row) {
            QListWidgetItem *item = list->item(row);
            if (!item || item->data(Qt::UserRole).toInt() != it.key()) {
                item = new QListWidgetItem;
                item->setData(Qt::UserRole, it.key());
                item->setSizeHint(QSize(100, 30));
                list->insertItem(row, item);
            }
            item->setText(tempProgMgr->getProgramCN(it.key()));
        }
    }
    list->blockSignals(wasBlocked);
}

// The controller's programs changed (another panel's add, delete or rename,
// or a transfer): the list follows, and the rows of the press name each
// program as it is now called.
// The rows name the programs anew. The values each row keeps stay what the
// page listed: a transfer's commands are matched to the ones listed before
// it (followTransfer), whichever comes first.
void ControlPanelConfigTemp::programsChanged()
{
    loadPrograms();
    // Held commands that have no row or no record at the moment are passed over.
    for (int cmd_id : heldIds()) {
        QListWidgetItem *row = commandRow(cmd_id, false);
        if (const ControlPanelTempCmdData *cmd = command(cmd_id); row && cmd)
            showRow(row, cmd);
    }
}

// A program deleted since it was chosen is not sent; without the programs'
// model there is nothing to judge by.
bool ControlPanelConfigTemp::programGone() const
{
    // The buffer can still name a deleted program, because loadPrograms takes out the row but
    // leaves cp.sp_id alone. The message is shown here, so callers just return on true.
    if (!tempProgMgr || tempProgMgr->progMap.contains(cp.sp_id))
        return false;
    Helper::showInfoPage(tr("Tego programu już nie ma"), ui, 1);
    return true;
}

// Id 0 means no function and puts the whole buffer back to its defaults. For a real function only
// the command part is reset, so the press stays as it was.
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
    resetCmdData();
}

// Leaves funct_id and button_mode alone: the user stays on the same function and press, ready to
// compose a new command. fillInCmdData(0) additionally drops the press.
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
    const ControlPanelTempCmdData *cmd = command(cmd_id);
    if (!cmd)
        return;
    // The rooms are copied, so edits on the page stay in cp and do not alter the stored record. A
    // freshly loaded command counts as unchanged until a list is clicked.
    cp.cmd_id = cmd->cmd_id;
    cp.rooms = cmd->rooms;
    cp.sp_id = cmd->sp_id;
    cp.modified = 0;
}

void ControlPanelConfigTemp::dropCommand()
{
    cp.cmd_id = 0;
    cp.sp_id = 0;
    cp.modified = 0;
    ui->vrm_programList->clearSelection();
    ui->vrm_roomList->clearSelection();
}

namespace {
// Packs the rooms into one text value, in the order given: rooms 3 and 7 become "3,7", and no
// rooms give an empty text. fillInValues undoes it.
QString roomList(const QList<int> &rooms)
{
    QStringList ids;
    for (int room_id : rooms)
        ids << QString::number(room_id);
    return ids.join(QLatin1Char(','));
}
} // namespace

// The order here, program first and rooms second, must be the same in sentValues and valueNames,
// and fillInValues reads by these positions.
QVariantList ControlPanelConfigTemp::valuesOf(const ControlPanelTempCmdData &cmd) const
{
    return {cmd.sp_id, roomList(cmd.rooms)};
}

QVariantList ControlPanelConfigTemp::sentValues() const
{
    return {cp.sp_id, roomList(cp.rooms)};
}

QStringList ControlPanelConfigTemp::valueNames() const
{
    return {QStringLiteral("sp_id"), QStringLiteral("rooms")};
}

void ControlPanelConfigTemp::fillInValues(const QVariantList &values)
{
    cp.sp_id = values.value(0).toInt();
    cp.rooms.clear();
    // Skipping empty parts matters for a command without rooms: splitting an empty text would
    // otherwise yield one empty part, read as room 0.
    for (const QString &room : values.value(1).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
        cp.rooms << room.toInt();
}

QString ControlPanelConfigTemp::createCmdDesc(const ControlPanelTempCmdData *cmd) const
{
    // A room is named only when it is the single one and the room model exists; several rooms, or
    // none, get the general wording.
    const QString rooms = cmd->rooms.size() == 1 && roomMgr ? roomMgr->getRoomCN(cmd->rooms.first())
                                                            : tr("Wiele pomieszczeń");
    const QString program = tempProgMgr ? tempProgMgr->getProgramCN(cmd->sp_id) : QString();
    // Both texts go in with one arg call, so a "%2" inside a room name is not taken for the
    // program's place.
    return tr("\"%1\" program \"%2\"").arg(rooms, program);
}

// Carries cp to the lists, the opposite of the click handlers. Old selections are cleared first,
// so that rooms of the previous command do not stay marked.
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

// Reads the whole selection, not the clicked item, because a click may also deselect a room. The
// plan is cleared and marked again to match.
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
    // Only an existing command can be modified. commandRequest picks its kind by this flag, so
    // setting it with cmd_id 0 would send a change request for no command.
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

// Needs no check for missing rooms or program, since setWidgets enables the add button only when
// both are chosen.
void ControlPanelConfigTemp::addClicked()
{
    if (programGone())
        return;
    sendCommand();
}

// The save button is enabled without regard to rooms or program, so a command whose last room was
// deselected gets this far and has to be stopped here.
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
    if (programGone())
        return;
    sendCommand();
}

void ControlPanelConfigTemp::delClicked()
{
    deleteCommand();
}

QDomDocument ControlPanelConfigTemp::commandRequest() const
{
    // With modified at 0 this is an add request with command id 0; with command 12 modified it is
    // a change request carrying 12.
    return PanelConfigRequest::tempCommand(
        cp.modified ? QStringLiteral("modTempCommand") : QStringLiteral("addTempCommand"), cp.funct_id,
        cp.button_mode, cp.modified ? cp.cmd_id : 0, cp.sp_id, cp.rooms);
}

void ControlPanelConfigTemp::cancelAddClicked()
{
    cancelCommand();
}

void ControlPanelConfigTemp::updateButtonIcons()
{
    ControlPanelFunctionData *funct = function();
    if (!funct || !configUi)
        return;
    // Lit when the press has at least one stored temperature command. This looks at the function's
    // record, not at cp, so unsaved edits do not show.
    configUi->setButtonIcon(ui->vrm_upShortButton2, !funct->upShortTempCmd.isEmpty(), true);
    configUi->setButtonIcon(ui->vrm_downShortButton2, !funct->downShortTempCmd.isEmpty(), false);
}

void ControlPanelConfigTemp::setWidgets()
{
    if (cp.funct_id == 0)
        return;
    const bool press = cp.button_mode != ButtonNone;
    for (QWidget *w : {static_cast<QWidget *>(ui->vrm_roomList), static_cast<QWidget *>(ui->vrm_programList),
                       static_cast<QWidget *>(ui->vrm_cancelAddProgram)})
        w->setEnabled(press);
    // Add and save exclude each other through cmd_id. Rooms {3} and program 5 with cmd_id 0 enable
    // add alone; once a command is chosen add is off, delete is on, and save waits for a change.
    ui->vrm_addProgram->setEnabled(press && !cp.rooms.isEmpty() && cp.sp_id != 0 && cp.cmd_id == 0);
    markSaveButton(press && cp.cmd_id != 0 && cp.modified);
    ui->vrm_delProgram->setEnabled(press && cp.cmd_id != 0);
}
