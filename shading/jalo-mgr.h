#pragma once

#include "core/actor-source.h"
#include "core/icon-data.h"

#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// One blind of module "jalo". work: 0 resting, 1 and 2 moving.
struct JaloDataStruct
{
    int j_id = 0;
    int status = 0;
    int work = 0;
    int time = 0;
    QString name;
    int open_percent = 0;
};

struct JaloGroupStruct
{
    int jg_id = 0;
    QString name;
    int time = 0;
    QList<int> members; // j_id of every member blind
};

// The blinds, their icons (owner_id: j_id) and the blind groups (actor
// kinds 30 and 31). Records are kept by value, by id, and replaced in place.
class JaloMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit JaloMgr(QObject *parent);

    QMap<int, JaloDataStruct> jaloMap;
    QMap<int, IconDataStruct> iconMap;
    QMap<int, JaloGroupStruct> jaloGroupMap;

    // The stored blind, valid until the next document; null (with a warning) when unknown.
    const JaloDataStruct *getJaloDataStruct(int j_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;
    QGraphicsItem *createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                  std::function<void(int)> *setState) const override;

public slots:
    void settingsJaloConfig(QDomNode node);
    void updateJaloInfo(QDomNode node);
    QString getNameById(int j_id) const;
    QString getGNameById(int jg_id) const;
    int getJaloPercent(int j_id) const;
    void updateJaloStatus(QDomElement e);
    void updateJaloName(QDomElement e);
    void xmlJaloConfig(QDomNode node);
    void xmlJaloGroupConfig(QDomNode node);
    void xmlJaloUpdate(QDomNode node);
    // Another installation: every record goes.
    void clear();

signals:
    void settingsJaloReady();
    void settingsJaloUpdated();
    void jaloUpdated(int j_id, int status, int work);
    void jaloNameUpdated(int j_id, QString name);
};
