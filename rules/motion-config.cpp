/*
 * Runs the page that binds motion sensors to the circuits they switch, on top of the shared
 * RulePage. What the user has chosen lives in data: taps on the sensor list and an opened rule
 * write it, and setWidgets derives the state of the buttons from it. Changed sensors of an opened
 * binding go to the controller straight from the page, while other edits and new bindings go
 * through a MotionEdit. The table follows the model through addTask, updateTask and deleteTask, so
 * a request sent from here does not touch the rows itself.
 */
#include "rules/motion-config.h"

#include "catalogue/actor-mgr.h"
#include "commands/command-text.h"
#include "core/helper.h"
#include "core/request.h"
#include "core/singleton.h"
#include "floorplan/config-item-view.h"
#include "rules/motion-edit.h"
#include "rules/rule-lists.h"
#include "sensors/motion-mgr.h"
#include "ui_main-window.h"
#include "widgets/html-lines.h"
#include "widgets/scroll-kept.h"

#include <QDebug>
#include <QHash>
#include <QHeaderView>
#include <QMetaType>
#include <QSignalBlocker>

// A binding as this page's save of it leaves it, kept with the request.
Q_DECLARE_METATYPE(MotionLightDataStruct)

namespace {
const int viewId = 3;

// Words one end of the time window. With the Polish texts for its start, fromEvent 0 and 06:30
// give "od godziny 06:30"; fromEvent 1 gives "od zmierzchu (+15 minut)" for offset 15 and plain
// "od zmierzchu" for offset 0. A negative offset brings its own minus sign, so the sign text is
// then empty.
QString windowEnd(int fromEvent, const QTime &time, int offset, const QString &timeText, const QString &offsetText,
                  const QString &eventText)
{
    if (!fromEvent)
        return timeText.arg(time.toString(QStringLiteral("hh:mm")));
    if (offset != 0)
        return offsetText.arg(offset > 0 ? QStringLiteral("+") : QString()).arg(offset);
    return eventText;
}
} // namespace

MotionConfig::MotionConfig(QObject *parent, Ui::MainWindow *ui, MotionMgr *motionMgr, ConfigItemView *itemView,
                           CircuitMgr *circuitMgr, const TaskUsers *taskUsers, ActorMgr *actorMgr,
                           DovantaMgr *dovantaMgr)
    : RulePage(parent, ui, {ui->mc_tab, ui->mc_table, ui->mc_graphView, viewId, ui->mc_assignDesc}, itemView, taskUsers,
               {ActorMotionTask, "mc_id", QuestionPlace::OverWindow, true, QT_TRANSLATE_NOOP("RulePage", "Dodano powiązanie"),
                QT_TRANSLATE_NOOP("RulePage", "Sterownik nie potwierdził zmiany powiązania"),
                // Actor ids name actors of one type.
                {{QStringLiteral("actor_type"), QStringLiteral("actors")}}})
    , motionMgr(motionMgr)
    , circuitMgr(circuitMgr)
    , actorMgr(actorMgr)
    , dovantaMgr(dovantaMgr)
{
    connect(ui->mc_assignAddButton, &QPushButton::clicked, this, &MotionConfig::assignAddClicked);
    connect(ui->mc_assignEditButton, &QPushButton::clicked, this, &MotionConfig::assignEditClicked);
    connect(ui->mc_cancelButton, &QPushButton::clicked, this, &MotionConfig::cancelClicked);
    connect(ui->mc_delButton, &QPushButton::clicked, this, &MotionConfig::deleteTaskClicked);
    connect(table, &QTableWidget::cellClicked, this, &MotionConfig::taskClicked);
    // A double click sends cellClicked for its first click, so taskClicked has run before the
    // editor is asked for.
    connect(table, &QTableWidget::itemDoubleClicked, this, &MotionConfig::assignEditClicked);
    connect(ui->mc_actorList, &QListWidget::itemClicked, this, &MotionConfig::actorItemClicked);

    RuleLists::setScrolling(ui->mc_actorList);
    RuleLists::setTableScrolling(table);
    Helper::setStyleProperty(ui->mc_actorList, QStringLiteral("listView1Style"), true);
    Helper::setStyleProperty(ui->mc_graphView, QStringLiteral("graphView1Style"), true);
    Helper::setStyleProperty(table, QStringLiteral("tableView1Style"), true);
    setTableHeaders();
    ui->mc_assignDesc->setReadOnly(true);
    // data is reset before its fields are declared to the form, and setWidgets comes last because
    // it reads both.
    fillInDataStruct();
    declareForm();
    setWidgets();
}

