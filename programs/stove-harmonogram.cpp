/*
 * Runs the schedule form around a working copy, currentSth, which the widgets show and the user's
 * clicks change. Add, modify and delete send a request and note it in records; the model itself
 * changes only when the controller's answer reaches the manager, whose signals come back here.
 * Answers, later transfers and give-ups are turned by records into a step that followRecord
 * carries out: refill the form, keep it as unsaved or empty it. A copy with sth_id 0 is a new
 * record, and that id decides which buttons and which requests are possible. The record list and
 * the calendar marks are rebuilt from the model, not from the copy.
 */
#include "programs/stove-harmonogram.h"

#include "core/helper.h"
#include "core/request.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"
#include "programs/heating-list-rows.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"
#include "widgets/date-edits.h"
#include "widgets/kinetic-scroll.h"
#include "widgets/scroll-kept.h"

#include <QCalendarWidget>
#include <QDebug>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

namespace {
const QString tempModule = QStringLiteral("temp");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString timeFormat = QStringLiteral("hh:mm");
// Each of these three is both the command given to the request and the kind under which records
// tracks it, so sending and confirming must use the same constant.
const QString modifyKind = QStringLiteral("modifyHarmonogramRecord");
const QString addKind = QStringLiteral("addHarmonogramRecord");
const QString deleteKind = QStringLiteral("delHarmonogramRecord");

bool isWeekend(const QDate &date)
{
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so 6 and 7 pass; an invalid date
    // gives 0 and is no weekend.
    return date.dayOfWeek() >= Qt::Saturday;
}

// A record's values as a save sends them, by the names its confirmation
// carries them under, to tell whether the form shows what was sent or what
// the controller holds.
QVariantMap recordValues(const StoveHarmonogramDataStruct &sth)
{
    QList<int> rooms = sth.rooms;
    // Rooms arrive in the order of the selection or of the controller's XML. Sorting a copy makes
    // 7, 3 equal to 3, 7, so order alone does not mark a form as changed.
    std::sort(rooms.begin(), rooms.end());
    return {{QStringLiteral("sth_serial"), sth.sth_serial},
            {QStringLiteral("sth_date"), sth.date.toString(dateFormat)},
            {QStringLiteral("sth_time"), sth.time.toString(timeFormat)},
            {QStringLiteral("sth_program"), sth.sth_program},
            {QStringLiteral("sth_active"), sth.sth_active},
            {QStringLiteral("rooms"), RecordState::idList(rooms)}};
}

// A new record is known by what its add sends: the controller's answer
// names no request.
QVariantList addedKey(const StoveHarmonogramDataStruct &sth)
{
    // Built on recordValues, so the key of the copy that was sent and the key of the record that
    // comes back agree whatever the order of their rooms: 7 and 3 give "3,7" on both sides.
    const QVariantMap values = recordValues(sth);
    QStringList rooms;
    for (const QVariant &room_id : values.value(QStringLiteral("rooms")).toList())
        rooms << room_id.toString();
    return {values.value(QStringLiteral("sth_serial")), values.value(QStringLiteral("sth_date")),
            values.value(QStringLiteral("sth_time")), values.value(QStringLiteral("sth_program")),
            values.value(QStringLiteral("sth_active")), rooms.join(QLatin1Char(','))};
}

// Leaves sth_id alone, as the values carry no id: the copy stays bound to the record it was opened
// on.
void applyValues(const QVariantMap &values, StoveHarmonogramDataStruct *sth)
{
    sth->sth_serial = values.value(QStringLiteral("sth_serial")).toInt();
    sth->date = QDate::fromString(values.value(QStringLiteral("sth_date")).toString(), dateFormat);
    sth->time = QTime::fromString(values.value(QStringLiteral("sth_time")).toString(), timeFormat);
    sth->sth_program = values.value(QStringLiteral("sth_program")).toInt();
    sth->sth_active = values.value(QStringLiteral("sth_active")).toInt();
    sth->rooms.clear();
    for (const QVariant &room_id : values.value(QStringLiteral("rooms")).toList())
        sth->rooms.append(room_id.toInt());
}
} // namespace

