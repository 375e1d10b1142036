/*
 * Places the motor icons on their floors, keeps them in step with the model and runs the one popup
 * they share. A tap goes from showLayer to startLayerAnimation, which fills the popup, locks the
 * plan and starts the opening. closeLayer only starts the closing; the plan is unlocked in
 * layerClosed, once the popup reports that it has closed. Two values track this: currIconId drops
 * to 0 as soon as closing begins, while layerActive stays true until unlockPlan.
 */
#include "shading/motor-layer-view.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/floor-item.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/graphics-buttons.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/main-view.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "heating/room-mgr.h"
#include "shading/shading-icon-item.h"

#include <QDebug>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {
const qreal iconZ = 4;

void centreOn(QGraphicsItem *overlay, QGraphicsItem *icon)
{
    // The result is in the icon's coordinates, so the overlay must be its child. A 20 pixel
    // overlay on a 60 pixel icon lands at 20; a larger overlay gets a negative offset.
    const QRectF i = icon->boundingRect();
    const QRectF o = overlay->boundingRect();
    overlay->setPos((i.width() - o.width()) / 2, (i.height() - o.height()) / 2);
}
} // namespace

MotorLayerView::MotorLayerView(QObject *parent, MainView *mainView, RoomMgr *roomMgr, const QString &kind)
    : QObject(parent)
    , mainView(mainView)
    , roomMgr(roomMgr)
    , logName(kind + QStringLiteral("View::"))
    , logKind(kind)
{
}

QString MotorLayerView::logText(const QString &text) const
{
    // The layer's own names: "Jalo" gives showJaloLayer, jaloLayerClosed, currJaloIconId.
    QString lower = logKind;
    // The kind must not be empty, since its first letter is read here.
    lower[0] = lower.at(0).toLower();
    // replace is case sensitive by default, so %K and %k stay apart: "%kLayerClosed" becomes
    // "jaloLayerClosed".
    return logName + QString(text).replace(QLatin1String("%K"), logKind).replace(QLatin1String("%k"), lower);
}

MotorLayerView::~MotorLayerView()
{
    deleteIcons();
    // frameGuard is null when no popup was ever made and also when the scene has already destroyed
    // the frame, so the frame pointer is followed only while the frame lives. Taking it out of the
    // scene ends the scene's ownership of it.
    if (frameGuard && buttonsLayer->frame->scene())
        buttonsLayer->frame->scene()->removeItem(buttonsLayer->frame);
    delete buttonsLayer;
}

void MotorLayerView::buildLayer()
{
    FloorMgr *floorMgr = roomMgr ? roomMgr->getFloorMgr() : nullptr;
    if (floorMgr && mainView) {
        for (FloorDataStruct *floor : floorMgr->floors()) {
            // A rebuild meets the same floors again; without UniqueConnection one tap would then
            // call floorClicked several times.
            if (FloorItem *item = mainView->getFloorItem(floor->f_id))
                connect(item, &FloorItem::floorClicked, this, &MotorLayerView::floorClicked, Qt::UniqueConnection);
        }
    }
    loadPixmaps();
    // The old icons must go before the loop, as inserting under a used icon_id would drop the only
    // pointers to them.
    deleteIcons();
    for (const IconDataStruct &icon : placements()) {
        int status = 0;
        int work = 0;
        // An icon of an unknown owner or floor is left out; the others are still placed.
        if (!ownerState(icon.owner_id, &status, &work)) {
            qWarning().noquote() << logText(QStringLiteral("settings%KReady icon of an unknown owner, icon_id:"))
                                  << icon.icon_id << " id:" << icon.owner_id;
            continue;
        }
        // Without a floor manager every icon ends up here with no floor and is skipped with a
        // warning.
        QGraphicsItem *floor = floorMgr ? floorMgr->getMainViewFloorItem(icon.f_id) : nullptr;
        if (!floor) {
            qWarning().noquote() << logText(QStringLiteral("settings%KReady icon on an unknown floor, icon_id:"))
                                  << icon.icon_id << " f_id:" << icon.f_id;
            continue;
        }
        ShadingIconItem *item = createIcon(icon);
        item->setStatus(status);
        item->setParentItem(floor);
        item->setPos(icon.x, icon.y);
        item->setRotation(icon.angle);
        item->setZValue(iconZ);
        // The whole rectangle takes the tap, transparent parts of the picture included.
        item->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
        // Icons built while a popup is open start switched off like the rest.
        item->setControlEnabled(controlEnabled);
        ShadingIconItem *overlay = createOverlay(item, icon);
        // The status chooses the picture and so the size; both items need theirs before centreOn
        // measures them.
        overlay->setStatus(work);
        centreOn(overlay, item);
        // The overlay fades from 0 to full at 750 ms and back to 0 at 1500 ms, over and over until
        // stopped. Its opacity is set to 0 below so that it stays hidden if the motor is idle.
        auto *blink = new QPropertyAnimation(overlay, "opacity", this);
        blink->setStartValue(0.0);
        blink->setKeyValueAt(0.5, 1.0);
        blink->setEndValue(0.0);
        blink->setDuration(1500);
        blink->setLoopCount(-1);
        overlay->setOpacity(0);
        if (work != 0) {
            qDebug().noquote() << logText(QStringLiteral("settings%KReady start animation icon_id:")) << icon.icon_id;
            blink->start();
        }
        connect(item, &ShadingIconItem::clicked, this, &MotorLayerView::showLayer);
        // Keyed by icon, not by owner: a blind placed twice has two entries, and ownerUpdated
        // changes both.
        itemHash.insert(icon.icon_id, {icon.owner_id, icon.icon_id, item, overlay, blink});
    }
    // A default QSize is invalid, so only the first build stores the size.
    if (!firstBuildView.isValid()) {
        const Singleton *s = Singleton::getInstance();
        firstBuildView = QSize(s->viewWidth, s->viewHeight);
    }
}

