/*
 * Places the circuit icons on their floor pictures, passes circuit changes on to the icons and to
 * an open popup, and opens the dimmer or RGB popup on a hold. iconTable finds an item by icon id
 * and iconsByCircuit finds the icons of a circuit; settingsCircuitsReady() fills both and also
 * sets the popupWidth that the popups are built with. A hold goes through preparePopup(), which
 * makes the plan ready with popupOpening(); closing or dismissing the popup leads to
 * popupClosed(), which undoes that.
 */
#include "lighting/light-view.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "core/message-handler.h"
#include "core/singleton.h"
#include "floorplan/circuit-item.h"
#include "floorplan/floor-item.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/main-view.h"
#include "heating/room-mgr.h"
#include "lighting/circuit-mgr.h"
#include "lighting/light-view-dimmer.h"
#include "lighting/popup-slider.h"

#include <QDebug>
#include <QLoggingCategory>

#include <set>
#include <tuple>

namespace {
// Light-circuit icons stand above the room temperature icons.
const qreal circuitZ = 2.5;
} // namespace

LightView::LightView(QObject *parent, MainView *mainView, RoomMgr *roomMgr, CircuitMgr *circuitMgr)
    : QObject(parent)
    , mainView(mainView)
    , roomMgr(roomMgr)
    , circuitMgr(circuitMgr)
{
}

LightViewDimmer *LightView::readyDimmer()
{
    // The object is made and connected once, as connecting again would relay each signal twice.
    // Its items are built again whenever dimmerBuilt is false, and the program list is handed over
    // before init() so that the first build has it.
    if (!dimmer) {
        dimmer = new LightViewDimmer(this, mainView);
        dimmer->setLedPrograms(ledPrograms);
        connect(dimmer, &LightViewDimmer::dimmerPosition, this, &LightView::dimmerPosition);
        connect(dimmer, &LightViewDimmer::dimmerProgram, this, &LightView::dimmerProgram);
        connect(dimmer, &LightViewDimmer::dimmerClosed, this, &LightView::dimmerClosed);
    }
    if (!dimmerBuilt) {
        dimmer->init(popupWidth);
        dimmerBuilt = true;
    }
    return dimmer;
}

LightViewRgb *LightView::readyRgb()
{
    if (!rgb) {
        rgb = new LightViewRgb(this, mainView);
        rgb->setRgbPrograms(rgbPrograms);
        rgb->setRgbColors(rgbColors);
        connect(rgb, &LightViewRgb::rgbPosition, this, &LightView::rgbPosition);
        connect(rgb, &LightViewRgb::rgbProgram, this, &LightView::rgbProgram);
        connect(rgb, &LightViewRgb::rgbColor, this, &LightView::rgbColor);
        connect(rgb, &LightViewRgb::rgbClosed, this, &LightView::rgbClosed);
    }
    if (!rgbBuilt) {
        rgb->init(popupWidth);
        rgbBuilt = true;
    }
    return rgb;
}

bool LightView::popupOpen() const
{
    return (dimmer && dimmer->isOpen()) || (rgb && rgb->isOpen());
}

// Out of the scene at once, and the plan usable again when one was open.
void LightView::dismissPopups()
{
    // This is read before the dismiss calls because they clear the open state. A dismissed popup
    // does not report that it closed, so popupClosed() is called here, and only if a popup had
    // changed the plan's state.
    const bool wasOpen = popupOpen();
    if (dimmer)
        dimmer->dismiss();
    if (rgb)
        rgb->dismiss();
    if (wasOpen)
        popupClosed();
}

CircuitItem *LightView::iconItem(int icon_id) const
{
    // An unknown id gives a default entry, and the QPointer turns null when its item is deleted,
    // for example along with its floor picture; both cases return nullptr.
    return iconTable.value(icon_id).item.data();
}

void LightView::settingsLoaded()
{
    settingsRoomsReady();
    settingsCircuitsReady();
}

void LightView::settingsRoomsReady()
{
    // The old connections go first, as a floor connected twice would run floorClicked() twice for
    // one click.
    for (const QMetaObject::Connection &c : qAsConst(floorConnections))
        disconnect(c);
    floorConnections.clear();
    FloorMgr *floorMgr = roomMgr ? roomMgr->getFloorMgr() : nullptr;
    if (!floorMgr)
        return;
    for (const FloorDataStruct *floor : floorMgr->floors()) {
        if (floor->item)
            floorConnections << connect(floor->item, &FloorItem::floorClicked, this, &LightView::floorClicked);
    }
}

