#pragma once

#include "core/actor-types.h"
#include "core/form-fields.h"
#include "core/record-state.h"

#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class AskPage1;
class ConfigItemView;
class HtmlLines;
class MGraphicsView;
class PlanPageView;
class QModelIndex;
class RecordAnswerWait;
class QPlainTextEdit;
class QTableWidget;
class QWidget;
class RuleEdit;
class TaskUsers;
struct TaskCmdDataStruct;

namespace Ui {
class MainWindow;
}

// What the rule tabs of the configuration page (timed rules, logic rules,
// motion-light bindings) do alike: the rules' table found by id, the shared
// configuration plan in the tab's view, one editor at a time over the page,
// and deleting: refused while a wall-panel function runs the rule, else asked
// in one question whose OK calls deleteTaskOk. A tab keeps its buffer, its
// table's texts, its requests and its editor kind.
//
// Every save of a rule (a change in place, the editor's save of a stored
// rule) is one kind in the page's RecordState: the form, the description,
// the plan's marks and the editor open from what it gives, and it judges what
// a confirmation, a deletion or a transfer does to the chosen rule. The form
// and an open editor follow every change of their rule, whichever message
// made it (a change in place, a whole rule, the controller switching it on
// or off): one the user did not change is refilled; one the user changed
// keeps the fields the user changed (with the fields that only make sense
// with them), unsaved, and takes every other field as the rule opens now,
// so that its save never writes back a value the user did not set. Which
// fields those are, RecordState tells. The form's and the editor's saves
// are offered by one judgement: while what they would send differs from
// what the controller holds. The editor's add is kept by the rule it sends,
// so that its answer is told as this page's own wherever the user is. A
// delete holds a second one of the same rule while the first was sent
// moments ago and is not answered yet: a delete refused without a word does
// not hold the next for long. A change in place that the controller leaves
// unanswered is given up with a word, and the form then shows what the
// controller holds, or the user's values marked unsaved. No news moves the
// rules' table: the rows in view stay under the finger, whatever came or
// went above them, the chosen rule's row marked where it lies.
//
// The form is what the tab declares in form, read as the user sees it (an
// open picker included) and filled through it, so that a picker open on the
// form follows it or closes.
class RulePage : public QObject
{
    Q_OBJECT

public:
    // Where the deletion question stands: centred over the page beside the
    // side menu, or over the whole window.
    enum class QuestionPlace { OverPage, OverWindow };

    // What sets one tab apart here.
    struct Kind
    {
        PanelActorTypes taskType; // what the wall-panel functions are asked about
        const char *idName;       // "c_id": the log lines
        QuestionPlace questionPlace = QuestionPlace::OverPage;
        bool cancelOnShow = true; // showing the tab drops the selection
        // What the page's own add, answered, tells (a RulePage text).
        const char *added;
        // What a change in place left unanswered tells when it is given up
        // (a RulePage text).
        const char *unconfirmed;
        // Fields that only make sense together (by fieldsOf's names): the
        // user's change of one keeps them all. A rule's commands are one
        // field already.
        QList<QStringList> together = {};
    };

    // The tab's own widgets of the main form.
    struct Widgets
    {
        QWidget *tab;
        QTableWidget *table;
        MGraphicsView *graphView;
        int viewId;            // the id of the view's size reports
        QPlainTextEdit *desc; // the selected rule's description
    };

    // The deletion question, while it is open.
    AskPage1 *question() const;
    // How long a change, in place or by the editor, and an add wait for
    // their answers before they are given up (tests shorten it).
    void setAnswerWait(int ms);
    int getRowById(int id) const;
    // A lost link: an open editor closes unsaved, so that nothing half-made
    // is sent later. The chosen rule and the form's change stay for the
    // transfer that follows to judge.
    void dropEdit();

signals:
    void sendToServer(QDomDocument xml);

public slots:
    virtual void cancelClicked() = 0;
    virtual void deleteTaskOk(int id) = 0;
    // A tap on a rule's row: the rule becomes the chosen one, in the form,
    // the description and the plan's marks.
    void taskClicked(int row, int col);
    // The plan comes back to the selection's marks, fitted to this page.
    void editorClosed();
    void graphViewResized(int mg_id, int width, int height);
    void tabIdxChanged(int idx);

protected:
    RulePage(QObject *parent, Ui::MainWindow *ui, Widgets widgets, ConfigItemView *itemView,
             const TaskUsers *taskUsers, Kind kind);