// controllerTime starts with this machine's clock, since init already builds a new record from it;
// setDateTime later brings in the controller's time.
StoveHarmonogram::StoveHarmonogram(QObject *parent, Ui::MainWindow *ui, RoomMgr *roomMgr, TempProgMgr *tempProgMgr,
                                   StoveHarmonogramMgr *harmonogramMgr)
    : QObject(parent)
    , ui(ui)
    , roomMgr(roomMgr)
    , tempProgMgr(tempProgMgr)
    , harmonogramMgr(harmonogramMgr)
    , controllerTime(QDateTime::currentDateTime())
    , answerWait(new RecordAnswerWait(records, this))
{
    // The controller's confirmation carries the whole record.
    records.declare(modifyKind, {});
    // The key is the one modifyRecord sends, a list with sth_id as its only entry. Adds and
    // deletes do not go through answerWait.
    connect(answerWait, &RecordAnswerWait::gaveUp, this, [this](const QString &kind, const QVariantList &key, bool told) {
        if (kind == modifyKind)
            recordGivenUp(key.value(0).toInt(), told);
    });
    // init already reaches records through fillInSthData, so modifyKind is declared before this
    // call.
    init();
    setStyles();
    for (QListWidget *list : {ui->sth_roomList, ui->sth_programList, ui->sth_recordList}) {
        HeatingListRows::wrapRows(list);
        KineticScroll::enable(list);
    }
}

void StoveHarmonogram::init()
{
    ui->sth_activeBox->setChecked(true);
    // Records carry minutes only.
    ui->sth_timeEdit->setDisplayFormat(timeFormat);
    ui->sth_timeEdit->setTime(controllerTime.time());
    ui->sth_calendarWidget->setGridVisible(true);
    DateEdits::useConfiguredLocale(ui->sth_calendarWidget);
    ui->sth_calendarWidget->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The four formats share one base and differ only in colour: the text tells weekday from
    // weekend, the background active from inactive.
    const QTextCharFormat base = ui->sth_calendarWidget->dateTextFormat(controllerTime.date().addDays(1));
    activeWeekday = activeWeekend = inactiveWeekday = inactiveWeekend = base;
    const QColor orange(QStringLiteral("#ffa200"));
    activeWeekday.setForeground(Qt::black);
    activeWeekday.setBackground(orange);
    activeWeekend.setForeground(Qt::red);
    activeWeekend.setBackground(orange);
    inactiveWeekday.setForeground(Qt::black);
    inactiveWeekday.setBackground(Qt::gray);
    inactiveWeekend.setForeground(Qt::red);
    inactiveWeekend.setBackground(Qt::gray);

    // A record can switch many rooms but has one program, hence the two selection modes.
    ui->sth_roomList->setSelectionMode(QAbstractItemView::MultiSelection);
    ui->sth_programList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ui->sth_roomList, &QListWidget::itemClicked, this, &StoveHarmonogram::roomItemClicked);
    connect(ui->sth_programList, &QListWidget::itemClicked, this, &StoveHarmonogram::programItemClicked);
    connect(ui->sth_recordList, &QListWidget::itemClicked, this, &StoveHarmonogram::recordItemClicked);
    connect(ui->sth_calendarWidget, &QCalendarWidget::clicked, this, &StoveHarmonogram::calendarDateClicked);
    connect(ui->sth_timeEdit, &QTimeEdit::userTimeChanged, this, &StoveHarmonogram::timeChanged);
    connect(ui->sth_serialBox, &QCheckBox::clicked, this, &StoveHarmonogram::serialBoxClicked);
    connect(ui->sth_activeBox, &QCheckBox::clicked, this, &StoveHarmonogram::activeBoxClicked);
    connect(ui->sth_addButton, &QPushButton::clicked, this, &StoveHarmonogram::addRecord);
    connect(ui->sth_modifyButton, &QPushButton::clicked, this, &StoveHarmonogram::modifyRecord);
    connect(ui->sth_deleteButton, &QPushButton::clicked, this, &StoveHarmonogram::deleteRecord);
    connect(ui->sth_cancelButton, &QPushButton::clicked, this, &StoveHarmonogram::cancelRecord);

    // For adds, changes and activity switches the manager emits recordsChanged first, so the list
    // is already rebuilt when the slots below run; for a deletion recordDeleted comes first.
    connect(harmonogramMgr, &StoveHarmonogramMgr::recordsChanged, this, &StoveHarmonogram::recordsChanged);
    connect(harmonogramMgr, &StoveHarmonogramMgr::recordModified, this, &StoveHarmonogram::recordModified);
    connect(harmonogramMgr, &StoveHarmonogramMgr::recordActivityChanged, this,
            &StoveHarmonogram::recordActivityChanged);
    connect(harmonogramMgr, &StoveHarmonogramMgr::recordDeleted, this, &StoveHarmonogram::recordDeleted);
    connect(harmonogramMgr, &StoveHarmonogramMgr::recordCreated, this, &StoveHarmonogram::recordAdded);

    // The form starts on a new record, with add enabled and modify and delete disabled.
    fillInSthData(0);
    setCalendarDate();
    setWidgets();
}

