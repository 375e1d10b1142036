/*
 * Flattens DeviceMgr's two-level map into the rows of the device list, a header for each actor
 * type followed by its devices, with names taken from ActorMgr. The rows are copies, so
 * settingsDeviceReady has to run again after the map changes. Between rebuilds the rename slots
 * keep the names current by passing the actor types concerned, the id and the new name to
 * renameActors.
 */
#include "catalogue/device-view-model.h"

#include "catalogue/actor-mgr.h"
#include "catalogue/device-mgr.h"

DeviceViewModel::DeviceViewModel(QObject *parent, DeviceMgr *deviceMgr, ActorMgr *actorMgr)
    : ActorListModel(parent),
      deviceMgr(deviceMgr),
      actorMgr(actorMgr)
{
}

void DeviceViewModel::settingsDeviceReady()
{
    // Rebuilt from scratch, so that a second call leaves one row per device.
    QVector<ActorListItem> rows;
    // The maps iterate in key order, so groups come by ascending actor type and the devices in
    // each by ascending id, whatever order the controller sent.
    const DeviceMgr::DeviceMap &devMap = deviceMgr->getDevMap();
    for (auto typeIt = devMap.cbegin(); typeIt != devMap.cend(); ++typeIt) {
        const int actor_type = typeIt.key();
        if (actor_type == ActorNone)
            continue;
        // The header sets only type and name; its id stays at the default, which tells it from a
        // device.
        ActorListItem header;
        header.actor_type = actor_type;
        header.name = tr("###- %1 -###").arg(actorMgr->getActorTypeName(static_cast<PanelActorTypes>(actor_type)));
        rows.append(header);
        for (const DevDataStruct &dev : typeIt.value()) {
            ActorListItem row;
            row.actor_type = dev.actor_type;
            row.id = dev.actor_id;
            row.vendor = dev.actor_vendor;
            // The channel distinguishes xComfort devices only. DeviceView::shownName applies the
            // same rule, so the list and the form show the same name.
            const int channelno = dev.actor_vendor == VendorXComfort ? dev.xc.channelno : 0;
            row.name = actorMgr->getDeviceName(dev.actor_id, static_cast<PanelActorTypes>(dev.actor_type), channelno);
            rows.append(row);
        }
    }
    resetItems(rows);
}

QString DeviceViewModel::getItemName(PanelActorTypes actor_type, int actor_id)
{
    // A device that is not in the list gives an empty name.
    const ActorListItem *row = item(findRow(actor_type, actor_id));
    return row ? row->name : QString();
}

QModelIndex DeviceViewModel::findItem(PanelActorTypes actor_type, int actor_id)
{
    // A negative row means not found and becomes an invalid index, which a view takes as no
    // current item.
    const int row = findRow(actor_type, actor_id);
    return row < 0 ? QModelIndex() : index(row, 0);
}

void DeviceViewModel::circuitNameUpdated(int lc_id, QString name)
{
    // The announcement carries only lc_id, while the same id may be listed as a circuit, a dimmer
    // or an RGB actor, so all three types are tried.
    renameActors({ActorCircuit, ActorDimmer, ActorRgb}, lc_id, name);
}

void DeviceViewModel::jaloNameUpdated(int j_id, QString name)
{
    renameActors({ActorJalo}, j_id, name);
}

void DeviceViewModel::windowMotorNameUpdated(int wm_id, QString name)
{
    renameActors({ActorWindowMotor}, wm_id, name);
}

void DeviceViewModel::windowSensorNameUpdated(int ws_id, QString name)
{
    renameActors({ActorWindowSensor}, ws_id, name);
}

void DeviceViewModel::valveNameUpdated(int v_id, QString name)
{
    renameActors({ActorValve}, v_id, name);
}

void DeviceViewModel::radiatorNameUpdated(int v_id, QString name)
{
    renameActors({ActorRadiator}, v_id, name);
}

void DeviceViewModel::motionSensorNameUpdated(int ms_id, QString name)
{
    renameActors({ActorMotionSensor}, ms_id, name);
}

void DeviceViewModel::tempSensorNameUpdated(int sensor_id, QString name)
{
    renameActors({ActorTempSensor}, sensor_id, name);
}

void DeviceViewModel::kontraktonNameUpdated(int k_id, QString name)
{
    renameActors({ActorKontrakton}, k_id, name);
}

void DeviceViewModel::heatZoneNameUpdated(int hz_id, QString name)
{
    renameActors({ActorHeatZone}, hz_id, name);
}

void DeviceViewModel::hrvNameUpdated(int hrv_id, QString name)
{
    renameActors({ActorHrv}, hrv_id, name);
}

void DeviceViewModel::humiditySensorNameUpdated(int hs_id, QString name)
{
    renameActors({ActorHumiditySensor}, hs_id, name);
}

void DeviceViewModel::counterNameUpdated(int ct_id, QString name)
{
    renameActors({ActorCounter}, ct_id, name);
}
