#include "panels/control-panel-command-page.h"

#include "catalogue/actor-mgr.h"
#include "commands/cmd-param-popup.h"
#include "core/helper.h"
#include "panels/command-fields.h"
#include "panels/command-page-plan.h"
#include "panels/control-panel-mgr.h"
#include "panels/panel-config-request.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {
const QString modifyKind = QStringLiteral("modify");
const QString addKind = QStringLiteral("add");
const QString deleteKind = QStringLiteral("delete");
const QString orderKind = QStringLiteral("order");
} // namespace

ControlPanelCommandPage::ControlPanelCommandPage(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                                                 ControlPanelConfigUi *configUi, ConfigItemView *configItemView,
                                                 ActorMgr *actorMgr, CommandPageBuffer &buffer,
                                                 const CommandPageParts &parts)
    : QObject(parent)
    , ui(ui)
    , controlPanelMgr(controlPanelMgr)
    , configUi(configUi)
    , actorMgr(actorMgr)
    , plan(std::make_unique<CommandPagePlan>(parts.view, configItemView, parts.mgId))
    , buffer(buffer)
    , parts(parts)
    , orderWait(records, orderKind)
    , answerWait(records)
{
    connect(&orderWait, &ListOrderWait::gaveUp, this, &ControlPanelCommandPage::orderGivenUp);
    connect(&answerWait, &RecordAnswerWait::gaveUp, this, &ControlPanelCommandPage::commandGivenUp);
    connect(parts.commandList, &QListWidget::itemClicked, this, &ControlPanelCommandPage::cmdItemClicked);
    if (!parts.orderRequest.isEmpty())
        connect(parts.commandList->model(), &QAbstractItemModel::rowsMoved, this,
                &ControlPanelCommandPage::cmdOrderModified);
}

ControlPanelCommandPage::~ControlPanelCommandPage() = default;

CmdParamPopup *ControlPanelCommandPage::openPopup() const
{
    return paramPopup;
}

ControlPanelFunctionData *ControlPanelCommandPage::function() const
{
    ControlPanelFunctionData *funct = nullptr;
    if (buffer.funct_id != 0 && controlPanelMgr)
        controlPanelMgr->getFunctionPointer(buffer.funct_id, &funct);
    return funct;
}

// Nothing is sent for a function or command deleted meanwhile (by another
// client, say): cmd_id 0 asks for the function only.
bool ControlPanelCommandPage::stillHeld(int cmd_id) const
{
    if (cmd_id == 0)
        return function() != nullptr;
    return holdsCommand(cmd_id);
}

// Another function (or none): an open popup edits a command of the old one.
void ControlPanelCommandPage::functSelected(int funct_id)
{
    const bool transfer = followingTransfer && funct_id == buffer.funct_id;
    followingTransfer = false;
    if (transfer) {
        followTransfer();
        return;
    }
    closePopup();
    fillInCpData(funct_id);
    if (buffer.button_mode != ButtonNone)
        buttonModeSelected(buffer.button_mode);
    updateButtonIcons();
    setWidgets();
}

void ControlPanelCommandPage::buttonModeSelected(ButtonModes button_mode)
{
    if (buffer.funct_id == 0)
        return;
    closePopup();
    dropCommand();
    buffer.button_mode = button_mode;
    plan->markFunction(buffer.funct_id);
    if (parts.presses.contains(button_mode))
        showModeCommands();
    else if (parts.logOtherPress)
        qWarning().nospace() << metaObject()->className()
                             << "::buttonModeSelected unsupported button_mode: " << int(button_mode);
    setWidgets();
}

// A press shown anew shows this page's order of it on its way as it was
// sent, not offered; nothing another list's order left stays offered.
void ControlPanelCommandPage::showModeCommands()
{
    if (!showCutOrder())
        listRows(orderWait.ids(orderKey(shownList())));
    commandsListed();
}

void ControlPanelCommandPage::listRows(const QList<int> &first)
{
    const QList<int> held = heldIds();
    QList<int> order;
    for (int id : first) {
        if (held.contains(id) && !order.contains(id))
            order << id;
    }
    for (int id : held) {
        if (!order.contains(id))
            order << id;
    }
    const QSignalBlocker blocker(parts.commandList);
    parts.commandList->clear();
    for (int id : qAsConst(order))
        showCommand(id, true);
}