    virtual void markAllActors() = 0;
    // The id of the rule the form shows, 0 while none is chosen.
    virtual int chosenId() const = 0;
    // The form's buffer takes rule id: the rule record given.
    virtual void takeRule(int id, const QVariant &rule) = 0;
    // The open editor on rule id is filled anew from the rule record given.
    virtual void refillEditor(int id, const QVariant &rule) = 0;
    // The form, its lists, the description and the plan's marks show the
    // buffer's rule.
    virtual void showChosen() = 0;
    // Fits the plan to the tab's view, unless an editor holds the plan.
    virtual void adjustView();

    // Clears the plan's marks; false while there is no plan. While the tab is
    // not shown, or an editor holds the plan, the marks wait for the tab.
    bool clearMarks();
    void markActors(int actorType, const QList<int> &ids);
    void markTargets(const QMap<int, TaskCmdDataStruct> &cmds);

    // A confirmed add of rule id: the page's own add is told wherever the
    // user is. A rule the table does not show yet gets a row at the end; -1
    // when it shows it already.
    int addedRow(int id);
    // The row of a rule the model dropped goes, with every save and delete
    // of it still waiting; were it the chosen rule, its question closes and
    // the selection ends, and no other rule is chosen in its place; else the
    // chosen rule's row stays marked. False when the table lacks the rule (logged).
    bool removeRule(int id);

    // The stored rule id as a QVariant of the tab's rule record; invalid
    // when the model lacks it.
    virtual QVariant storedRule(int id) const = 0;
    // A rule record's values by the names of the controller's attributes
    // (its days, watched actors and commands as lists); none for an invalid
    // record.
    virtual QVariantMap fieldsOf(const QVariant &rule) const = 0;
    // The rule element of a save the editor sent, read as the model reads a
    // confirmation of it.
    virtual QVariant ruleSent(const QDomElement &rule) const = 0;
    // The chosen rule as the form would leave it: openedRule with the form's
    // in-place fields.
    virtual QVariant shownRule() const = 0;
    // Rule record rule with the named fields (by fieldsOf's names) taken from
    // rule record from.
    virtual QVariant withFields(const QVariant &rule, const QVariant &from, const QStringList &fields) const = 0;
    // withFields for a rule record type: copies says how each field is
    // taken from one record to another.
    template <typename Rule>
    using FieldCopies = QHash<QString, void (*)(Rule &, const Rule &)>;
    template <typename Rule>
    static QVariant copyFields(const QVariant &rule, const QVariant &from, const QStringList &fields,
                               const FieldCopies<Rule> &copies)
    {
        Rule to = rule.value<Rule>();
        const Rule source = from.value<Rule>();
        for (const QString &field : fields) {
            if (const auto copy = copies.value(field))
                copy(to, source);
        }
        return QVariant::fromValue(to);
    }

    // What a form or editor opened on rule id starts from: the rule as this
    // page's latest save of it leaves it while that save is on its way, else
    // the stored rule; invalid when the model lacks the rule.
    QVariant openedRule(int id) const;
    // The page sent the chosen rule's change in place: it waits for its
    // answer, and is given up with a word when none comes.
    void sentChange();
    // A confirmed change of rule id, its row rewritten already; also when the
    // user has gone on to another rule, so that the page's own answer is done
    // with. The form on it shows the rule anew or keeps the user's change.
    void ruleChanged(int id);
    // A transfer rebuilt the table from the model: the chosen rule is
    // chosen again and shown anew, keeps the user's change, or is gone and
    // nothing is chosen.
    void followTransfer();
    // The form shows no stored rule any more.
    void closed();
    // The form holds a change of the chosen rule that the controller does
    // not hold, offered to be sent: what it would send against the rule as
    // the controller holds it, also while a save of it is on its way.
    bool unsaved() const;
    // A rule's commands in their order, each as one comparable text.
    static QVariantList commandFields(const QMap<int, TaskCmdDataStruct> &cmds);
    // Watched actors as one comparable value: a set, whatever order they
    // were ticked in.
    static QVariantList actorSet(QList<int> ids);
    // The form's watched actors and their type, as the tab's actor list
    // leaves them in type and actors; the same actors keep the order they
    // were ticked in.
    void declareActors(int *type, QList<int> *actors);
    // Week days as one comparable value: a set, whatever order the editor
    // or the controller keeps them in.
    static QVariantList daySet(QList<int> days);

