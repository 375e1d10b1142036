#pragma once

#include "core/actor-source.h"
#include "core/icon-data.h"

#include <QDomNode>
#include <QMap>
#include <QObject>
#include <QString>

// An object (door, window…) whose status 0…3 the controller computes from
// its reed contacts; the client only picks a picture by it.
struct StateMachineStruct
{
    int sm_id = 0;
    int status = 0;
    QString name;
};

// A reed contact of an object.
struct KontraktonStruct
{
    int k_id = 0;
    int status = 0;
    int sm_id = 0;
    QString name;
};

// The objects (actor kind 157), their icons and their reed contacts (161) of
// module "stateMachine". Records are kept by value and replaced in place by
// id; nothing is sent to the controller.
class StateMachineMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit StateMachineMgr(QObject *parent);

    QMap<int, StateMachineStruct> machineMap;
    QMap<int, IconDataStruct> iconMap;
    QMap<int, KontraktonStruct> kontraktonMap;

    // The stored record, valid until the next document; null when unknown.
    const StateMachineStruct *getMachineStruct(int sm_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;

public slots:
    void settingsStateMachineConfig(QDomNode node);
    void updateStateMachineInfo(QDomNode node);
    void xmlStateMachineConfig(QDomNode node);
    void xmlStateMachineUpdate(QDomNode node);
    void xmlKontraktonConfig(QDomNode node);
    void xmlKontraktonUpdate(QDomNode node);
    void updateStateMachineStatus(int sm_id, int status);
    void updateKontraktonStatus(int k_id, int kontrakton_status);
    void updateKontraktonName(int k_id, QString name);

    QString getKontraktonNameById(int k_id) const;
    QString getStateMachineNameById(int sm_id) const;
    QString getStateMachineNameByKontraktonId(int k_id) const;
    int getSmIdByKontraktonId(int k_id) const;
    // Another installation: every record goes.
    void clear();

signals:
    void settingsStateMachineReady();
    void settingsStateMachineUpdated();
    void stateMachineUpdated(int sm_id, int status);
    void kontraktonNameUpdated(int k_id, QString name);
};
