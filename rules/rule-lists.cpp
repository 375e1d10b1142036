/*
 * Keeps rule tables in step with lists of rule ids and writes such lists into request XML. A row
 * belongs to the rule whose id its first cell holds under Qt::UserRole; setRows changes the table
 * in place and asks rowById where a moved rule lies. The write callback must therefore put the id
 * into the first cell, or the next lookup misses the row.
 */
#include "rules/rule-lists.h"

#include "core/request.h"
#include "widgets/kinetic-scroll.h"

#include <QAbstractItemView>
#include <QListView>
#include <QSet>
#include <QTableWidget>

namespace RuleLists {

void setScrolling(QAbstractItemView *list)
{
    KineticScroll::enable(list);
    if (auto *view = qobject_cast<QListView *>(list))
        view->setWordWrap(true);
    list->setTextElideMode(Qt::ElideMiddle);
}

void setTableScrolling(QTableWidget *table)
{
    KineticScroll::enable(table);
}

void appendIds(Request &request, QDomElement &parent, const QString &listTag, const QString &itemTag,
               const QString &attr, const QList<int> &ids)
{
    QDomElement list = request.appendElement(parent, listTag);
    for (int id : ids)
        request.appendElement(list, itemTag).setAttribute(attr, id);
}

int rowById(const QTableWidget *table, int id)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        if (item && item->data(Qt::UserRole).toInt() == id)
            return row;
    }
    return -1;
}

void setRows(QTableWidget *table, const QList<int> &ids, const std::function<void(int row, int id)> &write)
{
    const QSet<int> kept(ids.cbegin(), ids.cend());
    // From the bottom up, so that a removed row does not shift those still to be checked.
    for (int row = table->rowCount() - 1; row >= 0; --row) {
        const QTableWidgetItem *item = table->item(row, 0);
        if (!item || !kept.contains(item->data(Qt::UserRole).toInt()))
            table->removeRow(row);
    }
    if (table->rowCount() == 0) {
        table->setRowCount(ids.size());
        for (int row = 0; row < ids.size(); ++row)
            write(row, ids.at(row));
        return;
    }
    // Rows 1, 2, 3 with ids 3, 1, 2: rule 3 is found in row 2, removed and inserted at row 0; rows
    // 1 and 2 then match already.
    for (int row = 0; row < ids.size(); ++row) {
        const int id = ids.at(row);
        const QTableWidgetItem *item = table->item(row, 0);
        if (!item || item->data(Qt::UserRole).toInt() != id) {
            // Rows before this one hold the rules before it: the rule's row,
            // if it has one, lies below.
            const int was = rowById(table, id);
            if (was > row)
                table->removeRow(was);
            table->insertRow(row);
        }
        write(row, id);
    }
    // Cuts what is left below, such as a second row with the same id.
    table->setRowCount(ids.size());
}

void setRowActive(QTableWidget *table, int row, bool active)
{
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (active)
        flags |= Qt::ItemIsEnabled;
    // Setting flags tells the view the cell changed, even when they did not:
    // it would measure and draw the cell again.
    for (int col = 0; col < table->columnCount(); ++col) {
        QTableWidgetItem *item = table->item(row, col);
        if (item && item->flags() != flags)
            item->setFlags(flags);
    }
}

} // namespace RuleLists