void ControlPanelCommandPage::followRows(const QList<int> &first, bool loaded)
{
    QListWidget *list = parts.commandList;
    CommandPagePlan::refill(list, [this, list, &first, loaded] {
        listRows(first);
        if (loaded && CommandPagePlan::row(list, buffer.cmd_id))
            selectLoadedRow();
    });
    if (loaded && !CommandPagePlan::row(list, buffer.cmd_id))
        dropLoadedCommand();
}

QList<int> ControlPanelCommandPage::idsOfValues(const QVariantList &values) const
{
    QList<int> unmatched = heldIds();
    QList<int> ids;
    for (const QVariant &wanted : values) {
        for (int i = 0; i < unmatched.size(); ++i) {
            if (QVariant(recordValues(buffer.funct_id, unmatched.at(i), buffer.button_mode)) == wanted) {
                ids << unmatched.takeAt(i);
                break;
            }
        }
    }
    return ids;
}

QVariantList ControlPanelCommandPage::rowValues() const
{
    QVariantList values;
    for (int row = 0; row < parts.commandList->count(); ++row)
        values << parts.commandList->item(row)->data(rowValuesRole);
    return values;
}

// The commands the order named are found by their values: the transfer
// may have given them other ids.
bool ControlPanelCommandPage::showCutOrder()
{
    const QVariant cut = orderWait.cutOff(orderKey(shownList()));
    if (!cut.isValid())
        return false;
    listRows(idsOfValues(cut.toList().value(2).toList()));
    return true;
}

void ControlPanelCommandPage::commandsListed()
{
    buffer.cmd_id = 0;
    markOnDevList();
}

QListWidgetItem *ControlPanelCommandPage::addCommandRow(int cmd_id)
{
    QListWidgetItem *row = CommandPagePlan::newRow(QString(), cmd_id, parts.rowSize);
    parts.commandList->addItem(row);
    return row;
}

QListWidgetItem *ControlPanelCommandPage::commandRow(int cmd_id, bool add)
{
    if (QListWidgetItem *row = CommandPagePlan::row(parts.commandList, cmd_id))
        return row;
    return add ? addCommandRow(cmd_id) : nullptr;
}

void ControlPanelCommandPage::showTarget()
{
    markOnDevList();
}

void ControlPanelCommandPage::showCommandKinds(QComboBox *combo, PanelActorTypes actor_type, VendorTypes actor_vendor,
                                               PanelCmdTypes cmd_type)
{
    if (actorMgr)
        actorMgr->fillInCmdCombo(combo, actor_type, buffer.button_mode, actor_vendor);
    const QSignalBlocker blocker(combo);
    const int index = combo->findData(int(cmd_type));
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

void ControlPanelCommandPage::markSaveButton(bool changed)
{
    buffer.order_modified = !parts.orderRequest.isEmpty() && parts.presses.contains(buffer.button_mode)
                            && orderWait.offered(orderKey(shownList()), CommandPagePlan::ids(parts.commandList),
                                                 heldIds());
    const bool offered = changed || buffer.order_modified;
    parts.saveButton->setEnabled(offered);
    Helper::setStyleProperty(parts.saveButton, QStringLiteral("active"), offered);
}

void ControlPanelCommandPage::cmdItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    loadCommand(item->data(Qt::UserRole).toInt());
    markCmdSelected();
    setWidgets();
}

void ControlPanelCommandPage::loadCommand(int cmd_id)
{
    fillInCmdData(cmd_id);
    const QVariantList opened = records.openFrom(modifyKind, modifyKey(cmd_id), QVariant()).toList();
    if (cmd_id != 0 && buffer.cmd_id == cmd_id && opened.size() > 3) {
        form.fill(fieldsOf(opened.mid(3)));
        buffer.modified = RecordState::unsaved(form.values(),
                                               fieldsOf(recordValues(buffer.funct_id, cmd_id, buffer.button_mode)));
    }
    showingLoaded();
}

void ControlPanelCommandPage::showingLoaded()
{
    if (buffer.cmd_id != 0)
        records.showing(modifyKind, modifyKey(buffer.cmd_id), form.values());
    else
        records.closed(modifyKind);
}

QVariantMap ControlPanelCommandPage::fieldsOf(const QVariantList &values) const
{
    return CommandFields::of(valueNames(), values);
}

