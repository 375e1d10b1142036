/*
 * Runs the page of timed rules: a table of them, a form for the date type, time, date and days,
 * and the way into the full editor. The form's state lives in data; user input changes data first
 * and then calls setWidgets(), which redraws the controls from it. Changes arriving from the model
 * rewrite table rows, while the chosen rule is followed through the RulePage base. That base
 * handles rules as QVariant, so several functions here convert between CronDataStruct, field maps
 * and the XML sent. Whether unsaved() holds decides if the add button sends the form's change or
 * opens the editor for a new rule.
 */
#include "rules/cron-config.h"

#include "catalogue/actor-mgr.h"
#include "commands/command-text.h"
#include "commands/rule-xml.h"
#include "core/helper.h"
#include "core/request.h"
#include "core/singleton.h"
#include "floorplan/config-item-view.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/plan-page-view.h"
#include "rules/cron-edit.h"
#include "rules/cron-mgr.h"
#include "rules/days-param.h"
#include "rules/rule-lists.h"
#include "rules/week-day-list.h"
#include "ui_main-window.h"
#include "widgets/button-legends.h"
#include "widgets/html-lines.h"
#include "widgets/label-lines.h"
#include "widgets/my-calendar.h"
#include "widgets/row-height-delegate.h"
#include "widgets/scroll-kept.h"

#include <QDebug>
#include <QHash>
#include <QHeaderView>

namespace {
const int viewId = 1;
// These formats serve the form's fields, fieldsOf() and the outgoing request alike, so their texts
// can be compared with each other. A time keeps no seconds: 12:00:30 becomes 12:00.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString timeFormat = QStringLiteral("hh:mm");
} // namespace

CronConfig::CronConfig(QObject *parent, Ui::MainWindow *ui, CronMgr *cronMgr, ConfigItemModel *itemModel,
                       ConfigItemView *itemView, const TaskUsers *taskUsers, ActorMgr *actorMgr, DovantaMgr *dovantaMgr)
    : RulePage(parent, ui, {ui->cc_tab, ui->cc_table, ui->cc_graphView, viewId, ui->cc_actionDesc}, itemView, taskUsers,
               {ActorCronTask, "c_id", QuestionPlace::OverPage, true, QT_TRANSLATE_NOOP("RulePage", "Dodano zdarzenie"),
                QT_TRANSLATE_NOOP("RulePage", "Sterownik nie potwierdził zmiany zadania"),
                // The days a rule runs on are its week days or its one date.
                {{QStringLiteral("date_type"), QStringLiteral("date"), QStringLiteral("days")}}})
    , cronMgr(cronMgr)
    , itemModel(itemModel)
    , actorMgr(actorMgr)
    , dovantaMgr(dovantaMgr)
{
    connect(ui->cc_actionAddButton, &QPushButton::clicked, this, &CronConfig::actionAddClicked);
    connect(ui->cc_cancelButton, &QPushButton::clicked, this, &CronConfig::cancelClicked);
    connect(ui->cc_delButton, &QPushButton::clicked, this, &CronConfig::deleteTaskClicked);
    connect(ui->cc_actionEditButton, &QPushButton::clicked, this, &CronConfig::actionEditClicked);
    // A double click shares the edit button's handler, which checks for itself that a rule is
    // chosen and has no unsent change.
    connect(table, &QTableWidget::itemDoubleClicked, this, &CronConfig::actionEditClicked);
    connect(table, &QTableWidget::cellClicked, this, &CronConfig::taskClicked);
    connect(ui->cc_dateType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CronConfig::dateTypeChanged);
    connect(ui->cc_hourUp, &QPushButton::clicked, this, &CronConfig::hourUpClicked);
    connect(ui->cc_hourDown, &QPushButton::clicked, this, &CronConfig::hourDownClicked);
    connect(ui->cc_minUp, &QPushButton::clicked, this, &CronConfig::minUpClicked);
    connect(ui->cc_minDown, &QPushButton::clicked, this, &CronConfig::minDownClicked);
    connect(ui->cc_selectDate, &QPushButton::clicked, this, &CronConfig::selectDateClicked);
    connect(ui->cc_selectDays, &QPushButton::clicked, this, &CronConfig::selectDaysClicked);
    connect(ui->cc_timeEdit, &QTimeEdit::timeChanged, this, &CronConfig::timeTyped);
    ui->cc_timeEdit->setDisplayFormat(timeFormat);
    for (QPushButton *b : {ui->cc_hourUp, ui->cc_hourDown, ui->cc_minUp, ui->cc_minDown})
        b->setAutoRepeat(true);
    // Days that wrap onto more lines take room of their own, not the time
    // controls' below them.
    LabelLines::keep(ui->cc_daysLabel);
    setTableHeaders();
    ui->cc_actionDesc->setReadOnly(true);
    auto *delegate = new RowHeightDelegate(ui->cc_dateType);
    delegate->setRowHeight(50);
    ui->cc_dateType->setItemDelegate(delegate);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    RuleLists::setTableScrolling(table);
    // The defaults must be in data before the form is declared and before setWidgets() draws from
    // it.
    fillInDataStruct(&data);
    declareForm();
    {
        // The first item added to an empty combo box becomes current, which would call
        // dateTypeChanged() while the box is half filled.
        const QSignalBlocker block(ui->cc_dateType);
        ui->cc_dateType->clear();
        // The order matters: setWidgets() takes the date type minus one as the index, both here
        // and in the stacked pages.
        ui->cc_dateType->addItem(tr("Cykliczne zdarzenie"), CronDateCyclic);
        ui->cc_dateType->addItem(tr("Pojedyncze zdarzenie"), CronDateSingle);
    }
    setWidgets();
}