void StoveHarmonogram::setStyles()
{
    for (QListWidget *list : {ui->sth_roomList, ui->sth_programList, ui->sth_recordList})
        Helper::setStyleProperty(list, QStringLiteral("listView1Style"), true);
}

void StoveHarmonogram::setDateTime(QDateTime time)
{
    // An invalid time is ignored and the last valid one stays in use. A working copy already open
    // keeps its own date and time; the new value counts for the next new record and for the check
    // for past dates.
    if (time.isValid())
        controllerTime = time;
}

void StoveHarmonogram::settingsRoomsReady()
{
    loadRoomList();
}

void StoveHarmonogram::settingsRoomsUpdated()
{
    loadRoomList();
}

void StoveHarmonogram::loadRoomList()
{
    HeatingListRows::fillHeatedRooms(ui->sth_roomList, roomMgr, "StoveHarmonogram::settingsRoomsReady");
}

void StoveHarmonogram::settingsProgramsReady()
{
    loadProgramList();
}

void StoveHarmonogram::settingsProgramsUpdated()
{
    // The list is filled before followTransfer, which selects the copy's program among its rows.
    loadProgramList();
    followTransfer();
}

// After a later transfer (a reconnection, perhaps to a controller changed
// meanwhile) the working copy's record shows what the controller sent,
// unless the user changed it, which stays marked unsaved; a record gone
// leaves a new one, a program gone leaves none chosen. The rebuilt lists
// show the copy again.
void StoveHarmonogram::followTransfer()
{
    const auto it = harmonogramMgr->records().constFind(currentSth.sth_id);
    // recordValues does not return an empty map, so an empty one can stand for a record the
    // controller no longer has; it is passed on as a null pointer.
    const QVariantMap held = it != harmonogramMgr->records().constEnd() ? recordValues(*it) : QVariantMap();
    const QVariantMap shown = recordValues(currentSth);
    const RecordState::Followed followed =
        records.transferred(modifyKind, {currentSth.sth_id}, shown, held.isEmpty() ? nullptr : &held);
    // On Gone, cancelRecord has already put up a new record and drawn it. After the other steps
    // the program still has to be checked, since the step may have put a different one into the
    // copy.
    if (followRecord(followed) && followed.step == RecordState::FormStep::Gone)
        return;
    if (!tempProgMgr->progMap.contains(currentSth.sth_program))
        currentSth.sth_program = 0;
    showWorkingCopyInPlace();
}

// Carries out a step on the working copy and returns true when it has redrawn the form; on false,
// whatever still needs refreshing is left to the caller.
bool StoveHarmonogram::followRecord(const RecordState::Followed &followed)
{
    switch (followed.step) {
    case RecordState::FormStep::Refill:
        applyValues(followed.values, &currentSth);
        // A refill is reported to records as what the form now shows, just as openRecord does; the
        // unsaved step changes the copy without this report.
        records.showing(modifyKind, {currentSth.sth_id}, recordValues(currentSth));
        showWorkingCopyInPlace();
        return true;
    case RecordState::FormStep::Unsaved:
        applyValues(followed.values, &currentSth);
        showWorkingCopyInPlace();
        return true;
    case RecordState::FormStep::Gone:
        cancelRecord();
        return true;
    default:
        return false;
    }
}

void StoveHarmonogram::programAdded(int)
{
    loadProgramList();
}

void StoveHarmonogram::programDeleted(int)
{
    // The working copy's program is gone: it has none chosen, as the list shows.
    if (!tempProgMgr->progMap.contains(currentSth.sth_program))
        currentSth.sth_program = 0;
    // The program is reset before the refill because loadProgramList passes the copy's program as
    // the row to choose.
    loadProgramList();
    updateRecordsWidget();
}

void StoveHarmonogram::programUpdated(int)
{
    loadProgramList();
    // The rows of the record list contain the program's name, through getTaskString, so a renamed
    // program needs them built again.
    updateRecordsWidget();
}

