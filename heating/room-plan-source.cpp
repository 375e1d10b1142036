/*
 * Answers actor queries about rooms by passing them unchanged to the RoomMgr given at
 * construction, reached through rooms(). Only the plan icon is made here, from the ids and scales
 * in the icon record. The RoomMgr is not checked for null, so it must exist for as long as queries
 * arrive.
 */
#include "heating/room-plan-source.h"

#include "heating/room-mgr.h"
#include "heating/temp-view-elements.h"

RoomPlanSource::RoomPlanSource(QObject *parent, RoomMgr *roomMgr)
    : QObject(parent)
    , roomMgr(roomMgr)
{
}

const ActorSource *RoomPlanSource::rooms() const
{
    return roomMgr;
}

std::optional<QString> RoomPlanSource::actorText(PanelActorTypes type, Text what, int id) const
{
    return rooms()->actorText(type, what, id);
}

int RoomPlanSource::actorRoomId(PanelActorTypes type, int id) const
{
    return rooms()->actorRoomId(type, id);
}

QList<ActorRecord> RoomPlanSource::actorRecords(PanelActorTypes type) const
{
    return rooms()->actorRecords(type);
}

QMap<int, QList<int>> RoomPlanSource::actorMembers(PanelActorTypes type, int id) const
{
    return rooms()->actorMembers(type, id);
}

QList<IconDataStruct> RoomPlanSource::actorIcons(PanelActorTypes type) const
{
    return rooms()->actorIcons(type);
}

QGraphicsItem *RoomPlanSource::createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                              std::function<void(int)> *) const
{
    // Callers must cope with a null item for other types; the callback parameter is left
    // untouched.
    if (type != ActorHeating)
        return nullptr;
    return new RoomTempItem2(icon.icon_id, icon.eid, icon.scale_x, icon.scale_y);
}