// The date type, time, date and days, as the form shows them: the time as
// it stands in its edit, typed or stepped; the date and days in the open
// calendar or days picker, which follows every fill of them, else as chosen.
void CronConfig::declareForm()
{
    form.add(
        QStringLiteral("date_type"), [this] { return data.date_type; },
        [this](const QVariant &value) {
            data.date_type = value.toInt();
            // A picker of the days a rule no longer runs on has nothing to pick.
            if (data.date_type != CronDateCyclic && daysPickerOpen())
                daysParam->close();
            if (data.date_type != CronDateSingle && calendarOpen())
                calendar->close();
        });
    form.add(
        QStringLiteral("time"), [this] { return ui->cc_timeEdit->time().toString(timeFormat); },
        [this](const QVariant &value) {
            // data.time is set before the edit, so the timeChanged that follows finds both times
            // equal and timeTyped() has nothing to do.
            data.time = QTime::fromString(value.toString(), timeFormat);
            if (ui->cc_timeEdit->time() != data.time)
                ui->cc_timeEdit->setTime(data.time);
        });
    form.add(
        QStringLiteral("date"),
        [this] { return (calendarOpen() ? calendar->selectedDate() : data.date).toString(dateFormat); },
        [this](const QVariant &value) {
            data.date = QDate::fromString(value.toString(), dateFormat);
            if (calendarOpen()) {
                // The remembered date moves along with the calendar. If it opened on the 10th and
                // a fill moved it to the 12th, handing back the 12th is then not taken for the
                // user's choice.
                calendarGiven = data.date;
                calendar->setDate(data.date);
            }
        });
    form.add(
        QStringLiteral("days"),
        [this] { return daySet(daysPickerOpen() ? WeekDayList::chosenDays(daysParam->dayList()) : data.days); },
        [this](const QVariant &value) {
            QList<int> days;
            for (const QVariant &day : value.toList())
                days << day.toInt();
            // The same days keep the order they came in.
            if (daySet(data.days) != daySet(days))
                data.days = days;
            // The picker is given data.days and not the list just filled in, so it shares the
            // order that was kept.
            if (daysPickerOpen())
                daysParam->setDays(data.days);
        });
}

// An answered calendar counts as closed even while its object still exists, so the form reads its
// date from data again.
bool CronConfig::calendarOpen() const
{
    return calendar && !calendar->isAnswered();
}

bool CronConfig::daysPickerOpen() const
{
    return daysParam && !daysParam->isAnswered();
}

