#pragma once

#include "core/actor-directory.h"

#include <QGraphicsRectItem>
#include <QHash>
#include <QMap>

// A domain model for tests of the shared pages: icons, members, names and
// records are set directly; icons of domain item classes are plain squares
// whose state pictures are recorded in `states` by icon_id.
class FakeActorSource : public ActorSource
{
public:
    QMap<int, QList<IconDataStruct>> icons;
    QMap<QPair<int, int>, QMap<int, QList<int>>> members;
    QMap<QPair<int, int>, QString> names;
    QMap<int, QList<ActorRecord>> records;
    QHash<int, int> states;

    static IconDataStruct icon(int owner, int icon_id, int f_id, int x = 100, int y = 100)
    {
        IconDataStruct r;
        r.owner_id = owner;
        r.icon_id = icon_id;
        r.f_id = f_id;
        r.x = x;
        r.y = y;
        r.eid = 1;
        r.scale_x = 1;
        r.scale_y = 1;
        r.ta = QStringLiteral("0x0x40x40");
        r.gradient = QStringLiteral("0:0x100:0x100:100x0:100 0 50x50x50x50x100 0:yellow:255x60:orange:0");
        return r;
    }

    // Registers the source for every actor kind.
    void registerIn(ActorDirectory *directory) const
    {
        for (int type = ActorNone; type <= ActorPause; ++type)
            directory->addSource(this, {PanelActorTypes(type)});
    }

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override
    {
        if (what != Text::Name || !names.contains({type, id}))
            return std::nullopt;
        return names.value({type, id});
    }
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override { return records.value(type); }
    QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const override
    {
        return members.value({type, id});
    }
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override { return icons.value(type); }
    QGraphicsItem *createPlanIcon(PanelActorTypes, const IconDataStruct &icon,
                                  std::function<void(int)> *setState) const override
    {
        auto *self = const_cast<FakeActorSource *>(this);
        const int icon_id = icon.icon_id;
        *setState = [self, icon_id](int state) { self->states[icon_id] = state; };
        return new QGraphicsRectItem(0, 0, 30, 30);
    }
};
