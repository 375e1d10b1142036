#pragma once

#include "core/actor-source.h"
#include "core/icon-data.h"

#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// One battery-powered heating valve (HRV) of module "temp": picture state 0..2
// and the valve opening in percent.
struct HrvDataStruct
{
    int hrv_id = 0;
    int room_id = 0;
    int graphState = 0;
    QString name;
    int valve = 0;
};

// The HRV battery valves and their icons on the floors (actor kind 158).
// Records are kept by value, by id, and replaced in place; readers walk the
// maps in id order.
class HrvMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit HrvMgr(QObject *parent);

    QMap<int, HrvDataStruct> hrvMap;
    QMap<int, IconDataStruct> hrvIconMap;

    // The stored valve, valid until the next document or update; null (with
    // a warning) for an unknown id.
    const HrvDataStruct *getHrvStruct(int hrv_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    int actorRoomId(PanelActorTypes type, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;

public slots:
    // The "hrvsConfig" element.
    void settingsHrvsConfig(QDomNode node);
    // The "hrvsUpdate" element.
    void settingsHrvsUpdate(QDomNode node);
    void updateHrvState(int room_id, int hrv_id, int graphState, int valve);
    void updateHrvName(int hrv_id, QString name);
    QList<int> getHrvsForRoom(int room_id) const;
    QString getNameById(int hrv_id) const;
    int getRoomId(int hrv_id) const;
    // Another installation: every valve and icon goes.
    void clear();

signals:
    void hrvNameUpdated(int hrv_id, QString name);
};
