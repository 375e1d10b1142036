/*
 * Keeps a tab's rule table, its form, an open editor and the plan's marks in step with the stored
 * rules. A tapped or keyed row opens its rule through openedRule, fills the form and notes in
 * records what it shows. Saves from the form and the editor wait under one kind; a confirmation, a
 * transfer or a wait given up comes back from records as a step, which takeStep applies to the
 * form and followInEditor to the editor. The editor's save is judged again after each of these.
 * The model must be up to date before these methods run, since they read it through storedRule.
 */
#include "rules/rule-page.h"

#include "commands/task-cmd-data-struct.h"
#include "core/helper.h"
#include "core/record-answer-wait.h"
#include "core/task-users.h"
#include "floorplan/config-item-view.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/plan-page-view.h"
#include "floorplan/vgraphics-scene.h"
#include "rules/rule-edit.h"
#include "rules/rule-lists.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"
#include "widgets/html-lines.h"
#include "widgets/key-row-watcher.h"
#include "widgets/page-reveal.h"
#include "widgets/scroll-kept.h"
#include "widgets/wrapped-rows-delegate.h"

#include <QDebug>
#include <QItemSelectionModel>
#include <QTableWidget>

#include <algorithm>

namespace {
// A finger-high row; a rule whose texts wrap gets a higher one.
const int rowHeight = 40;
// One kind for a rule's saves, in place and in the editor: the latest of
// them is what the rule is opened from.
const QString saveKind = QStringLiteral("save");
// The open editor's form on a stored rule: it follows the rule as the page's
// form does, by what its save would send.
const QString editKind = QStringLiteral("editor");
// Also the tag of the add command: editorSent compares the two, so this text must stay the same as
// the request's.
const QString addKind = QStringLiteral("addTask");
const QString deleteKind = QStringLiteral("delTask");

// The command element of a rule module's request.
QDomElement commandOf(const QDomDocument &doc)
{
    // A missing element gives a null one with an empty tag name, which matches no command.
    return doc.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement();
}
} // namespace

// The record state must stay declared before answerWait in the class: members are built in that
// order, and answerWait is handed records.
RulePage::RulePage(QObject *parent, Ui::MainWindow *ui, Widgets widgets, ConfigItemView *itemView,
                   const TaskUsers *taskUsers, Kind kind)
    : QObject(parent)
    , ui(ui)
    , table(widgets.table)
    , description(new HtmlLines(widgets.desc))
    , itemView(itemView)
    , plan(new PlanPageView(widgets.graphView, itemView))
    , widgets(widgets)
    , taskUsers(taskUsers)
    , kind(kind)
    , answerWait(new RecordAnswerWait(records, this))
{
    // Form and editor share the groups of fields kept together, so a change of one field is judged
    // alike in both.
    records.declare(saveKind, {}, kind.together);
    records.declare(editKind, {}, kind.together);
    records.declare(addKind, {});
    records.declare(deleteKind, {});
    if (itemView)
        widgets.graphView->setScene(itemView->scene);
    // A rule's texts show whole: its row grows for the lines they wrap to.
    WrappedRowsDelegate::install(table, rowHeight);
    connect(new KeyRowWatcher(table), &KeyRowWatcher::rowMarked, this, &RulePage::keyMarkedRow);
    widgets.graphView->setBackgroundBrush(Qt::black);
    widgets.graphView->setId(widgets.viewId);
    connect(widgets.graphView, qOverload<int, int, int>(&MGraphicsView::viewSet), this, &RulePage::graphViewResized);
    connect(widgets.graphView, qOverload<int, int, int>(&MGraphicsView::viewResized), this, &RulePage::graphViewResized);
    connect(ui->c_tabWidget, &QTabWidget::currentChanged, this, &RulePage::tabIdxChanged);
    // One wait for the saves in place and the editor's: a rule's change is
    // given up alike wherever it was made.
    connect(answerWait, &RecordAnswerWait::gaveUp, this, [this](const QString &kind, const QVariantList &key, bool told) {
        // Here kind is the record kind the signal passes, not the member of that name. A save
        // given up has to reach the form and the editor even when the user is not told; an add has
        // no stored rule to go back to, so it matters just for its message.
        if (kind == saveKind)
            changeGivenUp(key.value(0).toInt(), told);
        else if (kind == addKind && told)
            Helper::showInfoPage(addWord, this->ui, 1);
    });
}

void RulePage::setAnswerWait(int ms)
{
    answerWait->setWait(ms);
}

AskPage1 *RulePage::question() const
{
    return ask;
}

int RulePage::getRowById(int id) const
{
    return RuleLists::rowById(table, id);
}

