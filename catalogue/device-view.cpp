/*
 * Runs the devices page: a click in the list copies the device into devData, fills the form and
 * asks the controller for a fresh status. The form is described by fields, name by name, so it can
 * be compared with what the models hold. records keeps track of saves on their way. Saves go out
 * through saveClicked; confirmations, statuses, renames, transfers and unanswered saves come back
 * through records and end in followForm, which decides what happens to the user's edits.
 * setWidgets has to run after devData changes and before the form is filled, because it selects
 * the family's widgets and rebuilds fields.
 */
#include "catalogue/device-view.h"

#include "core/actor-list-model.h"
#include "catalogue/actor-mgr.h"
#include "catalogue/device-mgr.h"
#include "catalogue/device-view-model.h"
#include "core/helper.h"
#include "core/record-answer-wait.h"
#include "core/request.h"
#include "ui_main-window.h"
#include "widgets/row-height-delegate.h"
#include "widgets/kinetic-scroll.h"

#include <QDebug>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace {

// The one kind of save this page files with records and answerWait; the device is told apart by
// shownKey.
const QString saveKind = QStringLiteral("deviceUpdate");

// A save's values by the names the request and the controller give them.
const QString nameField = QStringLiteral("name");
const QString modeField = QStringLiteral("onofftype");
const QString timeField = QStringLiteral("dimmer_time");
// Goes out as a child element with one entry for each kind, not as an attribute like the other
// three.
const QString errorsField = QStringLiteral("dispErr");

// Decides whether mode and time are fields of the form. A plain ActorCircuit is not among them.
bool isDimmable(int actor_type)
{
    return actor_type == ActorDimmer || actor_type == ActorRgb;
}

// Display-error kinds in one order, whatever order they were chosen or sent in.
QVariantList errorKinds(QList<int> ids)
{
    // Sorts its own copy. Example: 7, 2, 5 becomes 2, 5, 7, so the same choice made in another
    // order does not count as a change.
    std::sort(ids.begin(), ids.end());
    return RecordState::idList(ids);
}

// Chooses these display-error kinds, as set from a record, not by the user.
void selectErrors(QListWidget *list, const QVariantList &chosen)
{
    // The blocker sits on the selection model, not the list, because its selectionChanged is what
    // marks the form as edited.
    const QSignalBlocker blocker(list->selectionModel());
    // Each row is set, so earlier choices are undone. A chosen kind that the list does not offer
    // selects nothing.
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSelected(chosen.contains(list->item(row)->data(ActorListModel::IdRole).toInt()));
}

// The display-error kinds chosen, in the list's order.
QList<int> chosenErrors(const QListWidget *list)
{
    QList<int> chosen;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            chosen << list->item(row)->data(ActorListModel::IdRole).toInt();
    }
    return chosen;
}

// Shows a request on its way: active with a progress text when it is sent, inactive with the usual
// text once deviceStatusUpdated gets the reply.
void setMessage(const QString &msg, bool active, QPushButton *button)
{
    Helper::setStyleProperty(button, QStringLiteral("active"), active);
    button->setText(msg);
}

// Gateways have no status, no editable name and no display errors, so many steps below leave them
// out.
bool isGateway(int actor_type)
{
    return actor_type == ActorXcGateway || actor_type == ActorDvGateway;
}

// Kinds whose device name is the actor's own name at the controller.
bool hasEditableName(int actor_type)
{
    // A kind that is not listed, such as ActorCounter, shows its label read-only, and requestName
    // sends the stored name in its place. A new kind with a name of its own has to be added here,
    // or renaming it from this page stays impossible.
    switch (actor_type) {
    case ActorValve:
    case ActorCircuit:
    case ActorDimmer:
    case ActorRgb:
    case ActorJalo:
    case ActorWindowMotor:
    case ActorMotionSensor:
    case ActorWindowSensor:
    case ActorTempSensor:
    case ActorRadiator:
    case ActorHeatZone:
    case ActorHumiditySensor:
    case ActorHrv:
    case ActorKontrakton:
        return true;
    default:
        return false;
    }
}

} // namespace