MotionConfig::~MotionConfig() = default;

// The watching sensors and their type, as the sensor list's taps leave them;
// showChosen shows them in the list.
void MotionConfig::declareForm()
{
    // The form keeps working on these two members by address, so data must be assigned in place,
    // as fillInDataStruct does, and not moved elsewhere.
    declareActors(&data.actor_type, &data.actorIds);
}

MotionEdit *MotionConfig::editor() const
{
    // The cast holds because openEditor places a MotionEdit and nothing else. With no editor open
    // the result is null.
    return static_cast<MotionEdit *>(edit.data());
}

void MotionConfig::retranslate()
{
    setTableHeaders();
}

void MotionConfig::setTableHeaders()
{
    table->setColumnCount(3);
    // The table owns its header items and deletes the one it replaces, so a repeated call on a
    // language change leaves nothing behind.
    table->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Czujnik ruchu")));
    table->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Lista dni")));
    table->setHorizontalHeaderItem(2, new QTableWidgetItem(tr("Obwody elektryczne")));
    table->horizontalHeader()->setStretchLastSection(true);
}

void MotionConfig::fillInDataStruct()
{
    data = MCDataStruct();
}

// The watching sensors are filled through the form, in the binding's order.
void MotionConfig::takeRule(int mc_id, const QVariant &rule)
{
    // value() gives a default-built binding when the variant holds none.
    const MotionLightDataStruct motion = rule.value<MotionLightDataStruct>();
    data.actorIds = motion.actors;
    data.mc_type = motion.mc_type;
    data.mc_id = mc_id;
    data.active = motion.active;
}

void MotionConfig::refillEditor(int mc_id, const QVariant &rule)
{
    const MotionLightDataStruct motion = rule.value<MotionLightDataStruct>();
    // Mode 0 means an existing binding. The editor must be open, since editor() is not checked
    // here, and the pointer to the local motion is good for this call alone.
    editor()->setMotionConfigType(motion.actor_type, motion.actors, 0, mc_id, &motion);
}

QVariant MotionConfig::withFields(const QVariant &rule, const QVariant &from, const QStringList &fields) const
{
    using Motion = MotionLightDataStruct;
    // The keys are the same fourteen names that fieldsOf returns. A new field of the binding has
    // to be added in both places, or it can be compared but not carried over, or the other way
    // round. mc_id is left out of both, as it tells which binding it is and is not an editable
    // value.
    static const FieldCopies<Motion> copies{
        {QStringLiteral("active"), [](Motion &to, const Motion &f) { to.active = f.active; }},
        {QStringLiteral("mc_type"), [](Motion &to, const Motion &f) { to.mc_type = f.mc_type; }},
        {QStringLiteral("mc_time"), [](Motion &to, const Motion &f) { to.mc_time = f.mc_time; }},
        {QStringLiteral("mc_all_day"), [](Motion &to, const Motion &f) { to.mc_all_day = f.mc_all_day; }},
        {QStringLiteral("mc_from_dusk"), [](Motion &to, const Motion &f) { to.mc_from_dusk = f.mc_from_dusk; }},
        {QStringLiteral("mc_till_dawn"), [](Motion &to, const Motion &f) { to.mc_till_dawn = f.mc_till_dawn; }},
        {QStringLiteral("mc_from_time"), [](Motion &to, const Motion &f) { to.mc_from_time = f.mc_from_time; }},
        {QStringLiteral("mc_to_time"), [](Motion &to, const Motion &f) { to.mc_to_time = f.mc_to_time; }},
        {QStringLiteral("mc_from_offset"), [](Motion &to, const Motion &f) { to.mc_from_offset = f.mc_from_offset; }},
        {QStringLiteral("mc_to_offset"), [](Motion &to, const Motion &f) { to.mc_to_offset = f.mc_to_offset; }},
        {QStringLiteral("actor_type"), [](Motion &to, const Motion &f) { to.actor_type = f.actor_type; }},
        {QStringLiteral("days"), [](Motion &to, const Motion &f) { to.days = f.days; }},
        {QStringLiteral("actors"), [](Motion &to, const Motion &f) { to.actors = f.actors; }},
        {QStringLiteral("assign"), [](Motion &to, const Motion &f) { to.assign = f.assign; }},
    };
    return copyFields(rule, from, fields, copies);
}

