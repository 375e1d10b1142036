#pragma once

#include "core/actor-list-model.h"
#include "core/actor-types.h"

class ActorDirectory;

// One row of the command targets: a header (exec_id 0) or an actor.
using ControlPanelModelData = ActorListItem;

// The targets that a wall-panel function or a remote key can command, in
// sections with a header row each: circuits (10, dimmers 20, RGB 25) and
// their groups (11, 21), blinds (30) and blind groups (31), window motors
// (40) and their groups (41), windows with blinds (50), their groups (51,
// only those with both a motor group and a blind group) and the execution
// pause (180, id 1). Built from the domain models through the directory on
// every transfer, so that only the loaded installation's targets are offered.
class ControlPanelModel : public ActorListModel
{
    Q_OBJECT

public:
    ControlPanelModel(QObject *parent, const ActorDirectory *actors);

public slots:
    void settingsReady();
    void clear();
    QModelIndex findItem(int actor_type, int exec_id) const;
    QString getItemName(int actor_type, int exec_id) const;
    void circuitNameUpdated(int lc_id, QString name);
    void jaloNameUpdated(int j_id, QString name);
    void windowMotorNameUpdated(int wm_id, QString name);

private:
    const ActorDirectory *actors;
};