// The name, description, date and mode pointers start on the xComfort page, so they are valid
// before a device is chosen; setWidgets moves them to the page of the family shown. answerWait
// works on the same records object that the form is compared through.
DeviceView::DeviceView(QObject *parent, Ui::MainWindow *ui, DeviceViewModel *model,
                       ConfigItemView *configItemView, DeviceMgr *deviceMgr, ActorMgr *actorMgr,
                       const ActorDirectory *actors)
    : QObject(parent),
      ui(ui),
      model(model),
      configItemView(configItemView),
      deviceMgr(deviceMgr),
      actorMgr(actorMgr),
      actors(actors),
      answerWait(new RecordAnswerWait(records, this)),
      updateTimer(new QTimer(this)),
      nameEdit(ui->dev_nameEdit_xc),
      descLabel(ui->dev_desc_xc),
      lastDateLabel(ui->dev_lastDate_xc),
      onOffTypeCombo(ui->dev_onOffType_xc),
      onOffTypeLabel(ui->dev_onOffTypeLabel_xc)
{
    ui->dev_graphView->setBackgroundBrush(Qt::black);
    // Creates planView, which fitPlan and resetPlanMarks use, so it comes before the view's
    // signals are connected.
    attachPlan();

    connect(ui->dev_graphView, qOverload<int, int, int>(&MGraphicsView::viewSet), this, &DeviceView::graphViewResized);
    connect(ui->dev_graphView, qOverload<int, int, int>(&MGraphicsView::viewResized), this,
            &DeviceView::graphViewResized);
    connect(ui->dev_list, &QListView::clicked, this, &DeviceView::devItemClicked);
    connect(ui->dev_statusButton, &QPushButton::clicked, this, &DeviceView::checkStatus);
    connect(ui->dev_updateButton, &QPushButton::clicked, this, &DeviceView::sendRefreshReq);
    connect(ui->dev_errorButton, &QPushButton::clicked, this, &DeviceView::errorButtonClicked);
    connect(ui->dev_saveButton, &QPushButton::clicked, this, &DeviceView::saveClicked);
    // textEdited fires for typing but not for setText, so filling the form does not mark it as
    // edited.
    for (QLineEdit *edit : {ui->dev_nameEdit_xc, ui->dev_nameEdit_dv})
        connect(edit, &QLineEdit::textEdited, this, [this] { setEdited(true); });
    for (QComboBox *combo : {ui->dev_onOffType_xc, ui->dev_onOffType_dv}) {
        // currentIndexChanged also fires when code sets the index, which is why setOnOffType
        // blocks the box while it writes.
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { setEdited(true); });
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &DeviceView::updateOnOffType);
    }
    connect(ui->dev_onOffTimeUp, &QPushButton::clicked, this, [this] { stepOnOffTime(1); });
    connect(ui->dev_onOffTimeDown, &QPushButton::clicked, this, [this] { stepOnOffTime(-1); });
    // Fires for changes made by code too; selectErrors, setDispErrTypes and clearDevice block it
    // for that reason.
    connect(ui->dev_errorDisplayWidget->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { setEdited(true); });
    connect(ui->c_tabWidget, &QTabWidget::currentChanged, this, &DeviceView::tabIdxChanged);
    connect(updateTimer, &QTimer::timeout, this, &DeviceView::sendRefreshReq);
    connect(deviceMgr, &DeviceMgr::deviceSaved, this, &DeviceView::deviceSaved);
    // Renames reach the form through the list model, after its rows have changed.
    connect(model, &QAbstractItemModel::dataChanged, this, &DeviceView::devicesRenamed);
    // The rename is announced before the confirmation; the switching mode
    // and time are not in it.
    records.declare(saveKind, {nameField, errorsField});
    // The kind is ignored because only one is declared. told says whether the user is to be
    // informed.
    connect(answerWait, &RecordAnswerWait::gaveUp, this,
            [this](const QString &, const QVariantList &key, bool told) { givenUp(key, told); });

    // One refresh, 2.5 seconds after checkStatus starts the timer, to fetch what the check found
    // out.
    updateTimer->setSingleShot(true);
    updateTimer->setInterval(2500);
    // The view passes its id with the size signals, and graphViewResized compares it with viewId.
    ui->dev_graphView->setId(viewId);
    for (QComboBox *combo : {ui->dev_onOffType_xc, ui->dev_onOffType_dv})
        combo->setItemDelegate(new RowHeightDelegate(combo));

    ui->dev_errorListWidget->horizontalHeader()->setStretchLastSection(true);
    KineticScroll::enable(ui->dev_list);
    ui->dev_list->setWordWrap(true);
    ui->dev_list->setTextElideMode(Qt::ElideMiddle);

    // These labels show what the controller sent.
    for (QLabel *label : {ui->dev_desc_xc, ui->dev_desc_dv, ui->dev_signalBattery, ui->dev_lastDate_xc,
                          ui->dev_lastDate_dv})
        label->setTextFormat(Qt::PlainText);

    // The style properties are set before setWidgets, which with nothing chosen yet only declares
    // the fields and disables the editing frame.
    setStyles();
    setWidgets();
}

void DeviceView::setAnswerWait(int ms)
{
    answerWait->setWait(ms);
}

// Until this runs the list has no selection model, which is why clearDevice tests for one.
void DeviceView::init()
{
    ui->dev_list->setModel(model);
}

void DeviceView::clearDevice()
{
    // Reset first: from here isShown matches nothing, and setWidgets below finds id 0 and disables
    // the frame.
    devData = DevData();
    records.closed(saveKind);
    // A refresh still pending from a status check would have no device to ask for.
    updateTimer->stop();
    resetPlanMarks();
    setEdited(false);
    setWidgets();
    for (QLineEdit *edit : {ui->dev_nameEdit_xc, ui->dev_nameEdit_dv})
        edit->clear();
    {
        // Not the user's choice: the save stays unoffered.
        const QSignalBlocker blocker(ui->dev_errorDisplayWidget->selectionModel());
        ui->dev_errorDisplayWidget->clear();
    }
    ui->dev_errorListWidget->setRowCount(0);
    if (QItemSelectionModel *chosen = ui->dev_list->selectionModel())
        chosen->clear();
}

