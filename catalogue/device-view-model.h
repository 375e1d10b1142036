#pragma once

#include "core/actor-list-model.h"
#include "core/actor-types.h"

class ActorMgr;
class DeviceMgr;

// The device list of the devices tab: every device of DeviceMgr grouped by
// actor type, each group opened by a centred header row (actor id 0). Rows
// carry the actor type, id and family in ActorTypeRole, ActorIdRole and
// VendorRole (256, 257, 258); names follow the renames that the domain
// managers announce.
class DeviceViewModel : public ActorListModel
{
    Q_OBJECT

public:
    DeviceViewModel(QObject *parent, DeviceMgr *deviceMgr, ActorMgr *actorMgr);

public slots:
    void settingsDeviceReady();
    QString getItemName(PanelActorTypes actor_type, int actor_id);
    QModelIndex findItem(PanelActorTypes actor_type, int actor_id);

    void circuitNameUpdated(int lc_id, QString name);
    void jaloNameUpdated(int j_id, QString name);
    void windowMotorNameUpdated(int wm_id, QString name);
    void windowSensorNameUpdated(int ws_id, QString name);
    void valveNameUpdated(int v_id, QString name);
    void radiatorNameUpdated(int v_id, QString name);
    void motionSensorNameUpdated(int ms_id, QString name);
    void tempSensorNameUpdated(int sensor_id, QString name);
    void kontraktonNameUpdated(int k_id, QString name);
    void heatZoneNameUpdated(int hz_id, QString name);
    void hrvNameUpdated(int hrv_id, QString name);
    void humiditySensorNameUpdated(int hs_id, QString name);
    void counterNameUpdated(int ct_id, QString name);

private:
    DeviceMgr *deviceMgr;
    ActorMgr *actorMgr;
};