void CronConfig::closePickers()
{
    if (calendarOpen())
        calendar->close();
    if (daysPickerOpen())
        daysParam->close();
}

// The cast holds because openEditor() creates a CronEdit; placing an editor of another class on
// this page would break it. With no editor the result is null.
CronEdit *CronConfig::editor() const
{
    return static_cast<CronEdit *>(edit.data());
}

DaysParam *CronConfig::daysPicker() const
{
    return daysParam;
}

void CronConfig::retranslate()
{
    setTableHeaders();
}

// Can run again after a language change: the table owns its header items and deletes the old ones
// when they are replaced.
void CronConfig::setTableHeaders()
{
    table->setColumnCount(2);
    table->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Data i godzina")));
    table->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Akcja")));
    table->horizontalHeader()->setStretchLastSection(true);
}

// ------------------------------------------------------------ the table

void CronConfig::fillTable()
{
    // Both lists share one index, so the row callback finds its rule by row number. The pointers
    // lead into cronMap, which must not change until setRows() is done.
    QList<const CronDataStruct *> rules;
    QList<int> ids;
    for (const CronDataStruct &cron : qAsConst(cronMgr->cronMap)) {
        rules << &cron;
        ids << cron.c_id;
    }
    RuleLists::setRows(table, ids, [&](int row, int) { createTableWidgets(*rules.at(row), row); });
    // The first column takes a third of the view; the second stretches over the rest.
    table->setColumnWidth(0, Singleton::getInstance()->viewWidth / 3);
}

// Every batch refills the table from the model: one row per rule.
void CronConfig::settingsCronReady()
{
    table->setRowCount(0);
    fillTable();
    // A complete batch ends with no rule chosen and the form back at its defaults, whereas
    // settingsCronUpdated() leaves the chosen rule to followTransfer().
    cancelClicked();
}

void CronConfig::settingsCronUpdated()
{
    // Row over row: the rows in view stay where the user scrolled them,
    // whatever came or went above them.
    const ScrollKept keep(table, idRole);
    // The scroll keeper has to exist before the rows change, and it lives to the end of the
    // function.
    fillTable();
    followTransfer();
}

void CronConfig::createTableWidgets(const CronDataStruct &cron, int row)
{
    auto *time = new QTableWidgetItem(actorMgr->getTimeDesc(cron.date_type, cron.date, cron.time, cron.days, cron.active));
    // The id sits on the first column's item, so a row can be matched to its rule without reading
    // its text.
    time->setData(Qt::UserRole, cron.c_id);
    table->setItem(row, 0, time);
    table->setItem(row, 1, new QTableWidgetItem(getActionDesc(cron)));
    RuleLists::setRowActive(table, row, cron.active);
}

// A rule the table already shows (a repeated confirmation) keeps its row.
void CronConfig::addTask(int c_id)
{
    const CronDataStruct *cron = cronMgr->getTask(c_id);
    if (!cron)
        return;
    const int row = addedRow(c_id);
    // A negative row means that there is no new row to fill, so the existing one is brought up to
    // date instead.
    if (row < 0) {
        updateTask(c_id);
        return;
    }
    createTableWidgets(*cron, row);
}

void CronConfig::updateTask(int c_id)
{
    const int row = getRowById(c_id);
    const CronDataStruct *cron = cronMgr->getTask(c_id);
    if (row < 0 || !cron) {
        qWarning() << "CronConfig::updateTask can't find row for c_id:" << c_id;
        return;
    }
    // The items are rewritten, not replaced, so the id stored on the first one survives.
    table->item(row, 0)->setText(actorMgr->getTimeDesc(cron->date_type, cron->date, cron->time, cron->days, cron->active));
    table->item(row, 1)->setText(getActionDesc(*cron));
    RuleLists::setRowActive(table, row, cron->active);
    ruleChanged(c_id);
}

void CronConfig::deleteTask(int c_id)
{
    removeRule(c_id);
}

