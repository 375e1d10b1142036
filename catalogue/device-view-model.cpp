#include "catalogue/device-view-model.h"

#include "catalogue/actor-mgr.h"
#include "catalogue/device-mgr.h"

#include <QDebug>
#include <QSize>

#include <algorithm>

DeviceViewModel::DeviceViewModel(QObject *parent, DeviceMgr *deviceMgr, ActorMgr *actorMgr)
    : QStringListModel(parent),
      deviceMgr(deviceMgr),
      actorMgr(actorMgr)
{
}

int DeviceViewModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: items have no children.
    return parent.isValid() ? 0 : itemMap.size();
}

QVariant DeviceViewModel::data(const QModelIndex &index, int role) const
{
    const auto it = itemMap.constFind(index.row());
    if (!index.isValid() || it == itemMap.constEnd()) {
        qWarning() << "DeviceViewModel::data there is no data for row:" << index.row();
        return QVariant();
    }
    const DevItemStruct &item = it.value();
    switch (role) {
    case Qt::DisplayRole:
        return item.name;
    case Qt::TextAlignmentRole:
        return item.actor_id == 0 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::SizeHintRole:
        return QSize(100, 30);
    case Qt::UserRole:
        return item.actor_type;
    case Qt::UserRole + 1:
        return item.actor_id;
    case Qt::UserRole + 2:
        return item.actor_vendor;
    default:
        return QVariant();
    }
}

Qt::ItemFlags DeviceViewModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QModelIndex DeviceViewModel::sibling(int row, int column, const QModelIndex &idx) const
{
    Q_UNUSED(idx)
    return index(row, column);
}

QMap<int, QVariant> DeviceViewModel::itemData(const QModelIndex &index) const
{
    return QAbstractItemModel::itemData(index);
}

void DeviceViewModel::settingsDeviceReady()
{
    // Rebuilt from scratch, so that a second call leaves one row per device.
    beginResetModel();
    itemMap.clear();
    const DeviceMgr::DeviceMap &devMap = deviceMgr->getDevMap();
    for (auto typeIt = devMap.cbegin(); typeIt != devMap.cend(); ++typeIt) {
        const int actor_type = typeIt.key();
        if (actor_type == ActorNone)
            continue;
        DevItemStruct header;
        header.actor_type = actor_type;
        header.name = tr("###- %1 -###").arg(actorMgr->getActorTypeName(static_cast<PanelActorTypes>(actor_type)));
        itemMap.insert(itemMap.size(), header);
        for (const DevDataStruct &dev : typeIt.value()) {
            DevItemStruct item;
            item.actor_type = dev.actor_type;
            item.actor_id = dev.actor_id;
            item.actor_vendor = dev.actor_vendor;
            const int channelno = dev.actor_vendor == VendorXComfort ? dev.xc.channelno : 0;
            item.name = actorMgr->getDeviceName(dev.actor_id, static_cast<PanelActorTypes>(dev.actor_type), channelno);
            itemMap.insert(itemMap.size(), item);
        }
    }
    endResetModel();
}

int DeviceViewModel::findRow(int actor_type, int actor_id) const
{
    for (auto it = itemMap.cbegin(); it != itemMap.cend(); ++it) {
        if (it->actor_type == actor_type && it->actor_id == actor_id)
            return it.key();
    }
    return -1;
}

QString DeviceViewModel::getItemName(PanelActorTypes actor_type, int actor_id)
{
    const int row = findRow(actor_type, actor_id);
    return row < 0 ? QString() : itemMap.value(row).name;
}

QModelIndex DeviceViewModel::findItem(PanelActorTypes actor_type, int actor_id)
{
    const int row = findRow(actor_type, actor_id);
    return row < 0 ? QModelIndex() : index(row, 0);
}

void DeviceViewModel::rename(std::initializer_list<int> actor_types, int actor_id, const QString &name)
{
    for (auto it = itemMap.begin(); it != itemMap.end(); ++it) {
        if (it->actor_id != actor_id || std::find(actor_types.begin(), actor_types.end(), it->actor_type) == actor_types.end())
            continue;
        it->name = name;
        const QModelIndex changed = index(it.key(), 0);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
}

void DeviceViewModel::circuitNameUpdated(int lc_id, QString name)
{
    rename({ActorCircuit, ActorDimmer, ActorRgb}, lc_id, name);
}

void DeviceViewModel::jaloNameUpdated(int j_id, QString name)
{
    rename({ActorJalo}, j_id, name);
}

void DeviceViewModel::windowMotorNameUpdated(int wm_id, QString name)
{
    rename({ActorWindowMotor}, wm_id, name);
}

void DeviceViewModel::windowSensorNameUpdated(int ws_id, QString name)
{
    rename({ActorWindowSensor}, ws_id, name);
}

void DeviceViewModel::valveNameUpdated(int v_id, QString name)
{
    rename({ActorValve}, v_id, name);
}

void DeviceViewModel::radiatorNameUpdated(int v_id, QString name)
{
    rename({ActorRadiator}, v_id, name);
}

void DeviceViewModel::motionSensorNameUpdated(int ms_id, QString name)
{
    rename({ActorMotionSensor}, ms_id, name);
}

void DeviceViewModel::tempSensorNameUpdated(int sensor_id, QString name)
{
    rename({ActorTempSensor}, sensor_id, name);
}

void DeviceViewModel::kontraktonNameUpdated(int k_id, QString name)
{
    rename({ActorKontrakton}, k_id, name);
}

void DeviceViewModel::heatZoneNameUpdated(int hz_id, QString name)
{
    rename({ActorHeatZone}, hz_id, name);
}

void DeviceViewModel::hrvNameUpdated(int hrv_id, QString name)
{
    rename({ActorHrv}, hrv_id, name);
}

void DeviceViewModel::humiditySensorNameUpdated(int hs_id, QString name)
{
    rename({ActorHumiditySensor}, hs_id, name);
}

void DeviceViewModel::counterNameUpdated(int ct_id, QString name)
{
    rename({ActorCounter}, ct_id, name);
}