QVariant MotionConfig::storedRule(int id) const
{
    // The variant holds a copy, so it stays usable when the model later replaces or drops the
    // binding. An unknown id gives an invalid variant, which callers can test with isValid.
    const MotionLightDataStruct *motion = motionMgr->getTask(id);
    return motion ? QVariant::fromValue(*motion) : QVariant();
}

QVariantMap MotionConfig::fieldsOf(const QVariant &rule) const
{
    // An invalid variant, as storedRule gives for an unknown id, ends up as an empty map instead
    // of a map of default values.
    if (!rule.canConvert<MotionLightDataStruct>())
        return QVariantMap();
    const MotionLightDataStruct motion = rule.value<MotionLightDataStruct>();
    // Times are compared as text to the minute: 06:30:00 and 06:30:45 both become "06:30" and
    // count as equal.
    const QString timeFormat = QStringLiteral("hh:mm");
    return {{QStringLiteral("active"), motion.active},
            {QStringLiteral("mc_type"), motion.mc_type},
            {QStringLiteral("mc_time"), motion.mc_time},
            {QStringLiteral("mc_all_day"), motion.mc_all_day},
            {QStringLiteral("mc_from_dusk"), motion.mc_from_dusk},
            {QStringLiteral("mc_till_dawn"), motion.mc_till_dawn},
            {QStringLiteral("mc_from_time"), motion.mc_from_time.toString(timeFormat)},
            {QStringLiteral("mc_to_time"), motion.mc_to_time.toString(timeFormat)},
            {QStringLiteral("mc_from_offset"), motion.mc_from_offset},
            {QStringLiteral("mc_to_offset"), motion.mc_to_offset},
            {QStringLiteral("actor_type"), motion.actor_type},
            {QStringLiteral("days"), daySet(motion.days)},
            {QStringLiteral("actors"), actorSet(motion.actors)},
            {QStringLiteral("assign"), commandFields(motion.assign)}};
}

QVariant MotionConfig::ruleSent(const QDomElement &rule) const
{
    MotionLightDataStruct motion;
    // MotionMgr's own reader takes the element apart, so this page needs no second knowledge of
    // the XML layout.
    MotionMgr::readFromXml(&motion, rule);
    return QVariant::fromValue(motion);
}

QVariant MotionConfig::shownRule() const
{
    // Starts from the opened binding and lays the tapped sensors over it, since these are the
    // fields that can be changed on the page itself. Times, days and commands stay as opened.
    MotionLightDataStruct motion = openedRule(data.mc_id).value<MotionLightDataStruct>();
    motion.actor_type = data.actor_type;
    motion.actors = data.actorIds;
    return QVariant::fromValue(motion);
}

// ------------------------------------------------------------------ filling

void MotionConfig::loadSensorList()
{
    const QSignalBlocker blocker(ui->mc_actorList);
    ui->mc_actorList->clear();
    // The heading names the list; it is no sensor and cannot be picked.
    auto *header = new QListWidgetItem(tr("###- Czujniki ruchu -###"));
    // Id 0 marks the heading as no sensor; actorItemClicked and motionSensorNameUpdated both pass
    // over it.
    header->setData(idRole, 0);
    header->setSizeHint(QSize(100, 30));
    header->setFlags(Qt::ItemIsEnabled);
    header->setTextAlignment(Qt::AlignCenter);
    ui->mc_actorList->addItem(header);
    for (const MotionSensorStruct &sensor : qAsConst(motionMgr->motionMap)) {
        auto *item = new QListWidgetItem(sensor.name);
        item->setData(idRole, sensor.ms_id);
        item->setSizeHint(QSize(100, 40));
        ui->mc_actorList->addItem(item);
    }
}

