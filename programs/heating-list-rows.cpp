/*
 * Fills and selects rows of list widgets by the id kept in each row. fillHeatedRooms supplies the
 * rows to refill, which empties the list, adds them and restores the chosen one through choose,
 * with the list's signals blocked throughout.
 */
#include "programs/heating-list-rows.h"

#include "heating/room-mgr.h"
#include "widgets/scroll-kept.h"
#include "widgets/wrapped-rows-delegate.h"

#include <QDebug>
#include <QListWidget>
#include <QSignalBlocker>

namespace {
const int rowHeight = 30;
} // namespace

void HeatingListRows::wrapRows(QListWidget *list)
{
    WrappedRowsDelegate::install(list, rowHeight);
}

QListWidgetItem *HeatingListRows::addRow(QListWidget *list, const QString &text, int id)
{
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, id);
    return item;
}

bool HeatingListRows::choose(QListWidget *list, int id)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == id) {
            const QSignalBlocker blocker(list);
            list->setCurrentRow(row);
            // What setCurrentRow does to the selection depends on the list's selection mode, so
            // the row is selected explicitly.
            list->item(row)->setSelected(true);
            return true;
        }
    }
    return false;
}

bool HeatingListRows::refill(QListWidget *list, const std::function<void()> &addRows, int chosen)
{
    // Clearing would otherwise announce a lost current row to the page. The blocker inside choose
    // puts back this blocked state, not an unblocked one.
    const QSignalBlocker blocker(list);
    // Made current within the scope: after it, the list would scroll to it.
    const ScrollKept scroll(list, Qt::UserRole);
    list->clear();
    addRows();
    // 0 stands for no choice and returns false without a search.
    return chosen != 0 && choose(list, chosen);
}

void HeatingListRows::fillHeatedRooms(QListWidget *list, const RoomMgr *roomMgr, const char *logPrefix, int chosen)
{
    refill(
        list,
        [&] {
            for (const RoomDataStruct &room : qAsConst(roomMgr->roomMap)) {
                qDebug() << logPrefix << "id:" << room.room_id << " CN:" << room.name << " heatcfg:" << room.heatcfg
                         << " stoveon:" << room.heat.stoveon;
                // Rooms without heating are logged but get no row.
                if (room.heatcfg)
                    addRow(list, roomMgr->getRoomCN(room.room_id), room.room_id);
            }
        },
        chosen);
}
