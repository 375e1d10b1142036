/*
 * Runs the page of logic rules: it fills the table from the model, keeps one edit buffer for the
 * selected rule or for the kind and actors of a new one, and turns clicks into requests or an
 * opened editor. Choosing a kind refills the actor list, taps in that list fill the buffer, and
 * setWidgets then derives the buttons from the buffer and from unsaved(). An l_id of 0 in the
 * buffer means that no rule is selected. The overrides give RulePage the rule as a QVariant or as
 * a map of named fields. The model has to be changed before addTask, updateTask or deleteTask is
 * called, since they read it back.
 */
#include "rules/logic-config.h"

#include "catalogue/actor-mgr.h"
#include "commands/command-text.h"
#include "core/helper.h"
#include "core/request.h"
#include "core/singleton.h"
#include "floorplan/config-item-view.h"
#include "rules/logic-edit.h"
#include "rules/logic-mgr.h"
#include "rules/rule-lists.h"
#include "ui_main-window.h"
#include "widgets/html-lines.h"
#include "widgets/kinetic-scroll.h"
#include "widgets/row-height-delegate.h"
#include "widgets/scroll-kept.h"

#include <QDebug>
#include <QHash>
#include <QHeaderView>
#include <QSignalBlocker>

namespace {
const int viewId = 2;
// Each item of the actor list carries its type and id under these roles. They have to match what
// fillInActorListWidget stores: a role without data reads as 0, and actorItemClicked skips an id
// of 0.
const int actorTypeRole = Qt::UserRole;
const int actorIdRole = Qt::UserRole + 1;
} // namespace

LogicConfig::LogicConfig(QObject *parent, Ui::MainWindow *ui, LogicMgr *logicMgr, ConfigItemModel *configItemModel,
                         ConfigItemView *itemView, const TaskUsers *taskUsers, ActorMgr *actorMgr,
                         DovantaMgr *dovantaMgr)
    : RulePage(parent, ui, {ui->lc_tab, ui->lc_table, ui->lc_graphView, viewId, ui->lc_actionDesc}, itemView, taskUsers,
               {ActorLogicTask, "l_id", QuestionPlace::OverPage, false, QT_TRANSLATE_NOOP("RulePage", "Dodano zdarzenie"),
                QT_TRANSLATE_NOOP("RulePage", "Sterownik nie potwierdził zmiany zadania"),
                // Actor ids name actors of one type.
                {{QStringLiteral("actor_type"), QStringLiteral("actors")}}})
    , logicMgr(logicMgr)
    , configItemModel(configItemModel)
    , actorMgr(actorMgr)
    , dovantaMgr(dovantaMgr)
{
    connect(ui->lc_actorList, &QListWidget::itemClicked, this, &LogicConfig::actorItemClicked);
    connect(ui->lc_logicTypeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LogicConfig::logicTypeChanged);
    connect(ui->lc_actionAddButton, &QPushButton::clicked, this, &LogicConfig::actionAddClicked);
    connect(ui->lc_cancelButton, &QPushButton::clicked, this, &LogicConfig::cancelClicked);
    connect(ui->lc_delButton, &QPushButton::clicked, this, &LogicConfig::deleteTaskClicked);
    connect(ui->lc_actionEditButton, &QPushButton::clicked, this, &LogicConfig::actionEditClicked);
    connect(table, &QTableWidget::cellClicked, this, &LogicConfig::taskClicked);
    // actionEditClicked takes the rule from the buffer, not from the item double-clicked, so it
    // relies on the first click having selected the rule.
    connect(table, &QTableWidget::itemDoubleClicked, this, &LogicConfig::actionEditClicked);

    // A view does not take ownership of its delegate; the combo box as parent deletes it.
    ui->lc_logicTypeCombo->setItemDelegate(new RowHeightDelegate(ui->lc_logicTypeCombo));
    RuleLists::setScrolling(ui->lc_actorList);
    KineticScroll::grab(ui->lc_actionDesc);
    RuleLists::setTableScrolling(table);
    setTableHeaders();
    ui->lc_actionDesc->setReadOnly(true);
    // The buffer gets its starting values before its addresses are handed out and before
    // setWidgets reads it.
    fillInDataStruct();
    declareForm();
    setWidgets();
}

LogicConfig::~LogicConfig() = default;