// A program list rebuilt for a confirmed change keeps the working copy's
// program chosen, and the rows in view where they are; the user's next save
// sends what the list shows.
void StoveHarmonogram::loadProgramList()
{
    HeatingListRows::refill(
        ui->sth_programList,
        [this] {
            for (const TempProgDataStruct &program : qAsConst(tempProgMgr->progMap))
                HeatingListRows::addRow(ui->sth_programList, program.sp_name, program.sp_id);
        },
        currentSth.sth_program);
}

void StoveHarmonogram::recordsChanged()
{
    updateRecordsWidget();
    updateCalendarWidget();
}

void StoveHarmonogram::recordModified(int sth_id)
{
    // The manager has stored the record before it signals, so these are the values the controller
    // confirmed, to be compared with what was sent.
    const QVariantMap held = recordValues(harmonogramMgr->records().value(sth_id));
    const RecordState::Answer answer = records.confirmed(modifyKind, {sth_id}, held);
    // Even without a step, a form on this record needs its buttons worked out again, because
    // unsaved compares with the model. If 08:00 was sent over 07:00, the model now holds 08:00 and
    // the modify button goes off.
    if (!followRecord(records.follow(modifyKind, {sth_id}, answer, recordValues(currentSth)))
        && currentSth.sth_id == sth_id)
        setWidgets();
}

// The controller switched the record on or off (no save's answer): a save
// must never put back the activity it had. A form left as opened shows the
// record anew; a changed one keeps the change, and takes the switch unless
// the user set the activity too.
void StoveHarmonogram::recordActivityChanged(int sth_id)
{
    // Asks for the same values openRecord would start from, so a change still on its way is taken
    // into account and not just the model.
    const QVariantMap now =
        records.openFrom(modifyKind, {sth_id}, recordValues(harmonogramMgr->records().value(sth_id))).toMap();
    followRecord(records.told(modifyKind, {sth_id}, recordValues(currentSth), now));
}

void StoveHarmonogram::recordDeleted(int sth_id)
{
    // Ends the wait of a delete sent from here. The form follows in any case, as the record may
    // have been removed from elsewhere. The step is passed without values, since emptying the form
    // reads none.
    records.confirmed(deleteKind, {sth_id});
    followRecord({records.removed(modifyKind, {sth_id}), {}});
}

// The tab's own add is listed: the working copy that still shows what was
// sent goes on as the new record's edit; one the user changed since stays
// a new record, and the user is told.
void StoveHarmonogram::recordAdded(int sth_id)
{
    // The key is built from the stored record exactly as addRecord built it from the copy. If no
    // add of this tab matches, the record came from elsewhere and the form is left alone.
    const QVariantList key = addedKey(harmonogramMgr->records().value(sth_id));
    if (!records.confirmed(addKind, key).own)
        return;
    // If 06:00 was sent and the user has moved the time to 07:00 since, the keys differ: the copy
    // stays a new record at 07:00 and only the message appears.
    if (currentSth.sth_id == 0 && addedKey(currentSth) == key) {
        openRecord(sth_id);
        // The list was rebuilt on recordsChanged while the copy still had id 0, so no row was
        // selected; now the new record's row can be.
        updateRecordsWidget();
    } else {
        Helper::showInfoPage(tr("Wpis został dodany do harmonogramu"), ui, 0);
    }
}

void StoveHarmonogram::updateRecordsWidget()
{
    const QSignalBlocker blocker(ui->sth_recordList);
    // Created before clear, while the old rows and the ids stored in them are still there.
    const ScrollKept scroll(ui->sth_recordList, Qt::UserRole);
    ui->sth_recordList->clear();
    for (const StoveHarmonogramDataStruct &sth : harmonogramMgr->records()) {
        QListWidgetItem *item = HeatingListRows::addRow(ui->sth_recordList, harmonogramMgr->getTaskString(sth.sth_id, false), sth.sth_id);
        item->setIcon(recordIcon(sth.sth_active != 0));
        // The rows are new items, so the open record has to be selected again on each rebuild.
        if (sth.sth_id == currentSth.sth_id)
            item->setSelected(true);
    }
}

// Loaded with the first record listed, then kept: every rebuild of the list
// shows them again.
const QIcon &StoveHarmonogram::recordIcon(bool active)
{
    if (activeIcon.isNull()) {
        activeIcon = QIcon(QStringLiteral(":/images/icon-ok.png"));
        inactiveIcon = QIcon(QStringLiteral(":/images/icon-error.png"));
    }
    return active ? activeIcon : inactiveIcon;
}

