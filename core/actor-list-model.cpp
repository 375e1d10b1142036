/*
 * Holds the rows of a flat actor list and answers views through roles. Every change to the rows is
 * bracketed by the begin and end calls of QAbstractItemModel or followed by dataChanged, so that
 * attached views and proxies stay in step. Appending goes through insertItems, and renaming by
 * actor goes through renameItem, which keeps the checks and signals in one place.
 */
#include "core/actor-list-model.h"

#include <QDebug>
#include <QSize>

ActorListModel::ActorListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ActorListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : items.size();
}

bool ActorListModel::holds(const QModelIndex &index) const
{
    // An index of a proxy on top of this list belongs to another model and is refused; it has to
    // be mapped to the source first.
    return index.isValid() && index.model() == this && index.column() == 0 && index.row() >= 0
        && index.row() < items.size();
}

QVariant ActorListModel::data(const QModelIndex &index, int role) const
{
    if (!holds(index)) {
        qWarning("%s::data there is no data for row: %d", metaObject()->className(), index.row());
        return QVariant();
    }
    const ActorListItem &row = items.at(index.row());
    switch (role) {
    case NameRole:
        return row.name;
    case Qt::TextAlignmentRole:
        return row.isHeader() ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::SizeHintRole:
        return QSize(100, 30);
    case ActorTypeRole:
        return row.actor_type;
    case ActorIdRole:
        return row.id;
    case VendorRole:
        return row.vendor;
    default:
        return QVariant();
    }
}

Qt::ItemFlags ActorListModel::flags(const QModelIndex &index) const
{
    return holds(index) ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QHash<int, QByteArray> ActorListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    // NameRole equals Qt::DisplayRole, so this replaces the inherited role name "display": QML
    // delegates read `name`.
    names.insert(NameRole, QByteArrayLiteral("name"));
    names.insert(ActorTypeRole, QByteArrayLiteral("actorType"));
    names.insert(ActorIdRole, QByteArrayLiteral("actorId"));
    names.insert(VendorRole, QByteArrayLiteral("vendor"));
    return names;
}

const ActorListItem *ActorListModel::item(int row) const
{
    // The pointer leads into the row storage and must not be kept across a change of the rows.
    return row >= 0 && row < items.size() ? &items.at(row) : nullptr;
}

int ActorListModel::findRow(int actor_type, int id) const
{
    // Header rows take part too: id 0 finds the header of the section with that actor type.
    for (int row = 0; row < items.size(); ++row) {
        if (items.at(row).actor_type == actor_type && items.at(row).id == id)
            return row;
    }
    return -1;
}

void ActorListModel::resetItems(const QVector<ActorListItem> &rows)
{
    beginResetModel();
    items = rows;
    endResetModel();
}

void ActorListModel::insertItems(int row, const QVector<ActorListItem> &rows)
{
    if (row < 0 || row > items.size()) {
        qWarning("%s: no row %d to insert before", metaObject()->className(), row);
        return;
    }
    // An empty insertion would announce a last row before the first, a range Qt does not allow.
    if (rows.isEmpty())
        return;
    // The last row is inclusive: three rows inserted before row 2 are announced as 2 to 4.
    beginInsertRows(QModelIndex(), row, row + rows.size() - 1);
    for (int i = 0; i < rows.size(); ++i)
        items.insert(row + i, rows.at(i));
    endInsertRows();
}

void ActorListModel::appendItems(const QVector<ActorListItem> &rows)
{
    insertItems(items.size(), rows);
}

void ActorListModel::removeItems(int row, int count)
{
    if (count <= 0)
        return;
    // A range that runs past the end is refused whole, not shortened: with five rows, removing two
    // from row 4 changes nothing.
    if (row < 0 || row + count > items.size()) {
        qWarning("%s: no rows %d..%d to remove", metaObject()->className(), row, row + count - 1);
        return;
    }
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    items.remove(row, count);
    endRemoveRows();
}

bool ActorListModel::renameItem(int row, const QString &name)
{
    if (row < 0 || row >= items.size() || items.at(row).name == name)
        return false;
    items[row].name = name;
    const QModelIndex changed = index(row, 0);
    // Views that look at the changed roles hear of the name alone; type, id and family stay as
    // they were.
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    return true;
}

int ActorListModel::renameActors(const QList<int> &actor_types, int id, const QString &name)
{
    int renamed = 0;
    for (int row = 0; row < items.size(); ++row) {
        const ActorListItem &it = items.at(row);
        // renameItem stands last because it changes the row: it may run only after id and type
        // match. A row that already has the name is not counted.
        if (it.id == id && actor_types.contains(it.actor_type) && renameItem(row, name))
            ++renamed;
    }
    return renamed;
}