void MotorLayerView::prepareLayer()
{
    // The popup is reused for later taps, so its signals are connected just once.
    if (buttonsLayer)
        return;
    buttonsLayer = new ButtonsLayer(1);
    if (Singleton::getInstance()->cdType == Singleton::cdTypePhone)
        buttonsLayer->setSize(firstBuildView.width(), firstBuildView.height());
    buttonsLayer->init();
    frameGuard = buttonsLayer->frame;
    connect(buttonsLayer, &ButtonsLayer::closeButtonLayer, this, &MotorLayerView::closeLayer);
    connect(buttonsLayer, &ButtonsLayer::layerClosedSig, this, &MotorLayerView::layerClosed);
    connectRows();
}

void MotorLayerView::ownerUpdated(int owner_id, int status, int work)
{
    for (Entry &entry : itemHash) {
        if (entry.owner_id != owner_id || !entry.item || !entry.overlay)
            continue;
        entry.item->setStatus(status);
        entry.overlay->setStatus(work);
        if (work != 0) {
            // The new work picture may differ in size from the last one.
            centreOn(entry.overlay, entry.item);
            if (entry.blink->state() != QAbstractAnimation::Running)
                entry.blink->start();
        } else {
            entry.blink->stop();
        }
        // currIconId is already 0 during closing, so the text of a popup on its way out is left
        // alone.
        if (buttonsLayer && buttonsLayer->layerActive && entry.icon_id == currIconId)
            buttonsLayer->setItemText(owner_id, rowText(owner_id));
    }
}

void MotorLayerView::floorClicked()
{
    qDebug().noquote() << logText(QStringLiteral("floorClicked"));
    // Also called when the floor is switched; with no popup open there is nothing to do.
    if (currIconId != 0)
        closeLayer();
}

void MotorLayerView::setControlEnabled(bool enabled)
{
    // Stored for icons built later and for the check in showLayer. It does not emit
    // setControlEnabledSig; callers that want the other layers told emit it themselves.
    controlEnabled = enabled;
    for (const Entry &entry : qAsConst(itemHash)) {
        if (entry.item)
            entry.item->setControlEnabled(enabled);
    }
}

void MotorLayerView::closeLayer()
{
    qDebug().noquote() << logText(QStringLiteral("close%KLayer curr%KIconId:")) << currIconId;
    currIconId = 0;
    if (!buttonsLayer || !buttonsLayer->layerActive)
        return;
    // A closing already under way is left to finish. Otherwise the opening is stopped first, so
    // that the two do not move the frame at the same time.
    if (buttonsLayer->closeGroup->state() != QAbstractAnimation::Running) {
        buttonsLayer->openGroup->stop();
        buttonsLayer->closeGroup->start();
    }
}