void DeviceView::setStyles()
{
    // The style sheet is already applied: each change is polished again.
    Helper::setStyleProperty(ui->dev_list, QStringLiteral("listView1Style"), true);
    Helper::setStyleProperty(ui->dev_errorDisplayWidget, QStringLiteral("listView1Style"), true);
    Helper::setStyleProperty(ui->dev_graphView, QStringLiteral("graphView1Style"), true);
    Helper::setStyleProperty(ui->dev_errorListWidget, QStringLiteral("tableView1Style"), true);
}

PanelActorTypes DeviceView::shownType() const
{
    return static_cast<PanelActorTypes>(devData.actor_type);
}

// ---------------------------------------------------------------- choosing a device

void DeviceView::devItemClicked(QModelIndex idx)
{
    // Built apart from devData, so that a failed lookup below leaves the device shown so far, its
    // form and its open record as they are.
    DevData chosen;
    chosen.actor_type = idx.data(ActorListModel::ActorTypeRole).toInt();
    chosen.actor_id = idx.data(ActorListModel::ActorIdRole).toInt();
    chosen.actor_vendor = idx.data(ActorListModel::VendorRole).toInt();

    // The page switches to the device only once its record was found.
    bool filled = true;
    switch (chosen.actor_vendor) {
    case VendorXComfort:
        filled = deviceMgr->fillInXcData(&chosen);
        break;
    case VendorDovanta:
        filled = deviceMgr->fillInDvData(&chosen);
        break;
    case VendorWago:
        filled = deviceMgr->fillInWgData(&chosen);
        break;
    // A row of none of the three families has no address to look up; filled stays true and the
    // page still switches to it.
    default:
        break;
    }
    if (!filled)
        return;
    // From here on devData describes the new device, but its mode and time are still 0 until
    // showDevice fills them in.
    devData = chosen;

    qDebug().nospace() << "DeviceView::devItemClicked actor_type:" << devData.actor_type
                       << " actor_id:" << devData.actor_id;
    resetPlanMarks();
    // A header row: the previous device's record is closed and the frame disabled, with nothing to
    // show or request.
    if (devData.actor_id == 0) {
        records.closed(saveKind);
        setWidgets();
        return;
    }
    markOnPlan(shownType(), devData.actor_id);
    fitPlan();
    showDevice();
    // The form already shows what is held; the reply updates it through deviceStatusUpdated. For a
    // gateway nothing is sent.
    sendRefreshReq();
}

// Fills the form from two sets of values: held is what the models and records give for the device,
// shown is what the form starts with, which differs from held while a save is unanswered.
void DeviceView::showDevice()
{
    const QVariantMap held = heldValues(shownType(), devData.actor_id);
    // Its save on its way: what was sent, so that the next save keeps it.
    const QVariantMap shown = records.openFrom(saveKind, shownKey(), held).toMap();
    // An xComfort circuit's time shows as held: its save does not send it.
    if (held.contains(timeField))
        devData.onOffTime = held.value(timeField).toInt();
    // The order matters: setWidgets picks the family's widgets and declares the fields,
    // fillInWidgets loads the list of display errors, and only then can fill select kinds in it
    // and overwrite the name.
    setWidgets();
    fillInWidgets();
    fields.fill(shown);
    // The save button follows the difference between form and held values, not the act of filling.
    setEdited(RecordState::unsaved(formValues(), held));
    // After the fill, because formValues reads the widgets.
    records.showing(saveKind, shownKey(), formValues());
}

// Points the shared widget pointers at the page of the device's family; Wago uses the xComfort
// page. With no family, as after clearDevice, the page and pointers stay as they were.
void DeviceView::setWidgets()
{
    if (devData.actor_vendor == VendorXComfort || devData.actor_vendor == VendorWago) {
        ui->dev_descStackedWidget->setCurrentIndex(0);
        nameEdit = ui->dev_nameEdit_xc;
        descLabel = ui->dev_desc_xc;
        lastDateLabel = ui->dev_lastDate_xc;
        onOffTypeCombo = ui->dev_onOffType_xc;
        onOffTypeLabel = ui->dev_onOffTypeLabel_xc;
    } else if (devData.actor_vendor == VendorDovanta) {
        ui->dev_descStackedWidget->setCurrentIndex(1);
        nameEdit = ui->dev_nameEdit_dv;
        descLabel = ui->dev_desc_dv;
        lastDateLabel = ui->dev_lastDate_dv;
        onOffTypeCombo = ui->dev_onOffType_dv;
        onOffTypeLabel = ui->dev_onOffTypeLabel_dv;
    }

    // Which fields exist depends on type and family, so they are declared anew for each device,
    // also when none is chosen.
    declareFields();
    // Without a device the disabled frame covers everything in it, so the single widgets need no
    // update.
    if (devData.actor_id == 0 || devData.actor_type == 0) {
        ui->dev_frame2->setEnabled(false);
        return;
    }
    ui->dev_frame2->setEnabled(true);
    setOnOffType();
    setCheckStatusDisabled(shownType());
    const bool editable = hasEditableName(devData.actor_type);
    nameEdit->setReadOnly(!editable);
    nameEdit->setEnabled(editable);
    const bool gateway = isGateway(devData.actor_type);
    ui->dev_errorDisplayWidget->setEnabled(!gateway);
    ui->dev_errorListWidget->setEnabled(!gateway);
}

