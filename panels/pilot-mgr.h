#pragma once

#include "core/actor-source.h"
#include "panels/pilot-data.h"

#include <QDomElement>
#include <QDomNode>
#include <QMap>
#include <QObject>

// The model of the xComfort remotes (module "pilot"): remotes, their
// channels with bound functions, per-key command lists and members. A
// configuration holds every remote: it replaces the earlier set. Updates
// change the model and emit the signal the page follows; nothing is sent.
// Records are kept by value: a pointer from a lookup is valid until the
// next document.
class PilotMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit PilotMgr(QObject *parent);

    QMap<int, PilotDataStruct> pilotMap;

    bool getChannelPointer(int pilot_id, int channelno, PilotChannelDataStruct **channelData);
    bool getCmdPointer(int pilot_id, int channelno, int cmd_id, int button_mode, PilotCmdDataStruct **cmd);
    QString getPilotNameById(int pilot_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;

public slots:
    void settingsPilotConfig(QDomNode node);
    void updatePilotInfo(QDomNode node);
    void clear();

signals:
    void settingsPilotReady();
    void settingsPilotUpdated();
    void functionChanged(int pilot_id, int channelno, int funct_id);
    void pilotNameChanged(int pilot_id, QString name);
    void channelNameChanged(int pilot_id, int channelno, QString name);
    // mode 1 added, 2 deleted, 3 modified.
    void commandsChanged(int pilot_id, int channelno, int cmd_id, int mode, int button_mode);

private:
    void xmlPilotConfig(const QDomElement &config);
    static void readCommand(PilotCmdDataStruct *cmd, const QDomElement &e);
    static void appendMembers(PilotChannelDataStruct *channel, QDomElement member);
    void functionSet(const QDomElement &e);
    void pilotNameSet(const QDomElement &e);
    void channelNameSet(const QDomElement &e);
    void cmdAdded(const QDomElement &e);
    void cmdModified(const QDomElement &e);
    void cmdDeleted(const QDomElement &e);
    void updateMembers(const QDomElement &e);
};
