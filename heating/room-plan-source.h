#pragma once

#include "core/actor-source.h"

#include <QObject>

class RoomMgr;

// The rooms as the configuration plan and the shared pages see them: names
// and records come from the rooms model, and each room temperature icon is
// drawn on the plan as the room's static picture.
class RoomPlanSource : public QObject, public ActorSource
{
    Q_OBJECT

public:
    RoomPlanSource(QObject *parent, RoomMgr *roomMgr);

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    int actorRoomId(PanelActorTypes type, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;
    QGraphicsItem *createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                  std::function<void(int)> *setState) const override;

private:
    const ActorSource *rooms() const;

    RoomMgr *roomMgr;
};
