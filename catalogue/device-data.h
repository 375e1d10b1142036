#pragma once

#include <QList>
#include <QMap>
#include <QString>

// xComfort part of a device record.
struct XcDataStruct
{
    int dev_type = 0; // DeviceTypes
    int usbno = 0;    // gateway the data point is reached through; a gateway's own number
    int dp = 0;
    int channelno = 0;
    QString signal;
    QString battery;
    QString version; // of a gateway
    int master = 0;  // of a gateway: non-zero for the USB stick, 0 for an ECI
    QString ip;      // of an ECI gateway
};

// Dovanta part of a device record.
struct DvDataStruct
{
    int port_id = 0; // gateway port the device hangs on; a gateway's own id
    int slave_id = 0;
    int addr = 0; // first bus address, counted from 0
    QString port; // of a gateway
    int dev_type = 0; // DvDevTypes
};

// Wago part of a device record.
struct WgDataStruct
{
    QString position;
};

// One last action that the controller carried out on a device.
struct DevErrorStruct
{
    int la_id = 0;
    QString la_date;
    int actor_cmd = 0; // PanelCmdTypes
    QString actor_value;
    int la_error = 0;
};

// One physical device, identified by the kind and id of the actor it
// drives; gateways use kinds 173 (xComfort) and 174 (Dovanta) with their
// own number as id.
struct DevDataStruct
{
    int actor_type = 0; // PanelActorTypes
    int actor_id = 0;
    int init = 0;
    QString last_date;
    QString last_value;
    QMap<int, DevErrorStruct> errMap; // by la_id
    QList<int> dispErr;               // DispErrTypes chosen for reporting
    int actor_vendor = 0;             // VendorTypes
    XcDataStruct xc;
    DvDataStruct dv;
    WgDataStruct wg;
};

// The devices page's working copy of the device shown.
struct DevData
{
    int actor_type = 0;
    int actor_vendor = 0;
    int actor_id = 0;
    int onOffType = 0; // 0 instant, 1 smooth
    int onOffTime = 0; // seconds
    int xc_dev_type = 0;
    int channelno = 0;
    int usbno = 0;
    int dp = 0;
    int dv_dev_type = 0;
    int slave_id = 0;
    int addr = 0;
    int port_id = 0;
    QString position;
};
