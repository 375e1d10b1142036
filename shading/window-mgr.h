#pragma once

#include "core/actor-source.h"
#include "core/icon-data.h"

#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// One roof window of module "window": its motor (0: none, no popup), its
// blind (0: none) and its sensors. work: 0 resting, 1 and 2 moving.
struct WindowWinStruct
{
    int w_id = 0;
    int wm_id = 0;
    int j_id = 0;
    int status = 0;
    int work = 0;
    int time = 0;
    QString name;
    QList<int> sensors;
    int open_percent = 0;
};

struct WindowGroupStruct
{
    int wg_id = 0;
    int wmg_id = 0;
    int jg_id = 0;
    QString name;
};

struct WindowMotorStruct
{
    int wm_id = 0;
    QString name;
    int time = 0;
};

struct WindowMotorGroupStruct
{
    int wmg_id = 0;
    QString name;
    int time = 0;
    QList<int> members; // wm_id of every member motor
};

struct WindowSensorStruct
{
    int ws_id = 0;
    QString name;
    int ws_type = 0;
    int status = 0;
};

// Windows, their icons (owner_id: w_id), window groups, motors, motor groups
// and window sensors (actor kinds 35, 40, 41, 50, 51, 70). Records are kept
// by value, by id, and replaced in place.
class WindowMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit WindowMgr(QObject *parent);

    QMap<int, WindowWinStruct> windowMap;
    QMap<int, IconDataStruct> iconMap;
    QMap<int, WindowGroupStruct> windowGroupMap;
    QMap<int, WindowMotorStruct> motorMap;
    QMap<int, WindowMotorGroupStruct> motorGroupMap;
    QMap<int, WindowSensorStruct> sensorMap;

    // The stored window, valid until the next document; null (with a warning) when unknown.
    const WindowWinStruct *getWindowWinStruct(int w_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;
    QGraphicsItem *createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                  std::function<void(int)> *setState) const override;

public slots:
    void settingsWindowConfig(QDomNode node);
    void updateWindowInfo(QDomNode node);
    QString getWindowNameById(int w_id) const;
    QString getGWindowNameById(int wg_id) const;
    QString getMotorNameById(int wm_id) const;
    QString getGMotorNameById(int wmg_id) const;
    QString getSensorNameById(int ws_id) const;
    QString getWindowNameByMotorId(int wm_id) const;
    bool getJaloId(int w_id, int *j_id) const;
    bool getWindowMotorId(int w_id, int *wm_id) const;
    bool getJaloGId(int wg_id, int *jg_id) const;
    bool getWindowMotorGId(int wg_id, int *wmg_id) const;
    int getWIdByIconId(int icon_id) const;
    int getWindowIdBySensorId(int sensor_id) const;
    int getWindowOpenPercent(int w_id) const;
    void updateWindowStatus(QDomElement e);
    void updateWindowMotorName(QDomElement e);
    void updateWindowSensorName(QDomElement e);
    void xmlWindowConfig(QDomNode node);
    void xmlWindowGroupConfig(QDomNode node);
    void xmlWindowMotorConfig(QDomNode node);
    void xmlWindowMotorGroupConfig(QDomNode node);
    void xmlWindowSensorConfig(QDomNode node);
    void xmlWindowUpdate(QDomNode node);
    // Another installation: every record goes.
    void clear();

signals:
    void settingsWindowReady();
    void settingsWindowUpdated();
    void windowUpdated(int w_id, int status, int work);
    void windowMotorNameUpdated(int wm_id, QString name);
    void windowSensorNameUpdated(int ws_id, QString name);
};