void MotionConfig::loadTaskRows()
{
    // rules and ids are filled side by side, so one index serves both: row 2 shows rules[2], whose
    // id is ids[2]. The pointers lead into the model's map, which must not change until setRows is
    // done.
    QList<const MotionLightDataStruct *> rules;
    QList<int> ids;
    for (const MotionLightDataStruct &motion : qAsConst(motionMgr->taskMap)) {
        rules << &motion;
        ids << motion.mc_id;
    }
    RuleLists::setRows(table, ids, [&](int row, int) { createTableWidgets(*rules.at(row), row); });
    const int width = Singleton::getInstance()->viewWidth;
    // A view 1200 wide gives the first two columns 400 and 240. The last one is set to stretch, so
    // it fills what is left of the table.
    table->setColumnWidth(0, width / 3);
    table->setColumnWidth(1, width / 5);
    table->setColumnWidth(2, width / 4);
}

void MotionConfig::settingsMotionLightsReady()
{
    qDebug() << "MotionConfig::settingsMotionLightsReady";
    loadSensorList();
    // A full load starts from an empty table, unlike settingsMotionLightsUpdated, which writes
    // over the rows in place to spare the scroll position.
    table->setRowCount(0);
    loadTaskRows();
}

void MotionConfig::settingsMotionLightsUpdated()
{
    loadSensorList();
    // Row over row: the rows in view stay where the user scrolled them,
    // whatever came or went above them.
    const ScrollKept keep(table, idRole);
    loadTaskRows();
    followTransfer();
}

void MotionConfig::clear()
{
    // The question goes first, as it may ask about a binding that is being cleared. cancelClicked
    // comes last, so that the buttons are set for a page with neither rows nor sensors.
    closeQuestion();
    table->setRowCount(0);
    {
        const QSignalBlocker blocker(ui->mc_actorList);
        ui->mc_actorList->clear();
    }
    cancelClicked();
}

void MotionConfig::createTableWidgets(const MotionLightDataStruct &motion, int row)
{
    const QStringList texts = {getSensorList(motion), getDayList(motion), getCircuitList(motion)};
    for (int col = 0; col < texts.size(); ++col) {
        auto *item = new QTableWidgetItem(texts.at(col));
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // The binding's id sits in column 0 alone; a lookup by id has to read that cell.
        if (col == 0)
            item->setData(idRole, motion.mc_id);
        // The table takes the item over and deletes the one it replaces, so the method serves new
        // rows and rows written anew alike.
        table->setItem(row, col, item);
    }
    RuleLists::setRowActive(table, row, motion.active);
}

// -------------------------------------------------------------------- texts

QString MotionConfig::getSensorList(const MotionLightDataStruct &mc) const
{
    QString text;
    // Each name brings its own separator, and the last one leads on to the mode: sensors A and B
    // with 5 minutes read "A, B, Włącz światła na okres: 5 minut ". The number is put into the
    // mode text alone, so a "%1" in a name is left as it is.
    for (int ms_id : mc.actors)
        text += motionMgr->getNameById(ms_id) + QStringLiteral(", ");
    const QString kind = mc.mc_type == MotionConfigLightsOnForPeriod ? tr("Włącz światła na okres: %1 minut ")
                                                                      : tr("Wyłącz światła po czasie: %1 minut ");
    return text + kind.arg(mc.mc_time);
}

QString MotionConfig::getDayList(const MotionLightDataStruct &mc) const
{
    const QString days = Helper::daysToString(mc.days);
    // For a binding that runs all day both ends of the window are ignored, whatever they hold.
    if (mc.mc_all_day)
        return tr("%1, przez cały dzień").arg(days);
    const QString from = windowEnd(mc.mc_from_dusk, mc.mc_from_time, mc.mc_from_offset, tr("od godziny %1"),
                                   tr("od zmierzchu (%1%2 minut)"), tr("od zmierzchu"));
    const QString to = windowEnd(mc.mc_till_dawn, mc.mc_to_time, mc.mc_to_offset, tr("do godziny %1"),
                                 tr("do świtu (%1%2 minut)"), tr("do świtu"));
    // Dusk plus 15 minutes until 06:00 gives the days followed by "od zmierzchu (+15 minut), do
    // godziny 06:00".
    return tr("%1 %2, %3").arg(days, from, to);
}

