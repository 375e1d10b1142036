/*
 * Keeps the room icons on the floors in step with the room data and runs the single popup that
 * opens on a tapped icon. settingsRoomsReady builds the icons into roomTempItems by icon id and
 * into iconsByRoom by room, and the room updates go through the second map, since a room can have
 * several icons. An update also reaches the popup when it shows the room or program concerned.
 * currIconId is 0 while no popup is open; openView locks the icons and floor swiping, and
 * viewClosed undoes this once the popup has closed.
 */
#include "heating/temp-view.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/floor-item.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/main-view.h"
#include "heating/draw-program.h"
#include "heating/room-mgr.h"
#include "heating/segment-asked-temp.h"
#include "heating/temp-room-info.h"
#include "heating/temp-view-elements.h"

#include <QDebug>

TempView::TempView(QObject *parent, MainView *mainView, RoomMgr *roomMgr, TempProgMgr *programs,
                   SegmentAskedTemp *askedTemp)
    : QObject(parent)
    , mainView(mainView)
    , roomMgr(roomMgr)
    , programs(programs)
    , askedTemp(askedTemp)
{
    // A change sent from the popup or the heating page, or given up.
    connect(askedTemp, &SegmentAskedTemp::shownChanged, this, [this](int sp_id) { programRoomsShowAsked(sp_id); });
}

TempView::~TempView()
{
    deleteIcons();
}

RoomTempItem *TempView::iconItem(int icon_id) const
{
    return roomTempItems.value(icon_id).item;
}

void TempView::deleteIcons()
{
    for (const RoomTempViewStruct &entry : qAsConst(roomTempItems))
        delete entry.item;
    // Both maps are emptied together: iconsByRoom holds keys of roomTempItems, and a key left
    // behind would make itemsOf return the item of a default entry.
    roomTempItems.clear();
    iconsByRoom.clear();
}

// A second build (every first transfer of a connection) replaces the icons
// and keeps the one popup. The popup is made on its first opening, at the
// size the view had at the first build.
void TempView::settingsRoomsReady()
{
    qDebug() << "TempView::settingsRoomsReady roomMgr->roomIconMap.count:" << roomMgr->roomIconMap.count();
    // An open popup is shut at once, which runs viewClosed and sets currIconId back to 0; left
    // non-zero, it would make openView refuse each tap on the new icons.
    if (info)
        info->dismiss();
    deleteIcons();
    for (const RoomIconStruct &record : qAsConst(roomMgr->roomIconMap)) {
        const RoomIconStruct *icon = &record;
        // Id 0 is what currIconId uses for no open popup, so a record with it cannot have an icon.
        if (icon->icon_id <= 0)
            continue;
        RoomTempViewStruct entry;
        entry.room_id = icon->room_id;
        entry.f_id = icon->f_id;
        entry.icon_id = icon->icon_id;
        entry.eid = icon->eid;
        FloorItem *floor = mainView ? mainView->getFloorItem(icon->f_id) : nullptr;
        entry.item = new RoomTempItem(floor, icon->icon_id, icon->scale_x, icon->scale_y);
        entry.item->setOther(icon->other[0], icon->other[1], icon->other[2], icon->other[3]);
        // The eid and the mode come before initItem, which builds the picture key from them. The
        // texts and the enabled flag come after it, because RoomTempItem ignores those calls while
        // it has no picture.
        entry.item->setEid(icon->eid);
        connect(entry.item, &RoomTempItem::clicked, this, &TempView::openView);
        entry.item->setTempMode(int(roomMgr->getTempMode(icon->room_id)));
        entry.item->initItem(icon->x, icon->y);
        entry.item->setTempItem(roomMgr->getTempForRoom(icon->room_id));
        entry.item->setATempItem(askedTemp->roomAsked(icon->room_id));
        entry.item->setControlEnabled(controlEnabled);
        roomTempItems.insert(icon->icon_id, entry);
        iconsByRoom[entry.room_id].append(icon->icon_id);
    }
    takePopupSize();
    // Dropped first, or a floor item that survives the rebuild would deliver each click twice.
    for (const QMetaObject::Connection &c : qAsConst(floorConnections))
        disconnect(c);
    floorConnections.clear();
    if (FloorMgr *floorMgr = roomMgr->getFloorMgr()) {
        for (const FloorDataStruct *floor : floorMgr->floors()) {
            if (floor->item)
                floorConnections << connect(floor->item, &FloorItem::floorClicked, this, &TempView::floorClicked);
        }
    }
}

void TempView::takePopupSize()
{
    if (!popupSize.isValid())
        popupSize = Helper::infoPopupSize();
}

