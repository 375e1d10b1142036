#pragma once

#include "core/actor-types.h"

#include <QMap>
#include <QStringListModel>

#include <initializer_list>

class ActorMgr;
class DeviceMgr;

// One row of the device list: a device, or the header (actor id 0) that
// opens the group of an actor type.
struct DevItemStruct
{
    int actor_vendor = 0;
    int actor_id = 0;
    QString name;
    int actor_type = 0;
};

// The device list of the devices tab: every device of DeviceMgr grouped by
// actor type, each group opened by a centred header row. Rows carry the
// actor type, id and family in roles 256, 257 and 258; names follow the
// renames that the domain managers announce.
class DeviceViewModel : public QStringListModel
{
    Q_OBJECT

public:
    DeviceViewModel(QObject *parent, DeviceMgr *deviceMgr, ActorMgr *actorMgr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The base class answers these from its own (empty) string list.
    QModelIndex sibling(int row, int column, const QModelIndex &idx) const override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;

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
    void rename(std::initializer_list<int> actor_types, int actor_id, const QString &name);
    int findRow(int actor_type, int actor_id) const;

    DeviceMgr *deviceMgr;
    ActorMgr *actorMgr;
    QMap<int, DevItemStruct> itemMap; // by row
};