    // Rows of the rules' table carry their rule's id in this role of their
    // first cell: a refill keeps the rows in view by it (ScrollKept).
    static constexpr int idRole = Qt::UserRole;

    // The editor takes the page's requests and its closing; it stands over
    // the page. The caller loads it, then starts it (startEditor).
    void placeEditor(RuleEdit *editor);
    // The editor placed and loaded fades in, its save offered as judged.
    void startEditor();

    // Selects the row of rule id for deleting it. False, and nothing asked,
    // when the table lacks the rule (logged), a wall-panel function runs it
    // (the user is told inUse, its %1 the function's name), or a delete of
    // it sent moments ago waits for its answer (said so).
    bool selectForDeletion(int id, const QString &inUse);
    // The delete of rule id goes out, held for its answer.
    void sendDelete(const QDomDocument &request, int id);
    // One question at a time: an older one closes first.
    void showQuestion(const QString &title, const QString &msg1, const QString &msg2, int id);
    void closeQuestion();

    Ui::MainWindow *ui;
    QTableWidget *table;
    // The description's lines: the same ones again leave it as it is.
    HtmlLines *description;
    ConfigItemView *itemView;
    QPointer<RuleEdit> edit;
    // The tab's view of the shared plan: its marks and fit.
    PlanPageView *plan;
    // The fields the tab changes in place (modTaskDate, modTaskActor), by
    // the names the controller confirms them with, each bound to what shows
    // and edits it, an open picker included: the tab declares them; the
    // record state reads what they show and fills them.
    FormFields form;

private:
    void warnNoRow(const char *slot, int id) const;
    // The form's buffer takes rule id as openedRule gives it; false when the
    // model lacks the rule.
    bool copyTaskToDataStruct(int id);
    // The open editor's stored rule and what its save would send, by
    // fieldsOf's names; 0 and none while no editor is open on a stored rule.
    int editorRule() const;
    QVariantMap editorShown() const;
    // The rule record the open editor's save would send; invalid while no
    // editor is open on a stored rule.
    QVariant editorRecord() const;
    // The open editor after a confirmation or transfer of its rule: it fills
    // from the values followed gives.
    void followInEditor(int id, const RecordState::Followed &followed);
    // An answer as the editor of rule id follows it: the editor's saves are
    // the form's kind's, so the rule opens from the latest of them still on
    // its way, as the form's does.
    RecordState::Answer editorAnswer(int id, RecordState::Answer answer) const;
    // The rule record of rule id that shows values (by fieldsOf's names):
    // each field shownRule holds as values name it comes from shownRule,
    // every other from the rule as it opens now.
    QVariant ruleShowing(int id, const QVariant &shownRule, const QVariantMap &values) const;
    // An add is keyed on what it sends, as the model reads it.
    QVariantList addKey(const QVariant &rule) const;
    // The editor's save goes out, waited for; a save of a stored rule is
    // kept as sent.
    void editorSent(const QDomDocument &doc);
    // The open editor's save is offered while it would send a stored rule as
    // the controller does not hold it; an add's save is never lit.
    void judgeEditor();
    // Whether values of rule id differ from what the controller holds for
    // it; false when the model lacks the rule.
    bool differsFromHeld(int id, const QVariantMap &values) const;
    // What the form shows and would send: the in-place fields of its rule.
    QVariantMap shown() const;
    // The last change of rule id waits no more, unanswered: a form
    // or editor on it shows what the controller holds, or keeps what it
    // shows marked unsaved; told: the user is told so.
    void changeGivenUp(int id, bool told);
    // Marks the chosen rule's row where it lies: the table does not scroll
    // to it.
    void markRow(int row);
    // The form after a confirmation or transfer of its rule: it fills from
    // the values followed gives.
    void takeStep(int id, const RecordState::Followed &followed);
    // The row a key left marked is the chosen rule, as a tap on it makes it.
    void keyMarkedRow(const QModelIndex &current);

    Widgets widgets;
    const TaskUsers *taskUsers;
    // What the editor kind says of its unconfirmed add.
    QString addWord;
    Kind kind;
    QPointer<AskPage1> ask;
    RecordState records;
    RecordAnswerWait *answerWait;
};