// The watched actors and their type, as the actor list's taps leave them;
// showChosen shows them in the list.
void LogicConfig::declareForm()
{
    // The base gets pointers into the buffer, so it can read and fill both fields itself; takeRule
    // counts on that for actor_type, which it does not set.
    declareActors(&data.actor_type, &data.actors);
}

LogicEdit *LogicConfig::editor() const
{
    // The cast holds because openEditor creates a LogicEdit and hands that to placeEditor. Without
    // an open editor the null pointer stays null.
    return static_cast<LogicEdit *>(edit.data());
}

void LogicConfig::retranslate()
{
    setTableHeaders();
}

void LogicConfig::setTableHeaders()
{
    // With three columns already there this changes nothing, so a language change can run the
    // method again and keep the rows. The table owns its header items and deletes those replaced.
    table->setColumnCount(3);
    table->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Zdarzenie")));
    table->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Lista dni")));
    table->setHorizontalHeaderItem(2, new QTableWidgetItem(tr("Akcja")));
    table->horizontalHeader()->setStretchLastSection(true);
}

void LogicConfig::fillInDataStruct()
{
    // Zero is what setWidgets, markAllActors and actionEditClicked take for no selection. The kind
    // is reset too, which is why cancelClicked saves it around this call.
    data.l_id = 0;
    data.actor_type = ActorNone;
    data.actors.clear();
    data.lc_type = 0;
    data.logic_type = 0;
}

// The watched actors are filled through the form, in the rule's order.
void LogicConfig::takeRule(int l_id, const QVariant &rule)
{
    const LogicDataStruct logic = rule.value<LogicDataStruct>();
    data.actors = logic.actors;
    data.lc_type = logic.lc_type;
    data.logic_type = logic.logic_type;
    data.l_id = l_id;
    data.active = logic.active;
}

void LogicConfig::refillEditor(int l_id, const QVariant &rule)
{
    // Needs an open editor. The 0 is the edit mode, in which setLogicType loads the rule passed in
    // and not the model's. The pointer to this local copy is good for the call only, and
    // setLogicType does not keep it.
    const LogicDataStruct logic = rule.value<LogicDataStruct>();
    editor()->setLogicType(logic.lc_type, logic.actor_type, logic.actors, 0, l_id, &logic);
}

QVariant LogicConfig::withFields(const QVariant &rule, const QVariant &from, const QStringList &fields) const
{
    // One copy function for each field name, so that copyFields can take over just the fields
    // named. The names are those fieldsOf reports, and "action" stands for the member actions; a
    // field added here belongs there and in LogicEdit::loadRule as well. The functions capture
    // nothing, so one static table serves all calls.
    static const FieldCopies<LogicDataStruct> copies{
        {QStringLiteral("active"), [](LogicDataStruct &to, const LogicDataStruct &f) { to.active = f.active; }},
        {QStringLiteral("send_email"), [](LogicDataStruct &to, const LogicDataStruct &f) { to.send_email = f.send_email; }},
        {QStringLiteral("email"), [](LogicDataStruct &to, const LogicDataStruct &f) { to.email = f.email; }},
        {QStringLiteral("lc_type"), [](LogicDataStruct &to, const LogicDataStruct &f) { to.lc_type = f.lc_type; }},
        {QStringLiteral("logic_type"), [](LogicDataStruct &to, const LogicDataStruct &f) { to.logic_type = f.logic_type; }},
        {QStringLiteral("logic_val1"), [](LogicDataStruct &to, const LogicDataStruct &f) { to.logic_val1 = f.logic_val1; }},
        {QStringLiteral("logic_val2"), [](LogicDataStruct &to, const LogicDataStruct &f) { to.logic_val2 = f.logic_val2; }},
        {QStringLiteral("actor_type"), [](LogicDataStruct &to, const LogicDataStruct &f) { to.actor_type = f.actor_type; }},
        {QStringLiteral("days"), [](LogicDataStruct &to, const LogicDataStruct &f) { to.days = f.days; }},
        {QStringLiteral("actors"), [](LogicDataStruct &to, const LogicDataStruct &f) { to.actors = f.actors; }},
        {QStringLiteral("action"), [](LogicDataStruct &to, const LogicDataStruct &f) { to.actions = f.actions; }},
    };
    return copyFields(rule, from, fields, copies);
}