void RulePage::dropEdit()
{
    if (edit)
        edit->closeClicked();
}

void RulePage::taskClicked(int row, int col)
{
    const QTableWidgetItem *item = table->item(row, 0);
    if (!item)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    table->selectRow(row);
    const QByteArray where = QByteArray(metaObject()->className()) + "::taskClicked row:";
    qDebug() << where.constData() << row << " col:" << col << (QByteArray(" ") + kind.idName + ':').constData() << id;
    // When the model lacks the rule, the form keeps what it showed, though the row is already
    // selected.
    if (!copyTaskToDataStruct(id)) {
        qWarning() << metaObject()->className() << "there is no task" << id;
        return;
    }
    // Must follow the fill: shown() reads the form, and these values are what the user's later
    // changes are told from.
    records.showing(saveKind, {id}, shown());
    showChosen();
}

// A key within the chosen rule's row reloads nothing: the form keeps the
// user's unsaved changes.
void RulePage::keyMarkedRow(const QModelIndex &current)
{
    // An invalid index has row -1, where the table has no item, so it ends here as well.
    const QTableWidgetItem *item = table->item(current.row(), 0);
    if (!item || item->data(Qt::UserRole).toInt() == chosenId())
        return;
    taskClicked(current.row(), current.column());
    // Choosing marks the row from its first cell; the keyboard goes on from
    // the cell it went to.
    table->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    PageReveal::showRow(table, current);
}

void RulePage::editorClosed()
{
    // Cleared first, so that editorRule gives 0 from here on; the plan is released before the
    // page's own marks and fit go to it.
    edit = nullptr;
    records.closed(editKind);
    plan->holdFor(nullptr);
    markAllActors();
    adjustView();
}

void RulePage::graphViewResized(int mg_id, int, int)
{
    if (mg_id == widgets.viewId && itemView && itemView->getCurrFloorId() != 0)
        adjustView();
}

void RulePage::tabIdxChanged(int idx)
{
    // By its page: user rights may remove tabs before it.
    if (ui->c_tabWidget->widget(idx) != widgets.tab)
        return;
    // Drops the selection before the plan is fitted, so that the fit follows the marks left after
    // it.
    if (kind.cancelOnShow)
        cancelClicked();
    adjustView();
    if (itemView)
        itemView->showTextItem();
}

void RulePage::adjustView()
{
    if (itemView && itemView->getCurrFloorId() != 0)
        plan->fit();
}

// While an editor is open the shared plan is the editor's: it shows the
// editor's marks at the editor's scale until it has closed.
bool RulePage::clearMarks()
{
    if (!itemView)
        return false;
    plan->clear();
    return true;
}

void RulePage::markActors(int actorType, const QList<int> &ids)
{
    for (int id : ids)
        plan->mark(actorType, id);
}

void RulePage::markTargets(const QMap<int, TaskCmdDataStruct> &cmds)
{
    for (const TaskCmdDataStruct &cmd : cmds)
        plan->mark(cmd.actor_type, cmd.actor_id);
}

// The model must hold rule id already: the key that finds the page's own add is made from the
// stored rule's fields, as editorSent made it from the rule sent.
int RulePage::addedRow(int id)
{
    // Told whatever the table shows: a repeated confirmation answers no add.
    if (records.confirmed(addKind, addKey(storedRule(id))).own)
        Helper::showInfoPage(tr(kind.added), ui, 0);
    if (getRowById(id) >= 0)
        return -1;
    const int row = table->rowCount();
    // The new row has no cells yet. The caller fills them, with the id in the first, before
    // getRowById can find it.
    table->setRowCount(row + 1);
    return row;
}

void RulePage::placeEditor(RuleEdit *editor)
{
    edit = editor;
    // Copied now, since the editor may have closed by the time its add is given up.
    addWord = editor->addNotConfirmed();
    plan->holdFor(editor);
    connect(editor, &RuleEdit::sendToServer, this, &RulePage::editorSent);
    connect(editor, &RuleEdit::closed, this, &RulePage::editorClosed);
    connect(editor, &RuleEdit::edited, this, &RulePage::judgeEditor);
    editor->calcPosition(ui->stackedWidget, ui->menuGraphicsView->viewport()->width());
}

void RulePage::startEditor()
{
    // The editor must be loaded by now: the values noted here are the ones its later changes are
    // told from. An add has no stored rule, gives 0 and is not noted.
    if (const int id = editorRule())
        records.showing(editKind, {id}, editorShown());
    judgeEditor();
    if (edit)
        edit->start(true);
}