// Enables as well as disables: the check is offered for the six kinds listed, so a temperature
// sensor, for example, gets a grey button and label.
void DeviceView::setCheckStatusDisabled(PanelActorTypes actor_type)
{
    const QList<int> checkable = {ActorCircuit, ActorDimmer, ActorRgb, ActorJalo, ActorWindowMotor, ActorRadiator};
    const bool enabled = checkable.contains(actor_type);
    ui->dev_statusButton->setEnabled(enabled);
    ui->dev_statusLabel->setEnabled(enabled);
}

void DeviceView::fillInWidgets()
{
    const PanelActorTypes type = shownType();
    const int id = devData.actor_id;
    // Tested before the family, because gateways carry the xComfort or Dovanta family as well and
    // would otherwise be described as ordinary devices.
    if (isGateway(type)) {
        nameEdit->setText(deviceMgr->getGatewayName(type, id));
        descLabel->setText(deviceMgr->getGatewayDesc(type, id));
    } else if (devData.actor_vendor == VendorXComfort) {
        nameEdit->setText(shownName());
        descLabel->setText(actorMgr->getXcDeviceDesc(id, type, static_cast<DeviceTypes>(devData.xc_dev_type),
                                                     devData.channelno, devData.usbno, devData.dp));
        setDispErrTypes();
    } else if (devData.actor_vendor == VendorDovanta) {
        nameEdit->setText(shownName());
        descLabel->setText(actorMgr->getDvDeviceDesc(id, type, static_cast<DvDevTypes>(devData.dv_dev_type),
                                                     devData.slave_id, devData.addr));
        setDispErrTypes();
    } else if (devData.actor_vendor == VendorWago) {
        nameEdit->setText(shownName());
        descLabel->setText(actorMgr->getWgDeviceDesc(id, type, devData.position));
    }
    // For all kinds, after the texts above; a gateway gets fixed status texts and its list of last
    // actions is empty.
    showDeviceStatus(type, id);
    setErrorList(type, id);
}

QString DeviceView::shownName() const
{
    // The same rule as in DeviceViewModel, so that the form and the list row read alike.
    const int channelno = devData.actor_vendor == VendorXComfort ? devData.channelno : 0;
    return actorMgr->getDeviceName(devData.actor_id, shownType(), channelno);
}

void DeviceView::showDeviceStatus(PanelActorTypes actor_type, int actor_id)
{
    // Returns early because a gateway holds no signal, battery or last value to ask DeviceMgr for.
    if (isGateway(actor_type)) {
        ui->dev_signalBattery->setText(QStringLiteral("Nie dotyczy / Zasilany z sieci"));
        lastDateLabel->setText(QStringLiteral("Nie dotyczy"));
        return;
    }
    // One arg call for both texts, so a percent sign in what the controller sent is not taken for
    // a placeholder.
    ui->dev_signalBattery->setText(QStringLiteral("%1 / %2").arg(deviceMgr->getSignalQuality(actor_type, actor_id),
                                                                 deviceMgr->getBatteryQuality(actor_type, actor_id)));
    // Value first, date in brackets. A held device with neither reads "Brak danych (Brak danych)".
    lastDateLabel->setText(QStringLiteral("%1 (%2)").arg(deviceMgr->getLastValue(actor_type, actor_id),
                                                         deviceMgr->getLastDate(actor_type, actor_id)));
}

void DeviceView::setErrorList(PanelActorTypes actor_type, int actor_id)
{
    QTableWidget *table = ui->dev_errorListWidget;
    // Rebuilt from nothing each time; setting the row count to 0 also deletes the old items.
    table->setRowCount(0);
    // Keyed by la_id, so the rows appear in ascending la_id.
    const QMap<int, DevErrorStruct> errors = deviceMgr->getErrMap(actor_type, actor_id);
    for (const DevErrorStruct &error : errors) {
        const int row = table->rowCount();
        table->insertRow(row);
        auto *date = new QTableWidgetItem(error.la_date);
        date->setData(ActorListModel::IdRole, error.la_id);
        // Cells are editable by default, and a typed change would go nowhere.
        date->setFlags(date->flags() & ~Qt::ItemIsEditable);
        auto *text = new QTableWidgetItem(actorMgr->createShortLaMsg(
            actor_type, actor_id, static_cast<PanelCmdTypes>(error.actor_cmd), error.actor_value, error.la_error));
        text->setFlags(text->flags() & ~Qt::ItemIsEditable);
        // The table takes ownership of both items here.
        table->setItem(row, 0, date);
        table->setItem(row, 1, text);
    }
    // After the last row, so that the widest date counts. The second column takes the remaining
    // width through the stretched last section.
    table->resizeColumnToContents(0);
}