QVariant LogicConfig::storedRule(int id) const
{
    // The result is a copy, which stays usable when the model later drops or replaces the rule; an
    // unknown id gives an invalid QVariant.
    const LogicDataStruct *logic = logicMgr->getTask(id);
    return logic ? QVariant::fromValue(*logic) : QVariant();
}

QVariantMap LogicConfig::fieldsOf(const QVariant &rule) const
{
    // An invalid variant, such as storedRule returns for an unknown id, gives an empty map and not
    // a map of default values that would look like a real rule.
    if (!rule.canConvert<LogicDataStruct>())
        return QVariantMap();
    const LogicDataStruct logic = rule.value<LogicDataStruct>();
    return {{QStringLiteral("active"), logic.active},
            {QStringLiteral("send_email"), logic.send_email},
            {QStringLiteral("email"), logic.email},
            {QStringLiteral("lc_type"), logic.lc_type},
            {QStringLiteral("logic_type"), logic.logic_type},
            {QStringLiteral("logic_val1"), logic.logic_val1},
            {QStringLiteral("logic_val2"), logic.logic_val2},
            {QStringLiteral("actor_type"), logic.actor_type},
            {QStringLiteral("days"), daySet(logic.days)},
            {QStringLiteral("actors"), actorSet(logic.actors)},
            {QStringLiteral("action"), commandFields(logic.actions)}};
}

QVariant LogicConfig::ruleSent(const QDomElement &rule) const
{
    // Parsed with LogicMgr's own reader, so a rule element becomes the same struct as a stored
    // rule and fieldsOf can take it apart in the same way.
    LogicDataStruct logic;
    LogicMgr::readRule(&logic, rule);
    return QVariant::fromValue(logic);
}

QVariant LogicConfig::shownRule() const
{
    // The actors are what this page itself edits, so they are laid over the opened rule and the
    // rest stays. A rule watching 3 and 5, with 5 tapped off, comes out as the same rule watching
    // 3.
    LogicDataStruct logic = openedRule(data.l_id).value<LogicDataStruct>();
    logic.actor_type = data.actor_type;
    logic.actors = data.actors;
    return QVariant::fromValue(logic);
}

// ------------------------------------------------------------------ filling

void LogicConfig::fillInLogicTypeCombo()
{
    // Clearing and refilling moves the current index; unblocked, that would run logicTypeChanged
    // and drop the selected rule and its actors.
    const QSignalBlocker blocker(ui->lc_logicTypeCombo);
    ui->lc_logicTypeCombo->clear();
    // This is the order shown to the user. The kind is kept as item data, and lookups go through
    // itemData and findData, so they do not depend on the position.
    for (int kind : {LogicConfigNone, LogicConfigWeather, LogicConfigTemperature, LogicConfigObject, LogicConfigCircuit,
                     LogicConfigJalo, LogicConfigWindow, LogicConfigMotion, LogicConfigCounter})
        ui->lc_logicTypeCombo->addItem(logicMgr->getLogicConfigName(kind), kind);
}

void LogicConfig::fillInActorList()
{
    const QSignalBlocker blocker(ui->lc_actorList);
    // Lists the actors for the kind in the buffer, so callers set data.lc_type first.
    actorMgr->fillInActorListWidget(ui->lc_actorList, data.lc_type);
    // The mode has to fit the kind before markLCActors selects items one by one: in single
    // selection each item selected would replace the one before.
    setActorSelectionMode();
}

void LogicConfig::setActorSelectionMode()
{
    // A weather rule watches one sensor; the other kinds several actors.
    ui->lc_actorList->setSelectionMode(data.lc_type == LogicConfigWeather ? QAbstractItemView::SingleSelection
                                                                          : QAbstractItemView::MultiSelection);
}

void LogicConfig::fillTable()
{
    // Pointers into logicMap, good as long as the map is left alone. The callback below captures
    // this list by reference, so neither may outlive this method.
    QList<const LogicDataStruct *> rules;
    QList<int> ids;
    for (const LogicDataStruct &logic : qAsConst(logicMgr->logicMap)) {
        rules << &logic;
        ids << logic.l_id;
    }
    // Both lists are filled in step, so the row number is also the index of its rule.
    RuleLists::setRows(table, ids, [&](int row, int) { createTableWidgets(*rules.at(row), row); });
    // With a viewWidth of 1200 the first two columns get 400 and 200; the last one stretches over
    // what is left.
    const int width = Singleton::getInstance()->viewWidth;
    table->setColumnWidth(0, width / 3);
    table->setColumnWidth(1, width / 6);
}