void ControlPanelCommandPage::declareValues()
{
    const QStringList names = valueNames();
    records.declare(modifyKind, {}, {names});
    for (int i = 0; i < names.size(); ++i)
        form.add(
            names.at(i), [this, i] { return sentValues().value(i); },
            [this, i](const QVariant &value) { writeValue(i, value); });
}

// A value written over what the form shows closes an open parameter popup
// first, its edits with it: it would go on showing the command replaced.
void ControlPanelCommandPage::writeValue(int index, const QVariant &value)
{
    if (sentValues().value(index) == value)
        return;
    closePopup();
    QVariantList values = sentValues();
    if (index >= values.size())
        return;
    values[index] = value;
    fillInValues(values);
}

// The plan and the lists show the form anew only where it changes: an open
// parameter popup goes on editing the user's values.
void ControlPanelCommandPage::keepLoaded(const QVariantMap &values, const QVariantMap &held)
{
    if (values != form.values()) {
        form.fill(values);
        markCmdSelected();
    }
    buffer.modified = RecordState::unsaved(form.values(), held);
}

QVariantList ControlPanelCommandPage::modifyKey(int cmd_id) const
{
    return {buffer.funct_id, int(buffer.button_mode), cmd_id};
}

bool ControlPanelCommandPage::tellGone(int cmd_id)
{
    if (stillHeld(cmd_id))
        return false;
    qWarning().nospace() << metaObject()->className() << " nothing to save: function " << buffer.funct_id
                         << " press " << int(buffer.button_mode) << " command " << cmd_id << " is gone";
    Helper::showInfoPage(cmd_id != 0 && function() ? tr("Tej komendy już nie ma") : tr("Tej funkcji już nie ma"), ui,
                         1);
    return true;
}

// The popup edits a copy of the buffer's values; OK writes them back, and the
// page reads them when the popup reports its closing.
void ControlPanelCommandPage::showPopup(CmdParamPopup *popup)
{
    connect(popup, &CmdParamPopup::paramClosed, this, &ControlPanelCommandPage::cmdParamClosed);
    paramPopup = popup;
    popup->start(true);
}

void ControlPanelCommandPage::closePopup()
{
    if (paramPopup)
        paramPopup->close();
}

QString ControlPanelCommandPage::paramText() const
{
    return QString();
}

// A loaded command is unsaved while it differs from what the controller
// holds: a popup moved and moved back changed nothing.
void ControlPanelCommandPage::cmdParamClosed(bool modified)
{
    if (parts.paramsLabel)
        parts.paramsLabel->setText(paramText());
    if (buffer.cmd_id != 0 && modified) {
        buffer.modified = buffer.modified
                          || RecordState::unsaved(form.values(), fieldsOf(recordValues(buffer.funct_id, buffer.cmd_id,
                                                                                       buffer.button_mode)));
        setWidgets();
    }
}

bool ControlPanelCommandPage::checkCommand()
{
    return true;
}

void ControlPanelCommandPage::addCommand()
{
    if (checkCommand())
        sendCommand();
}

void ControlPanelCommandPage::saveChanges()
{
    if (buffer.modified && tellOrderWaits(buffer.cmd_id))
        return;
    if (buffer.modified) {
        if (!checkCommand())
            return;
        sendCommand();
    }
    if (buffer.order_modified)
        saveCmdOrder();
}

void ControlPanelCommandPage::deleteCommand()
{
    if (buffer.cmd_id == 0 || tellGone(buffer.cmd_id) || tellOrderWaits(buffer.cmd_id))
        return;
    requestDelete(buffer.funct_id, buffer.button_mode, buffer.cmd_id);
}

void ControlPanelCommandPage::requestDelete(int funct_id, ButtonModes button_mode, int cmd_id)
{
    const ListKey list{funct_id, int(button_mode)};
    if (!orderKeeps(list, cmd_id)) {
        heldDeletes.append({list, cmd_id, recordValues(funct_id, cmd_id, int(button_mode)).mid(0, 2)});
        return;
    }
    records.sent(deleteKind, {funct_id, int(button_mode), cmd_id});
    emit sendToServer(PanelConfigRequest::deleteCommand(parts.deleteRequest, funct_id, button_mode, cmd_id));
}

void ControlPanelCommandPage::sendCommand()
{
    const int cmd_id = buffer.modified ? buffer.cmd_id : 0;
    if (tellGone(cmd_id))
        return;
    if (buffer.modified)
        answerWait.sent(modifyKind, modifyKey(buffer.cmd_id), form.values(), shownCommand());
    else
        records.sent(addKind, addKey(buffer.funct_id, buffer.button_mode, sentValues()), QVariantMap(),
                     shownCommand());
    emit sendToServer(commandRequest());
}

