#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVector>

// One row of an actor list: an actor of some kind (actor type, device family,
// id, name), or, with id 0, the header row that opens a section of the list
// and carries the section's actor type.
struct ActorListItem
{
    int actor_type = 0; // PanelActorTypes
    int vendor = 0;     // VendorTypes; 0 in a header row
    int id = 0;         // the actor's id in its manager; 0 in a header row
    QString name;

    bool isHeader() const { return id == 0; }
};

// Base of the flat lists of actors that the pages and editors show (the
// device list, the command targets, and the lists of the domains): rows of
// ActorListItem, answered through the named roles below. Subclasses change
// the rows only through the protected helpers, which send the model signals
// that attached views and proxies rely on.
class ActorListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The roles of list rows, for the whole tree. Role 256 is a row's key:
    // the id of a plain list row (error ids, table keys), the actor type of
    // an actor row; an actor row carries its actor id in 257 and its family
    // in 258.
    enum Role {
        NameRole = Qt::DisplayRole,
        IdRole = Qt::UserRole,          // 256
        ActorTypeRole = IdRole,         // 256, in an actor row
        ActorIdRole = Qt::UserRole + 1, // 257
        VendorRole = Qt::UserRole + 2,  // 258
    };

    explicit ActorListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Name, alignment (header rows centred, the others left-aligned and
    // vertically centred), size hint 100 x 30, and the three keys. A row the
    // list does not hold gives the warning "<Class>::data there is no data
    // for row: <row>" and an invalid value.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Selectable and enabled for every row, header rows included; nothing
    // for an index that is not a row of this list.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row at `row`, or nullptr when there is none.
    const ActorListItem *item(int row) const;
    // The first row (lowest number) with that actor type and id; -1 when none.
    int findRow(int actor_type, int id) const;

protected:
    // Replaces every row, announced as a model reset.
    void resetItems(const QVector<ActorListItem> &rows);
    // Inserts rows before `row` (0..rowCount()); announced as inserted rows.
    void insertItems(int row, const QVector<ActorListItem> &rows);
    void appendItems(const QVector<ActorListItem> &rows);
    // Removes `count` rows from `row` on; announced as removed rows.
    void removeItems(int row, int count);
    // Gives the row a new name and announces the change of that row alone;
    // false, and no signal, when there is no such row or the name is the same.
    bool renameItem(int row, const QString &name);
    // Renames every row whose actor type is one of `actor_types` and whose id
    // is `id`; answers how many rows changed.
    int renameActors(const QList<int> &actor_types, int id, const QString &name);

private:
    bool holds(const QModelIndex &index) const;

    QVector<ActorListItem> items;
};