void LightView::loadCircuitPixmap()
{
    // Many icons share a picture: each one is registered once.
    std::set<std::tuple<int, int, int>> registered;
    for (const CircuitIconStruct &icon : circuitMgr->icons()) {
        const std::tuple<int, int, int> picture(icon.eid, icon.scale_x, icon.scale_y);
        // The second member is false for a picture already seen. Three icons with the same eid and
        // scale thus register four pictures, one per state, and not twelve.
        if (!registered.insert(picture).second)
            continue;
        for (int state = 0; state < 4; ++state) {
            const QString key = Helper::iconKey(IconCircuit, icon.eid, state, icon.scale_x, icon.scale_y);
            Helper::pixToDict(key + QStringLiteral(".png"), key);
        }
    }
}

void LightView::deleteIcons()
{
    // An item that already went with its floor reads as null here, and deleting null does nothing.
    // Both tables are cleared together, so that iconsByCircuit names no icon that iconTable has
    // lost.
    for (const CircuitIconEntry &entry : qAsConst(iconTable))
        delete entry.item.data();
    iconTable.clear();
    iconsByCircuit.clear();
}

void LightView::settingsCircuitsReady()
{
    dismissPopups();
    loadCircuitPixmap();
    deleteIcons();
    FloorMgr *floorMgr = roomMgr ? roomMgr->getFloorMgr() : nullptr;
    for (const CircuitIconStruct &icon : circuitMgr->icons()) {
        const CircuitCircStruct *circuit = circuitMgr->getCircuitCircStruct(icon.lc_id);
        if (!circuit)
            continue;
        QGraphicsItem *floor = floorMgr ? floorMgr->getMainViewFloorItem(icon.f_id) : nullptr;
        // An icon needs a circuit and a floor picture to stand on. Without either it enters
        // neither table, and later updates pass it by.
        if (!floor) {
            qWarning() << "LightView::settingsCircuitsReady no floor picture f_id:" << icon.f_id
                       << " icon_id:" << icon.icon_id;
            continue;
        }
        qCDebug(lcDefault) << "LightView::settingsCircuitsReady lc_id:" << icon.lc_id << " icon_id:" << icon.icon_id;
        auto *item = new CircuitItem(icon.lc_id, icon.icon_id, icon.eid, icon.scale_x, icon.scale_y);
        item->setData(1, int(IconCircuit));
        item->setData(2, icon.icon_id);
        item->setGradient(icon.gradient);
        if (circuit->dimmer)
            item->setDimmer(true, CircuitItem::dimmerLevel(circuit->dimmer_val, circuit->dimmer_upt));
        if (circuit->rgb)
            item->setRgb(true, circuit->rgb_val);
        item->setOpaqueArea(icon.ta);
        item->setStatus(circuit->status);
        item->setProgram(circuit->prog_id);
        item->setRotation(icon.angle);
        // The floor becomes the parent, so x and y are in its coordinates and the icon moves,
        // scales and is deleted with it.
        item->setParentItem(floor);
        item->setPos(icon.x, icon.y);
        item->setZValue(circuitZ);
        // Icons rebuilt while the layer is switched off must stay off, so they take the last state
        // given to setControlEnabled().
        item->setControlEnabled(controlEnabled);
        connect(item, &CircuitItem::circuitClicked, this, &LightView::circuitClicked);
        connect(item, &CircuitItem::dimmerPressed, this, &LightView::dimmerPressed);
        connect(item, &CircuitItem::rgbPressed, this, &LightView::rgbPressed);
        iconTable.insert(icon.icon_id, {icon.lc_id, icon.icon_id, item});
        iconsByCircuit[icon.lc_id].append(icon.icon_id);
    }
    // The popups are built for this installation by the first hold that
    // opens them, as wide as the view is now.
    popupWidth = PopupSlider::popupWidth();
    // The popup objects stay; clearing the flags makes readyDimmer() and readyRgb() run init()
    // again with the new width.
    dimmerBuilt = false;
    rgbBuilt = false;
}

void LightView::settingsCircuitsUpdated()
{
    for (const CircuitIconEntry &entry : qAsConst(iconTable)) {
        const CircuitCircStruct *circuit = circuitMgr->getCircuitCircStruct(entry.lc_id);
        if (!circuit || !entry.item)
            continue;
        entry.item->setStatus(circuit->status);
        entry.item->setProgram(circuit->prog_id);
        if (circuit->dimmer)
            entry.item->setDimmerVal(CircuitItem::dimmerLevel(circuit->dimmer_val, circuit->dimmer_upt));
        else if (circuit->rgb)
            entry.item->setRgbVal(circuit->rgb_val);
    }
}

