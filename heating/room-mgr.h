#pragma once

#include "core/actor-source.h"

#include <QDomNode>
#include <QMap>
#include <QObject>
#include <QString>

class FloorMgr;

// One room of the installation as module "roomMgr" describes it. The heating
// state of a room joins this record when the heating model reads module "temp".
struct RoomDataStruct
{
    int room_id = 0;
    int f_id = 0;
    QString name;
};

// The rooms of the home: names and floors, the source of room names for every
// domain and for the catalogue (actor kind 55).
class RoomMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    RoomMgr(QObject *parent, FloorMgr *floorMgr);

    QMap<int, RoomDataStruct> roomMap;

    FloorMgr *getFloorMgr() const { return floorMgr; }

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    int actorRoomId(PanelActorTypes type, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;

public slots:
    // The module element of a "roomMgr" settings document.
    void settingsRoomsConfig(QDomNode module);
    void createRoomsMap(QDomNode roomsConfig);
    QString getRoomName(int room_id) const;
    QString getRoomCN(int room_id) const;
    // Another installation: every room goes.
    void clear();

private:
    FloorMgr *floorMgr;
};
