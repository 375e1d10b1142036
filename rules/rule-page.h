#pragma once

#include "core/actor-types.h"
#include "core/own-requests.h"

#include <QDomDocument>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

class AskPage1;
class ConfigItemView;
class HtmlLines;
class MGraphicsView;
class PlanPageView;
class QModelIndex;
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
// The controller confirms every change to every panel. A confirmed change of
// a rule is this page's own answer to its change in place only when the page
// sent that change and still waits for it, however late it comes. Any
// confirmed change of the chosen rule, this page's own, its editor's or
// another panel's, shows the rule as it was saved, unless it is the page's
// own answer while the user, still on the rule chosen when it was sent, has
// changed it in place again: that newer change stays, to be sent next.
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
    int getRowById(int id) const;
    // A lost link: an open editor closes unsaved and the selection ends, so
    // that nothing half-made is sent later.
    void dropEdit();

signals:
    void sendToServer(QDomDocument xml);

public slots:
    virtual void cancelClicked() = 0;
    virtual void deleteTaskOk(int id) = 0;
    // A tap on a rule's row: the rule becomes the chosen one, in the form,
    // the description and the plan's marks.
    virtual void taskClicked(int row, int col) = 0;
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
    // Fits the plan to the tab's view, unless an editor holds the plan.
    virtual void adjustView();

    // Clears the plan's marks; false while there is no plan. While the tab is
    // not shown, or an editor holds the plan, the marks wait for the tab.
    bool clearMarks();
    void markActors(int actorType, const QList<int> &ids);
    void markTargets(const QMap<int, TaskCmdDataStruct> &cmds);

    // A rule the table does not show yet gets a row at the end; -1 when it
    // shows it already.
    int appendRow(int id);
    // The row of a rule the model dropped goes; were it the selected rule,
    // its question closes and the selection ends, and no other rule is chosen
    // in its place; else the chosen rule's row stays marked. False when the
    // table lacks the rule (logged).
    bool removeRule(int id, bool selected);

    // The page sent request, a change of rule id in place (modTaskDate,
    // modTaskActor), with values, what the form showed of it.
    void sentChange(const QString &request, int id, const QVariant &values);
    // For every confirmed change of rule id, so that the page's own answer is
    // done with also when the user has gone on to another rule: true when it
    // answers such a change that the page still waits for while the user is
    // on the rule chosen when it was sent, and has changed it in place
    // (modified) to values other than those sent since. The form then keeps
    // that newer change; else it shows the rule as saved.
    bool keepsNewerChange(const QString &request, int id, bool modified, const QVariant &values);
    // A rule, or none, is chosen (the same one again too): the form shows
    // the rule as saved, not what a change sent earlier was made from.
    void choiceMade() { ++choices; }

    // The editor takes the page's requests and its closing; it stands over
    // the page. The caller loads and starts it.
    void placeEditor(RuleEdit *editor);

    // Selects the row of rule id for deleting it. False, and nothing asked,
    // when the table lacks the rule (logged) or a wall-panel function runs
    // it: the user is told inUse, its %1 the function's name.
    bool selectForDeletion(int id, const QString &inUse);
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

private:
    void warnNoRow(const char *slot, int id) const;
    // The row a key left marked is the chosen rule, as a tap on it makes it.
    void keyMarkedRow(const QModelIndex &current);

    Widgets widgets;
    const TaskUsers *taskUsers;
    Kind kind;
    QPointer<AskPage1> ask;
    OwnRequests ownRequests;
    int choices = 0;
};
