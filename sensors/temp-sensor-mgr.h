#pragma once

#include "core/actor-source.h"
#include "core/icon-data.h"

#include <QDomNode>
#include <QMap>
#include <QObject>
#include <QString>

class RoomMgr;

struct TempSensorDataStruct
{
    int sensor_id = 0;
    int temp = 0; // tenths of a degree Celsius
    QString name;
    int room_id = 0;
};

// The temperature sensors (actor kind 151) and their icons; module "temp"
// hands them over through the heating front object. Records are kept by
// value and replaced in place by id.
class TempSensorMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    TempSensorMgr(QObject *parent, RoomMgr *roomMgr);

    QMap<int, TempSensorDataStruct> sensorHash;
    QMap<int, IconDataStruct> iconHash;

    // The stored record, valid until the next document; null when unknown.
    const TempSensorDataStruct *getSensorStruct(int sensor_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    int actorRoomId(PanelActorTypes type, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;

public slots:
    void settingsTempSensorsConfig(QDomNode node);
    void settingsTempSensorsUpdate(QDomNode node);
    void updateTempSensorState(int sensor_id, int temp);
    void updateTempSensorName(int sensor_id, QString name);
    QString getNameById(int sensor_id) const;
    int getTemp(int sensor_id) const;
    QString getRoomName(int sensor_id) const;
    void clear();

signals:
    void settingsTempSensorsReady();
    void settingsTempSensorsUpdated();
    void tempSensorNameUpdated(int sensor_id, QString name);

private:
    RoomMgr *roomMgr;
};
