#pragma once

#include "core/actor-source.h"
#include "core/icon-data.h"

#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

struct WateringZoneStruct
{
    int wz_id = 0;
    QString name;
};

// state: 0 off, 1 watering.
struct WateringValveStruct
{
    int v_id = 0;
    int wz_id = 0;
    QString name;
    int state = 0;
};

// A weekly plan of a zone; days 1 = Monday … 7 = Sunday as sent.
struct WateringScheduleStruct
{
    int w_id = 0;
    int wz_id = 0;
    QList<int> days;
    int duration = 0;
    bool active = false;
    bool check_damp_sensor = false;
    bool check_rain_sensor = false;
    QString starttime; // "hh:mm"
};

struct WateringLogStruct
{
    int v_id = 0;
    QStringList lines;
};

// The watering zones, valves (actor kind 1) and their icons (owner_id:
// v_id), the weekly plans, the last log lines of every valve and whether a
// damp or rain sensor is in use; and the plan texts the popup and the plan
// page show. Records are kept by value, by id, and replaced in place.
class WateringMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit WateringMgr(QObject *parent);

    QMap<int, WateringZoneStruct> zoneMap;
    QMap<int, WateringValveStruct> valveMap;
    QMap<int, IconDataStruct> iconMap;
    QMap<int, WateringScheduleStruct> schedMap;
    QMap<int, WateringLogStruct> lastLogMap;
    bool dampSensorActive = false;
    bool rainSensorActive = false;

    // The stored valve, valid until the next document; null (with a warning) when unknown.
    const WateringValveStruct *getValveStructById(int v_id) const;
    // A valve's log lines; none when it has no log.
    QStringList logLines(int v_id) const;
    // The zone's name; empty when unknown.
    QString zoneName(int wz_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;
    QGraphicsItem *createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                  std::function<void(int)> *setState) const override;

public slots:
    // Adds and replaces records by id; the first after expectWholeSet
    // replaces the zones, plans and logs (valves and icons stay as the floor
    // plans were built).
    void settingsWateringConfig(QDomNode node);
    // The link dropped: the configuration of the refreshing transfer that
    // follows holds the whole set.
    void expectWholeSet() { wholeSetNext = true; }
    void settingsWateringUpdate(QDomNode node);
    // The next watering of a zone from the day (1 Monday … 7 Sunday) and time given.
    QString getNextWatering(int wz_id, int presentDay, QTime time) const;
    void planAdded(QDomNode node);
    void planModified(QDomNode node);
    void planDeleted(QDomNode node);
    QString getScheduleShortString(int w_id) const;
    QString getScheduleLongString(int w_id) const;
    void updateWateringState(QDomNode node);
    void lastLogUpdate(QDomNode node);
    QString getValveNameById(int v_id) const;
    void updateValveName(QDomElement e);
    int getVIdByIconId(int icon_id) const;
    void clearSchedMap();
    // Another installation: every record goes.
    void clear();

signals:
    void sendToServer(QDomDocument xml);
    void settingsWateringReady();
    void settingsWateringUpdated();
    void valveNameUpdated(int v_id, QString name);

private:
    static void fillSchedStruct(WateringScheduleStruct *sched, const QDomElement &e);
    void readPlans(const QDomElement &parent);
    void readLogs(const QDomElement &parent);

    bool wholeSetNext = false;
};
