/*
 * Shows each humidity sensor's reading as text on a picture placed on its floor. A build loads the
 * pictures, drops the old plates and creates new ones from HumidityMgr's icons and sensors;
 * updates then rewrite only the text. HumidityMgr has to hold the new data before the ready or
 * updated slot runs, since both read its maps.
 */
#include "heating/humidity-view.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "core/singleton.h"
#include "floorplan/floor-item.h"
#include "floorplan/main-view.h"
#include "heating/humidity-mgr.h"

#include <QDebug>

namespace {
// Above the floor picture, below the room temperature icons.
const qreal humidityZ = 1.6;

// The state part is fixed at 0 because the picture does not change with the reading. Loading and
// placing both build the key here, so a plate asks for the same key its picture was stored under.
QString pictureKey(const IconDataStruct &icon)
{
    return Helper::iconKey(IconHumidity, icon.eid, 0, icon.scale_x, icon.scale_y);
}
} // namespace

HumidityView::HumidityView(MainView *mainView, HumidityMgr *humidityMgr, QObject *parent)
    : QObject(parent)
    , mainView(mainView)
    , humidityMgr(humidityMgr)
{
}

HumidityView::~HumidityView()
{
    clear();
}

// The pointer leads into humidityItems, so it must not be kept across a rebuild or clear().
const HumidityViewStruct *HumidityView::entry(int icon_id) const
{
    const auto it = humidityItems.constFind(icon_id);
    return it == humidityItems.constEnd() ? nullptr : &it.value();
}

QString HumidityView::valueText(int humidity)
{
    // Dividing by 10.0 keeps the tenth that integer division would lose. Format 'g' drops trailing
    // zeros: 450 gives "45" and 1000 gives "100".
    return QStringLiteral("%1").arg(Singleton::getInstance()->locale.toString(humidity / 10.0, 'g', 6));
}

void HumidityView::loadIconPixmap()
{
    for (const IconDataStruct &icon : qAsConst(humidityMgr->humidityIconMap)) {
        const QString key = pictureKey(icon);
        Helper::pixToDict(key + QStringLiteral(".png"), key);
    }
}

void HumidityView::settingsHumidityReady()
{
    loadIconPixmap();
    // Old plates go before new ones are placed; otherwise the inserts would replace their entries
    // while the items stayed on the plan.
    clear();
    qDebug() << "HumidityView::settingsHumidityReady icons:" << humidityMgr->humidityIconMap.size();
    for (const IconDataStruct &icon : qAsConst(humidityMgr->humidityIconMap)) {
        const HumidityStruct *sensor = humidityMgr->getHumidityStruct(icon.owner_id);
        if (!sensor)
            continue;
        // The floor is looked up per icon, so one missing floor costs only the icons on it.
        FloorItem *floor = mainView ? mainView->getFloorItem(icon.f_id) : nullptr;
        if (!floor) {
            qWarning() << "HumidityView::settingsHumidityReady no floor picture f_id:" << icon.f_id
                       << " icon_id:" << icon.icon_id;
            continue;
        }
        HumidityViewStruct e;
        e.hs_id = icon.owner_id;
        // A value with three digits stays within the plate.
        e.place(floor, icon, pictureKey(icon), humidityZ, valueText(sensor->humidity), valueText(999));
        // The map keeps a copy of e, so place() has to finish first.
        humidityItems.insert(e.icon_id, e);
    }
}

void HumidityView::settingsHumidityUpdated()
{
    for (const HumidityStruct &h : qAsConst(humidityMgr->humidityMap))
        updateHumidityState(h.hs_id, h.humidity);
}

void HumidityView::updateHumidityState(int hs_id, int humidity)
{
    // No early exit: a sensor may have several icons, and each one gets the new text. Entries
    // without a floor are skipped.
    for (auto it = humidityItems.cbegin(); it != humidityItems.cend(); ++it) {
        if (it->hs_id != hs_id || !it->floor)
            continue;
        it->setText(valueText(humidity));
    }
}

void HumidityView::positionHumidityText(int icon_id)
{
    const auto it = humidityItems.constFind(icon_id);
    if (it == humidityItems.constEnd() || !it->floor)
        return;
    it->centreText();
}

void HumidityView::clear()
{
    // Each plate is removed while its entry still exists; after humidityItems.clear() the view
    // could no longer reach it.
    for (const HumidityViewStruct &e : qAsConst(humidityItems))
        e.remove();
    humidityItems.clear();
}
