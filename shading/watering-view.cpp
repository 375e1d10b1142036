/*
 * Places the valve icons on the floors and runs the single popup they share. settingsWateringReady
 * builds the icons from the model; a tap goes to iconClicked, which fills the popup, starts its
 * opening animation and locks the plan, and unlockPlan takes that lock off again from wLayerClosed
 * or clear. currIconId is non-zero from the tap until unlockPlan, and openValve and openZone
 * derive from it whether an update concerns the popup. The update slots read the model, so the
 * model has to take a change before the slot here is called.
 */
#include "shading/watering-view.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "core/singleton.h"
#include "floorplan/back-rect-item.h"
#include "floorplan/floor-item.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/main-view.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "heating/room-mgr.h"
#include "shading/watering-droplet-item.h"
#include "shading/watering-item.h"
#include "shading/watering-layer.h"
#include "shading/watering-mgr.h"

#include <QDebug>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {
const qreal valveZ = 2;
} // namespace

// Until setDateTime brings another time, the device's own clock stands in. Days count as in QDate,
// 1 for Monday to 7 for Sunday.
WateringView::WateringView(QObject *parent, MainView *mainView, WateringMgr *model, RoomMgr *roomMgr)
    : QObject(parent)
    , mainView(mainView)
    , model(model)
    , roomMgr(roomMgr)
    , dateTime(QDateTime::currentDateTime())
    , presentDay(QDate::currentDate().dayOfWeek())
{
}

WateringView::~WateringView()
{
    deleteIcons();
    // The popup is created without a parent, so it is deleted here; when no tap has made it, the
    // pointer is null and delete does nothing.
    delete wLayer;
}

void WateringView::loadPixmaps()
{
    // The key carries eid, state and both scales, so one picture placed in two sizes gets separate
    // entries, five states for each.
    for (const IconDataStruct &icon : qAsConst(model->iconMap)) {
        for (int state = 0; state <= 4; ++state) {
            const QString key = Helper::iconKey(IconValve, icon.eid, state, icon.scale_x, icon.scale_y);
            Helper::pixToDict(key + QStringLiteral(".png"), key);
        }
    }
}

void WateringView::settingsWateringReady()
{
    loadPixmaps();
    qDebug() << "WateringView::settingsWateringReady";
    // Settings may arrive again; without this the new icons would lie on top of the old ones.
    deleteIcons();
    FloorMgr *floorMgr = roomMgr ? roomMgr->getFloorMgr() : nullptr;
    for (const IconDataStruct &icon : qAsConst(model->iconMap)) {
        // An icon of an unknown valve or floor is left out; the popup is built all the same.
        const WateringValveStruct *valve = model->getValveStructById(icon.owner_id);
        QGraphicsItem *floor = floorMgr ? floorMgr->getMainViewFloorItem(icon.f_id) : nullptr;
        if (!valve || !floor) {
            qWarning() << "WateringView::settingsWateringReady icon left out, icon_id:" << icon.icon_id
                       << " v_id:" << icon.owner_id << " f_id:" << icon.f_id;
            continue;
        }
        auto *item = new WateringItem(icon.icon_id, icon.eid, icon.scale_x, icon.scale_y);
        item->setParentItem(floor);
        item->setPos(icon.x, icon.y);
        item->setZValue(valveZ);
        item->setStatus(valve->state);
        // A rebuild while the popup is open must not unlock the plan, so new icons take over the
        // current setting.
        item->setControlEnabled(controlEnabled);
        auto *droplet = new WateringDropletItem(item, icon.eid, icon.scale_x, icon.scale_y);
        const QRectF i = item->boundingRect();
        const QRectF d = droplet->boundingRect();
        // The offset comes from the sizes alone: an icon 80 wide and a droplet 50 wide give x = 40
        // - 25 = 15. The transform origin set next makes the droplet spin about its own middle
        // instead of its corner.
        droplet->setPos(i.width() / 2 - d.width() / 2, i.height() / 2 - d.height() / 2);
        droplet->setTransformOriginPoint(d.center());
        auto *turn = new QPropertyAnimation(droplet, "rotation", this);
        turn->setStartValue(0.0);
        turn->setEndValue(360.0);
        turn->setDuration(1500);
        // -1 repeats the turn of 1.5 seconds until stop() is called.
        turn->setLoopCount(-1);
        droplet->setVisible(valve->state == 1);
        if (valve->state == 1)
            turn->start();
        connect(item, &WateringItem::clicked, this, &WateringView::iconClicked);
        iconMap.insert(icon.icon_id, {icon.icon_id, icon.owner_id, item, droplet, turn});
    }
    if (popupSize.isEmpty()) {
        // The popup lives in the scene's (the view's) pixels like the other
        // popups, so it keeps its size however far the floor is zoomed out.
        const Singleton *s = Singleton::getInstance();
        // Integer halves: a view of 1280 x 800 gives 640 x 400. The lower bound of 1 keeps the
        // size from counting as empty, which would make iconClicked refuse taps.
        popupSize = QSize(qMax(1, s->viewWidth / 2), qMax(1, s->viewHeight / 2));
    }
    if (floorMgr && mainView) {
        for (FloorDataStruct *floor : floorMgr->floors()) {
            // This runs for each settings transfer; UniqueConnection keeps a floor that is still
            // there from calling floorClicked twice per tap.
            if (FloorItem *item = mainView->getFloorItem(floor->f_id))
                connect(item, &FloorItem::floorClicked, this, &WateringView::floorClicked, Qt::UniqueConnection);
        }
    }
}

