/*
 * Fills a flat list with the targets a command can have, section by section, each starting with a
 * header row of id 0. The builders fetch records from the actor directory and turn them into rows
 * with a small function per family; the pause section is written out by hand. Lookups and renames
 * then find rows by kind and id, so a circuit's row kind, chosen from its flags, matters later
 * too.
 */
#include "floorplan/config-item-model.h"

#include "core/actor-directory.h"

namespace {
// Blinds, window motors and their groups are always xComfort.
ConfigItemDataStruct xComfortRow(PanelActorTypes type, const ActorRecord &r)
{
    return {type, VendorXComfort, r.id, r.name};
}

// A dimmer circuit is a dimmer target, else an RGB circuit an RGB target.
ConfigItemDataStruct circuitRow(PanelActorTypes, const ActorRecord &r)
{
    return {r.dimmer ? ActorDimmer : r.rgb ? ActorRgb : ActorCircuit, r.vendor, r.id, r.name};
}

ConfigItemDataStruct circuitGroupRow(PanelActorTypes, const ActorRecord &r)
{
    // Groups have no RGB kind, so an RGB group that is not a dimmer is listed as a plain circuit
    // group.
    return {r.dimmer ? ActorDimmerGroup : ActorCircuitGroup, r.vendor, r.id, r.name};
}

ConfigItemDataStruct functionRow(PanelActorTypes type, const ActorRecord &r)
{
    return {type, VendorNone, r.id, r.name};
}
}

ConfigItemModel::ConfigItemModel(QObject *parent, const ActorDirectory *actors)
    : ActorListModel(parent)
    , actors(actors)
{
}

// Without a directory the section consists of its header alone. The header carries the section's
// kind, while `row` may give a record another, such as ActorDimmer in the circuit section.
void ConfigItemModel::addSection(PanelActorTypes type, const QString &header,
                                 ConfigItemDataStruct (*row)(PanelActorTypes type, const ActorRecord &record))
{
    QVector<ConfigItemDataStruct> rows{{type, VendorNone, 0, header}};
    const QList<ActorRecord> records = actors ? actors->records(type) : QList<ActorRecord>();
    for (const ActorRecord &record : records)
        rows.append(row(type, record));
    appendItems(rows);
}

void ConfigItemModel::settingsReady()
{
    // Builders append, so without this a second call would double the sections.
    clear();
    settingsCircuitsReady();
    settingsWindowReady();
    settingsJaloReady();
    settingsControlPanelReady();
    settingsPauseReady();
}

void ConfigItemModel::settingsCircuitsReady()
{
    addSection(ActorCircuit, tr("###- Obwody elektryczne -###"), circuitRow);
    addSection(ActorCircuitGroup, tr("###- Grupy obwodów -###"), circuitGroupRow);
}

void ConfigItemModel::settingsWindowReady()
{
    addSection(ActorWindowMotor, tr("###- Silniki okien -###"), xComfortRow);
    addSection(ActorWindowMotorGroup, tr("###- Grupy silników okien -###"), xComfortRow);
}

void ConfigItemModel::settingsJaloReady()
{
    addSection(ActorJalo, tr("###- Rolety -###"), xComfortRow);
    addSection(ActorJaloGroup, tr("###- Grupy rolet -###"), xComfortRow);
}

void ConfigItemModel::settingsControlPanelReady()
{
    addSection(ActorPanelFunction, tr("###- Funkcje Wirtualnego Room Manager -###"), functionRow);
}

void ConfigItemModel::clear()
{
    resetItems({});
}

// Rows of the kind need not be adjacent. With kinds A P P B P, removing P takes row 4 first, then
// rows 1 and 2 together.
void ConfigItemModel::removeKind(int actor_type)
{
    // From the end, one run of neighbouring rows at a time.
    for (int last = rowCount() - 1; last >= 0; --last) {
        if (item(last)->actor_type != actor_type)
            continue;
        int first = last;
        while (first > 0 && item(first - 1)->actor_type == actor_type)
            --first;
        // Removing from the end leaves the numbers of the rows still to be checked unchanged.
        removeItems(first, last - first + 1);
        last = first;
    }
}

void ConfigItemModel::settingsPauseReady()
{
    // Built again on every build: the section is made once, and last.
    removeKind(ActorPause);
    appendItems({{ActorPause, VendorNone, 0, tr("###- Pauza wykonania -###")},
                 {ActorPause, VendorNone, 1, tr("Pauza wykonania")}});
}

// Gives an invalid index when no row matches.
QModelIndex ConfigItemModel::findItem(int actor_type, int exec_id)
{
    const int row = findRow(actor_type, exec_id);
    return row < 0 ? QModelIndex() : index(row, 0);
}

QString ConfigItemModel::getItemName(int actor_type, int exec_id)
{
    const ConfigItemDataStruct *row = item(findRow(actor_type, exec_id));
    // An unknown target yields an empty name.
    return row ? row->name : QString();
}

void ConfigItemModel::rename(const QList<int> &kinds, int id, const QString &name)
{
    // Header rows (id 0) keep their text.
    if (id > 0)
        renameActors(kinds, id, name);
}

void ConfigItemModel::circuitNameUpdated(int lc_id, QString name)
{
    // circuitRow may have filed the circuit under one of these three kinds, so the rename has to
    // cover them all.
    rename({ActorCircuit, ActorDimmer, ActorRgb}, lc_id, name);
}

void ConfigItemModel::jaloNameUpdated(int j_id, QString name)
{
    rename({ActorJalo}, j_id, name);
}

void ConfigItemModel::windowMotorNameUpdated(int wm_id, QString name)
{
    rename({ActorWindowMotor}, wm_id, name);
}
