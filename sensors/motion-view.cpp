/*
 * Draws the motion sensors on the floor pictures and animates them. settingsMotionReady builds one
 * entry per usable icon of the model, with its item, blink animation, rest timer and halo.
 * setSensorStatus then starts or ends the motion display, and an expiring timer leads through
 * sensorSignalTimeout to the same rest step. Items belong to their floor and timers to the view,
 * so clear has to handle both.
 */
#include "sensors/motion-view.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "floorplan/floor-item.h"
#include "floorplan/main-view.h"
#include "floorplan/motion-sensor-item.h"
#include "floorplan/motion-sensor-item2.h"
#include "sensors/motion-mgr.h"

#include <QDebug>
#include <QPropertyAnimation>
#include <QTimer>

namespace {
// Above the floor picture, below the other sensors.
const qreal motionZ = 1.5;
} // namespace

MotionView::MotionView(MainView *mainView, MotionMgr *motionMgr, QObject *parent)
    : QObject(parent)
    , mainView(mainView)
    , motionMgr(motionMgr)
{
}

// The items are children of the floors and would outlive the view if not deleted here.
MotionView::~MotionView()
{
    clear();
}

const MVSensorDataStruct *MotionView::entry(int icon_id) const
{
    const auto it = sensorItems.constFind(icon_id);
    return it == sensorItems.constEnd() ? nullptr : &it.value();
}

void MotionView::loadPixmaps()
{
    for (const IconDataStruct &icon : qAsConst(motionMgr->iconMap)) {
        // Two pictures are loaded per icon, for states 0 and 1.
        for (int state = 0; state < 2; ++state) {
            const QString key = Helper::iconKey(IconMotionSensor, icon.eid, state, icon.scale_x, icon.scale_y);
            Helper::pixToDict(key + QStringLiteral(".png"), key);
        }
    }
}

void MotionView::settingsMotionReady()
{
    loadPixmaps();
    // Old entries go before the rebuild; inserting over them would leave their items on the plan.
    clear();
    // An icon of a sensor the model lacks is skipped; the others still show.
    for (const IconDataStruct &icon : qAsConst(motionMgr->iconMap)) {
        // The lookup logs the unknown id itself.
        if (!motionMgr->getMotionStruct(icon.owner_id))
            continue;
        FloorItem *floor = mainView ? mainView->getFloorItem(icon.f_id) : nullptr;
        if (!floor) {
            qWarning() << "MotionView::settingsMotionReady no floor picture f_id:" << icon.f_id
                       << " icon_id:" << icon.icon_id;
            continue;
        }
        MVSensorDataStruct e;
        e.ms_id = icon.owner_id;
        e.icon_id = icon.icon_id;
        e.floor = floor;
        e.item = new MotionSensorItem(floor, icon.eid, icon.scale_x, icon.scale_y);
        e.item->setPos(icon.x, icon.y);
        e.item->setRotation(icon.angle);
        e.item->setZValue(motionZ);
        // The halo stays at full strength while the icon fades.
        e.item->setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
        // The animation is a child of the item and is deleted with it.
        e.blink = new QPropertyAnimation(e.item, "opacity", e.item);
        e.blink->setLoopCount(-1);
        e.blink->setStartValue(1.0);
        // With a 1500 ms cycle the icon is fully transparent at 750 ms; the loop count of -1
        // repeats it until stopped.
        e.blink->setKeyValueAt(0.5, 0.0);
        e.blink->setEndValue(1.0);
        e.blink->setDuration(blinkDurationMs);
        e.item->setOpacity(1);
        addItemTimer(&e);
        addMotionItem2(&e);
        // The map stores a copy, so the timer and halo must be set before this.
        sensorItems.insert(e.icon_id, e);
    }
    qDebug() << "MotionView::settingsMotionReady icons:" << sensorItems.size();
}

void MotionView::addItemTimer(MVSensorDataStruct *e)
{
    e->restTimer = new QTimer(this);
    e->restTimer->setSingleShot(true);
    e->restTimer->setInterval(restIntervalMs);
    // The id is captured instead of the entry, which is a local of the caller; the timeout looks
    // it up afresh.
    const int icon_id = e->icon_id;
    connect(e->restTimer, &QTimer::timeout, this, [this, icon_id] { sensorSignalTimeout(icon_id); });
}

void MotionView::addMotionItem2(MVSensorDataStruct *e)
{
    // Takes the icon's size but starts at the origin, dropping any offset of its bounding
    // rectangle.
    const QRectF b = e->item->boundingRect();
    e->halo = new MotionSensorItem2(QRectF(0, 0, b.width(), b.height()), e->item);
    e->halo->init();
    e->halo->hide();
}

void MotionView::setSensorStatus(int ms_id, int status)
{
    for (MVSensorDataStruct &e : sensorItems) {
        // A null floor means the picture was deleted along with its child items, so the item
        // pointer must not be used.
        if (e.ms_id != ms_id || !e.floor)
            continue;
        if (status != 1) {
            e.restTimer->stop();
            rest(e);
            continue;
        }
        // Starting a running timer restarts it: events at 0 s and 6 s bring rest at 16 s.
        e.restTimer->start();
        e.item->startMotion();
        // A running cycle continues, so repeated events do not make the icon jump.
        if (e.blink->state() != QAbstractAnimation::Running)
            e.blink->start();
        e.halo->show();
    }
}

void MotionView::sensorSignalTimeout(int icon_id)
{
    const auto it = sensorItems.find(icon_id);
    if (it == sensorItems.end() || !it->floor)
        return;
    rest(it.value());
}

void MotionView::rest(MVSensorDataStruct &e)
{
    e.item->stopMotion();
    e.blink->stop();
    // Stopping leaves the opacity where the cycle was: a resting icon is opaque.
    e.item->setOpacity(1);
    e.halo->hide();
}

void MotionView::clear()
{
    for (const MVSensorDataStruct &e : qAsConst(sensorItems)) {
        // Timers are children of the view and do not go with a floor, so they are deleted in
        // either case.
        delete e.restTimer;
        // Deleting the item also takes its animation and halo. If the floor is gone, the item went
        // with it and a second delete would be invalid.
        if (e.floor)
            delete e.item;
    }
    sensorItems.clear();
}