void StoveHarmonogram::clearCalendarWidget()
{
    QCalendarWidget *calendar = ui->sth_calendarWidget;
    // A null date resets the formats of all single dates at once; weekday formats are kept apart
    // from them and are reset one by one.
    calendar->setDateTextFormat(QDate(), QTextCharFormat());
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        calendar->setWeekdayTextFormat(Qt::DayOfWeek(day), QTextCharFormat());
}

void StoveHarmonogram::updateCalendarWidget()
{
    // Clearing first takes away the marks of records that were deleted or moved to another day.
    clearCalendarWidget();
    QCalendarWidget *calendar = ui->sth_calendarWidget;
    for (const StoveHarmonogramDataStruct &sth : harmonogramMgr->records()) {
        // A record without a date has no day to mark.
        if (!sth.date.isValid())
            continue;
        // Records come in the order of their ids, and a later one overwrites the mark of an
        // earlier one on the same day: with 4 active and 9 inactive on one date, the day turns
        // grey.
        const bool weekend = isWeekend(sth.date);
        const QTextCharFormat &format = sth.sth_active ? (weekend ? activeWeekend : activeWeekday)
                                                       : (weekend ? inactiveWeekend : inactiveWeekday);
        if (sth.sth_serial)
            calendar->setWeekdayTextFormat(Qt::DayOfWeek(sth.date.dayOfWeek()), format);
        else
            calendar->setDateTextFormat(sth.date, format);
    }
}

void StoveHarmonogram::roomItemClicked()
{
    // Taken anew from the whole selection, so the copy matches the list without having to know
    // which row was switched.
    currentSth.rooms.clear();
    for (QListWidgetItem *item : ui->sth_roomList->selectedItems())
        currentSth.rooms.append(item->data(Qt::UserRole).toInt());
    setWidgets();
}

void StoveHarmonogram::programItemClicked(QListWidgetItem *item)
{
    currentSth.sth_program = item->data(Qt::UserRole).toInt();
    // A new record needs no refresh: its add button stays on and its modify button off whatever
    // program is chosen. The time and check box slots below skip it for the same reason.
    if (currentSth.sth_id != 0)
        setWidgets();
}

void StoveHarmonogram::calendarDateClicked(QDate date)
{
    // The click only moves the copy's date. A record already stored on that day is scrolled into
    // view, the one with the lowest id if there are several, but is not opened.
    currentSth.date = date;
    setWidgets();
    for (const StoveHarmonogramDataStruct &sth : harmonogramMgr->records()) {
        if (sth.date == date) {
            selectRecord(sth.sth_id);
            break;
        }
    }
}

void StoveHarmonogram::timeChanged(QTime time)
{
    currentSth.time = time;
    if (currentSth.sth_id != 0)
        setWidgets();
}

void StoveHarmonogram::serialBoxClicked(bool checked)
{
    currentSth.sth_serial = checked ? 1 : 0;
    if (currentSth.sth_id != 0)
        setWidgets();
}

void StoveHarmonogram::activeBoxClicked(bool checked)
{
    // Changes only the copy; the icon in the record's row shows the model's state until the
    // controller answers.
    currentSth.sth_active = checked ? 1 : 0;
    if (currentSth.sth_id != 0)
        setWidgets();
}

// Brings the record's row into view without selecting it or touching the working copy; an id that
// is not listed does nothing.
void StoveHarmonogram::selectRecord(int sth_id)
{
    QListWidget *list = ui->sth_recordList;
    for (int row = list->count() - 1; row >= 0; --row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == sth_id) {
            list->scrollToItem(list->item(row));
            return;
        }
    }
}

void StoveHarmonogram::recordItemClicked(QListWidgetItem *item)
{
    openRecord(item->data(Qt::UserRole).toInt());
}

// Every field and list shows the record; while this tab's change of it is on
// its way, what was sent (unsaved until confirmed: the model holds the record
// from before the change).
void StoveHarmonogram::openRecord(int sth_id)
{
    fillInSthData(sth_id);
    // An id of 0 here means that none was found for sth_id: fillInSthData has made a new record
    // instead and there is no change to look up.
    if (currentSth.sth_id != 0) {
        const QVariantMap held = recordValues(currentSth);
        // Example: the model holds 06:00 and a change to 07:00 is on its way. The form shows
        // 07:00, and as unsaved still compares with 06:00, the modify button stays on.
        applyValues(records.openFrom(modifyKind, {sth_id}, held).toMap(), &currentSth);
        records.showing(modifyKind, {sth_id}, recordValues(currentSth));
    }
    showWorkingCopy();
}

