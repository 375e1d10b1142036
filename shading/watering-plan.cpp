/*
 * Runs the page that lists a zone's weekly watering plans and edits, adds and deletes them. The
 * shared state is the zone shown (currWzId), the plan chosen (currWId, 0 for none) and the add and
 * edit modes; after a change to them alterButtons brings the buttons and fields into line. A form
 * is compared, sent and confirmed as one map of values by field name, and storedPlan and shownPlan
 * build that map alike from the model and the editor. A request is noted in answerWait before it
 * is sent. The answer handlers read the model, so it must hold the change before they are called,
 * and followRecord then turns the outcome into what the editor shows.
 */
#include "shading/watering-plan.h"

#include "core/helper.h"
#include "core/record-answer-wait.h"
#include "shading/shading-request.h"
#include "shading/watering-mgr.h"
#include "shading/watering-page-fit.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"

#include <QDebug>

#include <algorithm>

namespace {
// Requests are kept apart by kind, so a save and a delete of the same plan wait for their answers
// independently.
const QString saveKind = QStringLiteral("savePlan");
const QString addKind = QStringLiteral("newPlan");
const QString deleteKind = QStringLiteral("deletePlan");
const QString timeFormat = QStringLiteral("hh:mm");
// A plan's values by the names its confirmation carries them under.
const QString zoneField = QStringLiteral("wz_id");
const QString startField = QStringLiteral("starttime");
const QString durationField = QStringLiteral("duration");
const QString activeField = QStringLiteral("active");
const QString dampField = QStringLiteral("check_damp_sensor");
const QString rainField = QStringLiteral("check_rain_sensor");
const QString daysField = QStringLiteral("days");

QVariantMap planValues(int wz_id, const QList<int> &days, const QString &start, int duration, bool active,
                       bool damp, bool rain)
{
    return {{zoneField, wz_id}, {daysField, RecordState::idList(days)}, {startField, start},
            {durationField, duration}, {activeField, active}, {dampField, damp}, {rainField, rain}};
}

// A new plan is known by what its add sends: the controller's answer names
// no request.
QVariantList addedKey(const QVariantMap &plan)
{
    // The days are joined in the order given, so both sides must sort them, as storedPlan and the
    // days field do. Zone 2 on days 1, 3 and 5 at 06:30 for 15, active, without sensors gives 2,
    // "1,3,5", "06:30", 15, true, false, false.
    QStringList days;
    for (const QVariant &d : plan.value(daysField).toList())
        days << d.toString();
    return {plan.value(zoneField), days.join(QLatin1Char(',')), plan.value(startField), plan.value(durationField),
            plan.value(activeField), plan.value(dampField), plan.value(rainField)};
}
} // namespace

