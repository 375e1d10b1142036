#pragma once

#include <QString>

#include <functional>

class QListWidget;
class QListWidgetItem;
class RoomMgr;

// Rows of the heating pages' room, program and schedule lists: the text
// shown, the record's id kept under Qt::UserRole, a finger-high row each, a
// higher one for a text that wraps onto more lines.
class HeatingListRows
{
public:
    // Lets list's rows show their whole text; once per list.
    static void wrapRows(QListWidget *list);
    static QListWidgetItem *addRow(QListWidget *list, const QString &text, int id);
    // Makes the first row of id current and selected, without the list's
    // signals; false when no row has it.
    static bool choose(QListWidget *list, int id);
    // Refills list through addRows for an answer or a transfer: the rows in
    // view stay under the finger whatever is added or removed above them,
    // and the row of chosen (none for 0) is made current again without
    // scrolling; false when no row has it.
    static bool refill(QListWidget *list, const std::function<void()> &addRows, int chosen);
    // Refills list with the rooms that have heating, as refill does;
    // logPrefix names the page in the debug line of each room.
    static void fillHeatedRooms(QListWidget *list, const RoomMgr *roomMgr, const char *logPrefix, int chosen = 0);
};
