#pragma once

#include "core/actor-source.h"

#include <QDate>
#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTime>

class RoomMgr;
class TempProgMgr;

// One record of the heating schedule: switch rooms to a program at a date
// and time, once or every week on the date's weekday.
struct StoveHarmonogramDataStruct
{
    int sth_id = 0; // 0: not stored yet
    int sth_active = 0;
    QList<int> rooms;
    int sth_program = 0; // sp_id, 0: none chosen
    int sth_serial = 0;  // 1: weekly
    QDate date;
    QTime time;
};

// The controller's heating schedule: its records by sth_id, read from the
// "temp" settings and updates, and the questions others ask about them. A
// record is task kind 100 of the wall-panel vocabulary, its rooms kind 55.
class StoveHarmonogramMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    StoveHarmonogramMgr(QObject *parent, RoomMgr *roomMgr, TempProgMgr *tempProgMgr);

    const QMap<int, StoveHarmonogramDataStruct> &records() const { return sthMap; }

    bool isProgramUsed(int sp_id) const;
    QString getTaskString(int sth_id, bool addActiveInfo) const;
    QMap<int, QList<int>> getTaskMembers(int sth_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const override;

    // A record element as the controller writes it; false for an id <= 0.
    static bool readRecordXml(const QDomElement &e, StoveHarmonogramDataStruct *sth);

signals:
    // The records changed: lists and calendars follow.
    void recordsChanged();
    // A record added, after recordsChanged.
    void recordCreated(int sth_id);
    void recordModified(int sth_id);
    // The controller switched the record on or off.
    void recordActivityChanged(int sth_id);
    void recordDeleted(int sth_id);
    void panelTaskModified(PanelActorTypes actor_type, int actor_id);

public slots:
    // Adds and replaces records by id; the first after expectWholeSet
    // replaces every record.
    void settingsStoveHarmonogramConfig(QDomNode node);
    // Adds and replaces the records it names.
    void settingsStoveHarmonogramUpdate(QDomNode node);
    // The link dropped: the configuration of the refreshing transfer that
    // follows holds the whole schedule, so records it leaves out are gone.
    void expectWholeSet() { wholeSetNext = true; }
    void recordAdded(QDomElement e);
    void recordChanged(QDomElement e);
    void recordRemoved(QDomElement e);
    void taskActivated(QDomElement e);
    // Another installation: every record goes.
    void clear();

private:
    void readRecords(const QDomNode &node);

    QMap<int, StoveHarmonogramDataStruct> sthMap;
    bool wholeSetNext = false;
    RoomMgr *roomMgr;
    TempProgMgr *tempProgMgr;
};