void TempView::createRoomInfo()
{
    if (info)
        return;
    takePopupSize();
    info = new TempRoomInfo(this, roomMgr, programs, askedTemp);
    info->setSize(popupSize.width(), popupSize.height());
    info->init();
    connect(info, &TempRoomInfo::closed, this, &TempView::viewClosed);
    connect(info, &TempRoomInfo::tempConfigForRoom, this, &TempView::tempConfigForRoom);
    connect(info, &TempRoomInfo::editProgram, this, &TempView::editProgram);
}

void TempView::settingsRoomsUpdated()
{
    // The keys are a copy and each id is looked up again, so the loop survives an update that
    // changes the map.
    const QList<int> icons = roomTempItems.keys();
    for (int icon_id : icons) {
        if (!roomTempItems.contains(icon_id))
            continue;
        const int room_id = roomTempItems.value(icon_id).room_id;
        updateTemp(room_id);
        updateTempMode(room_id);
        updateTempProgForRoom(room_id);
    }
}

void TempView::clear()
{
    if (info)
        info->dismiss();
    deleteIcons();
    for (const QMetaObject::Connection &c : qAsConst(floorConnections))
        disconnect(c);
    floorConnections.clear();
}

bool TempView::popupShowsRoom(int room_id) const
{
    // False from hideInfo on, although the room id is kept while the popup fades, so a fading
    // popup is not redrawn.
    return info && info->isShown() && info->getRoomId() == room_id;
}

QList<RoomTempItem *> TempView::itemsOf(int room_id) const
{
    QList<RoomTempItem *> items;
    const QList<int> icons = iconsByRoom.value(room_id);
    for (int icon_id : icons)
        items.append(roomTempItems.value(icon_id).item);
    return items;
}

// What the room's asked temperature shows wherever it is drawn: the last
// change sent for its segment while it waits, else what the controller holds.
void TempView::iconsShowAsked(int room_id)
{
    const int asked = askedTemp->roomAsked(room_id);
    for (RoomTempItem *item : itemsOf(room_id))
        item->updateAskedTemp(asked);
}

void TempView::updateTemp(int room_id)
{
    const int temp = roomMgr->getTempForRoom(room_id);
    for (RoomTempItem *item : itemsOf(room_id))
        item->updateTemp(temp);
    iconsShowAsked(room_id);
    if (popupShowsRoom(room_id)) {
        info->updateTemp(temp);
        info->updateWheel(roomMgr->getWheelForRoom(room_id));
    }
}

void TempView::updateTempMode(int room_id)
{
    const int mode = int(roomMgr->getTempMode(room_id));
    for (RoomTempItem *item : itemsOf(room_id))
        item->updateTempMode(mode);
    iconsShowAsked(room_id);
    // The new mode may swap the graph for a notice or back, so the content is rebuilt as a whole.
    if (popupShowsRoom(room_id))
        redrawRoomInfo();
}

void TempView::updateProgram(int sp_id)
{
    for (auto it = iconsByRoom.constBegin(); it != iconsByRoom.constEnd(); ++it) {
        if (roomMgr->getSpIdForRoom(it.key()) == sp_id)
            iconsShowAsked(it.key());
    }
    // getSpId is 0 while a notice is shown, so a change of a program with a non-zero id redraws
    // just a popup with a graph.
    if (info && info->isShown() && info->getSpId() == sp_id)
        redrawRoomInfo();
}

void TempView::updateTempProgForRoom(int room_id)
{
    iconsShowAsked(room_id);
    if (popupShowsRoom(room_id))
        redrawRoomInfo();
}

// The controller told a segment of sp_id for room_id: the room and every
// room on the program show theirs, each with its own offset and mode.
void TempView::updateAskedTemp(int room_id, int sp_id)
{
    // The room is refreshed by itself because it need not be on sp_id at this moment; the loop
    // covers just rooms whose current program is sp_id.
    iconsShowAsked(room_id);
    programRoomsShowAsked(sp_id);
    if (popupShowsRoom(room_id) || (info && info->isShown() && info->getSpId() == sp_id))
        info->programGraph()->updateProgram();
}

void TempView::updateProgramSeq(int sp_id)
{
    programRoomsShowAsked(sp_id);
}

void TempView::programRoomsShowAsked(int sp_id)
{
    for (auto it = iconsByRoom.constBegin(); it != iconsByRoom.constEnd(); ++it) {
        if (roomMgr->getSpIdForRoom(it.key()) == sp_id)
            iconsShowAsked(it.key());
    }
}

