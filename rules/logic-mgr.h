#pragma once

#include "commands/task-cmd-data-struct.h"
#include "core/actor-source.h"
#include "core/actor-types.h"

#include <QDomElement>
#include <QDomNode>
#include <QMetaType>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// Kind of watched object of a logic rule (XML lc_type); there is no kind 3.
enum LogicConfigTypes : int {
    LogicConfigNone = 0,
    LogicConfigWeather = 1, // rain, dusk and wind sensors
    LogicConfigTemperature = 2,
    LogicConfigObject = 4, // open/close objects
    LogicConfigCircuit = 5,
    LogicConfigJalo = 6,
    LogicConfigWindow = 7,
    LogicConfigMotion = 8,
    LogicConfigCounter = 9,
};

// The event a logic rule reacts to (XML logic_type).
enum LogicTypes : int {
    LogicUndefined = 0,
    LogicSunrise = 1,
    LogicSunset = 2,
    LogicRainStart = 3,
    LogicRainEnd = 4,
    LogicWindStart = 5,
    LogicWindEnd = 6,
    LogicTempAbove = 7,
    LogicTempBelow = 8,
    LogicObjectClosed = 9,
    LogicObjectOpen = 10,
    LogicCircuitOn = 11,
    LogicCircuitOff = 12,
    LogicJaloClosed = 13,
    LogicJaloOpen = 14,
    LogicWindowOpen = 15,
    LogicWindowClosed = 16,
    LogicMotion = 17,
    LogicCounterExceeded = 18,
};

// One logic rule. The meaning of the two event values depends on the watched
// kind: dusk (1: shift by val2 minutes), temperature (1: hysteresis; val2 in
// tenths of a degree), rain and wind (1: must last val2 seconds), meters
// (val2: the value to exceed); the other kinds do not use them.
struct LogicDataStruct
{
    int l_id = 0;
    int active = 0;
    int send_email = 0;
    QString email;
    int lc_type = LogicConfigNone;
    int logic_type = LogicUndefined;
    QList<int> days;                      // 1 Monday … 7 Sunday, as read
    QMap<int, TaskCmdDataStruct> actions; // by cmd_id
    int actor_type = ActorNone;           // kind of the watched actors
    QList<int> actors;                    // watched actor ids, as read
    int logic_val1 = 0;
    int logic_val2 = 0;
};

// The controller's logic rules (module "logic", task kind 120) and the names
// of the logic vocabulary. Records are replaced in place by id; the model
// sends nothing: the logic page and editor send requests, the controller's
// confirming updates arrive here.
class LogicMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit LogicMgr(QObject *parent);

    // The names of event kinds in the current language.
    void retranslate();

    QMap<int, LogicDataStruct> logicMap;
    int useTwilightSensor = 0;

    // The stored rule, valid until the next document; null for an unknown id.
    const LogicDataStruct *getTask(int l_id) const;

    std::optional<QString> tableName(NameTable table, int id) const override;
    QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const override;

    // Fills a rule from a rule element; lists are added to, not emptied.
    // The rule's address joins the e-mail list the editors offer.
    static void readFromXml(LogicDataStruct *logic, const QDomElement &e);
    // The same, leaving the e-mail list alone: a rule as it was sent.
    static void readRule(LogicDataStruct *logic, const QDomElement &e);

public slots:
    void settingsLogicConfig(QDomNode node);
    void xmlReadLogicConfig(QDomNode node);
    void updateLogicInfo(QDomNode node);
    void taskAdded(QDomNode node);
    void taskModified(QDomNode node);
    void taskActorModified(QDomNode node);
    void taskDeleted(QDomNode node);
    void taskActivated(QDomNode node);

    bool isFunctionUsed(int funct_id) const;
    // The targets of the rule's commands by kind, in command order; the
    // watched actors are not among them.
    QMap<int, QList<int>> getTaskMembers(int l_id) const;
    QString getLogicConfigName(int logic_config_type) const;
    QString getLogicName(int logic_type) const;
    void clearLogicMap();

signals:
    void settingsLogicReady();
    void addTask(int l_id);
    void updateTask(int l_id);
    void deleteTask(int l_id);
    void panelTaskModified(PanelActorTypes actor_type, int actor_id);
    void panelTaskDeleted(PanelActorTypes actor_type, int actor_id);

private:
    // The rule element of an update and its id; null when the element is
    // missing or its id is not positive (logged under `who`).
    static QDomElement ruleOf(const QDomNode &command, const char *who, int *l_id);

    QMap<int, QString> logicConfigNames;
    QMap<int, QString> logicNames;
};

Q_DECLARE_METATYPE(LogicDataStruct)