// A second save of the order on its way sends nothing; another order of
// that list waits for its answer, since it names the commands by the ids the
// first one changes, and so does an order while an add or delete of the list
// waits, since it would not name what the controller is about to hold. The
// order sent is the list's save: not offered while it waits.
void ControlPanelCommandPage::saveCmdOrder()
{
    if (tellGone(0))
        return;
    const QList<int> ids = CommandPagePlan::ids(parts.commandList);
    const ListKey list = shownList();
    const ListOrderWait::Held held = orderWait.held(orderKey(list), ids, {addKind, deleteKind});
    if (held != ListOrderWait::Held::No) {
        if (held != ListOrderWait::Held::Same) {
            qInfo().nospace() << metaObject()->className() << " held: the order of function " << list.first
                              << " press " << list.second << " waits for an answer";
            Helper::showInfoPage(ListOrderWait::heldText(held), ui, 1);
        }
        return;
    }
    orderWait.sent(orderKey(list), ids, QVariantList{shownCommand(), RecordState::idList(ids), rowValues()});
    emit sendToServer(PanelConfigRequest::saveOrder(parts.orderRequest, buffer.funct_id, buffer.button_mode, ids));
    setWidgets();
}

bool ControlPanelCommandPage::orderWaits(const ListKey &list) const
{
    return orderWait.waits(orderKey(list));
}

bool ControlPanelCommandPage::orderKeeps(const ListKey &list, int cmd_id) const
{
    return !orderWaits(list) || orderWait.ids(orderKey(list)).indexOf(cmd_id) + 1 == cmd_id;
}

bool ControlPanelCommandPage::tellOrderWaits(int cmd_id)
{
    const ListKey list = shownList();
    if (cmd_id != 0 ? orderKeeps(list, cmd_id) : !orderWaits(list))
        return false;
    qInfo().nospace() << metaObject()->className() << " held: the order of function " << list.first << " press "
                      << list.second << " waits for its answer";
    Helper::showInfoPage(ListOrderWait::orderWaitsText(), ui, 1);
    return true;
}

// The controller never answered: the list acts on the ids the page holds
// again, the deletes held for the order go by them, the user is told, and
// the order shown is offered to be sent again.
void ControlPanelCommandPage::orderGivenUp(const QVariantList &key)
{
    const ListKey list{key.value(0).toInt(), key.value(1).toInt()};
    qWarning().nospace() << metaObject()->className() << " the order of function " << list.first << " press "
                         << list.second << " was never answered";
    QList<int> owed;
    for (int i = heldDeletes.size() - 1; i >= 0; --i) {
        if (heldDeletes.at(i).list == list)
            owed.prepend(heldDeletes.takeAt(i).cmd_id);
    }
    const QList<int> held = listIds(list.first, list.second);
    for (int cmd_id : qAsConst(owed)) {
        if (held.contains(cmd_id))
            requestDelete(list.first, ButtonModes(list.second), cmd_id);
    }
    if (list == shownList() && parts.presses.contains(buffer.button_mode))
        setWidgets();
    Helper::showInfoPage(ListOrderWait::gaveUpText(), ui, 1);
}

QString ControlPanelCommandPage::gaveUpText()
{
    return tr("Sterownik nie potwierdził zmiany komendy");
}

void ControlPanelCommandPage::commandGivenUp(const QString &kind, const QVariantList &key, bool told)
{
    const int funct_id = key.value(0).toInt();
    const int button_mode = key.value(1).toInt();
    const int cmd_id = key.value(2).toInt();
    qWarning().nospace() << metaObject()->className() << " the change of function " << funct_id << " press "
                         << button_mode << " command " << cmd_id << " was never answered";
    const QVariantMap held = fieldsOf(recordValues(funct_id, cmd_id, button_mode));
    const RecordState::Followed followed = records.givenUp(kind, key, form.values(), held);
    if (followed.step == RecordState::FormStep::Refill) {
        refillCommand();
    } else if (followed.step == RecordState::FormStep::Unsaved) {
        keepLoaded(followed.values, held);
    }
    if (funct_id == buffer.funct_id && button_mode == int(buffer.button_mode)
        && parts.presses.contains(buffer.button_mode)) {
        showCommand(cmd_id, false);
        setWidgets();
    }
    if (told)
        Helper::showInfoPage(gaveUpText(), ui, 1);
}