void LogicConfig::settingsLogicReady()
{
    fillInLogicTypeCombo();
    // Starts from an empty table, unlike settingsLogicUpdated, which has a scroll position to
    // keep.
    table->setRowCount(0);
    fillTable();
}

void LogicConfig::settingsLogicUpdated()
{
    // Row over row: the rows in view stay where the user scrolled them,
    // whatever came or went above them.
    const ScrollKept keep(table, idRole);
    fillTable();
    // The kind stays chosen; its actors are those of the new transfer.
    fillInActorList();
    // Runs last, when the rows and the actor list already hold the new transfer.
    followTransfer();
}

void LogicConfig::clear()
{
    closeQuestion();
    table->setRowCount(0);
    {
        const QSignalBlocker blocker(ui->lc_actorList);
        ui->lc_actorList->clear();
    }
    // cancelClicked keeps the kind it finds, so the buffer is emptied beforehand to bring the kind
    // to 0 as well.
    fillInDataStruct();
    cancelClicked();
}

void LogicConfig::createTableWidgets(const LogicDataStruct &logic, int row)
{
    auto *event = new QTableWidgetItem(getTaskEventDesc(logic));
    // The first cell alone carries the rule's id, so code that looks a row up by idRole has to
    // read column 0. updateTask changes the cell texts in place and so keeps the id.
    event->setData(idRole, logic.l_id);
    table->setItem(row, 0, event);
    table->setItem(row, 1, new QTableWidgetItem(getDaysListString(logic.days, logic.active)));
    table->setItem(row, 2, new QTableWidgetItem(getActionDesc(logic)));
    RuleLists::setRowActive(table, row, logic.active);
}

// -------------------------------------------------------------------- texts

QString LogicConfig::getTaskEventDesc(const LogicDataStruct &logic) const
{
    // What the two values mean depends on actor_type. For dusk, rain and wind sensors logic_val1
    // tells whether the time in logic_val2 applies; for temperature it is the hysteresis option
    // and logic_val2 is in tenths of a degree; for a counter logic_val2 is the value to exceed.
    QStringList names;
    for (int id : logic.actors)
        names.append(actorMgr->getActorName(PanelActorTypes(logic.actor_type), id));
    const QString actorPart = QStringLiteral("(%1)").arg(names.join(QStringLiteral(", ")));
    const QString event = logicMgr->getLogicName(logic.logic_type);
    switch (logic.actor_type) {
    case ActorCircuit:
    case ActorJalo:
    case ActorLogicWindow:
    case ActorMotionSensor:
    case ActorStateMachine:
        return tr("%1: %2").arg(actorPart, event);
    case ActorDuskSensor: {
        QString text = tr("%1: %2").arg(actorPart, event);
        if (logic.logic_val1)
            text += tr(", przesunięcie czasu: %1 minut").arg(logic.logic_val2);
        return text;
    }
    case ActorTempSensor:
        // A stored 215 is shown as 21.5, with the decimal sign of the locale. All four texts go in
        // with one call, so a percent sign and digit in an actor's name is not taken for a
        // placeholder.
        return tr("%1: %2: %3 stopnie %4")
            .arg(actorPart, event, Singleton::getInstance()->locale.toString(logic.logic_val2 / 10.0, 'g', 6),
                 logic.logic_val1 ? tr("Użyj histerezy") : QString());
    case ActorRainSensor:
    case ActorWindSensor: {
        QString text = tr("%1: %2").arg(actorPart, event);
        if (logic.logic_val1)
            text += tr(", trwa dłużej niż %1 sekund").arg(logic.logic_val2);
        return text;
    }
    case ActorCounter:
        return tr("%1: %2: %3").arg(actorPart, event).arg(logic.logic_val2);
    default:
        // The caller gets an empty text, so the rule still has its row, with a blank event.
        qWarning() << "LogicConfig::getTaskEventDesc unknown actor_type:" << logic.actor_type;
        return QString();
    }
}

