#pragma once

#include "commands/task-cmd-data-struct.h"
#include "core/actor-source.h"

#include <QDate>
#include <QDomElement>
#include <QDomNode>
#include <QMetaType>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTime>

// How a timed rule's date is given (XML date_type).
enum CronDateTypes : int {
    CronDateNone = 0,
    CronDateCyclic = 1, // every chosen week day
    CronDateSingle = 2, // once, on the date
};

// One timed rule: its commands run at `time` on the week days or the date.
struct CronDataStruct
{
    int c_id = 0;
    int date_type = CronDateNone;
    QDate date;
    QTime time;
    QList<int> days; // 1 Monday … 7 Sunday, in the order read
    int send_email = 0;
    QString email;
    QMap<int, TaskCmdDataStruct> actions; // by cmd_id: the list order
    int active = 0;
};

// The controller's timed rules (module "cron", task kind 110). Only the
// controller's documents change it: the page and the editor send requests and
// the confirming update arrives here. Records are kept by value and replaced
// in place by id; pages look them up by id on every event.
class CronMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit CronMgr(QObject *parent);

    QMap<int, CronDataStruct> cronMap;

    // The stored rule, valid until the next document; null for an unknown id.
    const CronDataStruct *getTask(int c_id) const;

    QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const override;

    // Fills a rule from a rule element; days and commands are appended to.
    // The rule's address joins the e-mail list the editors offer.
    static void readFromXml(CronDataStruct *cron, const QDomElement &e);
    // The same, leaving the e-mail list alone: a rule as it was sent.
    static void readRule(CronDataStruct *cron, const QDomElement &e);

public slots:
    void settingsCronConfig(QDomNode node);
    void updateCronInfo(QDomNode node);
    void taskAdded(QDomNode node);
    void taskModified(QDomNode node);
    void taskDeleted(QDomNode node);
    void taskActivated(QDomNode node);
    void taskDateModified(QDomNode node);

    // True when a command of any rule runs the wall-panel function.
    bool isFunctionUsed(int funct_id) const;
    // The targets of the rule's commands by kind, in cmd_id order, repeats
    // kept; empty for an unknown rule.
    QMap<int, QList<int>> getTaskMembers(int c_id) const;
    void clearCronMap();

signals:
    void settingsCronReady();
    void addTask(int c_id);
    void updateTask(int c_id);
    void deleteTask(int c_id);
    void panelTaskModified(PanelActorTypes actor_type, int actor_id);

private:
    // The rule element of a change and its c_id; null (logged) when the
    // element is missing or its id is not positive.
    static QDomElement ruleOf(const QDomNode &change, const char *slot, int *c_id);
    CronDataStruct *findTask(int c_id, const char *missing);
};

Q_DECLARE_METATYPE(CronDataStruct)