WateringPlan::WateringPlan(Ui::MainWindow *ui, WateringMgr *mgr, QObject *parent)
    : QObject(parent)
    , ui(ui)
    , mgr(mgr)
    , planRows(ui->wp_scrollArea, mgr)
    , answerWait(new RecordAnswerWait(records, this))
{
    // The controller's confirmation carries the whole plan; another panel's
    // change of the plan being edited keeps the user's change.
    records.declare(saveKind, {});
    connect(answerWait, &RecordAnswerWait::gaveUp, this, &WateringPlan::givenUp);
    connect(&planRows, &WateringPlanRows::clicked, this, &WateringPlan::planClicked);
    connect(ui->wp_cancel, &QPushButton::clicked, this, &WateringPlan::clearSelection);
    connect(ui->wp_delete, &QPushButton::clicked, this, &WateringPlan::deletePlan);
    connect(ui->wp_selectAll, &QPushButton::clicked, ui->wp_days, &QListWidget::selectAll);
    connect(ui->wp_save, &QPushButton::clicked, this, &WateringPlan::savePlan);
    connect(ui->wp_add, &QPushButton::clicked, this, &WateringPlan::addPlan);
    // This also fires when code changes the current row, which is why the methods that call
    // zoneChanged or showPlanForZone themselves block the list's signals first.
    connect(ui->wp_zone, &QListWidget::currentRowChanged, this, &WateringPlan::zoneChanged);

    ui->wp_startTime->setDisplayFormat(QStringLiteral("HH:mm"));
    for (int row = 0; row < ui->wp_days->count(); ++row) {
        QListWidgetItem *item = ui->wp_days->item(row);
        // The row's day number as the model counts it: row 0 is day 1, Monday.
        item->setData(Qt::UserRole, row + 1);
        item->setSizeHint(QSize(100, WateringPageFit::rowHeight));
    }
    // The fields have to be declared before alterButtons below, which reads them through
    // markUnsaved.
    declareFields();
    connect(ui->wp_days, &QListWidget::itemSelectionChanged, this, &WateringPlan::markUnsaved);
    connect(ui->wp_startTime, &QTimeEdit::timeChanged, this, &WateringPlan::markUnsaved);
    connect(ui->wp_durationTime, qOverload<int>(&QSpinBox::valueChanged), this, &WateringPlan::markUnsaved);
    for (QCheckBox *check : {ui->wp_active, ui->wp_dampSensor, ui->wp_rainSensor})
        connect(check, &QCheckBox::toggled, this, &WateringPlan::markUnsaved);
    setStyles();
    new WateringPageFit(ui, this);
    alterButtons();
}

void WateringPlan::declareFields()
{
    QListWidget *days = ui->wp_days;
    fields.add(
        daysField,
        [days] {
            QList<int> chosen;
            for (QListWidgetItem *item : days->selectedItems())
                chosen.append(item->data(Qt::UserRole).toInt());
            // The selection has no promised order. Sorted, the same days give the same value
            // however they were tapped.
            std::sort(chosen.begin(), chosen.end());
            return QVariant(RecordState::idList(chosen));
        },
        [days](const QVariant &value) {
            QList<int> chosen;
            for (const QVariant &day : value.toList())
                chosen.append(day.toInt());
            // Every row is set one way or the other, so days left from the plan shown before are
            // deselected.
            for (int row = 0; row < days->count(); ++row) {
                QListWidgetItem *item = days->item(row);
                item->setSelected(chosen.contains(item->data(Qt::UserRole).toInt()));
            }
        });
    QTimeEdit *start = ui->wp_startTime;
    fields.add(
        startField, [start] { return QVariant(start->time().toString(timeFormat)); },
        [start](const QVariant &value) { start->setTime(QTime::fromString(value.toString(), timeFormat)); });
    fields.addSpin(durationField, ui->wp_durationTime);
    fields.addCheck(activeField, ui->wp_active);
    fields.addCheck(dampField, ui->wp_dampSensor);
    fields.addCheck(rainField, ui->wp_rainSensor);
}

void WateringPlan::setAnswerWait(int ms)
{
    answerWait->setWait(ms);
}

void WateringPlan::setStyles()
{
    Helper::setStyleProperty(ui->wateringPlanPage, QStringLiteral("mainPage"), true);
    Helper::setStyleProperty(ui->wp_days, QStringLiteral("listView1Style"), true);
    Helper::setStyleProperty(ui->wp_zone, QStringLiteral("listView1Style"), true);
}

void WateringPlan::settingsWateringReady()
{
    listZones();
    // Signals are not blocked here: the change of row runs zoneChanged, which shows the plans and
    // the log. A row that is current already emits nothing.
    if (ui->wp_zone->count() > 0)
        ui->wp_zone->setCurrentRow(0);
}

