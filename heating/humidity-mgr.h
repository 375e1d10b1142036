#pragma once

#include "core/actor-source.h"
#include "core/icon-data.h"

#include <QDomNode>
#include <QMap>
#include <QObject>
#include <QString>

// One humidity sensor of module "temp"; humidity is in tenths of a percent.
struct HumidityStruct
{
    int hs_id = 0;
    int icon_id = 0; // as the controller sends it; the placements say where icons are
    int humidity = 0;
    QString name;
};

// The humidity sensors and their icons on the floors (actor kind 155); they
// belong to no room. Records are kept by value, by id, and replaced in place.
class HumidityMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit HumidityMgr(QObject *parent);

    QMap<int, HumidityStruct> humidityMap;
    QMap<int, IconDataStruct> humidityIconMap;

    // The stored sensor, valid until the next document or update; null (with
    // a warning) for an unknown id.
    const HumidityStruct *getHumidityStruct(int hs_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;

public slots:
    // The "humidityConfig" element.
    void settingsHumidityConfig(QDomNode node);
    // The "humidityUpdate" element.
    void settingsHumidityUpdate(QDomNode node);
    void updateHumidityState(int hs_id, int humidity);
    void updateHumidityName(int hs_id, QString name);
    QString getNameById(int hs_id) const;
    // Another installation: every sensor and icon goes.
    void clear();

signals:
    void humiditySensorNameUpdated(int hs_id, QString name);
};
