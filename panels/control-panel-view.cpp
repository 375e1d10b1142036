/*
 * Shows the panel icons on the floors and runs the one popup they share. A tap goes through
 * showButtonsLayer to startButtonLayerAnimation, which fills the popup from the model, starts the
 * opening animation and locks the plan; closeButtonLayer starts the closing one, and
 * buttonLayerClosed releases the locks when the popup reports that it is closed. currIconId names
 * the icon whose popup is open or closing, 0 when there is none. Whatever takes the locks on
 * opening has to be undone both in buttonLayerClosed and in clear, which skips the animation.
 */
#include "panels/control-panel-view.h"

#include "core/helper.h"
#include "core/request.h"
#include "core/singleton.h"
#include "floorplan/back-rect-item.h"
#include "floorplan/floor-item.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/graphics-buttons.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/main-view.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "panels/control-panel-mgr.h"
#include "panels/ctrl-panel-item.h"

#include <QDebug>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {
const qreal iconZ = 2;
// Rights that let a user with a password login use the temperature functions.
const int tempRightA = 110;
const int tempRightB = 111;

// Holding either right is enough to see the temperature functions, and with an authMode other than
// 2 nothing is hidden.
bool tempFunctionsHidden()
{
    const Singleton *s = Singleton::getInstance();
    return s->authMode == 2 && !s->userRights.contains(tempRightA) && !s->userRights.contains(tempRightB);
}
} // namespace

ControlPanelView::ControlPanelView(QObject *parent, MainView *mainView, FloorMgr *floorMgr, ControlPanelMgr *mgr)
    : QObject(parent)
    , mainView(mainView)
    , floorMgr(floorMgr)
    , mgr(mgr)
{
}

ControlPanelView::~ControlPanelView()
{
    deleteIcons();
    // A scene deletes the items it still holds, so the frame may be gone before this object. The
    // guard is null then and the frame is not touched; otherwise it leaves the scene before the
    // layer is deleted.
    if (frameGuard && buttonsLayer->frame->scene())
        buttonsLayer->frame->scene()->removeItem(buttonsLayer->frame);
    delete buttonsLayer;
}

void ControlPanelView::settingsControlPanelReady()
{
    // An open popup belongs to an icon that is about to be deleted, so its locks are released
    // first.
    if (currIconId != 0)
        clear();
    deleteIcons();
    if (floorMgr && mainView) {
        for (FloorDataStruct *floor : floorMgr->floors()) {
            // The slot runs on every transfer and may meet the same floors again; the unique
            // connection keeps one tap from calling floorClicked twice.
            if (FloorItem *item = mainView->getFloorItem(floor->f_id))
                connect(item, &FloorItem::floorClicked, this, &ControlPanelView::floorClicked, Qt::UniqueConnection);
        }
    }
    for (const ControlPanelIconData &icon : qAsConst(mgr->iconMap)) {
        QGraphicsItem *floor = floorMgr ? floorMgr->getMainViewFloorItem(icon.f_id) : nullptr;
        if (!floor) {
            qWarning() << "ControlPanelView::settingsControlPanelReady icon on an unknown floor, icon_id:"
                       << icon.icon_id << " f_id:" << icon.f_id;
            continue;
        }
        auto *item = new CtrlPanelItem(icon.icon_id, icon.eid, icon.scale_x, icon.scale_y);
        // As a child of the floor the icon takes its position in floor coordinates and is deleted
        // along with the floor. That is why items holds guarded pointers.
        item->setParentItem(floor);
        item->setPos(icon.x, icon.y);
        item->setRotation(icon.angle);
        item->setZValue(iconZ);
        // A new icon starts enabled or not as the view currently is, since another popup may have
        // switched the icons off.
        item->setControlEnabled(controlEnabled);
        connect(item, &CtrlPanelItem::clicked, this, &ControlPanelView::showButtonsLayer);
        items.insert(icon.icon_id, item);
    }
    // A default QSize is invalid, so the size is taken at the first build and kept;
    // prepareButtonsLayer uses it on phones.
    if (!firstBuildView.isValid()) {
        const Singleton *s = Singleton::getInstance();
        firstBuildView = QSize(s->viewWidth, s->viewHeight);
    }
}