void DeviceView::setDispErrTypes()
{
    QListWidget *list = ui->dev_errorDisplayWidget;
    // Clearing and refilling the list changes the selection, which would otherwise mark the form
    // as edited.
    const QSignalBlocker blocker(list->selectionModel());
    list->clear();
    // Which kinds are offered depends on family and device type. fillInWidgets calls this only for
    // xComfort and Dovanta, so the other branch means Dovanta.
    if (devData.actor_vendor == VendorXComfort)
        actorMgr->fillInDispXcErrTypes(list, shownType(), static_cast<DeviceTypes>(devData.xc_dev_type));
    else
        actorMgr->fillInDispDvErrTypes(list, shownType(), static_cast<DvDevTypes>(devData.dv_dev_type));
    // Selects the kinds held; showDevice then lays the form's own values over them.
    selectErrors(list, RecordState::idList(deviceMgr->getDispErr(shownType(), devData.actor_id)));
}

// ---------------------------------------------------------------- switching mode and edits

void DeviceView::setOnOffType()
{
    // Without the blocker, setting the index would call updateOnOffType, which calls this method
    // again, and would mark the form as edited.
    const QSignalBlocker blocker(onOffTypeCombo);
    const bool circuit = isDimmable(devData.actor_type);
    onOffTypeCombo->setEnabled(circuit);
    onOffTypeLabel->setEnabled(circuit);
    if (circuit) {
        // A mode the box does not offer shows no item: it is not the user's
        // to change unasked.
        const bool known = devData.onOffType >= 0 && devData.onOffType < onOffTypeCombo->count();
        // The mode is the index in the box. Example with two entries: mode 1 selects the second;
        // mode 5 shows no item, while devData keeps 5 and a save sends 5 back.
        onOffTypeCombo->setCurrentIndex(known ? devData.onOffType : -1);
        ui->dev_onOffTime->setValue(devData.onOffTime);
    } else {
        // Devices without a mode show the first entry, greyed out; a save of an xComfort or
        // Dovanta device then sends 0 as its mode.
        onOffTypeCombo->setCurrentIndex(0);
    }
    for (QWidget *widget : {static_cast<QWidget *>(ui->dev_onOffTimeUp), static_cast<QWidget *>(ui->dev_onOffTime),
                            static_cast<QWidget *>(ui->dev_onOffTimeDown)})
        widget->setEnabled(circuit);
}

// Runs only when the user picks an entry, since changes by code are blocked. Calling setOnOffType
// again writes the time from devData back into its widget, so devData has to be current before.
void DeviceView::updateOnOffType()
{
    devData.onOffType = onOffTypeCombo->currentIndex();
    setOnOffType();
}

void DeviceView::stepOnOffTime(int step)
{
    ui->dev_onOffTime->setValue(ui->dev_onOffTime->value() + step);
    // Read back instead of computed, because the widget keeps its value within its range: at the
    // maximum a step of 1 leaves both as they were.
    devData.onOffTime = ui->dev_onOffTime->value();
    setEdited(true);
}

// Changes only the look of the save button; saveClicked does not ask whether anything was edited.
void DeviceView::setEdited(bool edited)
{
    Helper::setStyleProperty(ui->dev_saveButton, QStringLiteral("active"), edited);
}

void DeviceView::errorButtonClicked()
{
    // Page 0 holds the kinds of display errors, page 1 the list of last actions. The button's text
    // names the page that the next click brings.
    if (ui->dev_errorStackedWidget->currentIndex() == 1) {
        ui->dev_errorButton->setText(tr("Pokaż listę błędów"));
        ui->dev_errorStackedWidget->setCurrentIndex(0);
    } else {
        ui->dev_errorButton->setText(tr("Pokaż typy błędów"));
        ui->dev_errorStackedWidget->setCurrentIndex(1);
    }
}

// ---------------------------------------------------------------- replies

bool DeviceView::isShown(PanelActorTypes actor_type, int actor_id) const
{
    // The test for id 0 keeps a header row or an empty page from matching a reply that carries no
    // id.
    return devData.actor_id != 0 && devData.actor_type == actor_type && devData.actor_id == actor_id;
}

bool DeviceView::isHeld(PanelActorTypes actor_type, int actor_id) const
{
    // Asks DeviceMgr's map, not the list, whose rows may be older. Unlike the queries by device it
    // logs nothing on a miss.
    return deviceMgr->getDevMap().value(actor_type).contains(actor_id);
}

// Type and id together, since ids repeat across actor types. givenUp unpacks them in this order.
QVariantList DeviceView::shownKey() const
{
    return {devData.actor_type, devData.actor_id};
}