// A second transfer of the installation lists every zone once; the same
// zones keep their rows, so that the list stays where the user left it.
void WateringPlan::listZones()
{
    // Emptying the list would otherwise report a change of the current row in the middle of the
    // rebuild.
    const QSignalBlocker blocker(ui->wp_zone);
    // The counts are compared first, so the loop finds an item for every zone it looks at.
    bool same = ui->wp_zone->count() == mgr->zoneMap.size();
    int row = 0;
    for (auto it = mgr->zoneMap.cbegin(); same && it != mgr->zoneMap.cend(); ++it, ++row)
        same = ui->wp_zone->item(row)->data(Qt::UserRole).toInt() == it->wz_id;
    if (same) {
        row = 0;
        for (const WateringZoneStruct &zone : qAsConst(mgr->zoneMap))
            ui->wp_zone->item(row++)->setText(zone.name);
        return;
    }
    ui->wp_zone->clear();
    for (const WateringZoneStruct &zone : qAsConst(mgr->zoneMap)) {
        auto *item = new QListWidgetItem(zone.name);
        item->setSizeHint(QSize(100, WateringPageFit::rowHeight));
        item->setData(Qt::UserRole, zone.wz_id);
        ui->wp_zone->addItem(item);
    }
}

void WateringPlan::settingsWateringUpdated()
{
    const QListWidgetItem *current = ui->wp_zone->currentItem();
    // Zone, plan and form are noted before anything is rebuilt, as the steps below change all
    // three sources.
    const int zone = currWzId != 0 ? currWzId : current ? current->data(Qt::UserRole).toInt() : 0;
    const int w_id = currWId;
    const QVariantMap shown = shownPlan();
    listZones();
    // The zone shown stays while the controller has it.
    const int row = qMax(zoneRow(zone), 0);
    // With a plan still chosen, showPlanForZone would clear the selection, and the user's unsaved
    // fields and the open record would be lost before transferred compares them.
    currWId = 0;
    if (row < ui->wp_zone->count()) {
        const QSignalBlocker blocker(ui->wp_zone);
        // The signal is blocked and zoneChanged called directly, so that it runs exactly once,
        // also when the row was current already.
        ui->wp_zone->setCurrentRow(row);
        zoneChanged(row);
    } else {
        planRows.clear();
        currWzId = 0;
    }
    // A plan that left the zone shown is gone from this page.
    QVariantMap held = storedPlan(w_id);
    // An unknown plan gives an empty map here. One that moved to another zone is treated the same
    // way, since this page no longer lists it.
    if (held.value(zoneField).toInt() != currWzId)
        held.clear();
    const RecordState::Followed followed =
        records.transferred(saveKind, {w_id}, shown, held.isEmpty() ? nullptr : &held);
    followRecord(followed, w_id);
    if (followed.step == RecordState::FormStep::Gone)
        Helper::showInfoPage(tr("Tego planu już nie ma"), ui, 1);
}

// Brings the editor to the state the records decided on after a transfer, an answer or a wait
// given up. The plan id is passed in because settingsWateringUpdated has reset currWId by then.
void WateringPlan::followRecord(const RecordState::Followed &followed, int w_id)
{
    switch (followed.step) {
    case RecordState::FormStep::Refill:
    case RecordState::FormStep::Unsaved:
        // The editor stays on its plan: the user's fields as changed, every
        // other as the record opens from now.
        currWId = w_id;
        planRows.mark(currWId);
        addMode = false;
        editMode = true;
        fields.fill(followed.values);
        // Reported from the fields after the fill, so the records know what the editor really
        // shows.
        if (followed.step == RecordState::FormStep::Refill)
            records.showing(saveKind, {w_id}, shownPlan());
        alterButtons();
        break;
    case RecordState::FormStep::Gone:
        clearSelection();
        break;
    default:
        // The form stays as it is, but the stored plan it is compared with may have changed.
        markUnsaved();
        break;
    }
}

void WateringPlan::closeForm()
{
    clearSelection();
    addMode = false;
    editMode = false;
    alterButtons();
}

void WateringPlan::zoneChanged(int item_id)
{
    // An emptied list has current row -1, which has no item.
    QListWidgetItem *item = ui->wp_zone->item(item_id);
    if (!item)
        return;
    const int wz_id = item->data(Qt::UserRole).toInt();
    qDebug() << "WateringPlan::zoneChanged item_id:" << item_id << " wz_id:" << wz_id;
    showPlanForZone(wz_id);
    fillLog(wz_id);
}