// The deletes held for the order go, under the ids it gave their commands.
void ControlPanelCommandPage::orderAnswered(const ListKey &list, const QMap<int, int> &renumbered)
{
    orderWait.ended(orderKey(list));
    QList<int> held;
    for (int i = heldDeletes.size() - 1; i >= 0; --i) {
        if (heldDeletes.at(i).list == list)
            held.prepend(heldDeletes.takeAt(i).cmd_id);
    }
    for (int cmd_id : qAsConst(held)) {
        if (const int now = renumbered.value(cmd_id, 0))
            requestDelete(list.first, ButtonModes(list.second), now);
    }
}

QVariantList ControlPanelCommandPage::shownCommand() const
{
    return QVariantList{buffer.funct_id, int(buffer.button_mode), buffer.cmd_id} + sentValues();
}

void ControlPanelCommandPage::transferArrived()
{
    followingTransfer = function() != nullptr;
    sendOwedDeletes();
}

// No order waits after a transfer: what a deleted rule owes goes to the
// commands of the transfer's lists that still target it, each once.
void ControlPanelCommandPage::sendOwedDeletes()
{
    QList<QPair<ListKey, QVariantList>> owed;
    for (const HeldDelete &held : qAsConst(heldDeletes)) {
        if (!owed.contains({held.list, held.target}))
            owed.append({held.list, held.target});
    }
    heldDeletes.clear();
    for (const auto &[list, target] : qAsConst(owed)) {
        const QList<int> ids = listIds(list.first, list.second);
        for (int cmd_id : ids) {
            if (recordValues(list.first, cmd_id, list.second).mid(0, target.size()) == target)
                requestDelete(list.first, ButtonModes(list.second), cmd_id);
        }
    }
}

// The rows follow the transfer; the order this page sent that the transfer
// cut off, or an unsaved one, stays over the commands still held (found by
// their values) and is offered only where the transfer's order differs. A
// loaded command the user did not change is refilled from the command the
// transfer holds under its id; a changed one is kept unsaved while the
// transfer holds it under its id, else it is no longer loaded, with a word.
void ControlPanelCommandPage::followTransfer()
{
    updateButtonIcons();
    if (!parts.presses.contains(buffer.button_mode)) {
        setWidgets();
        return;
    }
    const bool ownOrder = orderWait.cutOff(orderKey(shownList())).isValid() || buffer.order_modified;
    RecordState::Followed followed;
    const QVariantMap held = fieldsOf(recordValues(buffer.funct_id, buffer.cmd_id, buffer.button_mode));
    if (buffer.cmd_id != 0) {
        const QListWidgetItem *row = CommandPagePlan::row(parts.commandList, buffer.cmd_id);
        const QVariantMap origin = fieldsOf(row ? row->data(rowValuesRole).toList() : QVariantList());
        followed = records.transferredInPlace(modifyKind, modifyKey(buffer.cmd_id), form.values(), origin,
                                              holdsCommand(buffer.cmd_id) ? &held : nullptr);
    }
    if (followed.step == RecordState::FormStep::Gone)
        dropLoadedCommand();
    followRows(ownOrder ? idsOfValues(rowValues()) : QList<int>(), buffer.cmd_id != 0);
    switch (followed.step) {
    case RecordState::FormStep::Gone:
        // The transfer holds no command under its id, or another one under
        // the user's change: the form closed.
        Helper::showInfoPage(tr("Tej komendy już nie ma"), ui, 1);
        break;
    case RecordState::FormStep::Refill:
    case RecordState::FormStep::Saved:
        refillCommand();
        break;
    case RecordState::FormStep::Unsaved:
        keepLoaded(followed.values, held);
        markCmdSelected();
        break;
    case RecordState::FormStep::Stay:
        showTarget();
        break;
    }
    setWidgets();
}

void ControlPanelCommandPage::closeForm()
{
    if (buffer.funct_id == 0)
        return;
    cancelCommand();
    records.closed(modifyKind);
    // An order given up or cut off is this user's: not offered to the next.
    orderWait.dropUnanswered();
    if (parts.presses.contains(buffer.button_mode))
        showModeCommands();
    setWidgets();
}