QString MotionConfig::getCircuitList(const MotionLightDataStruct &mc) const
{
    QStringList cmds;
    for (const TaskCmdDataStruct &cmd : mc.assign)
        cmds.append(CommandText::of(actorMgr, cmd));
    return cmds.join(QStringLiteral(", "));
}

QString MotionConfig::getTaskString(int mc_id, bool addActiveInfo, bool addBr)
{
    const MotionLightDataStruct *mc = motionMgr->getTask(mc_id);
    if (!mc) {
        qWarning() << "MotionConfig::getTaskString there is no task mc_id" << mc_id;
        return QString();
    }
    // One substitution for all three: a name holding "%2" stays as it is.
    const QString format = addBr ? tr("Czujniki ruchu \"%1\"<br> Lista dni:\"%2\"<br> Obwody elektryczne:\"%3\"")
                                 : tr("Czujniki ruchu \"%1\"; Lista dni:\"%2\"; Obwody elektryczne:\"%3\"");
    // addBr chooses the escaping along with the line breaks: the variant with breaks is rich text,
    // so a "<" in a name must not open a tag, while the plain one has to show names unchanged.
    auto part = [addBr](const QString &text) { return addBr ? text.toHtmlEscaped() : text; };
    QString text = format.arg(part(getSensorList(*mc)), part(getDayList(*mc)), part(getCircuitList(*mc)));
    if (addActiveInfo && !mc->active)
        text.prepend(tr("NIEAKTYWNY "));
    return text;
}

void MotionConfig::displayTaskDesc(int mc_id)
{
    const QVariant opened = openedRule(mc_id);
    // Without an opened binding the description keeps what it shows; clearing it is up to
    // setWidgets.
    if (!opened.isValid())
        return;
    const MotionLightDataStruct rule = opened.value<MotionLightDataStruct>();
    const MotionLightDataStruct *mc = &rule;
    // Names come from the controller: escaped for rich text.
    QStringList lines{tr("<font color=\"green\">Czujniki ruchu: </font>"), getSensorList(*mc).toHtmlEscaped()};
    // An inactive binding shows a red note in place of its days and hours.
    if (mc->active)
        lines << tr("<font color=\"green\">Lista dni:</font><br>%1").arg(getDayList(*mc).toHtmlEscaped());
    else
        lines << tr("<font color=\"red\">Powiązanie NIE aktywne</font>");
    lines << tr("<font color=\"green\">Obwody elektryczne: </font>");
    QString cmds;
    for (const TaskCmdDataStruct &cmd : mc->assign)
        cmds += CommandText::of(actorMgr, cmd).toHtmlEscaped() + QStringLiteral("<br>");
    description->show(lines << cmds);
}

// ------------------------------------------------------------------ editing

void MotionConfig::showChosen()
{
    // setWidgets has to follow displayTaskDesc: it clears the description again when no sensor or
    // no binding is chosen, so a text is left standing just when there are both.
    markMotionConfigSelected();
    displayTaskDesc(data.mc_id);
    adjustView();
    setWidgets();
}

void MotionConfig::markMotionConfigSelected()
{
    const QSignalBlocker blocker(ui->mc_actorList);
    ui->mc_actorList->clearSelection();
    for (int i = 0; i < ui->mc_actorList->count(); ++i) {
        QListWidgetItem *item = ui->mc_actorList->item(i);
        // The heading lacks the selectable flag and is passed over. A sensor id without a row in
        // the list marks nothing here but stays in data.
        if (data.actorIds.contains(item->data(idRole).toInt()) && (item->flags() & Qt::ItemIsSelectable))
            item->setSelected(true);
    }
    markAllActors();
}

void MotionConfig::actorItemClicked(QListWidgetItem *item)
{
    Q_UNUSED(item)
    data.actor_type = ActorMotionSensor;
    // The ids are collected anew from the whole selection, which is why the tapped item itself is
    // not needed. Untapping the last sensor leaves the list empty.
    data.actorIds.clear();
    for (const QListWidgetItem *selected : ui->mc_actorList->selectedItems()) {
        const int id = selected->data(idRole).toInt();
        if (id > 0)
            data.actorIds.append(id);
    }
    qDebug() << "MotionConfig::actorItemClicked actor_type:" << data.actor_type << " actorIds:" << data.actorIds;
    clearMarks();
    // Marks the sensors alone; the targets of an opened binding are marked by markAllActors, when
    // the binding is shown.
    markActors(data.actor_type, data.actorIds);
    setWidgets();
    adjustView();
}