WateringLayer *WateringView::readyPopup()
{
    if (!wLayer) {
        wLayer = new WateringLayer;
        wLayer->layerOpen = false;
        wLayer->init(popupSize.width(), popupSize.height());
    }
    return wLayer;
}

int WateringView::openValve() const
{
    // The popup object outlives its closing, so currIconId tells whether it is open. If a rebuild
    // dropped that icon, value() returns an empty entry and the result is 0 too.
    if (!wLayer || currIconId == 0)
        return 0;
    return iconMap.value(currIconId).v_id;
}

int WateringView::openZone() const
{
    // The contains() test must come first: operator[] on this non-const map would insert an empty
    // valve for a missing key, such as 0 while no popup is open.
    const WateringValveStruct *valve = model->valveMap.contains(openValve()) ? &model->valveMap[openValve()] : nullptr;
    return valve ? valve->wz_id : 0;
}

// Uses wLayer unchecked, so call it only after openValve or openZone returned non-zero, or with
// the popup known to exist.
void WateringView::refreshNextWatering()
{
    wLayer->setNextWatering(model->getNextWatering(openZone(), presentDay, dateTime.time()));
}

void WateringView::iconClicked(int icon_id)
{
    if (!controlEnabled || popupSize.isEmpty())
        return;
    if (currIconId != 0) {
        qWarning() << "WateringView::iconClicked wLayer opened, aborting";
        return;
    }
    const int v_id = model->getVIdByIconId(icon_id);
    if (v_id == 0)
        return;
    // Whatever can refuse the tap is checked before the popup is touched, so a refusal leaves no
    // half-open state. entry.item is null when the floor took its icon with it.
    const WateringValveStruct *valve = model->getValveStructById(v_id);
    const WateringIconStruct entry = iconMap.value(icon_id);
    FloorItem *floor = mainView->getCurrentFloorItem();
    if (!valve || !entry.item || !floor)
        return;
    readyPopup();
    mainView->getScene()->addItem(wLayer->frame);
    wLayer->setStatus(valve->state);
    setSchedule(valve->wz_id);
    wLayer->setNextWatering(model->getNextWatering(valve->wz_id, presentDay, dateTime.time()));
    wLayer->setPrevWatering(model->logLines(v_id));
    wLayer->setId(icon_id);
    wLayer->setWzId(valve->wz_id);
    wLayer->setPlanTitle(model->zoneName(valve->wz_id));

    const Singleton *s = Singleton::getInstance();
    const QPoint start = Helper::calcItemCenterScreenPosition(entry.item);
    const QPoint end = Helper::calcDimmerRgbGraphicPosition(entry.item, wLayer->layerWidth(), wLayer->layerHeight(),
                                                            s->viewWidth, s->viewHeight);
    wLayer->scrollToTop();
    wLayer->frame->setPos(start);
    // The popup grows out of the tapped icon and returns to it: closing runs the same path with
    // the ends swapped. Both are set per tap because the popup is reused for other icons.
    wLayer->openPos->setStartValue(QPointF(start));
    wLayer->openPos->setEndValue(QPointF(end));
    wLayer->closePos->setStartValue(QPointF(end));
    wLayer->closePos->setEndValue(QPointF(start));
    wLayer->layerOpen = true;
    currIconId = icon_id;
    wLayer->showGroup->start();

    MGraphicsScene *scene = mainView->getScene();
    // The handles are kept for unlockPlan. The popup survives closing, so connections left in
    // place would add up and the second opening would send a valve request twice.
    openConnections = {
        connect(wLayer, &WateringLayer::layerClosedSig, this, &WateringView::wLayerClosed),
        connect(wLayer, &WateringLayer::planEditForZone, this, &WateringView::planEditForZone),
        connect(wLayer, &WateringLayer::setWateringState, this, &WateringView::setWateringState),
        connect(wLayer, &WateringLayer::changePage, this, &WateringView::changePage),
        connect(wLayer, &WateringLayer::layerPressed, this, &WateringView::layerPressed),
        connect(wLayer, &WateringLayer::layerReleased, this, &WateringView::layerReleased),
        connect(scene, &MGraphicsScene::bckButtonYCord, this, &WateringView::wLayerYCord),
    };
    scene->setFloorSwipeDisabled(true);
    // Remembered so that unlocking reaches this floor even if another is current by then.
    lockedFloor = floor;
    floor->setSendFloorClick(true);
    emit setControlEnabledSig(false);
    setControlEnabled(false);
}