void LightView::clear()
{
    dismissPopups();
    deleteIcons();
    for (const QMetaObject::Connection &c : qAsConst(floorConnections))
        disconnect(c);
    floorConnections.clear();
}

void LightView::setControlEnabled(bool enable)
{
    controlEnabled = enable;
    for (const CircuitIconEntry &entry : qAsConst(iconTable)) {
        if (entry.item)
            entry.item->setControlEnabled(enable);
    }
}

void LightView::floorClicked()
{
    qCDebug(lcDefault) << "LightView::floorClicked";
    // Closing leads through the popup's closed signal to popupClosed(), so nothing else has to be
    // restored here.
    if (dimmer && dimmer->isOpen())
        dimmer->closeDimmer();
    if (rgb && rgb->isOpen())
        rgb->closeRgb();
}

void LightView::setLedPrograms(QList<int> prog_ids)
{
    ledPrograms = prog_ids;
    if (dimmer)
        dimmer->setLedPrograms(prog_ids);
}

void LightView::setRgbPrograms(QList<int> prog_ids)
{
    rgbPrograms = prog_ids;
    if (rgb)
        rgb->setRgbPrograms(prog_ids);
}

void LightView::setRgbColors(QList<LightColor> colors)
{
    rgbColors = colors;
    if (rgb)
        rgb->setRgbColors(colors);
}

QList<int> LightView::iconsOf(int lc_id) const
{
    QList<int> ids;
    const QList<int> placed = iconsByCircuit.value(lc_id);
    for (int icon_id : placed) {
        // Ids whose item is gone are left out, so callers can use iconItem() on the result without
        // a null check.
        if (iconItem(icon_id))
            ids.append(icon_id);
    }
    return ids;
}

void LightView::setCircuitStatus(int lc_id, int status, int prog_id)
{
    for (int icon_id : iconsOf(lc_id)) {
        CircuitItem *item = iconItem(icon_id);
        item->setStatus(status);
        item->setProgram(prog_id);
        if (dimmer && dimmer->isSet(icon_id))
            dimmer->updateDimmerProgramButton(prog_id);
        // LightViewRgb::isSet() is false for another icon and while a knob is held, so the strip
        // changes only for the popup's own icon and not during a drag.
        if (rgb && rgb->isSet(icon_id))
            rgb->updateRgbProgramButton(prog_id);
    }
}

void LightView::dimmerPositionUpdate(int lc_id, int dimmer_val)
{
    const QList<int> icons = iconsOf(lc_id);
    if (icons.isEmpty())
        return;
    // The icon shows a level worked out from the value and the circuit's scale, while the popup is
    // given the raw value.
    const int level = CircuitItem::dimmerLevel(dimmer_val, circuitMgr->getDimmerUpt(lc_id));
    for (int icon_id : icons) {
        iconItem(icon_id)->setDimmerVal(level);
        if (dimmer && dimmer->isSet(icon_id))
            dimmer->setDimmerVal(dimmer_val);
    }
}

void LightView::rgbPositionUpdate(int lc_id, QList<int> rgb_val)
{
    if (rgb_val.size() != LightViewRgb::channels)
        return;
    for (int icon_id : iconsOf(lc_id)) {
        iconItem(icon_id)->setRgbVal(rgb_val);
        if (rgb && rgb->isSet(icon_id))
            rgb->setRgbVal(rgb_val);
    }
}

// Unlike dimmerPositionUpdate(), this changes the icons and leaves an open popup alone;
// rgbIconUpdate() does the same for colours.
void LightView::dimmerIconUpdate(int lc_id, int dimmer_val)
{
    qCDebug(lcDefault) << "LightView::dimmerPositionUpdate lc_id:" << lc_id << " new dimmer_val:" << dimmer_val;
    const QList<int> icons = iconsOf(lc_id);
    if (icons.isEmpty())
        return;
    const int level = CircuitItem::dimmerLevel(dimmer_val, circuitMgr->getDimmerUpt(lc_id));
    for (int icon_id : icons)
        iconItem(icon_id)->setDimmerVal(level);
}

void LightView::rgbIconUpdate(int lc_id, QList<int> rgb_val)
{
    if (rgb_val.size() != LightViewRgb::channels)
        return;
    for (int icon_id : iconsOf(lc_id))
        iconItem(icon_id)->setRgbVal(rgb_val);
}

