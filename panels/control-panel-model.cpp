/*
 * Flattens the targets of several domain models into one list of rows. settingsReady asks the
 * directory for the records of each kind, puts a header above them and hands the finished list to
 * resetItems in one go; until the next transfer the name slots patch single rows. A row can carry
 * a finer type than the kind it was asked for, so lookups by type and id must use the stored one:
 * a dimmer is found as 20, not as 10.
 */
#include "panels/control-panel-model.h"

#include "core/actor-directory.h"

ControlPanelModel::ControlPanelModel(QObject *parent, const ActorDirectory *actors)
    : ActorListModel(parent)
    , actors(actors)
{
}

void ControlPanelModel::settingsReady()
{
    QVector<ControlPanelModelData> rows;
    // Adds the header before it returns the records, so the call in a loop's range puts the header
    // above that loop's rows. Without a directory the headers and the pause rows still appear.
    auto section = [this, &rows](PanelActorTypes type, const QString &header) {
        rows.append({type, VendorNone, 0, header});
        return actors ? actors->records(type) : QList<ActorRecord>();
    };
    // RGB wins over dimmer: a record with both flags is stored as 25.
    for (const ActorRecord &r : section(ActorCircuit, tr("###- Obwody elektryczne -###")))
        rows.append({r.rgb ? ActorRgb : r.dimmer ? ActorDimmer : ActorCircuit, r.vendor, r.id, r.name});
    for (const ActorRecord &r : section(ActorCircuitGroup, tr("###- Grupy obwodów -###")))
        rows.append({r.dimmer ? ActorDimmerGroup : ActorCircuitGroup, r.vendor, r.id, r.name});
    const struct
    {
        PanelActorTypes type;
        const char *header;
    } xComfort[] = {{ActorJalo, QT_TR_NOOP("###- Rolety -###")},
                    {ActorJaloGroup, QT_TR_NOOP("###- Grupy rolet -###")},
                    {ActorWindowMotor, QT_TR_NOOP("###- Silniki okien -###")},
                    {ActorWindowMotorGroup, QT_TR_NOOP("###- Grupy silników okien -###")},
                    {ActorWindow, QT_TR_NOOP("###- Okna i Rolety -###")}};
    for (const auto &kind : xComfort) {
        for (const ActorRecord &r : section(kind.type, tr(kind.header)))
            rows.append({kind.type, VendorXComfort, r.id, r.name});
    }
    for (const ActorRecord &r : section(ActorWindowGroup, tr("###- Grupy okien i rolet -###"))) {
        // A missing kind or an empty member list gives 0 here. Members {31: [4], 41: []} are left
        // out, {31: [4], 41: [7]} get a row.
        const QMap<int, QList<int>> parts = actors->members(ActorWindowGroup, r.id);
        if (parts.value(ActorJaloGroup).value(0) != 0 && parts.value(ActorWindowMotorGroup).value(0) != 0)
            rows.append({ActorWindowGroup, VendorXComfort, r.id, r.name});
    }
    rows.append({ActorPause, VendorNone, 0, tr("###- Pauza wykonania -###")});
    rows.append({ActorPause, VendorNone, 1, tr("Pauza wykonania")});
    resetItems(rows);
}

void ControlPanelModel::clear()
{
    resetItems({});
}

QModelIndex ControlPanelModel::findItem(int actor_type, int exec_id) const
{
    const int row = findRow(actor_type, exec_id);
    return row < 0 ? QModelIndex() : index(row, 0);
}

QString ControlPanelModel::getItemName(int actor_type, int exec_id) const
{
    const ControlPanelModelData *row = item(findRow(actor_type, exec_id));
    return row ? row->name : QString();
}

void ControlPanelModel::circuitNameUpdated(int lc_id, QString name)
{
    // Header rows share type 10 and have id 0, so an id of 0 must not get through and rename a
    // header. All three types are passed because the row was stored under one of them.
    if (lc_id > 0)
        renameActors({ActorCircuit, ActorDimmer, ActorRgb}, lc_id, name);
}

void ControlPanelModel::jaloNameUpdated(int j_id, QString name)
{
    if (j_id > 0)
        renameActors({ActorJalo}, j_id, name);
}

void ControlPanelModel::windowMotorNameUpdated(int wm_id, QString name)
{
    if (wm_id > 0)
        renameActors({ActorWindowMotor}, wm_id, name);
}