void WateringPlan::fillLog(int wz_id)
{
    ui->wp_log->clear();
    // These point into the model's valve map and hold only while it is unchanged, so they do not
    // outlive this method.
    QList<const WateringValveStruct *> valves;
    for (const WateringValveStruct &v : qAsConst(mgr->valveMap)) {
        if (v.wz_id == wz_id)
            valves.append(&v);
    }
    // Every valve's first line, then every second line, then every third;
    // a valve with fewer lines shows the ones it has.
    for (int i = 0; i < 3; ++i) {
        for (const WateringValveStruct *v : qAsConst(valves)) {
            const QStringList lines = mgr->logLines(v->v_id);
            if (i >= lines.count())
                continue;
            // Both texts go in with one call, so a "%2" within a valve's name is not taken for a
            // placeholder.
            auto *row = new QListWidgetItem(tr("Zawór:%1, %2").arg(v->name, lines.at(i)));
            row->setSizeHint(QSize(200, WateringPageFit::logRowHeight));
            ui->wp_log->addItem(row);
        }
    }
    if (ui->wp_log->count() == 0)
        ui->wp_log->addItem(tr("Brak danych"));
}

// Shows a zone's plans and closes the plan being edited. A new plan being typed has no id, so it
// survives the change of zone and is saved to the zone shown at that time.
void WateringPlan::showPlanForZone(int wz_id)
{
    if (currWId != 0)
        clearSelection();
    // The zone shown again (a transfer) keeps its rows where they are.
    if (wz_id != currWzId)
        planRows.clear();
    currWzId = wz_id;
    QList<int> plans;
    // The map is walked by ascending id, the order in which planRows.add places a single row
    // later.
    for (const WateringScheduleStruct &plan : qAsConst(mgr->schedMap)) {
        if (plan.wz_id == wz_id)
            plans << plan.w_id;
    }
    planRows.setPlans(plans);
    planRows.mark(currWId);
    alterButtons();
}

int WateringPlan::zoneRow(int wz_id) const
{
    for (int row = 0; row < ui->wp_zone->count(); ++row) {
        if (ui->wp_zone->item(row)->data(Qt::UserRole).toInt() == wz_id)
            return row;
    }
    return -1;
}

void WateringPlan::showZone(int wz_id)
{
    const int row = zoneRow(wz_id);
    // A zone without a row in the list still has its plans and log shown below.
    if (row >= 0) {
        const QSignalBlocker blocker(ui->wp_zone);
        ui->wp_zone->setCurrentRow(row);
    }
    showPlanForZone(wz_id);
    fillLog(wz_id);
}

// Every change of the chosen plan by tap, cancel or confirmed add comes through here; 0 chooses
// none. The id is set first because displayEditPlan and markUnsaved read it, and the buttons
// follow once the mode is settled.
void WateringPlan::planClicked(int w_id)
{
    qDebug() << "WateringPlan::planClicked w_id:" << w_id;
    currWId = w_id;
    planRows.mark(currWId);
    if (currWId != 0)
        editPlan();
    else
        cancelEditPlan();
    alterButtons();
}

void WateringPlan::clearSelection()
{
    planClicked(0);
}

void WateringPlan::editPlan()
{
    addMode = false;
    editMode = true;
    displayEditPlan();
}

// Leaves both modes and blanks the form. Filling the fields sets off markUnsaved while the old
// mode still stands; the alterButtons call at the end of planClicked puts the Save mark right.
void WateringPlan::cancelEditPlan()
{
    records.closed(saveKind);
    clearEditPlan();
    addMode = false;
    editMode = false;
}

void WateringPlan::addPlan()
{
    // This ends add mode as well, so the mode can only be set after it.
    clearSelection();
    clearEditPlan();
    addMode = true;
    editMode = false;
    ui->wp_active->setChecked(true);
    alterButtons();
}

void WateringPlan::clearEditPlan()
{
    // The blank form has no days, midnight, the shortest duration the spin box allows and every
    // box unchecked.
    fields.fill(planValues(currWzId, {}, QStringLiteral("00:00"), ui->wp_durationTime->minimum(), false, false, false));
}