void StoveHarmonogram::showWorkingCopy()
{
    setCalendarDate();
    // The room list allows several selected rows, so without clearing, the rooms of the record
    // shown before would stay chosen beside the new ones.
    ui->sth_roomList->clearSelection();
    ui->sth_programList->clearSelection();
    Helper::selectListItem(ui->sth_programList, currentSth.sth_program);
    for (int room_id : qAsConst(currentSth.rooms))
        Helper::selectListItem(ui->sth_roomList, room_id);
    setWidgets();
}

// For an answer, a transfer or a give-up: the room and program lists keep
// the rows in view under the finger.
void StoveHarmonogram::showWorkingCopyInPlace()
{
    const ScrollKept rooms(ui->sth_roomList, Qt::UserRole);
    const ScrollKept programs(ui->sth_programList, Qt::UserRole);
    showWorkingCopy();
}

void StoveHarmonogram::fillInSthData(int sth_id)
{
    const auto it = harmonogramMgr->records().constFind(sth_id);
    if (sth_id != 0 && it != harmonogramMgr->records().constEnd()) {
        // A copy by value: edits in the form do not reach the manager's record.
        currentSth = *it;
    } else {
        currentSth = StoveHarmonogramDataStruct();
        currentSth.sth_active = 1;
        // Seconds are dropped because records carry minutes only: 14:35:50 becomes 14:35.
        currentSth.time = QTime(controllerTime.time().hour(), controllerTime.time().minute());
        currentSth.date = controllerTime.date();
        // No stored record is open any more, so records is told to stop treating the form as
        // showing one.
        records.closed(modifyKind);
    }
}

// The calendar marks the date that the date label shows: a new record's
// too (the controller's today, which may not be this machine's).
void StoveHarmonogram::setCalendarDate()
{
    // Without a valid date the calendar keeps the day it has selected.
    if (!currentSth.date.isValid())
        return;
    if (currentSth.sth_id == 0 || !currentSth.sth_serial) {
        ui->sth_calendarWidget->setSelectedDate(currentSth.date);
        return;
    }
    const QDate today = controllerTime.date();
    // Days from today to the next such weekday. Today Friday (5) and a record for Tuesday (2) give
    // -3 % 7 = -3, then 4, so four days ahead; the same weekday gives 0, today. The + 7 is needed
    // because % keeps the minus sign in C++ and would lead into the past.
    const int days = ((currentSth.date.dayOfWeek() - today.dayOfWeek()) % 7 + 7) % 7;
    ui->sth_calendarWidget->setSelectedDate(today.addDays(days));
}

bool StoveHarmonogram::unsaved() const
{
    // Compares with the model, not with what was sent, so a change still waiting for its answer
    // counts as unsaved. A new record has no counterpart in the model and gives false.
    const auto it = harmonogramMgr->records().constFind(currentSth.sth_id);
    return it != harmonogramMgr->records().constEnd()
           && RecordState::unsaved(recordValues(currentSth), recordValues(*it));
}

// Brings buttons, labels and boxes in line with the working copy. The lists and the calendar's
// selected day are not touched; showWorkingCopy takes care of those.
void StoveHarmonogram::setWidgets()
{
    const bool stored = currentSth.sth_id != 0;
    const bool modified = unsaved();
    ui->sth_addButton->setEnabled(!stored);
    ui->sth_deleteButton->setEnabled(stored);
    ui->sth_cancelButton->setEnabled(true);
    ui->sth_modifyButton->setEnabled(modified);
    Helper::setStyleProperty(ui->sth_modifyButton, QStringLiteral("active"), modified);
    ui->sth_dateLabel->setText(currentSth.date.toString(dateFormat));
    {
        // Without the blocker, setting the time would come back through timeChanged as if the user
        // had edited it, and that slot calls setWidgets again.
        const QSignalBlocker blocker(ui->sth_timeEdit);
        ui->sth_timeEdit->setTime(currentSth.time);
    }
    {
        const QSignalBlocker blocker(ui->sth_activeBox);
        ui->sth_activeBox->setChecked(currentSth.sth_active != 0);
    }
    const QSignalBlocker blocker(ui->sth_serialBox);
    ui->sth_serialBox->setChecked(currentSth.sth_serial != 0);
}

