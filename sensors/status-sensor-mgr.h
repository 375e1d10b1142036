#pragma once

#include "core/actor-source.h"
#include "core/icon-data.h"

#include <QDomNode>
#include <QMap>
#include <QObject>

// A report-only sensor whose value the plan shows as a state picture.
struct StatusSensorStruct
{
    int id = 0;
    int status = 0;
};

// The wind, rain and light sensors of the controller follow one pattern: a
// module with a configuration ("…Config": sensors and icons), a bulk update
// ("…Update") and one live element; this model reads it for one family,
// keeping records by value, replaced in place by id.
class StatusSensorMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    struct Family
    {
        const char *className;   // log lines start with it
        const char *kind;        // "Wind", "Rain", "Light": names the family's slots in log lines
        const char *idAttr;      // the sensor id attribute
        const char *configTag;   // settings: sensors and icons
        const char *updateTag;   // settings: statuses
        const char *liveTag;     // update: one status
        PanelActorTypes actorType;
        bool warnUnknown;        // unknown ids in updates are logged
        bool layerCountsSensors; // the layer's build line counts sensors rather than icons
    };

    StatusSensorMgr(QObject *parent, const Family &family);

    QMap<int, StatusSensorStruct> sensorHash;
    QMap<int, IconDataStruct> iconHash;

    const Family &family() const { return fam; }
    // "WindSensorMgr::xmlWindSensorConfig" for the pattern "xml%1SensorConfig".
    QString logPrefix(const char *slotPattern) const;
    // The stored record, valid until the next document; null when unknown.
    const StatusSensorStruct *getSensorStruct(int id) const;

    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;

public slots:
    // The first child of a settings document's module element.
    void settingsSensorConfig(QDomNode node);
    // The module element of an update document.
    void updateSensorInfo(QDomNode node);
    void xmlSensorConfig(QDomNode node);
    void xmlSensorUpdate(QDomNode node);
    void updateSensorStatus(int id, int status);
    void clear();

signals:
    void settingsSensorReady();
    void settingsSensorUpdated();
    void sensorUpdated(int id, int status);

private:
    Family fam;
};
