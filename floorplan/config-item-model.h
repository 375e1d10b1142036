#pragma once

#include "core/actor-list-model.h"

#include "core/actor-types.h"

class ActorDirectory;
struct ActorRecord;

// One row of the command-target list: a header (id 0) or a target.
using ConfigItemDataStruct = ActorListItem;

// The list of things a rule command can be aimed at, in sections with a
// header row each. Built from the domain models (through the actor directory)
// when an installation has been loaded; only renames of circuits, blinds and
// window motors follow later.
class ConfigItemModel : public ActorListModel
{
    Q_OBJECT

public:
    ConfigItemModel(QObject *parent, const ActorDirectory *actors);

    // Drops every row: the next builders start an empty list.
    void clear();

public slots:
    // The whole list again, from an empty one: every section in order.
    void settingsReady();
    // One section each, appended (rows in ascending id).
    void settingsCircuitsReady();
    void settingsWindowReady();
    void settingsJaloReady();
    void settingsControlPanelReady();
    // The pause section, made once and last however often it is called.
    void settingsPauseReady();
    QModelIndex findItem(int actor_type, int exec_id);
    QString getItemName(int actor_type, int exec_id);
    void circuitNameUpdated(int lc_id, QString name);
    void jaloNameUpdated(int j_id, QString name);
    void windowMotorNameUpdated(int wm_id, QString name);

private:
    // A header row of the kind, then one row per record of the kind; the
    // row kind and family come from the record through `row`.
    void addSection(PanelActorTypes type, const QString &header,
                    ConfigItemDataStruct (*row)(PanelActorTypes type, const ActorRecord &record));
    void removeKind(int actor_type);
    void rename(const QList<int> &kinds, int id, const QString &name);

    const ActorDirectory *actors;
};
