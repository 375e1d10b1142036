#pragma once

#include "core/actor-source.h"

#include <QDateTime>
#include <QDomElement>
#include <QDomNode>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTime>

#include <functional>

class FloorMgr;
class TempProgMgr;

// A room's heating state, on the wire and in memory.
enum tempModes {
    TempModeOff = 0,
    TempModeOptimal = 1,
    TempModeHeating = 2,
    TempModeCooling = 3,
    TempModeWindowsOpen = 4,
};

// The heating part of a room.
struct RoomHeatStruct
{
    int program = 0; // sp_id, 0 = none
    int tolerance = 0;
    int tempvent = 0; // asked temperature while the windows are open, tenths of a degree
    int stoveon = 0;
    int mode = TempModeOff;
    // Filled on first use by the device counts.
    QList<int> radiators;
    QList<int> heatZones;
    QList<int> hrvs;
};

// One room: name and floor from module "roomMgr", its heating state from "temp".
struct RoomDataStruct
{
    int room_id = 0;
    int f_id = 0;
    int temp = 0;  // tenths of a degree
    int wheel = 0; // offset of the asked temperature, tenths of a degree
    int wheelMax = 0;
    int wheelType = 0;
    bool heatcfg = false;
    bool coolcfg = false;
    bool windowsClosed = false;
    bool accessCard = false;
    QString name;
    RoomHeatStruct heat;
    QMap<QTime, int> tempHistory;
    QDateTime tempHistoryTime; // null before the first history reply
};

// One room temperature icon on a floor.
struct RoomIconStruct
{
    int room_id = 0;
    int icon_id = 0;
    int f_id = 0;
    int x = 0;
    int y = 0;
    int scale_x = 0;
    int scale_y = 0;
    int cd_id = 0;
    int eid = 0;
    int other[4] = {0, 0, 0, 0};
    int other_orig[4] = {0, 0, 0, 0};
};

// The rooms of the home: names and floors, their heating state, the room
// temperature icons, and the effective asked temperature of each room. The
// source of room names for every domain and for the catalogue (actor kind 55).
class RoomMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    // The ids of one room's devices of one kind (radiators, heat zones, HRV
    // valves), answered by the device's model.
    using DeviceLookup = std::function<QList<int>(int room_id)>;

    RoomMgr(QObject *parent, FloorMgr *floorMgr, TempProgMgr *tempProgMgr = nullptr);

    QMap<int, RoomDataStruct> roomMap;
    QMap<int, RoomIconStruct> roomIconMap;

    // How long a history request waits for its answer before the next
    // opening may ask again.
    static constexpr int historyWaitSecs = 15;

    FloorMgr *getFloorMgr() const { return floorMgr; }
    TempProgMgr *getTempProgMgr() const { return tempProgMgr; }
    int getDayOfWeek() const { return dayOfWeek; }

    // The local time that stamps and ages the temperature history
    // (QDateTime::currentDateTime unless a test sets another).
    using Clock = std::function<QDateTime()>;
    void setClock(Clock clock);

    void setRadiatorLookup(DeviceLookup lookup);
    void setHeatZoneLookup(DeviceLookup lookup);
    void setHrvLookup(DeviceLookup lookup);

    // The name of a heating state ("Nieznany stan" for any other value).
    static QString getTempModeName(int mode);

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    int actorRoomId(PanelActorTypes type, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;

signals:
    // A request for the room's history is to go out (askTempHistory).
    void getRoomTempHistory(int room_id);

public slots:
    // The module element of a "roomMgr" settings document.
    void settingsRoomsConfig(QDomNode module);
    void createRoomsMap(QDomNode roomsConfig);
    void settingsTempRoomsConfig(QDomNode tempConfig);
    void settingsTempRoomsUpdate(QDomNode tempUpdate);
    void settingsHeatRoomsConfig(QDomNode roomsHeatConfig);
    void settingsHeatRoomsUpdate(QDomNode roomsHeatUpdate);
    void settingsTempIconsConfig(QDomNode tempIconsConfig);

    void updateTemp(int room_id, int temp, int wheel);
    void updateRoomMode(int room_id, int mode);
    void updateTolerance(int room_id, int tolerance);
    void updateTempProg(int room_id, int sp_id, int sp_seq);
    void updateWindowsClosed(int room_id, bool windowsClosed);
    void updateAccessCardStatus(int room_id, bool accessCard);
    void updateTempHistory(QDomElement getTempHistory);
    void setDateTime(QDateTime time);
    void dayShift(int dayOfWeek);

    bool isHeatCfg(int room_id) const;
    int getSpIdForRoom(int room_id) const;
    int getSpSeqForRoom(int room_id) const;
    int getAskedTempForRoom(int room_id) const;
    // The room's asked temperature were its program's own this one.
    int askedTempWith(int room_id, int programAsked) const;
    int getPureAskedTempForRoom(int room_id) const;
    int normalizeAskedTemp(int askedTemp) const;
    int getTempForRoom(int room_id) const;
    int getWheelForRoom(int room_id) const;
    int getWheelMaxForRoom(int room_id) const;
    int getWheelTypeForRoom(int room_id) const;
    tempModes getTempMode(int room_id) const;
    QString getRoomName(int room_id) const;
    QString getRoomCN(int room_id) const;
    bool isProgramUsed(int sp_id) const;
    QString getRoomsForProgram(int sp_id) const;
    // What the controller told of the room's history; asks for nothing.
    QMap<QTime, int> getTempHistory(int room_id) const;
    // Asks for room_id's history when it has none younger than an hour,
    // unless a request for it waits: one sent less than historyWaitSecs ago
    // that neither its answer nor a dropped link has ended.
    void askTempHistory(int room_id);
    // The link dropped: no history request waits any more.
    void endHistoryWaits();
    QList<int> getTempHistoryMinMax(int room_id, int min, int max) const;

    int getMaxRadiatorsNum();
    int getMaxHeatZonesNum();
    int getMaxHrvsNum();

    // Another installation: every room, icon and cached count goes.
    void clear();

private:
    RoomDataStruct &roomRecord(int room_id);

    FloorMgr *floorMgr;
    TempProgMgr *tempProgMgr;
    Clock clock;
    // When each waiting history request went out, by room; kept across a
    // transfer, which replaces the rooms but not the request on its way.
    QHash<int, QDateTime> historyAsked;
    DeviceLookup radiatorLookup;
    DeviceLookup heatZoneLookup;
    DeviceLookup hrvLookup;
    int dayOfWeek = 1;
    int maxRadiatorsNum = 0;
    int maxHeatZonesNum = 0;
    int maxHrvsNum = 0;
};