void DeviceView::deviceStatusUpdated(PanelActorTypes actor_type, int actor_id)
{
    // A status of another device needs nothing here: DeviceMgr already holds it, and showDevice
    // reads it when that device is chosen.
    if (!isShown(actor_type, actor_id))
        return;
    // Both buttons return to rest, whichever request the status answers.
    setMessage(tr("Aktualizuj"), false, ui->dev_updateButton);
    setMessage(tr("Sprawdź"), false, ui->dev_statusButton);
    showDeviceStatus(actor_type, actor_id);
    setErrorList(actor_type, actor_id);
    ui->dev_list->updateGeometry();
    // A status tells the display errors the controller holds: they are
    // followed unless the user chose others.
    if (!isGateway(actor_type))
        followTold(actor_type, actor_id);
}

void DeviceView::deviceSaved(PanelActorTypes actor_type, int actor_id)
{
    // The device confirmed, which need not be the one shown, since the user may have moved on
    // after saving.
    const QVariantList key{int(actor_type), actor_id};
    // The controller announced the name before this confirmation: the
    // models hold what it now keeps.
    const RecordState::Answer answer = records.confirmed(saveKind, key, modelValues(actor_type, actor_id));
    // What the panel holds for the circuit keeps the mode and time as sent.
    if (answer.own && answer.held.contains(modeField)) {
        int onOffType = 0;
        int onOffTime = 0;
        // Read only for its time, the fallback when the answer carries none; the mode comes from
        // the answer.
        circuitOnOffType(actor_id, &onOffType, &onOffTime);
        emit circuitSwitchingSaved(actor_id, answer.held.value(modeField).toInt(),
                                   answer.held.value(timeField, onOffTime).toInt());
    }
    // The key goes along, and the step that comes back decides whether the form changes.
    followForm(records.follow(saveKind, key, answer, formValues()), answer.held);
}

// A circuit's mode, and its time when timeTold is set, became known from outside this page. Naming
// only the fields told keeps the others out of the announcement.
void DeviceView::circuitSwitchingUpdated(PanelActorTypes actor_type, int lc_id, bool timeTold)
{
    QStringList told{modeField};
    if (timeTold)
        told << timeField;
    // Before followTold, which reads the held values through records.
    records.announced(saveKind, {int(actor_type), lc_id}, told);
    followTold(actor_type, lc_id);
}

// The common path for statuses, switching changes and renames. held is what is now known, now is
// what a form opened at this moment would show, and records.told weighs both against the form to
// choose the step.
void DeviceView::followTold(PanelActorTypes actor_type, int actor_id)
{
    if (!isShown(actor_type, actor_id))
        return;
    const QVariantMap held = heldValues(actor_type, actor_id);
    const QVariantMap now = records.openFrom(saveKind, shownKey(), held).toMap();
    followForm(records.told(saveKind, shownKey(), formValues(), now), held);
}

void DeviceView::settingsTransferred()
{
    // First, because findItem at the end searches the rebuilt rows.
    model->settingsDeviceReady();
    if (devData.actor_id == 0)
        return;
    const QVariantMap held = heldValues(shownType(), devData.actor_id);
    // A null pointer in the next call reports that the transfer no longer contained the device.
    const bool kept = isHeld(shownType(), devData.actor_id);
    const RecordState::Followed followed =
        records.transferred(saveKind, shownKey(), formValues(), kept ? &held : nullptr);
    // For a device that is gone the queries would log warnings and show the unknown-device text.
    if (kept) {
        showDeviceStatus(shownType(), devData.actor_id);
        setErrorList(shownType(), devData.actor_id);
    }
    followForm(followed, held);
    // Tested again because followForm may have cleared the device. The index is set by code, which
    // does not raise clicked, so the device is not opened a second time.
    if (devData.actor_id != 0)
        ui->dev_list->setCurrentIndex(model->findItem(shownType(), devData.actor_id));
}

// The one place where the outcome of a save, status or transfer reaches the form, so each caller
// only has to obtain a step.
void DeviceView::followForm(const RecordState::Followed &followed, const QVariantMap &held)
{
    switch (followed.step) {
    case RecordState::FormStep::Saved:
        // The status update that follows shows the choices as kept.
        setEdited(false);
        break;
    case RecordState::FormStep::Refill:
        // The form takes over the values given and is then reported to records as newly shown.
        fields.fill(followed.values);
        records.showing(saveKind, shownKey(), formValues());
        setEdited(RecordState::unsaved(formValues(), held));
        break;
    case RecordState::FormStep::Unsaved:
        // The user's fields as changed, every other as the record holds now.
        fields.fill(followed.values);
        // Unlike Refill there is no call to showing: the user's edits are still open against what
        // was shown before.
        setEdited(RecordState::unsaved(formValues(), held));
        break;
    case RecordState::FormStep::Gone:
        // The device no longer exists, so the page is emptied, including devData.
        clearDevice();
        break;
    case RecordState::FormStep::Stay:
        break;
    }
}

// Looks for the shown device among the changed rows and stops at the first match, as a device has
// one row. The new name is read from the actors through heldValues, not from the row.
void DeviceView::devicesRenamed(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex idx = model->index(row, 0);
        const auto type = static_cast<PanelActorTypes>(idx.data(ActorListModel::ActorTypeRole).toInt());
        const int id = idx.data(ActorListModel::ActorIdRole).toInt();
        if (isShown(type, id)) {
            followTold(type, id);
            return;
        }
    }
}