QString LogicConfig::getDaysListString(const QList<int> &days, int active) const
{
    // The state takes the place of the days, so the days of an inactive rule do not appear in the
    // table.
    return active ? Helper::daysToString(days) : tr("Zadanie NIE aktywne");
}

QString LogicConfig::getActionDesc(const LogicDataStruct &logic) const
{
    QStringList cmds;
    for (const TaskCmdDataStruct &cmd : logic.actions)
        cmds.append(CommandText::of(actorMgr, cmd));
    QString text = cmds.join(QStringLiteral(", "));
    // The comma is added only after at least one command: two commands and an email give three
    // parts, and an email alone starts the text.
    if (logic.send_email) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += tr("wyślij email:%1").arg(logic.email);
    }
    return text;
}

QString LogicConfig::getTaskString(int l_id, bool addActiveInfo)
{
    Q_UNUSED(addActiveInfo)
    const LogicDataStruct *logic = logicMgr->getTask(l_id);
    if (!logic)
        return tr("Brak zdarzenia o podanym id:%1").arg(l_id);
    // Plain text, as are the three parts it joins; deleteTaskClicked escapes it before showing it
    // as rich text.
    return getTaskEventDesc(*logic) + QStringLiteral(", ") + getDaysListString(logic->days, logic->active)
           + QStringLiteral(", ") + getActionDesc(*logic);
}

void LogicConfig::displayTaskDesc(int l_id)
{
    // Describes the opened rule as openedRule gives it, not the model's entry. With no such rule
    // the description stays as it is.
    const QVariant opened = openedRule(l_id);
    if (!opened.isValid())
        return;
    const LogicDataStruct rule = opened.value<LogicDataStruct>();
    const LogicDataStruct *logic = &rule;
    // Names and addresses come from the controller: escaped for rich text.
    QStringList lines{tr("<font color=\"green\">Zdarzenie: </font>"), getTaskEventDesc(*logic).toHtmlEscaped()};
    if (logic->active)
        lines << tr("<font color=\"green\">Lista dni:</font><br>%1")
                     .arg(getDaysListString(logic->days, logic->active).toHtmlEscaped());
    else
        lines << tr("<font color=\"red\">Zdarzenie NIE aktywne</font>");
    lines << tr("<font color=\"green\">Akcja: </font>");
    // All commands form one entry of the list, each ending in its own line break, so the email
    // text begins on a new line.
    QString actions;
    for (const TaskCmdDataStruct &cmd : logic->actions)
        actions += CommandText::of(actorMgr, cmd).toHtmlEscaped() + QStringLiteral("<br>");
    if (logic->send_email)
        actions += tr("wyślij email: %1").arg(logic->email.toHtmlEscaped());
    description->show(lines << actions);
}

// ------------------------------------------------------------------ editing

void LogicConfig::logicTypeChanged(int idx)
{
    // An index of -1, as an empty combo box has, gives an invalid QVariant and with it kind 0.
    data.lc_type = ui->lc_logicTypeCombo->itemData(idx).toInt();
    data.actors.clear();
    data.actor_type = ActorNone;
    // Leaving the selected rule drops its pending actor change with it.
    data.l_id = 0;
    closed();
    fillInActorList();
    setWidgets();
}

void LogicConfig::actorItemClicked(QListWidgetItem *item)
{
    const int previousType = data.actor_type;
    data.actor_type = item->data(actorTypeRole).toInt();
    data.actors.clear();
    // Rebuilt from the whole selection, since a tap in multi selection can also take an actor
    // away: with 3 and 7 selected, tapping 3 leaves 7.
    for (const QListWidgetItem *selected : ui->lc_actorList->selectedItems()) {
        const int id = selected->data(actorIdRole).toInt();
        if (id > 0)
            data.actors.append(id);
    }
    // Actors of another type are not a change of the selected rule but the start of a new one.
    // With the same type l_id stays, and the new actors count as a pending change of that rule.
    if (data.actor_type != previousType) {
        data.l_id = 0;
        closed();
    }
    qDebug() << "LogicConfig::actorItemClicked actor_type:" << data.actor_type << " actorIds:" << data.actors;
    clearMarks();
    markActors(data.actor_type, data.actors);
    setWidgets();
    adjustView();
}