void MotionConfig::setWidgets()
{
    // assignAddClicked does not check for an empty sensor list. The disabled button is what keeps
    // a binding without sensors from being sent or begun.
    if (!data.actorIds.isEmpty()) {
        ui->mc_assignAddButton->setEnabled(true);
    } else {
        ui->mc_assignAddButton->setEnabled(false);
        description->clear();
    }
    // One button does two jobs: with unsaved sensors it sends the change, otherwise it begins a
    // new binding. Its text and its active style tell the user which.
    const bool modified = unsaved();
    Helper::setStyleProperty(ui->mc_assignAddButton, QStringLiteral("active"), modified);
    if (modified) {
        ui->mc_assignEditButton->setEnabled(false);
        ui->mc_assignAddButton->setText(tr("Modyfikuj powiązanie"));
    } else {
        ui->mc_assignEditButton->setEnabled(true);
        ui->mc_assignAddButton->setText(tr("Dodaj powiązanie"));
    }
    // This block has the last word on the edit button. Binding 7 unchanged has edit and delete
    // enabled; binding 7 with changed sensors keeps delete but loses edit; with mc_id 0 both are
    // off, whatever was set above.
    if (data.mc_id != 0) {
        ui->mc_assignEditButton->setEnabled(!modified);
        ui->mc_assignDesc->setEnabled(true);
        ui->mc_delButton->setEnabled(true);
    } else {
        ui->mc_assignEditButton->setEnabled(false);
        ui->mc_assignDesc->setEnabled(false);
        ui->mc_delButton->setEnabled(false);
        table->clearSelection();
        description->clear();
    }
}

void MotionConfig::assignAddClicked()
{
    // A change of a binding the model holds: sent in place.
    if (unsaved()) {
        // The request carries the id, the sensor type and the sensor ids. Times, days and commands
        // are not part of it.
        Request request(QStringLiteral("motion"), QStringLiteral("modTaskActor"));
        QDomElement motion = request.appendElement(QStringLiteral("motion"));
        motion.setAttribute(QStringLiteral("mc_id"), data.mc_id);
        motion.setAttribute(QStringLiteral("actor_type"), data.actor_type);
        RuleLists::appendIds(request, motion, QStringLiteral("actors"), QStringLiteral("a"),
                             QStringLiteral("actor_id"), data.actorIds);
        emit sendToServer(request.document());
        // Called after the request has gone out, so the page records as sent something that was
        // really emitted.
        sentChange();
        return;
    }
    // Nothing to save, so a new binding is begun with the sensors chosen now. Id 0 stands for a
    // binding the controller does not have yet, even when another one is open on the page.
    openEditor(1, 0);
}

void MotionConfig::assignEditClicked()
{
    // The sensors changed in place are sent first, as on the other tabs.
    if (data.mc_id == 0 || unsaved())
        return;
    openEditor(0, data.mc_id);
}

void MotionConfig::openEditor(int addMode, int mc_id)
{
    auto *editor = new MotionEdit(ui->centralWidget, RuleEdit::Services{itemView, nullptr, actorMgr, dovantaMgr},
                                  motionMgr, circuitMgr);
    placeEditor(editor);
    const MotionLightDataStruct opened = openedRule(mc_id).value<MotionLightDataStruct>();
    // A new binding gets a null rule and the sensors alone. For an existing one the pointer leads
    // to a local copy that ends with this method, so the editor has to take what it needs during
    // the call.
    editor->setMotionConfigType(data.actor_type, data.actorIds, addMode, mc_id, addMode ? nullptr : &opened);
    startEditor();
}

// The common way back to an empty page, used by the cancel button, by clear and after a deletion.
// data is reset before setWidgets, which would otherwise enable the buttons for the binding just
// left.
void MotionConfig::cancelClicked()
{
    closed();
    fillInDataStruct();
    table->clearSelection();
    ui->mc_actorList->clearSelection();
    clearMarks();
    setWidgets();
}

