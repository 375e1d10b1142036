#pragma once

#include <QString>

class MyPinFrame;
class QLabel;

// Kind of terminal registered at the controller (cd_type).
enum ClientDeviceTypes { ClientDevicePanelPc = 1, ClientDevicePhone = 2, ClientDeviceTablet = 3 };

// When a client device must give its PIN (pin_auth_mode).
enum PinAuthModes { PinAuthNever = 0, PinAuthOverInternet = 1, PinAuthAlways = 2 };

// One client device as the controller keeps it, with its row of the list.
// The row widgets belong to the list and are deleted with it.
struct ClientDeviceDataStruct
{
    int cd_id = 0;
    QString cd_name;
    QString cd_desc;
    int cd_type = 0;
    int cd_scale = 0;
    int cd_scale_min = 0;
    int cd_scale_max = 0;
    int cd_active = 0;
    QString cd_last_login;
    int cd_valid_unlimited = 0;
    QString cd_valid_to; // "yyyy-MM-dd", as received
    int cd_version = 0;  // version of its program times ten
    int pin_auth_mode = 0;
    MyPinFrame *frame = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *typeLabel = nullptr;
    QLabel *lastLoginLabel = nullptr;
    QLabel *activeLabel = nullptr;
};

// The selected device as the details page edits it.
struct DevFormDataStruct
{
    int cd_id = 0;
    QString cd_name;
    QString cd_desc;
    int cd_scale_min = 0;
    int cd_scale_max = 0;
    int cd_scale = 0;
    int cd_active = 0;
    int cd_valid_unlimited = 0;
    QString cd_valid_to;
    int pin_auth_mode = 0;
    QString cd_last_login;
    int cd_type = 0;
    int cd_version = 0;
};
