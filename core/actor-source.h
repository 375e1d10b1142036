#pragma once

#include "core/actor-types.h"
#include "core/icon-data.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class QGraphicsItem;

// One actor as the pickers, the target lists and the devices page need it.
struct ActorRecord
{
    int id = 0;
    QString name;
    int vendor = 0;
    int room_id = 0;
    bool dimmer = false;
    bool rgb = false;
    int on_off_type = 0; // circuits: switching mode, 0 instant
    int on_off_time = 1; // circuits: switching time of the timed mode
};

// Names that belong to no actor kind but that command texts show.
enum class NameTable { LedProgram, RgbProgram, RgbColor, LogicConfig, Logic, MotionConfigType };

// What a domain model tells the shared pages about the actors it keeps.
// A domain manager implements the parts it has and registers itself with the
// ActorDirectory for its actor kinds; every query names the kind it asks
// about, so one manager can answer for several (circuits, dimmers, groups).
class ActorSource
{
public:
    // What the name of an actor stands for.
    enum class Text {
        Name,
        RoomName,  // the name of the room the actor is in
        OwnerName, // a motor's window, a reed contact's object
    };

    virtual ~ActorSource();

    // Empty when the source does not hold the actor.
    virtual std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const;
    virtual std::optional<QString> tableName(NameTable table, int id) const;
    virtual int actorRoomId(PanelActorTypes type, int id) const;
    // Every actor of the kind, in ascending id.
    virtual QList<ActorRecord> actorRecords(PanelActorTypes type) const;
    // Members of a compound actor (a group, a window, a function or task) by
    // member kind, in the order they are marked: 11, 31, 41 give {member kind:
    // ids}; 50 {30: blind, 40: motor}; 51 {31, 41}; 70 {50: window};
    // 151 {55: room}; 161 {157: object}; 90…130 the targets of their commands.
    virtual QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const;
    // The icons of the kind on the floors, in ascending icon_id.
    virtual QList<IconDataStruct> actorIcons(PanelActorTypes type) const;
    // An icon of the configuration plan for kinds whose item class belongs to
    // the domain (blinds, windows, panels, rooms, valves), with its controls
    // off; setState shows a state picture, when the item has any.
    virtual QGraphicsItem *createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                          std::function<void(int)> *setState) const;
};