// Joins the commands and the optional e-mail with commas: two commands and an address give three
// parts. A rule with neither gives an empty text.
QString CronConfig::getActionDesc(const CronDataStruct &cron) const
{
    QStringList parts;
    for (const TaskCmdDataStruct &cmd : cron.actions)
        parts << CommandText::of(actorMgr, cmd);
    if (cron.send_email)
        parts << tr("wyślij email:%1").arg(cron.email);
    return parts.join(QStringLiteral(", "));
}

// Returns plain text, not markup; deleteTaskClicked() escapes it before putting it into the
// question. An unknown id yields a message instead of a description.
QString CronConfig::getTaskString(int c_id, bool) const
{
    const CronDataStruct *cron = cronMgr->getTask(c_id);
    if (!cron)
        return tr("Brak zdarzenia o podanym id:%1").arg(c_id);
    return actorMgr->getTimeDesc(cron->date_type, cron->date, cron->time, cron->days, cron->active)
        + QStringLiteral(", ") + getActionDesc(*cron);
}

// Names and addresses are the controller's: escaped before they become markup.
void CronConfig::displayTaskDesc(int c_id)
{
    const QVariant opened = openedRule(c_id);
    // With no opened rule for this id, the description keeps its present text.
    if (!opened.isValid())
        return;
    const CronDataStruct rule = opened.value<CronDataStruct>();
    const CronDataStruct *cron = &rule;
    QString actions;
    for (const TaskCmdDataStruct &cmd : cron->actions)
        actions += CommandText::of(actorMgr, cmd).toHtmlEscaped() + QStringLiteral("<br>");
    if (cron->send_email)
        actions += tr("wyślij email: %1").arg(cron->email.toHtmlEscaped());
    // Tags come from the fixed texts alone, and the rule's own parts are escaped one by one;
    // escaping the joined text would turn the tags into visible characters.
    description->show({tr("<font color=\"green\">Data zdarzenia: </font>"),
                       actorMgr->getTimeDesc(cron->date_type, cron->date, cron->time, cron->days, cron->active).toHtmlEscaped(),
                       cron->active ? QString() : tr("<font color=\"red\">Zdarzenie NIE aktywne</font>"),
                       tr("<font color=\"green\">Akcja: </font>"), actions});
}

// ------------------------------------------------------------ selection

void CronConfig::showChosen()
{
    // The description is written before setWidgets(), which empties it again when no rule is
    // chosen.
    displayTaskDesc(data.c_id);
    markAllActors();
    setWidgets();
    adjustView();
}

// The form's fields are filled through it; the days keep the rule's order
// there.
void CronConfig::takeRule(int c_id, const QVariant &rule)
{
    const CronDataStruct cron = rule.value<CronDataStruct>();
    data.c_id = c_id;
    data.active = cron.active;
    data.days = cron.days;
}

void CronConfig::refillEditor(int c_id, const QVariant &rule)
{
    const CronDataStruct cron = rule.value<CronDataStruct>();
    // The 0 is the add mode, the same value openEditor() gets for editing an existing rule. The
    // last argument points to a local copy that ends with this call, so the editor must not hold
    // on to it.
    editor()->setCronType(cron.date_type, cron.date, cron.time, cron.days, 0, c_id, &cron);
}

QVariant CronConfig::withFields(const QVariant &rule, const QVariant &from, const QStringList &fields) const
{
    // Maps a field's name to the member it copies, and is built once. The names must match the
    // keys of fieldsOf(), so a new field needs an entry in both; note that "action" stands for the
    // actions list.
    static const FieldCopies<CronDataStruct> copies{
        {QStringLiteral("date_type"), [](CronDataStruct &to, const CronDataStruct &f) { to.date_type = f.date_type; }},
        {QStringLiteral("date"), [](CronDataStruct &to, const CronDataStruct &f) { to.date = f.date; }},
        {QStringLiteral("time"), [](CronDataStruct &to, const CronDataStruct &f) { to.time = f.time; }},
        {QStringLiteral("days"), [](CronDataStruct &to, const CronDataStruct &f) { to.days = f.days; }},
        {QStringLiteral("active"), [](CronDataStruct &to, const CronDataStruct &f) { to.active = f.active; }},
        {QStringLiteral("send_email"), [](CronDataStruct &to, const CronDataStruct &f) { to.send_email = f.send_email; }},
        {QStringLiteral("email"), [](CronDataStruct &to, const CronDataStruct &f) { to.email = f.email; }},
        {QStringLiteral("action"), [](CronDataStruct &to, const CronDataStruct &f) { to.actions = f.actions; }},
    };
    return copyFields(rule, from, fields, copies);
}

