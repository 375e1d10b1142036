#pragma once

#include "core/actor-source.h"

#include <QHash>
#include <QObject>

// The one seam through which the catalogue, the configuration plan, the
// command-target list and the devices page reach the domain models. A domain
// registers its managers here for the actor kinds they keep; a kind that no
// domain has registered (not built, or not in this build) answers as an
// unknown id does: no text, no records, no members, no icons.
class ActorDirectory
{
public:
    // A source that is a QObject leaves the directory when it is destroyed.
    void addSource(const ActorSource *source, std::initializer_list<PanelActorTypes> types);
    void addNames(const ActorSource *source, std::initializer_list<NameTable> tables);
    void removeSource(const ActorSource *source);

    const ActorSource *source(PanelActorTypes type) const { return sources.value(type); }

    std::optional<QString> text(PanelActorTypes type, ActorSource::Text what, int id) const;
    std::optional<QString> name(PanelActorTypes type, int id) const;
    std::optional<QString> tableName(NameTable table, int id) const;
    int roomId(PanelActorTypes type, int id) const;
    QList<ActorRecord> records(PanelActorTypes type) const;
    std::optional<ActorRecord> record(PanelActorTypes type, int id) const;
    QMap<int, QList<int>> members(PanelActorTypes type, int id) const;
    QList<IconDataStruct> icons(PanelActorTypes type) const;
    QGraphicsItem *createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                  std::function<void(int)> *setState) const;

private:
    void forgetOnDestruction(const ActorSource *source);

    QHash<int, const ActorSource *> sources;
    QHash<int, const ActorSource *> nameSources;
    // Context of the destruction connections: they end with the directory.
    QObject lifetime;
};
