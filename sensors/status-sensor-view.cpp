/*
 * Builds the icon layer from the manager's icon records, then passes statuses on to it, either one
 * live status or the whole stored set. The view keeps no statuses of its own: they are read from
 * the manager or arrive with its signal.
 */
#include "sensors/status-sensor-view.h"

#include "sensors/status-sensor-mgr.h"

#include <QDebug>

StatusSensorView::StatusSensorView(MainView *mainView, StatusSensorMgr *sensorMgr, IconTypes type, int stateCount,
                                   StatusIconLayer::MakeItem makeItem, QObject *parent)
    : QObject(parent)
    , sensorMgr(sensorMgr)
    , icons(mainView, type, stateCount, std::move(makeItem))
{
    // Only the live signal is connected here; this constructor does not wire the settings slots or
    // clear().
    connect(sensorMgr, &StatusSensorMgr::sensorUpdated, this, &StatusSensorView::sensorUpdated);
}

void StatusSensorView::settingsSensorReady()
{
    icons.loadPixmaps(sensorMgr->iconHash);
    const StatusSensorMgr::Family &family = sensorMgr->family();
    const QString kind = QLatin1String(family.kind);
    if (family.layerCountsSensors)
        qDebug().noquote() << QStringLiteral("%1SensorView::settings%1SensorReady sensorHash:").arg(kind)
                           << sensorMgr->sensorHash.size();
    else
        qDebug().noquote() << QStringLiteral("%1SensorView::settings%1SensorReady iconHash:").arg(kind)
                           << sensorMgr->iconHash.size();
    // The lookup keeps two cases apart: a stored status 0 comes back as 0, an id without a record
    // as nullopt.
    icons.build(
        sensorMgr->iconHash,
        [this](int id) -> std::optional<int> {
            const StatusSensorStruct *s = sensorMgr->getSensorStruct(id);
            return s ? std::optional<int>(s->status) : std::nullopt;
        },
        sensorMgr->family().className);
}

void StatusSensorView::settingsSensorUpdated()
{
    // qAsConst keeps the loop from detaching the shared map.
    for (const StatusSensorStruct &s : qAsConst(sensorMgr->sensorHash))
        sensorUpdated(s.id, s.status);
}

void StatusSensorView::sensorUpdated(int id, int status)
{
    icons.setStatus(id, status);
}

void StatusSensorView::clear()
{
    icons.clear();
}