void WateringPlan::displayEditPlan()
{
    qDebug() << "WateringPlan::displayEditPlan currWId:" << currWId;
    // Blanked first, so that a plan with no values to show does not leave the previous plan's in
    // the editor.
    clearEditPlan();
    // While this page's save of the plan is on its way, the editor shows what
    // was sent: the model still holds the plan from before it.
    const QVariantMap plan = records.openFrom(saveKind, {currWId}, storedPlan(currWId)).toMap();
    if (plan.isEmpty())
        return;
    fields.fill(plan);
    // Taken from the fields and not from the plan, as a field may show a value differently from
    // how it was given.
    records.showing(saveKind, {currWId}, shownPlan());
}

// The stored plan as a map comparable with shownPlan, or an empty map when the model has no such
// plan; callers take empty as gone. Without bringing the values into the editor's form, a plan
// would count as changed the moment it was opened.
QVariantMap WateringPlan::storedPlan(int w_id) const
{
    const auto it = mgr->schedMap.constFind(w_id);
    if (it == mgr->schedMap.constEnd())
        return QVariantMap();
    // As the editor would show it: days of the week once each, a time it can
    // read, a duration within its range.
    QList<int> days;
    // In a list of seven days, 5, 1, 1, 9 becomes 1, 5: the second 1 and the 9 are dropped here
    // and the rest is sorted below.
    for (int d : it->days) {
        if (d >= 1 && d <= ui->wp_days->count() && !days.contains(d))
            days.append(d);
    }
    std::sort(days.begin(), days.end());
    const QTime start = QTime::fromString(it->starttime, timeFormat);
    // A start such as "25:00" is no time and becomes "00:00", and a duration outside the spin
    // box's range moves to the nearer end.
    return planValues(it->wz_id, days, start.isValid() ? start.toString(timeFormat) : QStringLiteral("00:00"),
                      qBound(ui->wp_durationTime->minimum(), it->duration, ui->wp_durationTime->maximum()),
                      it->active, it->check_damp_sensor, it->check_rain_sensor);
}

// The zone is the zone list's choice, not a field of the editor.
QVariantMap WateringPlan::shownPlan() const
{
    QVariantMap plan = fields.values();
    // The stored plan carries its zone too, so the two maps have the same keys.
    plan.insert(zoneField, currWzId);
    return plan;
}

// Marks the Save button while there is something to save: a new plan counts from the start, an
// edited one once it differs from the model. The mark is only a style property; whether the button
// can be pressed is set in alterButtons.
void WateringPlan::markUnsaved()
{
    const bool unsaved =
        addMode || (editMode && currWId != 0 && RecordState::unsaved(shownPlan(), storedPlan(currWId)));
    Helper::setStyleProperty(ui->wp_save, QStringLiteral("active"), unsaved);
}

void WateringPlan::alterButtons()
{
    ui->wp_delete->setEnabled(currWId != 0);
    ui->wp_editGroup->setTitle(addMode ? tr("Dodawanie planu") : tr("Edycja planu"));
    ui->wp_save->setEnabled(addMode || editMode);
    ui->wp_add->setEnabled(!addMode);
    // The fields are open for a chosen plan or a new one, and closed when there is neither.
    disableEditBox(currWId == 0 && !addMode);
    markUnsaved();
}

void WateringPlan::disableEditBox(bool disable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui->wp_days, ui->wp_selectAll, ui->wp_startTime,
                                                       ui->wp_durationTime, ui->wp_active, ui->wp_startTimeLabel,
                                                       ui->wp_durationTimeLabel})
        w->setEnabled(!disable);
    if (disable) {
        ui->wp_dampSensor->setEnabled(false);
        ui->wp_rainSensor->setEnabled(false);
    } else {
        // A sensor's box is opened only when the model reports such a sensor in use. Its value
        // belongs to the plan and is sent with it even while the box is disabled.
        if (mgr->dampSensorActive)
            ui->wp_dampSensor->setEnabled(true);
        if (mgr->rainSensorActive)
            ui->wp_rainSensor->setEnabled(true);
    }
}

