/*
 * Routes queries about actors to the source registered for their kind, and name lookups to the
 * source registered for their table. Two hashes hold plain pointers that the directory does not
 * own. Queries look up the source first and give an empty answer when there is none, so callers
 * need no check of their own.
 */
#include "core/actor-directory.h"

void ActorDirectory::addSource(const ActorSource *source, std::initializer_list<PanelActorTypes> types)
{
    // A kind has one source: registering it again replaces the earlier entry.
    for (PanelActorTypes type : types)
        sources.insert(type, source);
    forgetOnDestruction(source);
}

void ActorDirectory::addNames(const ActorSource *source, std::initializer_list<NameTable> tables)
{
    for (NameTable table : tables)
        nameSources.insert(int(table), source);
    forgetOnDestruction(source);
}

void ActorDirectory::forgetOnDestruction(const ActorSource *source)
{
    // ActorSource is no QObject itself, so the cast finds out whether the object is one as well. A
    // source that is not must be taken out with removeSource before it dies, or its pointer would
    // dangle. The signal comes while the object is being destroyed, so the lambda uses the pointer
    // just for comparison.
    if (const auto *object = dynamic_cast<const QObject *>(source))
        QObject::connect(object, &QObject::destroyed, &lifetime, [this, source] { removeSource(source); });
}

void ActorDirectory::removeSource(const ActorSource *source)
{
    // One source may stand under several kinds and tables, so both hashes are searched to the end.
    // A second call for the same source finds nothing and does no harm.
    for (QHash<int, const ActorSource *> *map : {&sources, &nameSources}) {
        for (auto it = map->begin(); it != map->end();) {
            if (it.value() == source)
                it = map->erase(it);
            else
                ++it;
        }
    }
}

std::optional<QString> ActorDirectory::text(PanelActorTypes type, ActorSource::Text what, int id) const
{
    const ActorSource *s = source(type);
    return s ? s->actorText(type, what, id) : std::nullopt;
}

std::optional<QString> ActorDirectory::name(PanelActorTypes type, int id) const
{
    return text(type, ActorSource::Text::Name, id);
}

std::optional<QString> ActorDirectory::tableName(NameTable table, int id) const
{
    const ActorSource *s = nameSources.value(int(table));
    return s ? s->tableName(table, id) : std::nullopt;
}

int ActorDirectory::roomId(PanelActorTypes type, int id) const
{
    const ActorSource *s = source(type);
    return s ? s->actorRoomId(type, id) : 0;
}

QList<ActorRecord> ActorDirectory::records(PanelActorTypes type) const
{
    const ActorSource *s = source(type);
    return s ? s->actorRecords(type) : QList<ActorRecord>();
}

std::optional<ActorRecord> ActorDirectory::record(PanelActorTypes type, int id) const
{
    const QList<ActorRecord> all = records(type);
    // Fetches the whole list of the kind for one id; a loop over many ids should call records once
    // instead.
    for (const ActorRecord &r : all) {
        if (r.id == id)
            return r;
    }
    return std::nullopt;
}

QMap<int, QList<int>> ActorDirectory::members(PanelActorTypes type, int id) const
{
    const ActorSource *s = source(type);
    return s ? s->actorMembers(type, id) : QMap<int, QList<int>>();
}

QList<IconDataStruct> ActorDirectory::icons(PanelActorTypes type) const
{
    const ActorSource *s = source(type);
    return s ? s->actorIcons(type) : QList<IconDataStruct>();
}

QGraphicsItem *ActorDirectory::createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                              std::function<void(int)> *setState) const
{
    const ActorSource *s = source(type);
    // Without a source setState is left untouched, so the caller's function keeps its earlier
    // value.
    return s ? s->createPlanIcon(type, icon, setState) : nullptr;
}
