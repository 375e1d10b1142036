/*
 * Supplies the default answers of a source: no text, room 0, empty lists and no plan icon. A
 * domain therefore overrides just the queries it can answer, and the rest look the same as an
 * unregistered kind.
 */
#include "core/actor-source.h"

ActorSource::~ActorSource() = default;

std::optional<QString> ActorSource::actorText(PanelActorTypes, Text, int) const
{
    return std::nullopt;
}

std::optional<QString> ActorSource::tableName(NameTable, int) const
{
    return std::nullopt;
}

int ActorSource::actorRoomId(PanelActorTypes, int) const
{
    return 0;
}

QList<ActorRecord> ActorSource::actorRecords(PanelActorTypes) const
{
    return {};
}

QMap<int, QList<int>> ActorSource::actorMembers(PanelActorTypes, int) const
{
    return {};
}

QList<IconDataStruct> ActorSource::actorIcons(PanelActorTypes) const
{
    return {};
}

QGraphicsItem *ActorSource::createPlanIcon(PanelActorTypes, const IconDataStruct &, std::function<void(int)> *) const
{
    return nullptr;
}