// ---------------------------------------------------------------- requests

void DeviceView::declareFields()
{
    // Starts empty, so that fields of the previous device, such as a mode, do not end up in the
    // values of this one.
    fields = FormFields();
    fields.add(
        nameField, [this] { return QVariant(requestName()); },
        [this](const QVariant &value) {
            // A gateway's name is not the form's; any other generated label
            // follows the device's record.
            if (isGateway(devData.actor_type))
                return;
            // For a name that is not editable the value given is ignored and the label generated
            // anew.
            const QString name = hasEditableName(devData.actor_type) ? value.toString() : shownName();
            // setText moves the cursor to the end, so it is avoided while the text is already
            // right, as when a status arrives during typing.
            if (nameEdit->text() != name)
                nameEdit->setText(name);
        });
    // Wago devices have only the name; mode, time and display errors are neither compared nor
    // sent.
    if (devData.actor_vendor != VendorXComfort && devData.actor_vendor != VendorDovanta)
        return;
    if (isDimmable(devData.actor_type)) {
        // The mode held, or the one the user picked: a mode the box does not
        // offer is sent back as held.
        fields.add(
            modeField, [this] { return QVariant(devData.onOffType); },
            [this](const QVariant &value) {
                // devData first, since setOnOffType fills the box from it.
                devData.onOffType = value.toInt();
                setOnOffType();
            });
        // Only a Dovanta save carries the time, so for xComfort it is not a field and cannot make
        // the form count as changed.
        if (devData.actor_vendor == VendorDovanta) {
            fields.add(
                timeField, [this] { return QVariant(ui->dev_onOffTime->value()); },
                [this](const QVariant &value) {
                    // Both places are set, because setOnOffType later writes the widget from
                    // devData.
                    devData.onOffTime = value.toInt();
                    ui->dev_onOffTime->setValue(devData.onOffTime);
                });
        }
    }
    QListWidget *errors = ui->dev_errorDisplayWidget;
    // Reads the choice sorted through errorKinds, as modelValues does, so that the two lists
    // compare equal.
    fields.add(
        errorsField, [errors] { return QVariant(errorKinds(chosenErrors(errors))); },
        [errors](const QVariant &value) { selectErrors(errors, value.toList()); });
}

QVariantMap DeviceView::formValues() const
{
    return fields.values();
}

// What the models hold, under the same names and in the same shape as formValues, so that the two
// can be compared field by field.
QVariantMap DeviceView::modelValues(PanelActorTypes actor_type, int actor_id) const
{
    // The stored name, not the shown label; requestName returns the same for kinds whose name is
    // not editable.
    QVariantMap values{{nameField, actorMgr->getDeviceStoredName(actor_id, actor_type)}};
    if (isDimmable(actor_type)) {
        int onOffType = 0;
        int onOffTime = 0;
        circuitOnOffType(actor_id, &onOffType, &onOffTime);
        // As the form's time shows it.
        values.insert(modeField, onOffType);
        // Example: if the widget ran from 1 to 10, a held 12 would count as 10. Compared as 12 it
        // could never equal the form, and the device would look edited for good.
        values.insert(timeField, qBound(ui->dev_onOffTime->minimum(), onOffTime, ui->dev_onOffTime->maximum()));
    }
    values.insert(errorsField, errorKinds(deviceMgr->getDispErr(actor_type, actor_id)));
    return values;
}

// showDevice, followTold, settingsTransferred and givenUp take the held values from here, so that
// records can add what it knows; deviceSaved passes the plain modelValues to records.confirmed.
QVariantMap DeviceView::heldValues(PanelActorTypes actor_type, int actor_id) const
{
    return records.heldFor(saveKind, {int(actor_type), actor_id}, modelValues(actor_type, actor_id));
}

// The form on that device shows what the controller holds, or keeps the
// user's values, unsaved; the user hears of it wherever the user is.
void DeviceView::givenUp(const QVariantList &key, bool told)
{
    const auto type = static_cast<PanelActorTypes>(key.value(0).toInt());
    const int id = key.value(1).toInt();
    // Read before records.givenUp, which takes it as the state to fall back to.
    const QVariantMap held = heldValues(type, id);
    const RecordState::Followed followed = records.givenUp(saveKind, key, formValues(), held);
    // Only the form on that device changes; the message below does not depend on which device is
    // shown.
    if (isShown(type, id))
        followForm(followed, held);
    if (told)
        Helper::showInfoPage(tr("Sterownik nie potwierdził zmiany ustawień urządzenia"), ui, 1);
}

void DeviceView::appendDispErr(Request &request) const
{
    // The element is added even when no kind is chosen, so an empty choice is sent as such. The
    // layout is the one DeviceMgr::readDispErr reads.
    QDomElement dispErr = request.appendElement(errorsField);
    for (int id : chosenErrors(ui->dev_errorDisplayWidget)) {
        QDomElement er = request.appendElement(dispErr, QStringLiteral("er"));
        er.setAttribute(QStringLiteral("disp_err_id"), id);
    }
}