void TempView::tempHistoryUpdated(int room_id)
{
    if (info && info->isShown())
        info->tempHistoryUpdated(room_id);
}

void TempView::setDateTime(QDateTime time)
{
    dateTime = time;
}

void TempView::updateTimeTick(QDateTime time)
{
    dateTime = time;
    if (info && info->isShown())
        info->updateTime(time);
}

void TempView::dayShift(int)
{
    if (info && info->isShown())
        redrawRoomInfo();
}

void TempView::setControlEnabled(bool enabled)
{
    qDebug() << "TempView::setControlEnabled controlEnabled:" << enabled;
    // An open popup only starts to close here; viewClosed runs after the fade and gives the icons
    // the value stored below, so they stay disabled.
    if (!enabled)
        closeAllViews();
    controlEnabled = enabled;
    for (const RoomTempViewStruct &entry : qAsConst(roomTempItems))
        entry.item->setControlEnabled(enabled);
}

void TempView::floorClicked()
{
    // While the popup fades currIconId is still set, but closeAllViews then does nothing, as
    // isShown is already false.
    if (currIconId != 0)
        closeAllViews();
}

void TempView::closeAllViews()
{
    if (info && info->isShown())
        info->hideInfo();
}

void TempView::showContent(int mode, const char *warning)
{
    switch (mode) {
    case 0:
        info->showDisabledInfo();
        break;
    case 1:
    case 2:
    case 3:
        info->showProgramInfo();
        break;
    case 4:
        info->showVentInfo();
        break;
    default:
        // An unknown mode leaves the content as it was and only logs.
        qWarning() << warning << mode;
    }
}

// currIconId stays set until the popup has closed, so a tap while it fades
// out is refused like one while it is shown.
void TempView::openView(int icon_id)
{
    if (!roomTempItems.contains(icon_id))
        return;
    if (currIconId != 0) {
        // info exists here, since currIconId gets its value after createRoomInfo.
        qDebug() << "TempView::openView view already opened for room_id:" << info->getRoomId();
        return;
    }
    const RoomTempViewStruct entry = roomTempItems.value(icon_id);
    BaseItem *picture = entry.item->picture();
    MGraphicsScene *scene = mainView ? mainView->getScene() : nullptr;
    if (!picture || !scene)
        return;
    createRoomInfo();
    // setRoom comes before showContent, which reads the room's program, offset and temperature by
    // the stored room id, and the points come before showInfo, which hands them to the frame.
    info->setRoom(icon_id, entry.room_id, dateTime);
    info->setStartPoint(Helper::calcItemCenterScreenPosition(picture));
    const Singleton *s = Singleton::getInstance();
    if (s->cdType == Singleton::cdTypePhone)
        info->setEndPoint(QPoint(0, 0));
    else
        info->setEndPoint(Helper::calcDimmerRgbGraphicPosition(picture, popupSize.width(), popupSize.height(),
                                                               s->viewWidth, s->viewHeight));
    showContent(int(roomMgr->getTempMode(entry.room_id)), "TempView::openView UNKNOWN room tempMode:");
    info->showInfo(scene);
    currIconId = icon_id;
    if (FloorItem *floor = mainView->getCurrentFloorItem())
        floor->setSendFloorClick(true);
    scene->setFloorSwipeDisabled(true);
    // Only the icons are locked; the member controlEnabled keeps the wanted state, and viewClosed
    // restores the icons from it.
    for (const RoomTempViewStruct &other : qAsConst(roomTempItems))
        other.item->setControlEnabled(false);
    emit setControlEnabledSig(false);
}

void TempView::viewClosed()
{
    // A closed signal without an open icon is ignored, so the floor and icons are restored once
    // for each opening.
    if (currIconId == 0)
        return;
    if (FloorItem *floor = mainView->getCurrentFloorItem())
        floor->setSendFloorClick(false);
    if (MGraphicsScene *scene = mainView->getScene())
        scene->setFloorSwipeDisabled(false);
    currIconId = 0;
    // The stored value is used, not true, because control may have been switched off while the
    // popup was open.
    for (const RoomTempViewStruct &entry : qAsConst(roomTempItems))
        entry.item->setControlEnabled(controlEnabled);
    emit setControlEnabledSig(true);
}

void TempView::redrawRoomInfo()
{
    // The notice methods leave the graph's items in place, so the old graph is removed before the
    // content for the current mode is chosen. Callers check first that info exists and is shown.
    info->programGraph()->deleteProgram();
    showContent(int(roomMgr->getTempMode(info->getRoomId())), "TempView::redrawRoomInfo UNKNOWN room tempMode:");
}