void LogicConfig::showChosen()
{
    // Selects the rule's kind and actors first, which refills the actor list; setWidgets follows
    // the description because it clears that text again when no rule or no actor is chosen.
    markLCActors();
    displayTaskDesc(data.l_id);
    markAllActors();
    setWidgets();
    adjustView();
}

void LogicConfig::markLCActors()
{
    if (!logicMgr->getTask(data.l_id))
        return;
    {
        // Without the blocker the new index would run logicTypeChanged, which clears the actors
        // and the l_id being shown here.
        const QSignalBlocker blocker(ui->lc_logicTypeCombo);
        ui->lc_logicTypeCombo->setCurrentIndex(ui->lc_logicTypeCombo->findData(data.lc_type));
    }
    fillInActorList();
    const QSignalBlocker blocker(ui->lc_actorList);
    for (int i = 0; i < ui->lc_actorList->count(); ++i) {
        QListWidgetItem *item = ui->lc_actorList->item(i);
        // Both are compared because an id is unique only within its type.
        if (item->data(actorTypeRole).toInt() == data.actor_type
            && data.actors.contains(item->data(actorIdRole).toInt()))
            item->setSelected(true);
    }
    setWidgets();
}

void LogicConfig::markAllActors()
{
    if (!clearMarks())
        return;
    // The actors marked come from the buffer and so include a change not yet sent, while the
    // targets come from the opened rule's actions. With no rule selected the plan stays unmarked.
    const QVariant opened = data.l_id ? openedRule(data.l_id) : QVariant();
    if (!opened.isValid())
        return;
    markActors(data.actor_type, data.actors);
    markTargets(opened.value<LogicDataStruct>().actions);
}

void LogicConfig::cancelClicked()
{
    closed();
    // The kind outlives the reset, so the buffer still agrees with the combo box and the actor
    // list, and the user can go on to pick other actors.
    const int lc_type = data.lc_type;
    fillInDataStruct();
    data.lc_type = lc_type;
    table->clearSelection();
    // Clearing the selection is no click, so actorItemClicked does not run and the buffer stays
    // empty.
    ui->lc_actorList->clearSelection();
    clearMarks();
    setWidgets();
}

void LogicConfig::setWidgets()
{
    const bool canAdd = data.lc_type != 0 && !data.actors.isEmpty();
    ui->lc_actionAddButton->setEnabled(canAdd);
    if (!canAdd)
        description->clear();
    // The add button has two roles: with an unsent actor change it sends that change, otherwise it
    // opens the editor for a new rule. actionAddClicked makes the same test, so text and effect
    // agree.
    const bool modified = unsaved();
    Helper::setStyleProperty(ui->lc_actionAddButton, QStringLiteral("active"), modified);
    if (modified) {
        ui->lc_actionEditButton->setEnabled(false);
        ui->lc_actionAddButton->setText(tr("Modyfikuj zdarzenie"));
    } else {
        ui->lc_actionEditButton->setEnabled(true);
        ui->lc_actionAddButton->setText(tr("Dodaj zdarzenie"));
    }
    // This has the last word on the edit button, over the state set above: rule 5 unchanged
    // enables it, rule 5 with a pending change disables it, and an l_id of 0 disables it.
    if (data.l_id != 0) {
        ui->lc_actionEditButton->setEnabled(!modified);
        ui->lc_actionDesc->setEnabled(true);
        ui->lc_delButton->setEnabled(true);
    } else {
        ui->lc_actionEditButton->setEnabled(false);
        ui->lc_actionDesc->setEnabled(false);
        ui->lc_delButton->setEnabled(false);
        table->clearSelection();
        description->clear();
    }
}

void LogicConfig::actionAddClicked()
{
    // A change of a rule the model holds: sent in place.
    if (unsaved()) {
        // Carries just the rule's id, the actor type and the full new list of actors; the other
        // fields are not part of this request.
        Request request(QStringLiteral("logic"), QStringLiteral("modTaskActor"));
        QDomElement logic = request.appendElement(QStringLiteral("logic"));
        logic.setAttribute(QStringLiteral("l_id"), data.l_id);
        logic.setAttribute(QStringLiteral("actor_type"), data.actor_type);
        RuleLists::appendIds(request, logic, QStringLiteral("actors"), QStringLiteral("a"), QStringLiteral("actor_id"),
                             data.actors);
        emit sendToServer(request.document());
        sentChange();
        return;
    }
    openEditor(1, 0);
}