QString DeviceView::requestName() const
{
    // A generated label (a remote's channel, a fixed sensor text) must not
    // become the actor's name at the controller.
    if (hasEditableName(devData.actor_type))
        return nameEdit->text();
    return actorMgr->getDeviceStoredName(devData.actor_id, shownType());
}

// Names the controller module that serves the family. An empty result means no family, on which
// sendRefreshReq and saveClicked stop.
QString DeviceView::requestModule() const
{
    switch (devData.actor_vendor) {
    case VendorXComfort:
        return QStringLiteral("device");
    case VendorDovanta:
        return QStringLiteral("dovanta");
    case VendorWago:
        return QStringLiteral("wago");
    default:
        return QString();
    }
}

// xComfort devices are reached through their gateway and datapoint, the
// others by their actor.
void DeviceView::addressDevice(Request &request) const
{
    if (devData.actor_vendor == VendorXComfort) {
        request.setAttribute(QStringLiteral("usbno"), devData.usbno);
        request.setAttribute(QStringLiteral("dp"), devData.dp);
    } else {
        request.setAttribute(QStringLiteral("actor_type"), devData.actor_type);
        request.setAttribute(QStringLiteral("actor_id"), devData.actor_id);
    }
}

// Called by a click in the list, by the refresh button and by the timer after a status check, so
// it has to cope with an empty page: without a family there is no module and nothing is sent.
void DeviceView::sendRefreshReq()
{
    const QString module = requestModule();
    if (module.isEmpty())
        return;
    // Gateways have no status to ask for. Returning before the button text changes matters, as no
    // reply would come to set it back.
    if ((devData.actor_vendor == VendorXComfort && devData.actor_type == ActorXcGateway)
        || (devData.actor_vendor == VendorDovanta && devData.actor_type == ActorDvGateway))
        return;
    setMessage(tr("Aktualizuję..."), true, ui->dev_updateButton);
    Request request(module, QStringLiteral("getDeviceStatus"));
    addressDevice(request);
    emit sendToServer(request.document());
}

void DeviceView::checkStatus()
{
    // Wago devices have no status check, though they can be refreshed.
    if (devData.actor_id == 0
        || (devData.actor_vendor != VendorXComfort && devData.actor_vendor != VendorDovanta))
        return;
    Request request(requestModule(), QStringLiteral("checkStatus"));
    addressDevice(request);
    emit sendToServer(request.document());
    setMessage(tr("Sprawdzam..."), true, ui->dev_statusButton);
    // Starting a running timer restarts it, so repeated checks lead to one refresh after the last
    // of them.
    updateTimer->start();
}

void DeviceView::saveClicked()
{
    const QString module = requestModule();
    // Nothing on a gateway is editable, so there is nothing to send.
    if (devData.actor_id == 0 || isGateway(devData.actor_type) || module.isEmpty())
        return;
    // A transfer may have removed the device while its form was open; the user is told and nothing
    // is sent.
    if (!isHeld(shownType(), devData.actor_id)) {
        Helper::showInfoPage(tr("Tego urządzenia już nie ma"), ui, 1);
        return;
    }
    Request request(module, QStringLiteral("deviceUpdate"));
    request.setAttribute(QStringLiteral("actor_type"), devData.actor_type);
    request.setAttribute(QStringLiteral("actor_id"), devData.actor_id);
    request.setAttribute(nameField, requestName());
    // An xComfort save carries usbno and dp in addition to the actor type and id set above; for
    // the others those two already are the address.
    if (devData.actor_vendor == VendorXComfort)
        addressDevice(request);
    const QVariantMap values = formValues();
    if (devData.actor_vendor == VendorXComfort || devData.actor_vendor == VendorDovanta) {
        // Without a mode field the index of the box is sent, which setOnOffType has put to 0 for
        // such devices.
        request.setAttribute(modeField, values.value(modeField, onOffTypeCombo->currentIndex()).toInt());
        if (devData.actor_vendor == VendorDovanta)
            request.setAttribute(timeField, values.value(timeField, ui->dev_onOffTime->value()).toInt());
        appendDispErr(request);
    }
    // Filed before the request leaves, so that an answer arriving while the signal is still being
    // handled finds the save it belongs to.
    answerWait->sent(saveKind, shownKey(), values, values);
    emit sendToServer(request.document());
}

// ---------------------------------------------------------------- the plan view

void DeviceView::graphViewResized(int mg_id, int width, int height)
{
    // The sizes are not needed: fitPlan fits the floor into the view as it now is. The id filters
    // out signals of other views.
    Q_UNUSED(width)
    Q_UNUSED(height)
    if (mg_id == viewId)
        fitPlan();
}

void DeviceView::tabIdxChanged(int idx)
{
    // By its page: user rights may remove tabs before it.
    if (ui->c_tabWidget->widget(idx) != ui->dev_tab)
        return;
    // Neither call does anything without a plan, so the tab also opens on an installation that has
    // none.
    fitPlan();
    showPlanHint();
}