QPoint LightView::targetPoint(CircuitItem *item, int width, int height) const
{
    // A phone uses the origin. Elsewhere the point depends on the popup's size as well, so the
    // popup must be built before this is called.
    Singleton *s = Singleton::getInstance();
    if (s->cdType == Singleton::cdTypePhone)
        return QPoint(0, 0);
    return Helper::calcDimmerRgbGraphicPosition(item, width, height, s->viewWidth, s->viewHeight);
}

// Each switch set here is set back in popupClosed(), so a change in one needs its match in the
// other. Floor clicks are turned on because floorClicked() is what closes the popup.
void LightView::popupOpening()
{
    setControlEnabled(false);
    if (FloorItem *floor = mainView->getCurrentFloorItem())
        floor->setSendFloorClick(true);
    if (MGraphicsScene *scene = mainView->getScene())
        scene->setFloorSwipeDisabled(true);
}

void LightView::popupClosed()
{
    if (MGraphicsScene *scene = mainView->getScene())
        scene->setFloorSwipeDisabled(false);
    setControlEnabled(true);
    if (FloorItem *floor = mainView->getCurrentFloorItem())
        floor->setSendFloorClick(false);
    emit setControlEnabledSig(true);
}

// The circuit is looked up before anything is switched off, so that a hold on
// an icon whose circuit is gone (or has no scale) leaves the plan usable.
CircuitItem *LightView::preparePopup(int icon_id, int CircuitCircStruct::*upt, const char *caller, const char *scale,
                                     CircuitCircStruct *circuit)
{
    const int lc_id = circuitMgr->getLcIdByIconId(icon_id);
    CircuitItem *item = iconItem(icon_id);
    // An lc_id of 0 counts as no circuit. The popupOpen() test keeps a second popup from opening
    // beside the first.
    const CircuitCircStruct *found = lc_id ? circuitMgr->getCircuitCircStruct(lc_id) : nullptr;
    if (!found || !item || popupOpen())
        return nullptr;
    // The pointer to member lets one check serve both kinds. A circuit with dimmer_upt 100 and
    // rgb_upt 0 passes for dimmerPressed() but gets a warning and nullptr for rgbPressed().
    if (found->*upt <= 0) {
        qWarning() << caller << "no" << scale << "scale lc_id:" << lc_id;
        return nullptr;
    }
    *circuit = *found;
    popupOpening();
    qCDebug(lcDefault) << caller << "item region:" << item->sceneBoundingRect() << " pos:" << item->pos();
    return item;
}

void LightView::dimmerPressed(int icon_id)
{
    CircuitCircStruct circuit;
    CircuitItem *item =
        preparePopup(icon_id, &CircuitCircStruct::dimmer_upt, "LightView::dimmerPressed", "dimmer", &circuit);
    if (!item)
        return;
    // The popup's width and height are 0 until it is first built, so readyDimmer() has to come
    // before targetPoint(). The mode, value and program are set ahead of openDimmer(), so that it
    // opens with this circuit's state.
    LightViewDimmer *popup = readyDimmer();
    const bool gateway = circuit.lc_type == VendorDovanta;
    popup->showDvDimmer(gateway);
    popup->setSendSmooth(gateway);
    const QPoint target = targetPoint(item, popup->width(), popup->height());
    const QPoint center = Helper::calcItemCenterScreenPosition(item);
    popup->setDimmerVal(circuit.dimmer_val);
    popup->updateDimmerProgramButton(circuit.prog_id);
    popup->openDimmer(icon_id, center, target, circuit.dimmer_upt, circuit.dimmer_downt);
    emit setControlEnabledSig(false);
}

void LightView::rgbPressed(int icon_id)
{
    CircuitCircStruct circuit;
    CircuitItem *item = preparePopup(icon_id, &CircuitCircStruct::rgb_upt, "LightView::rgbPressed", "RGB", &circuit);
    if (!item)
        return;
    LightViewRgb *popup = readyRgb();
    const QPoint target = targetPoint(item, popup->width(), popup->height());
    const QPoint center = Helper::calcItemCenterScreenPosition(item);
    // openRgb() places the knobs from the stored values, so without this call first they would
    // show those of an earlier circuit. setSendSmooth() can follow the opening, as it acts on the
    // existing knobs directly.
    popup->setRgbVal(circuit.rgb_val);
    popup->updateRgbProgramButton(circuit.prog_id);
    popup->openRgb(icon_id, center, target, circuit.rgb_upt, circuit.rgb_downt);
    popup->setSendSmooth(circuit.lc_type == VendorDovanta);
    emit setControlEnabledSig(false);
}

void LightView::dimmerClosed()
{
    popupClosed();
}

void LightView::rgbClosed()
{
    popupClosed();
}