void WateringPlan::savePlan()
{
    ShadingRequest::PlanFields plan;
    // The request takes 0 as the id of a plan to be added.
    plan.w_id = addMode ? 0 : currWId;
    // Saving a change needs the plan it changes.
    if (!addMode && plan.w_id == 0) {
        qWarning() << "WateringPlan::savePlan no plan selected";
        clearSelection();
        return;
    }
    // The plan may have been deleted since it was opened; planThere then tells the user and
    // empties the editor.
    if (!addMode && !planThere(plan.w_id))
        return;
    // Read once, so that the request and the record of what was sent hold the same values.
    const QVariantMap shown = shownPlan();
    plan.wz_id = currWzId;
    plan.starttime = shown.value(startField).toString();
    plan.duration = shown.value(durationField).toInt();
    plan.checkDamp = shown.value(dampField).toBool();
    plan.checkRain = shown.value(rainField).toBool();
    plan.active = shown.value(activeField).toBool();
    for (const QVariant &d : shown.value(daysField).toList())
        plan.days.append(d.toInt());
    // The same plan added again before the controller answered the first add.
    if (addMode && records.holds(addKind, addedKey(shown))) {
        Helper::showInfoPage(tr("Poczekaj, aż sterownik potwierdzi dodanie planu"), ui, 1);
        return;
    }
    const QDomDocument doc = ShadingRequest::plan(plan);
    // Noted before the signal goes out, so that an answer finds the request waiting however soon
    // it comes.
    if (addMode)
        answerWait->sent(addKind, addedKey(shown), shown, shown);
    else
        answerWait->sent(saveKind, {plan.w_id}, shown, shown);
    emit sendToServer(doc);
    qDebug().noquote() << "WateringPlan::savePlan" << doc.toString(1);
    // The plan stays in the editor, where the page was: a changed one
    // chosen, a new one as an add until the controller's answer lists it.
}

bool WateringPlan::planThere(int w_id)
{
    if (mgr->schedMap.contains(w_id))
        return true;
    Helper::showInfoPage(tr("Tego planu już nie ma"), ui, 1);
    // Clears whatever is chosen now, which need not be the plan asked about when the question
    // stood open.
    clearSelection();
    return false;
}

// True while a delete of this plan is unanswered, after telling the user to wait; the caller then
// sends no second one.
bool WateringPlan::deleteWaits(int w_id)
{
    if (!records.holds(deleteKind, {w_id}))
        return false;
    Helper::showInfoPage(tr("Poczekaj, aż sterownik potwierdzi usunięcie planu"), ui, 1);
    return true;
}

void WateringPlan::deletePlan()
{
    if (currWId == 0 || !planThere(currWId) || deleteWaits(currWId))
        return;
    askPage = AskPage1::askOver(ui->centralWidget, tr("Kasowanie programu nawadniania"),
                                mgr->getScheduleLongString(currWId), tr("Usunąć program?"));
    // The ids are copied into the handler, as the selection can change before the user answers.
    connect(askPage.data(), qOverload<>(&AskPage1::okClicked), this,
            [this, w_id = currWId, wz_id = currWzId] { deleteAsked(w_id, wz_id); });
}

// Deletes the chosen plan by the same path as a confirmed question, with the same checks.
void WateringPlan::deletePlanOk()
{
    deleteAsked(currWId, currWzId);
}

// The question is about the plan chosen when it was asked; it may have gone
// while the question was open.
void WateringPlan::deleteAsked(int w_id, int wz_id)
{
    // Both checks were made before asking and are repeated, since the plan can have gone or
    // another delete been sent by now.
    if (w_id != 0 && planThere(w_id) && !deleteWaits(w_id)) {
        answerWait->sent(deleteKind, {w_id}, QVariantMap());
        emit sendToServer(ShadingRequest::deletePlan(w_id, wz_id));
    }
    // Reached in every case, so the editor is empty while the controller's answer is awaited.
    clearSelection();
}

