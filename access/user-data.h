#pragma once

#include <QMap>
#include <QString>

class MyPinFrame;
class QLabel;

// One user account as the controller keeps it, with its row of the list.
// devices and rights map every offered cd_id or ri_id to 1 (assigned) or 0;
// a non-zero value under key 0 assigns them all. The row widgets belong to
// the list and are deleted with it.
struct UserDataStruct
{
    int us_id = 0;
    QString us_name;
    QString us_desc;
    int us_active = 0;
    int us_valid_unlimited = 0;
    QString us_valid_to; // "yyyy-MM-dd", as received
    QMap<int, int> devices;
    QMap<int, int> rights;
    MyPinFrame *frame = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *rightsLabel = nullptr;
    QLabel *devicesLabel = nullptr;
    QLabel *activeLabel = nullptr;
};

// The account the users page edits: us_id 0 and addMode 1 while adding.
struct UserFormDataStruct
{
    int us_id = 0;
    int addMode = 1;
    QString us_name;
    QMap<int, int> cdMap;
    QMap<int, int> rightMap;
};
