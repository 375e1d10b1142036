#pragma once

#include <QListWidget>

namespace ListRows {

// The first row of the list whose Qt::UserRole id is id; null when none is.
inline QListWidgetItem *rowOf(const QListWidget *list, int id)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == id)
            return list->item(row);
    }
    return nullptr;
}

} // namespace ListRows
