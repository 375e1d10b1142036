#pragma once

#include "core/actor-source.h"
#include "core/icon-data.h"

#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// One radiator of module "temp"; graphState (0..2) is the controller's state
// and selects the icon's picture.
struct RadiatorRadStruct
{
    int r_id = 0;
    int room_id = 0;
    int graphState = 0;
    QString name;
};

// The radiators the controller drives and their icons on the floors (actor
// kind 152). Records are kept by value, by id, and replaced in place; readers
// walk the maps in id order.
class RadiatorMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit RadiatorMgr(QObject *parent);

    QMap<int, RadiatorRadStruct> radiatorMap;
    QMap<int, IconDataStruct> radiatorIconMap;

    // The stored radiator, valid until the next document or update; null
    // (with a warning) for an unknown id.
    const RadiatorRadStruct *getRadiatorStruct(int r_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    int actorRoomId(PanelActorTypes type, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;

public slots:
    // The "radiatorsConfig" element.
    void settingsRadiatorsConfig(QDomNode node);
    // The "radiatorsUpdate" element.
    void settingsRadiatorsUpdate(QDomNode node);
    void updateRadiatorState(int room_id, int r_id, int graphState);
    void updateRadiatorName(int r_id, QString name);
    QList<int> getRadiatorsForRoom(int room_id) const;
    QString getNameById(int r_id) const;
    int getRoomId(int r_id) const;
    // Another installation: every radiator and icon goes.
    void clear();

signals:
    void radiatorNameUpdated(int r_id, QString name);
};