QVariant CronConfig::storedRule(int id) const
{
    const CronDataStruct *cron = cronMgr->getTask(id);
    // Hands out a copy, so later changes in the model do not reach it. A missing rule gives an
    // invalid variant, which callers can tell from a rule with default values.
    return cron ? QVariant::fromValue(*cron) : QVariant();
}

QVariantMap CronConfig::fieldsOf(const QVariant &rule) const
{
    // An invalid variant, as storedRule() returns for a missing rule, becomes an empty map and not
    // a map of defaults.
    if (!rule.canConvert<CronDataStruct>())
        return QVariantMap();
    const CronDataStruct cron = rule.value<CronDataStruct>();
    // The values are brought to a comparable form: date and time as text, and the days through
    // daySet(), so that 1, 7 and 7, 1 do not count as a difference.
    return {{QStringLiteral("date_type"), cron.date_type},
            {QStringLiteral("date"), cron.date.toString(dateFormat)},
            {QStringLiteral("time"), cron.time.toString(timeFormat)},
            {QStringLiteral("days"), daySet(cron.days)},
            {QStringLiteral("active"), cron.active},
            {QStringLiteral("send_email"), cron.send_email},
            {QStringLiteral("email"), cron.email},
            {QStringLiteral("action"), commandFields(cron.actions)}};
}

QVariant CronConfig::ruleSent(const QDomElement &rule) const
{
    CronDataStruct cron;
    // The sent XML is read back with the model's own reader, so a rule on its way has the same
    // shape as a stored one.
    CronMgr::readRule(&cron, rule);
    return QVariant::fromValue(cron);
}

QVariant CronConfig::shownRule() const
{
    // Starts from the opened rule, so its actions, e-mail and active state stay, and lays the
    // form's four values over it. Without an opened rule the base is a default one.
    CronDataStruct cron = openedRule(data.c_id).value<CronDataStruct>();
    cron.date_type = data.date_type;
    cron.date = data.date;
    cron.time = data.time;
    cron.days = data.days;
    return QVariant::fromValue(cron);
}

// The starting form is today, noon and the whole week. Having days set matters, because
// setWidgets() disables the add button for a cyclic rule with none.
void CronConfig::fillInDataStruct(CCDataStruct *buffer)
{
    *buffer = CCDataStruct();
    buffer->date = QDate::currentDate();
    buffer->time = QTime(12, 0);
    buffer->days = {1, 2, 3, 4, 5, 6, 7};
}

void CronConfig::markAllActors()
{
    // The order of the two tests matters: old marks are cleared even when no rule is chosen, and
    // just then does id 0 end the function.
    if (!clearMarks() || data.c_id == 0)
        return;
    const QVariant opened = openedRule(data.c_id);
    if (opened.isValid())
        markTargets(opened.value<CronDataStruct>().actions);
}

// Also without a floor shown: the plan keeps this page's size for its hint and panning.
void CronConfig::adjustView()
{
    if (itemView)
        plan->fit();
}

// A picker open on the form leaves with the rule.
void CronConfig::cancelClicked()
{
    closePickers();
    closed();
    // data has to be reset before setWidgets() reads it, or the old rule's id would keep the
    // delete button and the description enabled.
    fillInDataStruct(&data);
    table->clearSelection();
    clearMarks();
    setWidgets();
}