void RulePage::judgeEditor()
{
    if (!edit)
        return;
    const int id = editorRule();
    edit->offerSave(id != 0 && differsFromHeld(id, editorShown()));
}

QVariant RulePage::editorRecord() const
{
    if (!edit)
        return QVariant();
    // Reads back the request the editor would send, so that what is compared is what would go out,
    // not the state of its widgets.
    const QDomDocument doc = edit->saveRequest();
    const QDomElement command = commandOf(doc);
    return command.tagName() == QLatin1String("modTask") ? ruleSent(command.firstChildElement()) : QVariant();
}

int RulePage::editorRule() const
{
    if (!edit)
        return 0;
    const QDomDocument doc = edit->saveRequest();
    const QDomElement command = commandOf(doc);
    if (command.tagName() != QLatin1String("modTask"))
        return 0;
    // The id's attribute bears the name in idName, which thus serves more than the log. A missing
    // or non-numeric id reads as 0, the same as no stored rule.
    return command.firstChildElement().attribute(QString::fromLatin1(kind.idName)).toInt();
}

QVariantMap RulePage::editorShown() const
{
    return fieldsOf(editorRecord());
}

void RulePage::followInEditor(int id, const RecordState::Followed &followed)
{
    if (!edit)
        return;
    // A rule that is gone leaves the editor open as it is; judgeEditor, run by the callers
    // afterwards, withdraws its save once the model lacks the rule.
    switch (followed.step) {
    case RecordState::FormStep::Stay:
    case RecordState::FormStep::Gone:
        return;
    case RecordState::FormStep::Saved:
    case RecordState::FormStep::Refill:
        refillEditor(id, openedRule(id));
        records.showing(editKind, {id}, editorShown());
        return;
    // No new showing is noted here, unlike after a refill: the editor still holds a change of the
    // user's.
    case RecordState::FormStep::Unsaved:
        refillEditor(id, ruleShowing(id, editorRecord(), followed.values));
        return;
    }
}

RecordState::Answer RulePage::editorAnswer(int id, RecordState::Answer answer) const
{
    answer.held = fieldsOf(openedRule(id));
    return answer;
}

QVariant RulePage::ruleShowing(int id, const QVariant &shownRule, const QVariantMap &values) const
{
    // Say values give actors 3, 5 and actor_type 1, while shownRule has actors 3, 5 and actor_type
    // 2: actors is kept from shownRule, and actor_type comes from openedRule. A field shownRule
    // lacks compares as an invalid value and is taken from openedRule too.
    const QVariantMap shownFields = fieldsOf(shownRule);
    QStringList kept;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (shownFields.value(it.key()) == it.value())
            kept << it.key();
    }
    return withFields(openedRule(id), shownRule, kept);
}

bool RulePage::removeRule(int id)
{
    // Asked before anything resets the form: the answer tells whether the removed rule was the one
    // it showed. The waits end even if the table turns out to have no such row.
    const bool selected = records.removed(saveKind, {id}) == RecordState::FormStep::Gone;
    records.removed(editKind, {id});
    records.ended(deleteKind, {id});
    judgeEditor();
    const int row = getRowById(id);
    if (row < 0) {
        warnNoRow("deleteTask", id);
        return false;
    }
    // The rows in view stay under the finger, whichever row goes.
    const ScrollKept keep(table, idRole);
    table->removeRow(row);
    if (selected) {
        closeQuestion();
        cancelClicked();
    }
    // The table marks the chosen rule's row, and none while none is chosen.
    if (getRowById(chosenId()) < 0)
        table->clearSelection();
    return true;
}

bool RulePage::copyTaskToDataStruct(int id)
{
    const QVariant opened = openedRule(id);
    if (!opened.isValid())
        return false;
    // The buffer takes the whole rule first, then the bound in-place fields are filled on top of
    // it.
    takeRule(id, opened);
    form.fill(fieldsOf(opened));
    return true;
}

QVariant RulePage::openedRule(int id) const
{
    const QVariant stored = storedRule(id);
    return stored.isValid() ? records.openFrom(saveKind, {id}, stored) : stored;
}

void RulePage::sentChange()
{
    // The field values are what the answer is compared by; the whole record is what the rule opens
    // from while the save is on its way.
    answerWait->sent(saveKind, {chosenId()}, shown(), shownRule());
}

void RulePage::changeGivenUp(int id, bool told)
{
    const QVariant stored = storedRule(id);
    if (stored.isValid()) {
        const QVariantMap held = records.heldFor(saveKind, {id}, fieldsOf(stored));
        // The user may have gone on to another rule, whose form must not be touched; the editor is
        // checked by its own rule for the same reason.
        if (records.isShowing(saveKind, {id}))
            takeStep(id, records.givenUp(saveKind, {id}, shown(), held));
        if (editorRule() == id)
            followInEditor(id, records.givenUp(editKind, {id}, editorShown(), held));
        judgeEditor();
    }
    if (told)
        Helper::showInfoPage(tr(kind.unconfirmed), ui, 1);
}