void WateringView::setSchedule(int wz_id)
{
    if (!wLayer)
        return;
    wLayer->clearSched();
    for (const WateringScheduleStruct &plan : qAsConst(model->schedMap)) {
        if (plan.wz_id == wz_id)
            wLayer->addSched(model->getScheduleShortString(plan.w_id), plan.w_id);
    }
    wLayer->schedComplete();
}

void WateringView::closeWLayer()
{
    qDebug() << "WateringView::closeButtonLayer currWlId:" << currIconId;
    // A second tap during the closing animation must not start it over. The lock stays until
    // layerClosedSig brings wLayerClosed.
    if (!wLayer || !wLayer->layerOpen || wLayer->hideGroup->state() == QAbstractAnimation::Running)
        return;
    wLayer->showGroup->stop();
    wLayer->hideGroup->start();
}

void WateringView::unlockPlan()
{
    wLayer->frame->setParentItem(nullptr);
    // removeItem hands the frame back to the caller, so it can be added again at the next tap.
    if (wLayer->frame->scene())
        wLayer->frame->scene()->removeItem(wLayer->frame);
    wLayer->layerOpen = false;
    currIconId = 0;
    for (const QMetaObject::Connection &c : qAsConst(openConnections))
        disconnect(c);
    openConnections.clear();
    // layerReleased has just been disconnected, so a press still held at closing would otherwise
    // leave this switched on.
    mainView->getScene()->setSendBckButtonYCord(false);
    mainView->getScene()->setFloorSwipeDisabled(false);
    if (lockedFloor)
        lockedFloor->setSendFloorClick(false);
    lockedFloor = nullptr;
}

void WateringView::wLayerClosed(int icon_id)
{
    qDebug() << "WateringView::wLayerClosed wl_id:" << icon_id;
    // Unlocking comes first, so currIconId is already 0 when the icons accept taps again.
    unlockPlan();
    emit setControlEnabledSig(true);
    setControlEnabled(true);
}

void WateringView::wLayerYCord(int dy)
{
    if (!wLayer || !wLayer->layerOpen)
        return;
    qDebug() << "WateringView::wLayerYCord y:" << dy << " y_pos" << wLayer->content->y();
    wLayer->scrollBy(dy);
}

void WateringView::layerPressed()
{
    mainView->getScene()->setSendBckButtonYCord(true);
}

void WateringView::layerReleased()
{
    mainView->getScene()->setSendBckButtonYCord(false);
}

