#pragma once

#include "core/actor-source.h"
#include "core/icon-data.h"

#include <QDate>
#include <QDomElement>
#include <QDomNode>
#include <QMap>
#include <QObject>
#include <QString>

// Kind of a history range (XML range_type).
enum CtRangeType : int {
    CtRangeNone = 0,
    CtRangeWeek = 1,
    CtRangeMonth = 2,
    CtRangeCustom = 3,
};

// One meter. The shown value is the raw count times ct_type_value; both
// are the controller's ints, their product is taken in 64 bits.
struct CounterDataStruct
{
    int ct_id = 0;
    int ct_counter = 0;
    QString ct_name;
    QMap<QDate, int> history; // raw count per day of the last history reply
    QDate from;               // the last reply's range, as the controller sent it
    QDate to;
    int range_type = CtRangeNone;
    int ct_flow_type = 0;
    int ct_type = 0; // unit kind (Helper::getCounterUnit)
    int ct_type_value = 0;

    qint64 scaled(int raw) const { return qint64(raw) * ct_type_value; }
};

// The meters (actor kind 175) and their icons of module "counter", with the
// history of each meter's last answered range. Records are kept by value
// and replaced in place by id; requests are built by the meter layer.
class CounterMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit CounterMgr(QObject *parent);

    QMap<int, CounterDataStruct> counterHash;
    QMap<int, IconDataStruct> iconHash;

    // The stored record, valid until the next document; null with a warning.
    const CounterDataStruct *getCounterDataStruct(int ct_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;

public slots:
    void settingsCounterConfig(QDomNode node);
    void updateCounterInfo(QDomNode node);
    void xmlCounterConfig(QDomNode node);
    void xmlCounterUpdate(QDomNode node);
    void updateCounterValue(int ct_id, int ct_counter);
    void updateCounterName(int ct_id, QString ct_name);
    void updateCounterData(QDomElement e);

    QString getNameById(int ct_id) const;
    int getTypeValue(int ct_id) const;
    // ct_type_value times the largest raw count of the history, at least 0.
    qint64 getMaxDataValue(int ct_id) const;
    void clear();

signals:
    void settingsCounterReady();
    void settingsCounterUpdated();
    void counterNameUpdated(int ct_id, QString ct_name);
    void counterValueUpdated(int ct_id, int ct_counter);
    void counterDataUpdated(int ct_id);
};
