#pragma once

#include "commands/task-cmd-data-struct.h"
#include "core/actor-source.h"
#include "core/icon-data.h"

#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTime>

struct MotionSensorStruct
{
    int ms_id = 0;
    int room_id = 0;
    QString name;
    int status = 0; // at configuration time; nothing reacts to it
};

// Kind of a motion-light task (XML mc_type).
enum MotionConfigTypes : int {
    MotionConfigUnknown = 0,
    MotionConfigLightsOnForPeriod = 1,
    MotionConfigLightsOffAfterTime = 2,
};

// A motion-light task: controller-side, switches its commands' actors when
// one of its sensors sees motion within its active window.
struct MotionLightDataStruct
{
    int mc_id = 0;
    int active = 0;
    int mc_type = MotionConfigUnknown;
    QList<int> days;                     // 1 Monday … 7 Sunday
    QMap<int, TaskCmdDataStruct> assign; // by cmd_id
    int actor_type = 0;                  // kind of the watched sensors
    QList<int> actors;                   // ms_id of the sensors
    int mc_time = 0;                     // minutes
    int mc_all_day = 0;
    int mc_from_dusk = 0;
    int mc_till_dawn = 0;
    QTime mc_from_time;
    QTime mc_to_time;
    int mc_from_offset = 0;
    int mc_to_offset = 0;
};

// The motion sensors (actor kind 60), their icons and the motion-light tasks
// (task kind 130) of module "motion". Records are kept by value and replaced
// in place by id; sensors and icons stay until another installation, tasks
// leave with the controller's deletion, a task list update, or a refreshing
// transfer's task list that no longer names them. The model sends
// nothing: the rules pages send the task requests and the controller's
// confirming updates arrive here.
class MotionMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit MotionMgr(QObject *parent);

    // The names of binding kinds in the current language.
    void retranslate();

    QMap<int, MotionSensorStruct> motionMap;
    QMap<int, IconDataStruct> iconMap;
    QMap<int, MotionLightDataStruct> taskMap;
    int useTwilightSensor = 0;

    // The stored record, valid until the next document; null with a warning
    // for an unknown id.
    const MotionSensorStruct *getMotionStruct(int ms_id) const;
    const MotionLightDataStruct *getTask(int mc_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    std::optional<QString> tableName(NameTable table, int id) const override;
    int actorRoomId(PanelActorTypes type, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;

    // Fills a task from a task element, its commands included.
    static void readFromXml(MotionLightDataStruct *task, const QDomElement &e);

public slots:
    void settingsMotionConfig(QDomNode node);
    void settingsMotionLightConfig(QDomNode node);
    void settingsMotionLightUpdate(QDomNode node);
    void taskAdded(QDomNode node);
    void taskModified(QDomNode node);
    void taskDeleted(QDomNode node);
    void taskActivated(QDomNode node);
    void taskActorModified(QDomNode node);
    void updateMotionSensorName(QDomNode node);

    QString getNameById(int ms_id) const;
    QString getMotionConfigTypeName(int mc_type) const;
    // The task's sensors under its actor_type, then its commands' targets by
    // their kind; empty for an unknown task.
    QMap<int, QList<int>> getTaskMembers(int mc_id) const;
    // Another installation: every record goes.
    void clear();
    // The link dropped: the next task list (of the refreshing transfer)
    // holds every binding the controller has, and replaces what is held.
    void expectWholeSet() { wholeSetNext = true; }

signals:
    void settingsMotionReady();
    void settingsMotionLightsReady();
    void addTask(int mc_id);
    void updateTask(int mc_id);
    void deleteTask(int mc_id);
    void panelTaskModified(PanelActorTypes actor_type, int actor_id);
    void motionSensorNameUpdated(int ms_id, QString name);

private:
    void readTaskList(const QDomElement &list);

    QMap<int, QString> configTypeNames;
    bool wholeSetNext = false;
};
