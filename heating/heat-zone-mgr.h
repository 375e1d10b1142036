#pragma once

#include "core/actor-source.h"
#include "core/icon-data.h"

#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// One heat zone of module "temp": a heating actor of one room with a picture
// state, 0..3 on the floor plan.
struct HeatZoneStruct
{
    int hz_id = 0;
    int icon_id = 0; // as the controller sends it; the placements say where icons are
    int room_id = 0;
    int graphState = 0;
    QString name;
};

// The heat zones and their icons on the floors (actor kind 154). Records are
// kept by value, by id, and replaced in place; readers walk the maps in id order.
class HeatZoneMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit HeatZoneMgr(QObject *parent);

    QMap<int, HeatZoneStruct> heatZoneMap;
    QMap<int, IconDataStruct> heatZoneIconMap;

    // The stored zone, valid until the next document or update; null (with a
    // warning) for an unknown id.
    const HeatZoneStruct *getHeatZoneStruct(int hz_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    int actorRoomId(PanelActorTypes type, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;

public slots:
    // The "heatZonesConfig" element.
    void settingsHeatZonesConfig(QDomNode node);
    // The "heatZonesUpdate" element.
    void settingsHeatZonesUpdate(QDomNode node);
    void updateHeatZoneState(int hz_id, int graphState);
    void updateHeatZoneName(int hz_id, QString name);
    QList<int> getHeatZonesForRoom(int room_id) const;
    QString getNameById(int hz_id) const;
    int getRoomId(int hz_id) const;
    // Another installation: every zone and icon goes.
    void clear();

signals:
    void heatZoneNameUpdated(int hz_id, QString name);
};