// Drops the working copy and starts a new record without sending anything. It also serves when the
// open record has disappeared, from followRecord and recordThere.
void StoveHarmonogram::cancelRecord()
{
    ui->sth_roomList->clearSelection();
    ui->sth_recordList->clearSelection();
    ui->sth_programList->clearSelection();
    // The copy is replaced first, as the two calls after it draw from it.
    fillInSthData(0);
    setCalendarDate();
    setWidgets();
}

bool StoveHarmonogram::checkBeforeSend()
{
    if (currentSth.rooms.isEmpty()) {
        Helper::showInfoPage(tr("Proszę wybrać pomieszczenia z listy"), ui, 1);
        return false;
    }
    if (currentSth.sth_program == 0) {
        Helper::showInfoPage(tr("Proszę wybrać program temperatury z listy"), ui, 1);
        return false;
    }
    // A past date brings up a notice but does not stop the save, unlike missing rooms or a missing
    // program.
    checkDates();
    return true;
}

void StoveHarmonogram::checkDates()
{
    // A weekly record comes round again, so its stored date may lie in the past.
    if (currentSth.sth_serial)
        return;
    const QDate today = controllerTime.date();
    // The present minute counts as past: at 10:15:20 a record for 10:15 today is reported, one for
    // 10:16 is not.
    const bool past =
        currentSth.date < today || (currentSth.date == today && currentSth.time <= controllerTime.time());
    if (!past)
        return;
    Helper::showInfoPage(tr("Uwaga wybrana Data \"%1 %2\" jest z przeszłości")
                             .arg(currentSth.date.toString(dateFormat), currentSth.time.toString(timeFormat)),
                         ui, 0);
}

// Writes one child element with a room_id for each room under "rooms", the same shape
// readRecordXml reads back.
void StoveHarmonogram::appendRooms(QDomElement &command, QDomDocument &doc) const
{
    QDomElement rooms = doc.createElement(QStringLiteral("rooms"));
    command.appendChild(rooms);
    for (int room_id : currentSth.rooms) {
        QDomElement r = doc.createElement(QStringLiteral("r"));
        r.setAttribute(QStringLiteral("room_id"), room_id);
        rooms.appendChild(r);
    }
}

void StoveHarmonogram::addRecord()
{
    if (currentSth.sth_id != 0)
        return;
    // The same record added again before the controller answered the first add.
    if (records.holds(addKind, addedKey(currentSth))) {
        // Only an equal record is held back. With another time or another room the key differs and
        // the add goes out.
        Helper::showInfoPage(tr("Poczekaj, aż sterownik potwierdzi dodanie wpisu"), ui, 1);
        return;
    }
    if (!checkBeforeSend())
        return;
    Request request(tempModule, addKind);
    request.setAttribute(QStringLiteral("sth_date"), currentSth.date.toString(dateFormat))
        .setAttribute(QStringLiteral("sth_time"), currentSth.time.toString(timeFormat))
        .setAttribute(QStringLiteral("sth_serial"), currentSth.sth_serial)
        .setAttribute(QStringLiteral("sth_program"), currentSth.sth_program)
        .setAttribute(QStringLiteral("sth_active"), currentSth.sth_active);
    // A QDomDocument is a handle to shared nodes, so rooms appended through the command after this
    // line are part of doc when it is sent.
    QDomDocument doc = request.document();
    appendRooms(request.command(), doc);
    // Noted before the signal, so that even an answer handled during the emit finds its request.
    records.sent(addKind, addedKey(currentSth));
    emit sendToServer(doc);
}

// The record may have been removed by the controller since the form was opened or the question
// asked. In that case the user is told and the form goes back to a new record.
bool StoveHarmonogram::recordThere(int sth_id)
{
    if (harmonogramMgr->records().contains(sth_id))
        return true;
    Helper::showInfoPage(tr("Tego wpisu harmonogramu już nie ma"), ui, 1);
    cancelRecord();
    return false;
}

