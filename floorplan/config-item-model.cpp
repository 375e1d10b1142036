#include "floorplan/config-item-model.h"

#include <QDebug>
#include <QSize>

ConfigItemModel::ConfigItemModel(QObject *parent, CircuitMgr *circuits, JaloMgr *jalo, WindowMgr *windows,
                                 ControlPanelMgr *panels)
    : QStringListModel(parent)
    , circuitMgr(circuits)
    , jaloMgr(jalo)
    , windowMgr(windows)
    , controlPanelMgr(panels)
{
}

ConfigItemModel::~ConfigItemModel()
{
    qDeleteAll(rows);
}

int ConfigItemModel::rowCount(const QModelIndex &) const
{
    return rows.count();
}

QVariant ConfigItemModel::data(const QModelIndex &index, int role) const
{
    const ConfigItemDataStruct *row = rows.value(index.row());
    if (!row) {
        qWarning() << "ConfigItemModel::data there is no data for row:" << index.row();
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return row->name;
    case Qt::TextAlignmentRole:
        return int(row->id ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::SizeHintRole:
        return QSize(100, 30);
    case Qt::UserRole:
        return row->actor_type;
    case Qt::UserRole + 1:
        return row->id;
    case Qt::UserRole + 2:
        return row->vendor;
    default:
        return QVariant();
    }
}

Qt::ItemFlags ConfigItemModel::flags(const QModelIndex &) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void ConfigItemModel::addHeader(int actor_type, const QString &text)
{
    rows.insert(rows.count(), new ConfigItemDataStruct{actor_type, 0, 0, text});
}

void ConfigItemModel::addRows(const QList<ConfigItemDataStruct> &list)
{
    for (const ConfigItemDataStruct &row : list)
        rows.insert(rows.count(), new ConfigItemDataStruct(row));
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
    beginResetModel();
    qDeleteAll(rows);
    rows.clear();
    endResetModel();
}

void ConfigItemModel::removeKind(int actor_type)
{
    QMap<int, ConfigItemDataStruct *> kept;
    for (ConfigItemDataStruct *row : qAsConst(rows)) {
        if (row->actor_type == actor_type)
            delete row;
        else
            kept.insert(kept.count(), row);
    }
    rows = kept;
}

void ConfigItemModel::settingsPauseReady()
{
    // Built again on every build: the section is made once, and last.
    beginResetModel();
    removeKind(180);
    addHeader(180, tr("###- Pauza wykonania -###"));
    rows.insert(rows.count(), new ConfigItemDataStruct{180, 0, 1, tr("Pauza wykonania")});
    endResetModel();
}

QModelIndex ConfigItemModel::findItem(int actor_type, int exec_id)
{
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (it.value()->actor_type == actor_type && it.value()->id == exec_id)
            return index(it.key(), 0);
    }
    return QModelIndex();
}

QString ConfigItemModel::getItemName(int actor_type, int exec_id)
{
    const QModelIndex i = findItem(actor_type, exec_id);
    return i.isValid() ? rows.value(i.row())->name : QString();
}

void ConfigItemModel::rename(const QList<int> &kinds, int id, const QString &name)
{
    for (ConfigItemDataStruct *row : qAsConst(rows)) {
        if (id > 0 && row->id == id && kinds.contains(row->actor_type))
            row->name = name;
    }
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