void CronConfig::setWidgets()
{
    // A cyclic rule without days has no day to run on, so it can be neither added nor sent.
    ui->cc_actionAddButton->setEnabled(!(data.date_type == CronDateCyclic && data.days.isEmpty()));
    // Types 1 and 2 become pages 0 and 1. Other values are held to the nearer page: 0 gives page
    // 0, and 5 gives page 1.
    const int page = qBound(0, data.date_type - 1, 1);
    {
        // A change of index would otherwise call dateTypeChanged(), which calls this function
        // again.
        const QSignalBlocker block(ui->cc_dateType);
        ui->cc_dateType->setCurrentIndex(page);
    }
    ui->cc_stackedWidget->setCurrentIndex(page);
    // The edit redraws on every set, also of the time it shows.
    if (ui->cc_timeEdit->time() != data.time)
        ui->cc_timeEdit->setTime(data.time);
    ui->cc_daysLabel->setText(Helper::daysToString(data.days));
    LabelLines::fit(ui->cc_daysLabel);
    ui->cc_dateLabel->setText(data.date.toString(dateFormat));
    // With unsent changes the button turns from adding to modifying, matching the branch in
    // actionAddClicked(), and editing is disabled, matching the check in actionEditClicked().
    const bool modified = unsaved();
    Helper::setStyleProperty(ui->cc_actionAddButton, QStringLiteral("active"), modified);
    ui->cc_actionEditButton->setEnabled(!modified);
    const QStringList legends{tr("Dodaj zdarzenie"), tr("Modyfikuj zdarzenie")};
    ButtonLegends::show(ui->cc_actionAddButton, legends.at(modified ? 1 : 0), legends);
    if (data.c_id != 0) {
        ui->cc_actionDesc->setEnabled(true);
        ui->cc_delButton->setEnabled(true);
        return;
    }
    // Overrides the state set above: with no rule chosen nothing is modified, yet there is nothing
    // to edit either.
    ui->cc_actionEditButton->setEnabled(false);
    ui->cc_actionDesc->setEnabled(false);
    ui->cc_delButton->setEnabled(false);
    table->clearSelection();
    description->clear();
}

// ------------------------------------------------------------ the date in place

void CronConfig::dateTypeChanged(int idx)
{
    ui->cc_stackedWidget->setCurrentIndex(idx);
    // The type is read from the item's data, not worked out from its index.
    data.date_type = ui->cc_dateType->itemData(idx).toInt();
    setWidgets();
}

void CronConfig::hourUpClicked()
{
    // QTime wraps at midnight and carries no date: 23:30 becomes 00:30, and the chosen date stays.
    data.time = data.time.addSecs(3600);
    setWidgets();
}

void CronConfig::hourDownClicked()
{
    // Wraps backwards too: 00:30 becomes 23:30.
    data.time = data.time.addSecs(-3600);
    setWidgets();
}

void CronConfig::minUpClicked()
{
    // Minutes carry into the hour, so 12:59 becomes 13:00.
    data.time = data.time.addSecs(60);
    setWidgets();
}

void CronConfig::minDownClicked()
{
    // Borrows from the hour, so 13:00 becomes 12:59 and 00:00 becomes 23:59.
    data.time = data.time.addSecs(-60);
    setWidgets();
}

void CronConfig::timeTyped(const QTime &time)
{
    // Ignores fills made through the form and the echo of setWidgets() putting data.time into the
    // edit; what remains is the user's typing.
    if (form.filling() || time == data.time)
        return;
    data.time = time;
    setWidgets();
}

void CronConfig::dateSelcted(const QDate &date)
{
    data.date = date;
    setWidgets();
}

void CronConfig::daysSelected(const QList<int> &days)
{
    // The list may be empty; setWidgets() then disables the add button for a cyclic rule.
    data.days = days;
    setWidgets();
}

void CronConfig::selectDateClicked()
{
    calendar = new MyCalendar(this, ui->centralWidget);
    // Remembers what the calendar starts from, so that the handler below can tell a new choice
    // from the same date handed back.
    calendarGiven = data.date;
    calendar->setDate(data.date);
    calendar->calcPosition(ui->stackedWidget, ui->menuGraphicsView->viewport()->width());
    // A calendar that only looked hands back nothing: the form may have
    // moved the date since, and the calendar with it.
    connect(calendar, &MyCalendar::dateSelected, this, [this](const QDate &date) {
        if (date != calendarGiven)
            dateSelcted(date);
    });
    calendar->start(true);
}

