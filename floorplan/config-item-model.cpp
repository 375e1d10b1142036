#include "floorplan/config-item-model.h"

ConfigItemModel::ConfigItemModel(QObject *parent, CircuitMgr *circuits, JaloMgr *jalo, WindowMgr *windows,
                                 ControlPanelMgr *panels)
    : ActorListModel(parent)
    , circuitMgr(circuits)
    , jaloMgr(jalo)
    , windowMgr(windows)
    , controlPanelMgr(panels)
{
}

void ConfigItemModel::addHeader(int actor_type, const QString &text)
{
    appendItems({{actor_type, 0, 0, text}});
}

void ConfigItemModel::addRows(const QList<ConfigItemDataStruct> &list)
{
    appendItems(list.toVector());
}

void ConfigItemModel::addCircuitSections(const QList<ConfigItemDataStruct> &circuits,
                                         const QList<ConfigItemDataStruct> &groups)
{
    addHeader(10, tr("###- Obwody elektryczne -###"));
    addRows(circuits);
    addHeader(11, tr("###- Grupy obwodów -###"));
    addRows(groups);
}

void ConfigItemModel::addWindowMotorSections(const QList<ConfigItemDataStruct> &motors,
                                             const QList<ConfigItemDataStruct> &groups)
{
    addHeader(40, tr("###- Silniki okien -###"));
    addRows(motors);
    addHeader(41, tr("###- Grupy silników okien -###"));
    addRows(groups);
}

void ConfigItemModel::addJaloSections(const QList<ConfigItemDataStruct> &blinds,
                                      const QList<ConfigItemDataStruct> &groups)
{
    addHeader(30, tr("###- Rolety -###"));
    addRows(blinds);
    addHeader(31, tr("###- Grupy rolet -###"));
    addRows(groups);
}

void ConfigItemModel::addControlPanelSection(const QList<ConfigItemDataStruct> &functions)
{
    addHeader(90, tr("###- Funkcje Wirtualnego Room Manager -###"));
    addRows(functions);
}

void ConfigItemModel::clear()
{
    resetItems({});
}

void ConfigItemModel::removeKind(int actor_type)
{
    // From the end, one run of neighbouring rows at a time.
    for (int last = rowCount() - 1; last >= 0; --last) {
        if (item(last)->actor_type != actor_type)
            continue;
        int first = last;
        while (first > 0 && item(first - 1)->actor_type == actor_type)
            --first;
        removeItems(first, last - first + 1);
        last = first;
    }
}

void ConfigItemModel::settingsPauseReady()
{
    // Built again on every build: the section is made once, and last.
    removeKind(180);
    appendItems({{180, 0, 0, tr("###- Pauza wykonania -###")}, {180, 0, 1, tr("Pauza wykonania")}});
}

QModelIndex ConfigItemModel::findItem(int actor_type, int exec_id)
{
    const int row = findRow(actor_type, exec_id);
    return row < 0 ? QModelIndex() : index(row, 0);
}

QString ConfigItemModel::getItemName(int actor_type, int exec_id)
{
    const ConfigItemDataStruct *row = item(findRow(actor_type, exec_id));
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
    rename({10, 20, 25}, lc_id, name);
}

void ConfigItemModel::jaloNameUpdated(int j_id, QString name)
{
    rename({30}, j_id, name);
}

void ConfigItemModel::windowMotorNameUpdated(int wm_id, QString name)
{
    rename({40}, wm_id, name);
}