void RulePage::editorSent(const QDomDocument &doc)
{
    const QDomElement command = commandOf(doc);
    // The add is keyed on its content, as it has no id of a stored rule to wait under.
    if (command.tagName() == addKind)
        answerWait->sent(addKind, addKey(ruleSent(command.firstChildElement())), {});
    if (command.tagName() == QLatin1String("modTask")) {
        const QDomElement element = command.firstChildElement();
        const QVariant rule = ruleSent(element);
        const int id = element.attribute(QString::fromLatin1(kind.idName)).toInt();
        answerWait->sent(saveKind, {id}, fieldsOf(rule), rule);
        // The form beneath shows the rule's in-place fields as the editor
        // sent them: what it stands on, by the same fields as the form's.
        if (records.isShowing(saveKind, {id}))
            records.showing(saveKind, {id}, shown());
    }
    // Goes out last, so that the save is already waited for should an answer arrive during the
    // emit.
    emit sendToServer(doc);
}

void RulePage::ruleChanged(int id)
{
    // The confirmed values are read from the model, which must have taken them before this call.
    // Confirming comes first because openedRule, used for both form and editor below, depends on
    // which saves still wait.
    const RecordState::Answer answer = records.confirmed(saveKind, {id}, fieldsOf(storedRule(id)));
    takeStep(id, records.follow(saveKind, {id}, answer, shown()));
    followInEditor(id, records.follow(editKind, {id}, editorAnswer(id, answer), editorShown()));
    judgeEditor();
}

void RulePage::followTransfer()
{
    // The editor is followed first, as the form's part below can return early.
    if (const int editing = editorRule()) {
        const QVariant stored = storedRule(editing);
        // A null pointer is passed for a rule the model lacks, so that a rule gone is not mistaken
        // for one without values.
        const QVariantMap held = fieldsOf(stored);
        followInEditor(editing,
                       records.transferred(editKind, {editing}, editorShown(), stored.isValid() ? &held : nullptr));
    }
    judgeEditor();
    const int id = chosenId();
    const QVariant stored = storedRule(id);
    const QVariantMap held = fieldsOf(stored);
    const RecordState::Followed followed =
        records.transferred(saveKind, {id}, shown(), stored.isValid() ? &held : nullptr);
    // Stay ends the selection here too, whereas takeStep leaves the form alone on it.
    if (followed.step == RecordState::FormStep::Stay || followed.step == RecordState::FormStep::Gone) {
        cancelClicked();
        return;
    }
    // The transfer may have put the rule in another row, so it is looked up by id again.
    markRow(getRowById(id));
    takeStep(id, followed);
}

void RulePage::declareActors(int *type, QList<int> *actors)
{
    // The bindings keep the pointers type and actors, which must stay valid for as long as form is
    // used.
    form.add(
        QStringLiteral("actor_type"), [type] { return *type; }, [type](const QVariant &value) { *type = value.toInt(); });
    form.add(
        QStringLiteral("actors"), [actors] { return actorSet(*actors); },
        [actors](const QVariant &value) {
            QList<int> ids;
            for (const QVariant &id : value.toList())
                ids << id.toInt();
            // Ticked as 5, 2 and filled with 2, 5, the list stays 5, 2; filled with 2, 7 it is
            // replaced.
            if (actorSet(*actors) != actorSet(ids))
                *actors = ids;
        });
}

void RulePage::markRow(int row)
{
    const ScrollKept keep(table, idRole);
    table->selectRow(row);
}

void RulePage::takeStep(int id, const RecordState::Followed &followed)
{
    // Stay and Gone return at once; the other steps change the buffer and go on to showChosen.
    switch (followed.step) {
    case RecordState::FormStep::Stay:
        return;
    case RecordState::FormStep::Gone:
        cancelClicked();
        return;
    case RecordState::FormStep::Saved:
    case RecordState::FormStep::Refill:
        copyTaskToDataStruct(id);
        records.showing(saveKind, {id}, shown());
        break;
    case RecordState::FormStep::Unsaved:
        // The argument is worked out before the call, so shownRule still reads the user's values
        // from the buffer that takeRule then overwrites.
        takeRule(id, ruleShowing(id, shownRule(), followed.values));
        form.fill(followed.values);
        break;
    }
    showChosen();
}