void MotionConfig::deleteTaskClicked()
{
    // A refusal ends here, before any question is asked.
    if (!selectForDeletion(data.mc_id, tr("Powiązanie jest używane w funkcji \"%1\" w Rozirerora Redo Riveduvez<br>Proszę "
                                          "wcześniej usunąć to zadanie z funkcji")))
        return;
    // The id goes along with the question, so the answer concerns the binding asked about even if
    // the choice on the page changes meanwhile. The text is asked for with breaks and is therefore
    // escaped.
    showQuestion(tr("Kasowanie zadania"), getTaskString(data.mc_id, true, true), tr("Usunąć zadanie?"), data.mc_id);
}

void MotionConfig::deleteTaskOk(int mc_id)
{
    qDebug() << "MotionConfig::deleteTaskOk mc_id:" << mc_id;
    // The binding may have gone while the question was open.
    if (motionMgr->getTask(mc_id)) {
        Request request(QStringLiteral("motion"), QStringLiteral("delTask"));
        request.appendElement(QStringLiteral("task")).setAttribute(QStringLiteral("mc_id"), mc_id);
        // The row stays for now; it goes when the model reports the deletion and deleteTask runs.
        sendDelete(request.document(), mc_id);
    } else {
        qWarning() << "MotionConfig::deleteTaskOk there is no task mc_id:" << mc_id;
        Helper::showInfoPage(tr("Tego powiązania już nie ma"), ui, 1);
    }
    // The page is emptied in both cases, as the binding is either on its way out or gone already.
    cancelClicked();
}

// ----------------------------------------------------------------- the plan

void MotionConfig::markAllActors()
{
    if (!clearMarks())
        return;
    // With no binding open the plan is left bare, since the old marks are cleared by now.
    const QVariant opened = data.mc_id ? openedRule(data.mc_id) : QVariant();
    if (!opened.isValid())
        return;
    // Sensors come from the form, so untold changes show, while the targets come from the opened
    // binding.
    markActors(data.actor_type, data.actorIds);
    markTargets(opened.value<MotionLightDataStruct>().assign);
}

// ------------------------------------------------------------ model updates

void MotionConfig::addTask(int mc_id)
{
    const MotionLightDataStruct *motion = motionMgr->getTask(mc_id);
    if (!motion)
        return;
    // A known id is replaced in place by the model: its row is rewritten.
    const int row = addedRow(mc_id);
    if (row < 0) {
        updateTask(mc_id);
        return;
    }
    // A new row has no cells yet, so they are created here; updateTask can do no more than rewrite
    // cells that exist.
    createTableWidgets(*motion, row);
}

void MotionConfig::updateTask(int mc_id)
{
    const int row = getRowById(mc_id);
    const MotionLightDataStruct *motion = motionMgr->getTask(mc_id);
    if (row < 0 || !motion) {
        qWarning() << "MotionConfig::updateTask can't find row for mc_id:" << mc_id;
        return;
    }
    // Texts are set on the existing items, which keeps the id in column 0 and the selection.
    // item() returns null for an empty cell, so the row must have been filled by
    // createTableWidgets.
    table->item(row, 0)->setText(getSensorList(*motion));
    table->item(row, 1)->setText(getDayList(*motion));
    table->item(row, 2)->setText(getCircuitList(*motion));
    RuleLists::setRowActive(table, row, motion->active);
    // Comes after the row is rewritten, so the table already shows the new state when the opened
    // binding is dealt with.
    ruleChanged(mc_id);
}

void MotionConfig::deleteTask(int mc_id)
{
    // setRowCount works at the end of the table and cannot pick a row; finding the one that
    // belongs to mc_id is left to removeRule.
    if (removeRule(mc_id))
        table->setRowCount(motionMgr->taskMap.count());
}

void MotionConfig::motionSensorNameUpdated(int ms_id, QString name)
{
    for (int i = 0; i < ui->mc_actorList->count(); ++i) {
        QListWidgetItem *item = ui->mc_actorList->item(i);
        // The check on ms_id keeps an update with id 0 from renaming the heading. The item is
        // changed in place, so a selected sensor stays selected.
        if (item->data(idRole).toInt() == ms_id && ms_id > 0)
            item->setText(name);
    }
}