void MotorLayerView::showLayer(int icon_id)
{
    if (!controlEnabled)
        return;
    qDebug().noquote() << logText(QStringLiteral("show%KLayer icon_id:")) << icon_id;
    // For an unknown icon value() gives an Entry with a null item, and the tap is dropped below.
    const Entry entry = itemHash.value(icon_id);
    if (currIconId >= 1 || !entry.item)
        return;
    startLayerAnimation(icon_id, Helper::calcItemCenterScreenPosition(entry.item));
}

QPoint MotorLayerView::popupTarget(QGraphicsItem *icon) const
{
    const Singleton *s = Singleton::getInstance();
    // Reads the popup's size, so the popup must exist and hold its row; startLayerAnimation calls
    // this after setupCompleted.
    return Helper::calcDimmerRgbGraphicPosition(icon, buttonsLayer->layerWidth(), buttonsLayer->layerHeight(),
                                                s->viewWidth, s->viewHeight);
}

void MotorLayerView::startLayerAnimation(int icon_id, QPoint point)
{
    qDebug().noquote() << logText(QStringLiteral("start%KLayerAnimation start anim icon_id:")) << icon_id << " point:"
                       << point;
    // Still true while the last popup is closing: its frame is in the scene and the plan is locked
    // until layerClosed.
    if (buttonsLayer && buttonsLayer->layerActive) {
        qDebug().noquote() << logText(QStringLiteral("start%KLayerAnimation NOT finished icon_id:")) << icon_id;
        return;
    }
    // Checked before anything is changed, so an icon without an owner leaves the plan unlocked.
    const int owner_id = popupOwner(icon_id);
    if (owner_id == 0)
        return;
    prepareLayer();
    addRow(owner_id);
    buttonsLayer->setupCompleted();
    currIconId = icon_id;
    const QPoint target = popupTarget(itemHash.value(icon_id).item);

    buttonsLayer->layerActive = true;
    mainView->getScene()->addItem(buttonsLayer->frame);
    buttonsLayer->frame->setPos(point);
    // Closing runs the same way back: with the icon at (300, 200) and the target at (100, 50), it
    // goes from (100, 50) to (300, 200).
    buttonsLayer->openPosAnimation->setStartValue(QPointF(point));
    buttonsLayer->openPosAnimation->setEndValue(QPointF(target));
    buttonsLayer->closePosAnimation->setStartValue(QPointF(target));
    buttonsLayer->closePosAnimation->setEndValue(QPointF(point));
    buttonsLayer->openGroup->start();

    // Remembered so that unlockPlan releases this very floor, even if another one is current by
    // then.
    lockedFloor = mainView->getCurrentFloorItem();
    if (lockedFloor)
        lockedFloor->setSendFloorClick(true);
    mainView->getScene()->setFloorSwipeDisabled(true);
    setControlEnabled(false);
    emit setControlEnabledSig(false);
}

void MotorLayerView::unlockPlan()
{
    // The frame is only taken out of the scene, not deleted, because the next opening adds it
    // again.
    if (buttonsLayer->frame->scene())
        buttonsLayer->frame->scene()->removeItem(buttonsLayer->frame);
    if (lockedFloor)
        lockedFloor->setSendFloorClick(false);
    lockedFloor = nullptr;
    mainView->getScene()->setFloorSwipeDisabled(false);
    buttonsLayer->layerActive = false;
    buttonsLayer->clearLayer();
}

void MotorLayerView::layerClosed(int layer_id)
{
    qDebug().noquote() << logText(QStringLiteral("%kLayerClosed icon_id:")) << layer_id;
    unlockPlan();
    setControlEnabled(true);
    emit setControlEnabledSig(true);
}

void MotorLayerView::deleteIcons()
{
    for (const Entry &entry : qAsConst(itemHash)) {
        // The animation is a child of the view, not of the icon, so it needs its own delete. The
        // overlay goes with its icon, and an icon the scene has already destroyed reads as null
        // here.
        delete entry.blink;
        delete entry.item.data();
    }
    itemHash.clear();
}

void MotorLayerView::clear()
{
    currIconId = 0;
    // Does the work of layerClosed at once instead of waiting for the closing animation. The
    // controls are switched on again only if this layer's popup had switched them off.
    if (buttonsLayer && buttonsLayer->layerActive) {
        buttonsLayer->openGroup->stop();
        buttonsLayer->closeGroup->stop();
        unlockPlan();
        setControlEnabled(true);
        emit setControlEnabledSig(true);
    }
    deleteIcons();
}
