/*
 * Shows the temperatures as text plates on the floor plan. A build places a plate for each icon
 * whose sensor and floor are both known; later readings only change the text of those plates.
 * Readings arrive by sensor id while plates are kept by icon id, so one reading can reach several
 * plates.
 */
#include "sensors/temp-sensor-view.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "core/singleton.h"
#include "floorplan/floor-item.h"
#include "floorplan/main-view.h"
#include "sensors/temp-sensor-mgr.h"

#include <QDebug>

namespace {
const qreal tempSensorZ = 1.6;

QString pictureKey(const IconDataStruct &icon)
{
    // The argument that selects a blind's state picture is fixed at 0 here, so the picture does
    // not depend on the temperature.
    return Helper::iconKey(IconTempSensor, icon.eid, 0, icon.scale_x, icon.scale_y);
}
} // namespace

TempSensorView::TempSensorView(MainView *mainView, TempSensorMgr *tempSensorMgr, QObject *parent)
    : QObject(parent)
    , mainView(mainView)
    , tempSensorMgr(tempSensorMgr)
{
}

TempSensorView::~TempSensorView()
{
    clear();
}

const TempSensorIconStruct *TempSensorView::entry(int icon_id) const
{
    const auto it = sensorItems.constFind(icon_id);
    return it == sensorItems.constEnd() ? nullptr : &it.value();
}

QString TempSensorView::valueText(int temp)
{
    // Dividing by 10.0 keeps the tenth, and 'g' drops trailing zeros: 210 gives "21", not "21,0".
    return Singleton::getInstance()->locale.toString(temp / 10.0, 'g', 6);
}

void TempSensorView::loadTempSensorPixmap()
{
    for (const IconDataStruct &icon : qAsConst(tempSensorMgr->iconHash)) {
        const QString key = pictureKey(icon);
        Helper::pixToDict(key + QStringLiteral(".png"), key);
    }
}

void TempSensorView::settingsTempSensorsReady()
{
    loadTempSensorPixmap();
    // The old plates go first; inserting under the same icon id would overwrite the entries
    // through which they are removed.
    clear();
    qDebug() << "TempSensorView::settingsTempSensorsReady sensorHash:" << tempSensorMgr->iconHash.size();
    for (const IconDataStruct &icon : qAsConst(tempSensorMgr->iconHash)) {
        const TempSensorDataStruct *sensor = tempSensorMgr->getSensorStruct(icon.owner_id);
        // An icon skipped here or for lack of a floor gets no entry, so later updates pass it by.
        if (!sensor)
            continue;
        FloorItem *floor = mainView ? mainView->getFloorItem(icon.f_id) : nullptr;
        if (!floor) {
            qWarning() << "TempSensorView::settingsTempSensorsReady no floor picture f_id:" << icon.f_id
                       << " icon_id:" << icon.icon_id;
            continue;
        }
        TempSensorIconStruct e;
        e.sensor_id = icon.owner_id;
        // A value of three digits with its sign stays within the plate.
        e.place(floor, icon, pictureKey(icon), tempSensorZ, valueText(sensor->temp), valueText(-888));
        sensorItems.insert(e.icon_id, e);
    }
}

void TempSensorView::settingsTempSensorsUpdated()
{
    // getTemp returns 0 for a sensor the manager no longer holds, so its plate would then show
    // "0".
    for (const TempSensorIconStruct &e : qAsConst(sensorItems))
        updateTempSensorIcon(e.icon_id, tempSensorMgr->getTemp(e.sensor_id));
}

void TempSensorView::updateTempSensorState(int sensor_id, int temp)
{
    for (const TempSensorIconStruct &e : qAsConst(sensorItems)) {
        // The loop runs on after a match, because several icons may show the same sensor.
        if (e.sensor_id == sensor_id)
            updateTempSensorIcon(e.icon_id, temp);
    }
}

void TempSensorView::updateTempSensorIcon(int icon_id, int temp)
{
    const auto it = sensorItems.constFind(icon_id);
    if (it == sensorItems.constEnd() || !it->floor)
        return;
    it->setText(valueText(temp));
}

void TempSensorView::positionTempSensorText(int icon_id)
{
    const auto it = sensorItems.constFind(icon_id);
    if (it == sensorItems.constEnd() || !it->floor)
        return;
    it->centreText();
}

void TempSensorView::clear()
{
    // Each plate is removed while its entry still exists; emptying the map first would lose track
    // of them.
    for (const TempSensorIconStruct &e : qAsConst(sensorItems))
        e.remove();
    sensorItems.clear();
}