// Gives a plan the model has just taken in its row if its zone is shown, and finds out whether
// this page asked for it. A plan that matches no waiting add only gets the row and leaves the
// editor alone.
void WateringPlan::planAdded(int w_id)
{
    const QVariantMap held = storedPlan(w_id);
    const bool own = !held.isEmpty() && records.confirmed(addKind, addedKey(held)).own;
    const auto it = mgr->schedMap.constFind(w_id);
    // A transfer may have listed the plan already, and insert must not be given the same plan
    // twice.
    if (currWzId != 0 && it != mgr->schedMap.constEnd() && it->wz_id == currWzId && !planRows.contains(w_id))
        planRows.add(w_id);
    if (!own)
        return;
    // The add's editor still shows what was sent: it goes on as the new
    // plan's edit. Otherwise the user typed on or went elsewhere: told.
    if (addMode && addedKey(shownPlan()) == addedKey(held)) {
        planClicked(w_id);
        planRows.showWhole(w_id);
    } else {
        Helper::showInfoPage(tr("Plan został dodany"), ui, 0);
    }
}

void WateringPlan::planModified(int w_id)
{
    // Settled before the returns below, so that a waiting save is answered even when its plan is
    // not in the zone shown.
    const RecordState::Answer answer = records.confirmed(saveKind, {w_id}, storedPlan(w_id));
    const auto it = mgr->schedMap.constFind(w_id);
    if (currWzId == 0 || it == mgr->schedMap.constEnd())
        return;
    // A plan that moved into the zone gets a row, one that moved out loses it.
    if (it->wz_id != currWzId) {
        if (planRows.contains(w_id)) {
            // The editor is closed first, as it would otherwise stay on a plan that has no row
            // here.
            if (w_id == currWId)
                clearSelection();
            planRows.remove(w_id);
        }
        return;
    }
    if (!planRows.contains(w_id)) {
        planRows.add(w_id);
        return;
    }
    planRows.refresh(w_id);
    followRecord(records.follow(saveKind, {w_id}, answer, shownPlan()), w_id);
}

// The zone is passed along because the model may no longer hold the plan to look it up in.
void WateringPlan::planDeleted(int w_id, int wz_id)
{
    records.confirmed(deleteKind, {w_id});
    // The plan being edited is gone: nothing is left to edit.
    followRecord({records.removed(saveKind, {w_id}), {}}, w_id);
    if (currWzId != 0 && wz_id == currWzId)
        planRows.remove(w_id);
}

// Called when the wait for an answer ends without one. An unconfirmed save goes back to the
// records with both the form and the stored plan, so they can decide what the editor shows now.
// For an add or a delete nothing on the page changes beyond the message.
void WateringPlan::givenUp(const QString &kind, const QVariantList &key, bool told)
{
    if (kind == saveKind) {
        const int w_id = key.value(0).toInt();
        followRecord(records.givenUp(saveKind, key, shownPlan(), storedPlan(w_id)), w_id);
        // The row describes the plan the model holds; a plan without a row here is skipped.
        planRows.refresh(w_id);
    }
    if (!told)
        return;
    if (kind == addKind)
        Helper::showInfoPage(tr("Sterownik nie potwierdził dodania planu podlewania"), ui, 1);
    else if (kind == deleteKind)
        Helper::showInfoPage(tr("Sterownik nie potwierdził usunięcia planu podlewania"), ui, 1);
    else
        Helper::showInfoPage(tr("Sterownik nie potwierdził zapisu planu podlewania"), ui, 1);
}

// Empties the page. The form is closed while its zone and rows still exist, and the zone list is
// cleared with its signals blocked so that no change of row is reported.
void WateringPlan::clear()
{
    closeForm();
    planRows.clear();
    currWzId = 0;
    alterButtons();
    const QSignalBlocker blocker(ui->wp_zone);
    ui->wp_zone->clear();
    ui->wp_log->clear();
}