void WateringView::planAdded(int w_id)
{
    const int zone = openZone();
    if (!zone || model->schedMap.value(w_id).wz_id != zone || !model->schedMap.contains(w_id))
        return;
    wLayer->addSched(model->getScheduleShortString(w_id), w_id);
    wLayer->schedComplete();
    refreshNextWatering();
}

void WateringView::planModified(int w_id)
{
    const int zone = openZone();
    if (!zone || !model->schedMap.contains(w_id))
        return;
    // With zone 3 open, plan 7 staying in zone 3 gets a new text in place. Moving from 3 to 5 it
    // is shown but not in the zone, and from 5 to 3 the reverse; both rebuild the list. A plan
    // that is neither is ignored.
    const QMap<int, QString> shown = wLayer->schedTexts();
    const bool inZone = model->schedMap.value(w_id).wz_id == zone;
    // A plan that moved into or out of the zone gets or loses its line.
    if (inZone && shown.contains(w_id)) {
        wLayer->setSchedText(model->getScheduleShortString(w_id), w_id);
    } else if (inZone || shown.contains(w_id)) {
        setSchedule(zone);
    } else {
        return;
    }
    refreshNextWatering();
}

void WateringView::planDeleted(int w_id, int wz_id)
{
    const int zone = openZone();
    // The zone comes from the caller, so the test does not need the deleted plan in the model.
    if (!zone || zone != wz_id)
        return;
    wLayer->deleteSched(w_id);
    wLayer->schedComplete();
    refreshNextWatering();
}

void WateringView::updateWateringState(int v_id, int state)
{
    // openValve returns 0 when nothing is open, so without the test for 0 an update for valve 0
    // would match and reach a popup that may not exist.
    if (v_id != 0 && openValve() == v_id)
        wLayer->setStatus(state);
    // One valve may have several icons, so the loop does not stop at the first match.
    for (const WateringIconStruct &entry : qAsConst(iconMap)) {
        if (entry.v_id != v_id || !entry.item)
            continue;
        entry.item->setStatus(state);
        if (entry.droplet)
            entry.droplet->setVisible(state == 1);
        // start() does nothing on a running animation, so a repeated state 1 does not make the
        // droplet jump back.
        if (state == 1)
            entry.turn->start();
        else
            entry.turn->stop();
    }
}

void WateringView::lastLogUpdate(int v_id)
{
    if (v_id == 0 || openValve() != v_id)
        return;
    wLayer->setPrevWatering(model->logLines(v_id));
    refreshNextWatering();
}

// Moves the time but not presentDay, which changes through setDateTime or dayShift. An open popup
// shows the new time's result at its next refresh.
void WateringView::updateTimeTick(QDateTime dt)
{
    dateTime = dt;
}

void WateringView::setDateTime(QDateTime dt)
{
    dateTime = dt;
    // An invalid date has day 0, outside 1 to 7, so the previous day is kept.
    if (dt.isValid())
        presentDay = dt.date().dayOfWeek();
}

void WateringView::dayShift(int day)
{
    if (day >= 1 && day <= 7)
        presentDay = day;
}

void WateringView::setControlEnabled(bool enabled)
{
    // Kept as well as passed on, because iconClicked tests it and icons built later start from it.
    controlEnabled = enabled;
    for (const WateringIconStruct &entry : qAsConst(iconMap)) {
        if (entry.item)
            entry.item->setControlEnabled(enabled);
    }
}

void WateringView::floorClicked()
{
    qDebug() << "WateringView::floorClicked";
    if (currIconId != 0)
        closeWLayer();
}

void WateringView::deleteIcons()
{
    for (const WateringIconStruct &entry : qAsConst(iconMap)) {
        // The animation goes before the droplet it turns. The item may already be gone with its
        // floor; its QPointer is then null and the delete does nothing.
        delete entry.turn;
        delete entry.item.data();
    }
    iconMap.clear();
}

void WateringView::clear()
{
    if (wLayer && wLayer->layerOpen) {
        // No closing animation is played, so the lock is taken off here directly instead of
        // waiting for wLayerClosed.
        wLayer->showGroup->stop();
        wLayer->hideGroup->stop();
        unlockPlan();
        emit setControlEnabledSig(true);
    }
    deleteIcons();
}