void ControlPanelCommandPage::cancelCommand()
{
    closePopup();
    resetCmdData();
    showTarget();
    parts.commandList->clearSelection();
    plan->clearExceptPanels();
    plan->mark(ActorPanelFunction, buffer.funct_id);
    if (parts.fitOnCancel)
        plan->fit();
    setWidgets();
}

void ControlPanelCommandPage::cmdOrderModified()
{
    setWidgets();
}

QVariantList ControlPanelCommandPage::addKey(int funct_id, int button_mode, const QVariantList &values)
{
    return QVariantList{funct_id, button_mode} + values;
}

// The rows of the shown press as the panel model has them. An unsaved order
// keeps the user's order of the commands that remain, an order on its way
// keeps the order sent, and new ones follow in the model's order. The loaded
// command stays loaded, under its new id where the press was renumbered,
// while the model holds it, opened from what it was opened from: a change
// the user made stays a change; an order that left it out took it, as a
// delete does.
void ControlPanelCommandPage::followModel(const QMap<int, int> *renumbered)
{
    if (!parts.presses.contains(buffer.button_mode))
        return;
    const bool loaded = buffer.cmd_id != 0;
    QList<int> listed = CommandPagePlan::ids(parts.commandList);
    if (renumbered) {
        for (int &id : listed)
            id = renumbered->value(id, 0);
        if (buffer.cmd_id != 0) {
            const int was = buffer.cmd_id;
            buffer.cmd_id = renumbered->value(was, 0);
            records.moved(modifyKind, modifyKey(was), modifyKey(buffer.cmd_id));
        }
    }
    QList<int> first;
    if (buffer.order_modified)
        first = listed;
    else if (!renumbered)
        first = orderWait.ids(orderKey(shownList()));
    followRows(first, loaded);
}

void ControlPanelCommandPage::selectLoadedRow()
{
    QListWidget *list = parts.commandList;
    const QSignalBlocker blocker(list);
    if (QListWidgetItem *row = CommandPagePlan::row(list, buffer.cmd_id))
        list->setCurrentItem(row);
    else
        list->clearSelection();
}

// The loaded command as saved: form, buffer and edit flag together. An
// open parameter popup follows when the command is as it shows it, and
// closes otherwise (writeValue).
void ControlPanelCommandPage::refillCommand()
{
    form.fill(fieldsOf(recordValues(buffer.funct_id, buffer.cmd_id, buffer.button_mode)));
    buffer.modified = 0;
    showingLoaded();
    markCmdSelected();
}

// The loaded command is gone: nothing is loaded in its place.
void ControlPanelCommandPage::dropLoadedCommand()
{
    closePopup();
    resetCmdData();
    records.closed(modifyKind);
    parts.commandList->clearSelection();
    showTarget();
    plan->markFunction(buffer.funct_id);
}

// The page's own add, while the page still builds that command, gets its
// row at the end, in view, the plan showing the function, and the same
// target and kind stay chosen for another add. Any other add is listed.
void ControlPanelCommandPage::cmdAdded(int funct_id, int cmd_id, int button_mode)
{
    if (funct_id != buffer.funct_id)
        return;
    const RecordState::Answer answer =
        records.confirmed(addKind, addKey(funct_id, button_mode, recordValues(funct_id, cmd_id, button_mode)));
    if (button_mode != buffer.button_mode) {
        updateButtonIcons();
        return;
    }
    if (!holdsCommand(cmd_id)) {
        qCritical() << metaObject()->className() << "there is no pointer for cmd_id:" << cmd_id;
        return;
    }
    if (answer.own && answer.madeFrom == QVariant(shownCommand())) {
        showCommand(cmd_id, true);
        if (QListWidgetItem *row = CommandPagePlan::row(parts.commandList, cmd_id))
            parts.commandList->scrollToItem(row);
        plan->markFunction(funct_id);
    } else {
        followModel();
        // The model replaced the loaded command under its id.
        if (cmd_id == buffer.cmd_id)
            refillCommand();
    }
    updateButtonIcons();
    setWidgets();
}