void LogicConfig::actionEditClicked()
{
    // The button is disabled in both cases, but a double click in the table comes here directly,
    // so the test is needed here too.
    if (data.l_id == 0 || unsaved())
        return;
    openEditor(0, data.l_id);
}

void LogicConfig::openEditor(int addMode, int l_id)
{
    auto *editor = new LogicEdit(ui->centralWidget, RuleEdit::Services{itemView, configItemModel, actorMgr, dovantaMgr},
                                 logicMgr);
    placeEditor(editor);
    const LogicDataStruct opened = openedRule(l_id).value<LogicDataStruct>();
    // Kind, type and actors of the page are enough for a new rule, which gets a null pointer and
    // the kind's own defaults. In edit mode the opened rule is loaded over them. It is a local,
    // which setLogicType copies from before returning.
    editor->setLogicType(data.lc_type, data.actor_type, data.actors, addMode, l_id, addMode ? nullptr : &opened);
    startEditor();
}

void LogicConfig::deleteTaskClicked()
{
    // Checked before asking, so a rule that is turned down brings up no question.
    if (!selectForDeletion(data.l_id, tr("Zadanie jest używane w funkcji \"%1\" w Rozirerora Redo Riveduvez<br>Proszę "
                                         "wcześniej usunąć to zadanie z funkcji")))
        return;
    // The id goes along with the question, so the answer does not depend on what the buffer holds
    // by then.
    showQuestion(tr("Kasowanie zadania"), getTaskString(data.l_id, true).toHtmlEscaped(), tr("Usunąć zadanie?"),
                 data.l_id);
}

void LogicConfig::deleteTaskOk(int l_id)
{
    qDebug() << "LogicConfig::deleteTaskOk l_id:" << l_id;
    // The rule may have gone while the question was open.
    if (const LogicDataStruct *logic = logicMgr->getTask(l_id)) {
        Request request(QStringLiteral("logic"), QStringLiteral("delTask"));
        QDomElement task = request.appendElement(QStringLiteral("task"));
        task.setAttribute(QStringLiteral("l_id"), l_id);
        // Both types are read from the model at this moment, not from the buffer, which may have
        // moved on while the question was open.
        task.setAttribute(QStringLiteral("actor_type"), logic->actor_type);
        task.setAttribute(QStringLiteral("logic_type"), logic->logic_type);
        sendDelete(request.document(), l_id);
    } else {
        qWarning() << "LogicConfig::deleteTaskOk there is no task l_id:" << l_id;
        Helper::showInfoPage(tr("Tego zdarzenia już nie ma"), ui, 1);
    }
    // Drops the selection whether or not a request went out. The row stays until deleteTask or a
    // refill of the table removes it.
    cancelClicked();
}

// ------------------------------------------------------------ model updates

void LogicConfig::addTask(int l_id)
{
    // Looked up before a row is asked for, so an unknown id leaves no empty row behind.
    const LogicDataStruct *logic = logicMgr->getTask(l_id);
    if (!logic)
        return;
    // A known id is replaced in place by the model: its row is rewritten.
    const int row = addedRow(l_id);
    if (row < 0) {
        updateTask(l_id);
        return;
    }
    createTableWidgets(*logic, row);
}

void LogicConfig::updateTask(int l_id)
{
    const int row = getRowById(l_id);
    const LogicDataStruct *logic = logicMgr->getTask(l_id);
    if (row < 0 || !logic) {
        qWarning() << "LogicConfig::updateTask can't find row for l_id:" << l_id;
        return;
    }
    // The items are kept and just their texts replaced, so the id in the first cell and the row's
    // selection survive.
    table->item(row, 0)->setText(getTaskEventDesc(*logic));
    table->item(row, 1)->setText(getDaysListString(logic->days, logic->active));
    table->item(row, 2)->setText(getActionDesc(*logic));
    RuleLists::setRowActive(table, row, logic->active);
    ruleChanged(l_id);
}

void LogicConfig::deleteTask(int l_id)
{
    // Counts on the model having dropped the rule already, so that the number of rows ends up
    // equal to the number of rules.
    if (removeRule(l_id))
        table->setRowCount(logicMgr->logicMap.count());
}