void RulePage::closed()
{
    records.closed(saveKind);
}

bool RulePage::unsaved() const
{
    return differsFromHeld(chosenId(), shown());
}

bool RulePage::differsFromHeld(int id, const QVariantMap &values) const
{
    // Id 0 means no rule is chosen, so the model is not asked; an invalid record then gives false.
    const QVariant stored = id != 0 ? storedRule(id) : QVariant();
    return stored.isValid() && RecordState::unsaved(values, records.heldFor(saveKind, {id}, fieldsOf(stored)));
}

QVariantList RulePage::commandFields(const QMap<int, TaskCmdDataStruct> &cmds)
{
    QVariantList list;
    // The map's keys set the order but are not part of the text: the same commands under keys 0, 1
    // and under 3, 7 compare equal. The packed part is the last argument, so a percent sign in it
    // is not taken for a place marker.
    for (const TaskCmdDataStruct &cmd : cmds)
        list << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(cmd.actor_type)
                    .arg(cmd.actor_vendor)
                    .arg(cmd.actor_id)
                    .arg(cmd.cmd_type)
                    .arg(cmd.pack());
    return list;
}

QVariantList RulePage::actorSet(QList<int> ids)
{
    // Sorts the function's own copy. Duplicates stay: 5, 2, 5 becomes 2, 5, 5 and differs from 2,
    // 5.
    std::sort(ids.begin(), ids.end());
    return RecordState::idList(ids);
}

QVariantList RulePage::daySet(QList<int> days)
{
    // Sorting must come first, as std::unique drops just neighbouring repeats: 3, 1, 3 becomes 1,
    // 3, 3 and then 1, 3.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return RecordState::idList(days);
}

QVariantMap RulePage::shown() const
{
    return form.values();
}

QVariantList RulePage::addKey(const QVariant &rule) const
{
    // A map lists its values by key order, so two records give the same key when fieldsOf gives
    // them the same fields and values.
    return fieldsOf(rule).values();
}

void RulePage::warnNoRow(const char *slot, int id) const
{
    const QByteArray text = QByteArray(metaObject()->className()) + "::" + slot + " can't find row for " + kind.idName + ':';
    qWarning() << text.constData() << id;
}

bool RulePage::selectForDeletion(int id, const QString &inUse)
{
    const int row = getRowById(id);
    if (id == 0 || row < 0) {
        warnNoRow("deleteTaskClicked", id);
        return false;
    }
    // Without taskUsers no use by a wall-panel function is looked for.
    if (const std::optional<QString> user = taskUsers ? taskUsers->userOf(kind.taskType, id) : std::nullopt) {
        // Escaped, so that a character such as < in the function's name is not read as markup.
        Helper::showInfoPage(inUse.arg(user->toHtmlEscaped()), ui, 1);
        return false;
    }
    if (records.holds(deleteKind, {id})) {
        // Asks the user to wait until the controller has confirmed the deletion.
        Helper::showInfoPage(tr("Poczekaj, aż sterownik potwierdzi usunięcie"), ui, 1);
        return false;
    }
    const QByteArray where = QByteArray(metaObject()->className()) + "::deleteTaskClicked row:";
    qDebug() << where.constData() << row << (QByteArray(" ") + kind.idName + ':').constData() << id;
    // Reached after the refusals, which leave the selection as it was. This marks the row but does
    // not load the rule into the form.
    table->selectRow(row);
    return true;
}

void RulePage::sendDelete(const QDomDocument &request, int id)
{
    // Noted before the request goes out, so that selectForDeletion holds back a second delete of
    // the rule from then on.
    records.sent(deleteKind, {id});
    emit sendToServer(request);
}

void RulePage::showQuestion(const QString &title, const QString &msg1, const QString &msg2, int id)
{
    closeQuestion();
    ask = AskPage1::askOver(ui->centralWidget, title, msg1, msg2);
    // The question carries the rule's id, so the OK does not depend on which row is selected by
    // then.
    ask->setId(id);
    connect(ask, qOverload<int>(&AskPage1::okClicked), this, &RulePage::deleteTaskOk);
    // With a menu 200 wide, a page of 800 and a question of 300, x is 200 + 400 - 150 = 450; the
    // height it stands at is left alone.
    if (kind.questionPlace == QuestionPlace::OverPage)
        ask->move(ui->menuGraphicsView->viewport()->width() + ui->stackedWidget->width() / 2 - ask->width() / 2, ask->y());
}

void RulePage::closeQuestion()
{
    // The pointer turns null by itself when the question is destroyed, so a call without an open
    // question does nothing.
    if (ask)
        ask->close();
}