// What the confirmation does to the loaded command is the record state's
// call: saved, refilled, or the user's change kept unsaved (the command's
// values as one); the edit flag then says whether the form differs from what
// the controller holds.
void ControlPanelCommandPage::cmdModified(int funct_id, int cmd_id, int button_mode)
{
    if (funct_id != buffer.funct_id)
        return;
    const QVariantList key{funct_id, button_mode, cmd_id};
    const QVariantMap held = fieldsOf(recordValues(funct_id, cmd_id, button_mode));
    const RecordState::Answer answer = records.confirmed(modifyKind, key, held);
    if (button_mode != buffer.button_mode)
        return;
    if (!showCommand(cmd_id, false)) {
        qCritical() << metaObject()->className() << "there is no pointer for cmd_id:" << cmd_id;
        return;
    }
    if (cmd_id == buffer.cmd_id) {
        const QVariantMap shown = form.values();
        const RecordState::Followed followed = records.follow(modifyKind, key, answer, shown);
        if (followed.step == RecordState::FormStep::Refill)
            refillCommand();
        else if (followed.step == RecordState::FormStep::Unsaved)
            keepLoaded(followed.values, answer.held);
        else if (followed.step == RecordState::FormStep::Saved)
            buffer.modified = RecordState::unsaved(shown, answer.held);
    }
    setWidgets();
}

// The page's own delete of the loaded command loads the next selected row,
// if any. Any other delete (the page's own too, once the user went on to
// another command) takes its row, and the loaded command only when it was
// that one.
void ControlPanelCommandPage::cmdDeleted(int funct_id, int cmd_id, int button_mode)
{
    if (funct_id != buffer.funct_id)
        return;
    const bool own = records.confirmed(deleteKind, {funct_id, button_mode, cmd_id}).own;
    records.ended(modifyKind, {funct_id, button_mode, cmd_id});
    if (button_mode != buffer.button_mode) {
        updateButtonIcons();
        return;
    }
    if (own && cmd_id == buffer.cmd_id) {
        // An open popup on that command closes without writing.
        closePopup();
        Helper::removeListItem(parts.commandList, cmd_id);
        const QList<QListWidgetItem *> selected = parts.commandList->selectedItems();
        if (!selected.isEmpty()) {
            cmdItemClicked(selected.first());
        } else {
            resetCmdData();
            markOnDevList();
        }
        plan->markFunction(funct_id);
    } else {
        // The list makes a neighbour of the row it loses current: only the
        // loaded command's row stays selected.
        Helper::removeListItem(parts.commandList, cmd_id);
        if (cmd_id == buffer.cmd_id)
            dropLoadedCommand();
        else
            selectLoadedRow();
    }
    updateButtonIcons();
    setWidgets();
}

// The page's own order, while the page still shows what it was sent from,
// shows the list as saved, nothing loaded. Rows moved after it was sent stay
// in the user's order, unsaved; a command loaded or changed after it stays.
// Any other order renumbers the rows and the loaded command.
void ControlPanelCommandPage::cmdOrderChanged(int funct_id, int button_mode, const QMap<int, int> &renumbered)
{
    // The order confirmed: the old ids by their new places.
    QList<int> confirmed = renumbered.keys();
    std::sort(confirmed.begin(), confirmed.end(),
              [&renumbered](int a, int b) { return renumbered.value(a) < renumbered.value(b); });
    const RecordState::Answer answer =
        records.confirmed(orderKind, {funct_id, button_mode}, {{orderKind, RecordState::idList(confirmed)}});
    // A command under another id is another record: what was sent for it
    // under its old id is over.
    for (auto it = renumbered.cbegin(); it != renumbered.cend(); ++it) {
        if (it.key() != it.value()) {
            records.ended(modifyKind, {funct_id, button_mode, it.key()});
            records.ended(deleteKind, {funct_id, button_mode, it.key()});
        }
    }
    if (answer.own)
        orderAnswered({funct_id, button_mode}, renumbered);
    if (funct_id != buffer.funct_id || button_mode != buffer.button_mode)
        return;
    const QVariantList listed = RecordState::idList(CommandPagePlan::ids(parts.commandList));
    const QVariantList madeFrom = answer.madeFrom.toList();
    if (answer.own && madeFrom.mid(0, 2) == QVariantList{shownCommand(), listed}) {
        closePopup();
        CommandPagePlan::refill(parts.commandList, [this] { showModeCommands(); });
    } else {
        followModel(&renumbered);
    }
    setWidgets();
}

// Restored from any panel: the rows follow, and a loaded command that the
// restore kept shows as restored.
void ControlPanelCommandPage::functionRestored(int funct_id)
{
    if (funct_id != buffer.funct_id)
        return;
    followModel();
    if (buffer.cmd_id != 0)
        refillCommand();
    updateButtonIcons();
    setWidgets();
}