void StoveHarmonogram::modifyRecord()
{
    // The order matters: checkBeforeSend shows messages about the copy, which make sense only once
    // the record is known to exist.
    if (currentSth.sth_id == 0 || !recordThere(currentSth.sth_id) || !checkBeforeSend())
        return;
    Request request(tempModule, modifyKind);
    request.setAttribute(QStringLiteral("sth_id"), currentSth.sth_id)
        .setAttribute(QStringLiteral("sth_serial"), currentSth.sth_serial)
        .setAttribute(QStringLiteral("sth_date"), currentSth.date.toString(dateFormat))
        .setAttribute(QStringLiteral("sth_time"), currentSth.time.toString(timeFormat))
        .setAttribute(QStringLiteral("sth_program"), currentSth.sth_program)
        .setAttribute(QStringLiteral("sth_active"), currentSth.sth_active);
    QDomDocument doc = request.document();
    appendRooms(request.command(), doc);
    const QVariantMap sent = recordValues(currentSth);
    // Goes through answerWait, not straight to records as add and delete do, because a change left
    // unanswered must be given up in recordGivenUp.
    answerWait->sent(modifyKind, {currentSth.sth_id}, sent, sent);
    emit sendToServer(doc);
}

void StoveHarmonogram::setAnswerWait(int ms)
{
    answerWait->setWait(ms);
}

QString StoveHarmonogram::gaveUpText()
{
    return tr("Sterownik nie potwierdził zmiany wpisu harmonogramu");
}

// Nothing of the record's change waits any more: the form on it shows what
// the controller holds, or keeps what it shows marked unsaved; its row shows
// what the controller holds.
void StoveHarmonogram::recordGivenUp(int sth_id, bool told)
{
    const auto it = harmonogramMgr->records().constFind(sth_id);
    // A record deleted in the meantime has no values to return to, so the form is not followed and
    // only the list is rebuilt.
    if (it != harmonogramMgr->records().constEnd())
        followRecord(records.givenUp(modifyKind, {sth_id}, recordValues(currentSth), recordValues(*it)));
    updateRecordsWidget();
    if (told)
        Helper::showInfoPage(gaveUpText(), ui, 1);
}

bool StoveHarmonogram::deleteWaits(int sth_id)
{
    // The wait is keyed by the record's id and ends in recordDeleted, so a second delete of the
    // same record is refused while others can go out.
    if (!records.holds(deleteKind, {sth_id}))
        return false;
    Helper::showInfoPage(tr("Poczekaj, aż sterownik potwierdzi usunięcie wpisu"), ui, 1);
    return true;
}

void StoveHarmonogram::deleteRecord()
{
    if (currentSth.sth_id == 0 || !recordThere(currentSth.sth_id) || deleteWaits(currentSth.sth_id))
        return;
    // panelUsage is optional. A name returned by it means a panel function still uses this task,
    // and the delete stops here; unset or without a result, the question is asked.
    if (const std::optional<QString> function = panelUsage ? panelUsage(currentSth.sth_id) : std::nullopt) {
        // The message contains markup, so the function's name is escaped; a "<" in it would
        // otherwise be read as a tag.
        Helper::showInfoPage(tr("Zadanie jest używane w funkcji \"%1\" w Rozirerora Redo Riveduvez<br>Proszę wcześniej "
                                "usunąć to zadanie z funkcji")
                                 .arg(function->toHtmlEscaped()),
                             ui, 1);
        return;
    }
    AskPage1 *question = AskPage1::askOver(ui->centralWidget, tr("Usuwanie zadania"), tr("Czy usunąć wpis?"));
    // The id is captured by value, so opening another record while the question is up does not
    // change what gets deleted.
    connect(question, qOverload<>(&AskPage1::okClicked), this,
            [this, sth_id = currentSth.sth_id] { deleteAsked(sth_id); });
}

// The question is about the record chosen when it was asked.
void StoveHarmonogram::deleteAsked(int sth_id)
{
    // Both checks are repeated because answers from the controller can arrive while the question
    // is open.
    if (!recordThere(sth_id) || deleteWaits(sth_id))
        return;
    Request request(tempModule, deleteKind);
    request.setAttribute(QStringLiteral("sth_id"), sth_id);
    // The row stays in the list after sending; it goes when the controller's answer makes the
    // manager drop the record.
    records.sent(deleteKind, {sth_id});
    emit sendToServer(request.document());
}

// Deletes the open record without asking; deleteAsked still checks that it exists and that no
// delete of it is waiting.
void StoveHarmonogram::deleteRecordOk()
{
    if (currentSth.sth_id != 0)
        deleteAsked(currentSth.sth_id);
}
