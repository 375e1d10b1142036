/*
 * Keeps the wall buttons read from XML and answers two kinds of queries from them: by id with a
 * readable fallback text, and through ActorSource with an empty optional, 0 or an empty list when
 * there is no match. Room names are not stored here; roomMgr looks them up by the button's
 * room_id.
 */
#include "lighting/button-mgr.h"

#include "heating/room-mgr.h"
#include "lighting/record-lookup.h"

#include <QDomElement>

ButtonMgr::ButtonMgr(QObject *parent, RoomMgr *roomMgr)
    : QObject(parent)
    , roomMgr(roomMgr)
{
}

void ButtonMgr::settingsButtonsConfig(QDomNode node)
{
    // Entries are merged into the map: a repeated lb_id replaces the earlier record, and buttons
    // absent from node stay until clear().
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        ButtonStruct b;
        b.lb_id = e.attribute(QStringLiteral("lb_id")).toInt();
        b.name = e.attribute(QStringLiteral("name"));
        b.room_id = e.attribute(QStringLiteral("room_id")).toInt();
        buttonMap.insert(b.lb_id, b);
    }
}

QString ButtonMgr::getNameById(int lb_id) const
{
    const ButtonStruct *b = findRecord(buttonMap, lb_id, "ButtonMgr::getNameById there is no lb_id:");
    return b ? b->name : tr("Nieznany włącznik");
}

QString ButtonMgr::getRoomName(int lb_id) const
{
    const ButtonStruct *b = findRecord(buttonMap, lb_id, "ButtonMgr::getRoomId there is no lb_id:");
    if (!b)
        return tr("Nieznany przycisk");
    return roomMgr ? roomMgr->getRoomName(b->room_id) : QString();
}

void ButtonMgr::clear()
{
    buttonMap.clear();
}

std::optional<QString> ButtonMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    const auto it = buttonMap.constFind(id);
    if (type != ActorButton || it == buttonMap.constEnd())
        return std::nullopt;
    if (what == Text::Name)
        return it->name;
    // Without a roomMgr the answer is an empty name, not nullopt, which stands for no answer.
    if (what == Text::RoomName)
        return roomMgr ? roomMgr->getRoomName(it->room_id) : QString();
    return std::nullopt;
}

int ButtonMgr::actorRoomId(PanelActorTypes type, int id) const
{
    // An unknown id yields a default record, whose room_id is 0.
    return type == ActorButton ? buttonMap.value(id).room_id : 0;
}

QList<ActorRecord> ButtonMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (type != ActorButton)
        return records;
    for (const ButtonStruct &b : buttonMap) {
        ActorRecord r;
        r.id = b.lb_id;
        r.name = b.name;
        r.room_id = b.room_id;
        records.append(r);
    }
    return records;
}