void ControlPanelView::prepareButtonsLayer()
{
    // The layer is reused for every icon, so its signals are connected once. A second pass would
    // send each press twice.
    if (buttonsLayer)
        return;
    buttonsLayer = new ButtonsLayer(1);
    if (Singleton::getInstance()->cdType == Singleton::cdTypePhone)
        buttonsLayer->setSize(firstBuildView.width(), firstBuildView.height());
    buttonsLayer->init();
    frameGuard = buttonsLayer->frame;
    connect(buttonsLayer, &ButtonsLayer::closeButtonLayer, this, &ControlPanelView::closeButtonLayer);
    connect(buttonsLayer, &ButtonsLayer::layerClosedSig, this, &ControlPanelView::buttonLayerClosed);
    const struct
    {
        void (ButtonsLayer::*signal)(int);
        int mode;
    } presses[] = {{&ButtonsLayer::upShortClicked, 1},  {&ButtonsLayer::downShortClicked, 2},
                   {&ButtonsLayer::upLongPressed, 3},   {&ButtonsLayer::upLongReleased, 4},
                   {&ButtonsLayer::downLongPressed, 5}, {&ButtonsLayer::downLongReleased, 6},
                   {&ButtonsLayer::stopClicked, 7}};
    for (const auto &press : presses) {
        // Copied for the lambda, which outlives the loop's reference to the table entry.
        const int mode = press.mode;
        connect(buttonsLayer, press.signal, this, [this, mode](int funct_id) { sendPanelXml(funct_id, mode); });
    }
    // The scene reports vertical moves to bckButtonYCord just while the open popup is pressed; the
    // release switches the reports off again.
    connect(buttonsLayer, &ButtonsLayer::layerPressed, this, [this] {
        if (buttonsLayer->layerActive)
            mainView->getScene()->setSendBckButtonYCord(true);
    });
    connect(buttonsLayer, &ButtonsLayer::layerReleased, this,
            [this] { mainView->getScene()->setSendBckButtonYCord(false); });
    connect(mainView->getScene(), &MGraphicsScene::bckButtonYCord, this, &ControlPanelView::bckButtonYCord);
}

bool ControlPanelView::addFunctions(int vrm_id)
{
    const auto unit = mgr->vrmMap.constFind(vrm_id);
    if (unit == mgr->vrmMap.cend()) {
        qWarning() << "ControlPanelView::addFunctions there is no vrm_id:" << vrm_id;
        return false;
    }
    const bool hideTemp = tempFunctionsHidden();
    for (const ControlPanelFunctionData &slot : unit->functions) {
        // A hidden function leaves its order_id out; the other rows keep theirs.
        if (hideTemp && slot.temp_function != 0)
            continue;
        buttonsLayer->addItem(slot.funct_id, slot.order_id, slot.description, slot.button_eid, slot.upShortActive,
                              slot.upLongActive, slot.downShortActive, slot.downLongActive, slot.stopActive);
    }
    buttonsLayer->setupCompleted();
    return true;
}

void ControlPanelView::showButtonsLayer(int icon_id)
{
    // The icons of this view share one popup, so a tap is dropped while the controls are off or
    // another icon still holds it.
    if (!controlEnabled)
        return;
    if (currIconId != 0) {
        qDebug() << "ControlPanelView::showButtonsLayer currIconId:" << currIconId << " abort";
        return;
    }
    CtrlPanelItem *item = items.value(icon_id);
    if (!item)
        return;
    startButtonLayerAnimation(icon_id, Helper::calcItemCenterScreenPosition(item));
}

void ControlPanelView::startButtonLayerAnimation(int icon_id, QPoint point)
{
    prepareButtonsLayer();
    if (buttonsLayer->layerActive)
        return;
    // This check comes before any lock is taken, so a failure leaves the plan usable and
    // currIconId at 0.
    if (!addFunctions(mgr->iconMap.value(icon_id).vrm_id)) {
        buttonsLayer->clearLayer();
        return;
    }
    const Singleton *s = Singleton::getInstance();
    // Device types other than panel PC and tablet keep the target at the top left corner, (0, 0).
    QPoint target(0, 0);
    if (s->cdType == Singleton::cdTypePanelPc || s->cdType == Singleton::cdTypeTablet)
        target = Helper::calcDimmerRgbGraphicPosition(items.value(icon_id), buttonsLayer->layerWidth(),
                                                      buttonsLayer->layerHeight(), s->viewWidth, s->viewHeight);
    buttonsLayer->rowsItem->setY(0);
    buttonsLayer->layerActive = true;
    mainView->getScene()->addItem(buttonsLayer->frame);
    buttonsLayer->frame->setPos(point);
    // Opening moves the frame from the icon to the target and closing goes the same way back. The
    // ends depend on the tapped icon, so they are set at every opening.
    buttonsLayer->openPosAnimation->setStartValue(QPointF(point));
    buttonsLayer->openPosAnimation->setEndValue(QPointF(target));
    buttonsLayer->closePosAnimation->setStartValue(QPointF(target));
    buttonsLayer->closePosAnimation->setEndValue(QPointF(point));
    buttonsLayer->openGroup->start();

    setControlEnabled(false);
    // Remembered so that unlockPlan releases this very floor, even if another one is current by
    // then.
    lockedFloor = mainView->getCurrentFloorItem();
    if (lockedFloor)
        lockedFloor->setSendFloorClick(true);
    mainView->getScene()->setFloorSwipeDisabled(true);
    currIconId = icon_id;
    emit setControlEnabledSig(false);
}

