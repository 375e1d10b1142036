#pragma once

#include "core/actor-source.h"

#include <QDomNode>
#include <QMap>
#include <QObject>
#include <QString>

class RoomMgr;

// One wall button of module "light".
struct ButtonStruct
{
    int lb_id = 0;
    QString name;
    int room_id = 0;
};

// The wall buttons of the installation (actor kind 75), by id.
class ButtonMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    ButtonMgr(QObject *parent, RoomMgr *roomMgr);

    const QMap<int, ButtonStruct> &buttons() const { return buttonMap; }

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    int actorRoomId(PanelActorTypes type, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;

public slots:
    void settingsButtonsConfig(QDomNode node);
    QString getNameById(int lb_id) const;
    QString getRoomName(int lb_id) const;
    // Another installation: every button goes.
    void clear();

private:
    RoomMgr *roomMgr;
    QMap<int, ButtonStruct> buttonMap;
};
