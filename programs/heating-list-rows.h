#pragma once

#include <QString>

class QListWidget;
class QListWidgetItem;
class RoomMgr;

// Rows of the heating pages' room and program lists: the text shown, the
// record's id kept under Qt::UserRole, one finger-high row each.
class HeatingListRows
{
public:
    static QListWidgetItem *addRow(QListWidget *list, const QString &text, int id);
    // Refills list with the rooms that have heating; logPrefix names the
    // page in the debug line of each room.
    static void fillHeatedRooms(QListWidget *list, const RoomMgr *roomMgr, const char *logPrefix);
};