void ControlPanelView::bckButtonYCord(int y)
{
    // The rows stay put unless their data under key 3 is 1.
    if (!buttonsLayer || !buttonsLayer->layerActive || buttonsLayer->rowsItem->data(3).toInt() != 1)
        return;
    // Keeps y between visible - rows and 0. With 400 visible and 1000 of rows the range is -600 to
    // 0: from -580 a move of -50 stops at -600, from -20 a move of 50 stops at 0. Rows of 300 fit,
    // so y = 0 is not above 100 and they stay.
    const int c = int(buttonsLayer->rowsItem->y());
    const int visible = buttonsLayer->layerHeight();
    const int rows = int(buttonsLayer->rowsItem->rect().height());
    int moved = c;
    if (y > 0 && c < 0)
        moved = qMin(0, c + y);
    else if (y < 0 && c > visible - rows)
        moved = qMax(visible - rows, c + y);
    buttonsLayer->rowsItem->setY(moved);
}

void ControlPanelView::closeButtonLayer()
{
    qDebug() << "ControlPanelView::closeButtonLayer currIconId:" << currIconId;
    if (!buttonsLayer || !buttonsLayer->layerActive)
        return;
    mainView->getScene()->setSendBckButtonYCord(false);
    // A repeated call does not restart a closing that is under way. The opening is stopped first
    // because both animations move the same frame. The plan stays locked until buttonLayerClosed.
    if (buttonsLayer->closeGroup->state() != QAbstractAnimation::Running) {
        buttonsLayer->openGroup->stop();
        buttonsLayer->closeGroup->start();
    }
}

// Needs an existing buttonsLayer. It leaves currIconId and the icons' state to the callers, and
// clears the rows so that the next opening starts with an empty layer.
void ControlPanelView::unlockPlan()
{
    if (buttonsLayer->frame->scene())
        buttonsLayer->frame->scene()->removeItem(buttonsLayer->frame);
    buttonsLayer->layerActive = false;
    if (lockedFloor)
        lockedFloor->setSendFloorClick(false);
    lockedFloor = nullptr;
    mainView->getScene()->setFloorSwipeDisabled(false);
    mainView->getScene()->setSendBckButtonYCord(false);
    buttonsLayer->clearLayer();
}

void ControlPanelView::buttonLayerClosed(int layer_id)
{
    qDebug() << "ControlPanelView::buttonLayerClosed layer_id:" << layer_id;
    // The signal goes last, so its receivers find the plan unlocked and currIconId back at 0.
    unlockPlan();
    setControlEnabled(true);
    currIconId = 0;
    emit setControlEnabledSig(true);
}

void ControlPanelView::floorClicked()
{
    if (currIconId != 0)
        closeButtonLayer();
}

void ControlPanelView::vrmFunctionUpdated(int vrm_id)
{
    if (!mgr->vrmMap.contains(vrm_id)) {
        qWarning() << "ControlPanelView::vrmFunctionUpdated there is no vrm_id:" << vrm_id;
        return;
    }
    // Popups of icons on other units stay open.
    if (currIconId != 0 && mgr->iconMap.value(currIconId).vrm_id == vrm_id)
        closeButtonLayer();
}

void ControlPanelView::setControlEnabled(bool enabled)
{
    controlEnabled = enabled;
    for (const QPointer<CtrlPanelItem> &item : qAsConst(items)) {
        if (item)
            item->setControlEnabled(enabled);
    }
}

void ControlPanelView::sendPanelXml(int funct_id, int button_mode)
{
    Request request(QStringLiteral("panel"), QStringLiteral("button"));
    request.setAttribute(QStringLiteral("funct_id"), funct_id);
    request.setAttribute(QStringLiteral("button_mode"), button_mode);
    emit sendToServer(request.document());
}

void ControlPanelView::deleteIcons()
{
    // Icons already deleted with their floor read as null, and deleting null does nothing.
    for (const QPointer<CtrlPanelItem> &item : qAsConst(items))
        delete item.data();
    items.clear();
}

void ControlPanelView::clear()
{
    if (buttonsLayer && buttonsLayer->layerActive) {
        // Both animations stop before the frame leaves the scene. The steps after that match
        // buttonLayerClosed, without waiting for the closing to run.
        buttonsLayer->openGroup->stop();
        buttonsLayer->closeGroup->stop();
        unlockPlan();
        setControlEnabled(true);
        currIconId = 0;
        emit setControlEnabledSig(true);
    }
    currIconId = 0;
    deleteIcons();
}