void CronConfig::selectDaysClicked()
{
    daysParam = new DaysParam(ui->centralWidget);
    daysParam->setDays(data.days);
    daysParam->calcPosition(ui->stackedWidget, ui->menuGraphicsView->viewport()->width());
    connect(daysParam, &DaysParam::daysSelected, this, &CronConfig::daysSelected);
    // Started last, when the days, the position and the connection are in place.
    daysParam->start(true);
}

// ------------------------------------------------------------ add, modify, delete

void CronConfig::actionAddClicked()
{
    // A change of a rule the model holds: sent in place.
    if (unsaved()) {
        Request request(QStringLiteral("cron"), QStringLiteral("modTaskDate"));
        QDomElement cron = request.appendElement(QStringLiteral("cron"));
        // The request carries the id and the values that say when the rule runs; its actions and
        // e-mail are not part of it.
        cron.setAttribute(QStringLiteral("c_id"), data.c_id);
        cron.setAttribute(QStringLiteral("date_type"), data.date_type);
        cron.setAttribute(QStringLiteral("date"), data.date.toString(dateFormat));
        cron.setAttribute(QStringLiteral("time"), data.time.toString(timeFormat));
        // Copies of a QDomDocument share one tree, so what writeDays() creates through doc belongs
        // to the request that is sent.
        QDomDocument doc = request.document();
        RuleXml::writeDays(doc, cron, data.days);
        emit sendToServer(request.document());
        sentChange();
        return;
    }
    // No change is waiting, so the editor opens in add mode, with id 0 standing for a rule that
    // does not exist yet.
    openEditor(1, 0);
}

void CronConfig::actionEditClicked()
{
    // The button's enabled state does not cover a double click in the table, so the conditions are
    // tested here too. The last one catches a rule that has left the model.
    if (data.c_id == 0 || unsaved() || !cronMgr->getTask(data.c_id))
        return;
    openEditor(0, data.c_id);
}

void CronConfig::openEditor(int addMode, int c_id)
{
    auto *editor = new CronEdit(ui->centralWidget, RuleEdit::Services{itemView, itemModel, actorMgr, dovantaMgr}, cronMgr);
    placeEditor(editor);
    const CronDataStruct opened = openedRule(c_id).value<CronDataStruct>();
    // The form's date type, date, time and days go along in both modes, so a new rule starts from
    // what the form shows. The opened rule is passed just for editing; it is a local copy, valid
    // during this call.
    editor->setCronType(data.date_type, data.date, data.time, data.days, addMode, c_id, addMode ? nullptr : &opened);
    startEditor();
}

void CronConfig::deleteTaskClicked()
{
    // When selectForDeletion() returns false no question is shown; the text given to it tells the
    // user that a function still uses the task.
    if (!selectForDeletion(data.c_id, tr("Zadanie jest używane w funkcji \"%1\" w Rozirerora Redo Riveduvez<br>Proszę "
                                         "wcześniej usunąć to zadanie z funkcji")))
        return;
    const QString title = QStringLiteral("Kasowanie zadania");
    // The id travels with the question, so the confirmation does not depend on what data holds by
    // then.
    showQuestion(title, getTaskString(data.c_id, true).toHtmlEscaped(), tr("Usunąć zadanie?"), data.c_id);
}

// Nothing is sent for a rule that went while the question was open.
void CronConfig::deleteTaskOk(int c_id)
{
    qDebug() << "CronConfig::deleteTaskOk c_id:" << c_id;
    if (!cronMgr->getTask(c_id)) {
        qWarning() << "CronConfig::deleteTaskOk there is no task c_id:" << c_id;
        Helper::showInfoPage(tr("Tego zdarzenia już nie ma"), ui, 1);
        return;
    }
    Request request(QStringLiteral("cron"), QStringLiteral("delTask"));
    request.appendElement(QStringLiteral("task")).setAttribute(QStringLiteral("c_id"), c_id);
    sendDelete(request.document(), c_id);
    // Closes the form at once but does not touch the table row; deleteTask() takes that out.
    cancelClicked();
}
