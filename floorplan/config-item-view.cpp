/*
 * Keeps a second, read-only copy of the floor plan on which actors can be marked, looked up and
 * panned to. settingsReady() only raises a flag; the first call that needs the plan goes through
 * ensureBuilt(), which creates the floors and then the icons, kind by kind, from the records of
 * the ActorDirectory. Icons hang on their floor's item and are kept per kind in iconMaps, so
 * deleting a floor deletes them as well and the maps have to be emptied along with it. Marking
 * resolves groups, tasks and rules through members() down to single icons, changes their look
 * through the kinds table and brings a floor with a marked icon to the front. The current floor,
 * the view size and the minimal flag are shared by scaling, panning and the hint text.
 */
#include "floorplan/config-item-view.h"

#include "core/actor-directory.h"
#include "core/helper.h"
#include "core/icon-types.h"
#include "core/singleton.h"
#include "floorplan/circuit-item.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/floor-item.h"
#include "floorplan/halo-item.h"
#include "floorplan/heat-zone-item.h"
#include "floorplan/hrv-item.h"
#include "floorplan/light-item.h"
#include "floorplan/motion-sensor-item.h"
#include "floorplan/motion-sensor-item2.h"
#include "floorplan/radiator-item.h"
#include "floorplan/rain-item.h"
#include "floorplan/state-machine-item.h"
#include "floorplan/vgraphics-scene.h"
#include "floorplan/wind-item.h"

#include <QDebug>
#include <QFont>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QPropertyAnimation>
#include <QTimer>

namespace {
// How each kind of icon looks on this plan, and which actor kind's icon
// table it is built from: the one table from actor kind to icon kind.
struct KindInfo
{
    PanelActorTypes type;
    // When set, placeIcon() turns the item by the record's angle; otherwise the angle is ignored.
    bool rotated;
    // Stacking order among the icons of one floor: circuits at 10 lie above all other kinds, which
    // use 0 to 2.
    qreal z;
    // When set, addEntry() gives the icon a hidden halo that marking shows. Motion sensors use a
    // glow and a blink instead, and circuits change only their state picture.
    bool halo;
    int markState;  // state picture of a marked icon, -1: none
    int resetState; // state picture of an unmarked icon, -1: none
};

// Indexed directly by IconKind, so the rows must stay in the order of that enum. A kind inserted
// in the enum needs its row at the same position here, or each kind after it takes its neighbour's
// actor type and looks.
const KindInfo kinds[ConfigItemView::KindCount] = {
    {ActorCircuit, true, 10, false, 1, 0},          // circuits
    {ActorJalo, true, 0, true, 1, 0},               // blinds
    {ActorWindow, true, 0, true, 2, 0},             // windows
    {ActorMotionSensor, true, 0, false, 1, 0},      // motion sensors: glow and blink
    {ActorPanelIcon, true, 0, true, -1, -1},        // wall panels
    {ActorHeating, false, 0, true, -1, -1},         // room temperatures
    {ActorRadiator, true, 1.6, true, 2, 0},         // radiators
    {ActorHeatZone, true, 1.6, true, 2, 0},         // heat zones
    {ActorHrv, true, 1.6, true, 2, 0},              // heat-recovery valves
    {ActorHumiditySensor, true, 1.6, true, -1, -1}, // humidity sensors
    {ActorTempSensor, true, 1.6, true, -1, -1},     // temperature sensors
    {ActorStateMachine, true, 1.6, true, -1, 0},    // objects
    {ActorValve, false, 2, true, -1, 0},            // watering valves
    {ActorDuskSensor, false, 2, true, 1, 2},        // dusk sensors
    {ActorWindSensor, false, 2, true, 1, 0},        // wind sensors
    {ActorRainSensor, false, 2, true, 1, 0},        // rain sensors
};

// The icon kind that shows an actor of this kind; dimmers and RGB circuits
// are circuits.
std::optional<ConfigItemView::IconKind> kindOf(int actor_type)
{
    // These two have no row of their own in the table, so the loop below would not find them.
    if (actor_type == ActorDimmer || actor_type == ActorRgb)
        return ConfigItemView::Circuits;
    for (int kind = 0; kind < ConfigItemView::KindCount; ++kind) {
        if (kinds[kind].type == actor_type)
            return ConfigItemView::IconKind(kind);
    }
    // Reached for kinds without icons of their own, such as groups, tasks or a window motor; the
    // callers resolve those before asking here.
    return std::nullopt;
}

// The returned function holds the bare item pointer. It is stored in the same IconEntry as the
// item and must not be called once the item is deleted.
std::function<void(int)> stateSetter(StateIconItem *item)
{
    return [item](int state) { item->setStatus(state); };
}
}

ConfigItemView::ConfigItemView(QObject *parent, FloorMgr *floors_, const ActorDirectory *actors)
    : QObject(parent)
    , scene(new VGraphicsScene(this))
    , floorMgr(floors_)
    , actors(actors)
    , hintTimer(new QTimer(this))
{
    connect(scene, &VGraphicsScene::sceneMoved, this, &ConfigItemView::sceneMoved);
    // The timer runs once per showTextItem(): the hint stays opaque for 10 seconds, then
    // startAnimText() fades it out over 2 seconds.
    hintTimer->setSingleShot(true);
    hintTimer->setInterval(10000);
    connect(hintTimer, &QTimer::timeout, this, &ConfigItemView::startAnimText);
}

// The scene is also a QObject child of this view. Deleting it here takes it off the child list, so
// the base destructor does not delete it a second time.
ConfigItemView::~ConfigItemView()
{
    // The items go with the scene; the blink animations are parented to it too.
    delete scene;
}

// Maps the actor kind of each member to the ids of that kind. Without a directory the map is
// empty, so lookups built on value(...).value(0) yield 0.
QMap<int, QList<int>> ConfigItemView::members(int actor_type, int id) const
{
    return actors ? actors->members(PanelActorTypes(actor_type), id) : QMap<int, QList<int>>();
}

// Returns a reference to the live map, not a snapshot: clear() and a rebuild of the kind empty it
// and delete the items its entries point to.
const QMap<int, ConfigItemView::IconEntry> &ConfigItemView::icons(IconKind kind)
{
    ensureBuilt();
    return iconMaps[kind];
}

QGraphicsItem *ConfigItemView::floorItem(int f_id)
{
    ensureBuilt();
    return floors.value(f_id);
}

QGraphicsTextItem *ConfigItemView::hintItem()
{
    ensureBuilt();
    return hint;
}

// Can be called repeatedly: floors that already have an item are kept, and only new ones are
// added. Existing icons therefore stay attached to their floors.
void ConfigItemView::settingsFloorsReady()
{
    for (FloorDataStruct *floor : floorMgr->floors()) {
        if (floors.contains(floor->f_id))
            continue;
        // The picture comes from the main plan when this floor is shown.
        auto *item = new FloorItem(QPixmap());
        // The item starts with a null pixmap, so the main plan's item supplies the size until
        // showFloor() fetches the picture.
        if (floor->item)
            item->setPendingSize(floor->item->boundingRect().size());
        item->setSendFloorClick(true);
        item->setDisableDoubleClick(true);
        // Keeps the floors below the hint, which sits at 10 in the same scene.
        item->setZValue(1);
        connect(item, &FloorItem::floorClicked, this, &ConfigItemView::floorClickedSlot);
        scene->addItem(item);
        floors.insert(floor->f_id, item);
        // 0 means no floor has been chosen yet, so the first floor in the manager's list becomes
        // the current one. A later call keeps the user's choice.
        if (currFloorId == 0)
            currFloorId = floor->f_id;
    }
    if (currFloorId)
        showFloor(currFloorId);
    // clear() leaves the hint in the scene, so it is created only on the first call and reused for
    // later plans.
    if (hint)
        return;
    hint = new QGraphicsTextItem(tr("Kliknij aby powrócić"));
    hint->setDefaultTextColor(Qt::red);
    hint->setFont(QFont(QStringLiteral("Times New Roman"), 20));
    // Starts out invisible; showTextItem() raises the opacity to 1.
    hint->setOpacity(0);
    hint->setZValue(10);
    hint->setPos(0, 0);
    scene->addItem(hint);
    hintFade = new QPropertyAnimation(this);
    hintFade->setTargetObject(hint);
    hintFade->setPropertyName("opacity");
    hintFade->setStartValue(1.0);
    hintFade->setEndValue(0.0);
    hintFade->setDuration(2000);
}

// Leaves an empty plan that can be built anew by settingsReady(). A build still waiting is
// cancelled, otherwise the next lookup would bring the floors back.
void ConfigItemView::clear()
{
    buildPending = false;
    // The icons, their halos, glows and blink animations hang on the floors.
    for (QMap<int, IconEntry> &icons : iconMaps)
        icons.clear();
    // Deleting a floor also deletes its child items, which is why the maps with their raw pointers
    // are emptied first.
    qDeleteAll(floors);
    floors.clear();
    currFloorId = 0;
    hintTimer->stop();
    // A running fade would write the opacity again and undo the hiding below.
    if (hintFade)
        hintFade->stop();
    if (hint)
        hint->setOpacity(0);
}

// Makes the halo a child of the icon, so it moves, turns and dies with it. The offset comes from
// the two sizes alone: for an icon of 40 x 20 and a halo of 40 x 40 it is (0, -10), which centres
// the halo if both bounding rectangles start at (0, 0).
HaloItem *ConfigItemView::addHaloItem(QRectF rect, QGraphicsItem *item)
{
    auto *halo = new HaloItem(rect, item);
    const QRectF icon = item->boundingRect();
    const QRectF own = halo->boundingRect();
    halo->setPos(icon.width() / 2 - own.width() / 2, icon.height() / 2 - own.height() / 2);
    // Children are normally painted over their parent; this flag puts the halo behind the icon.
    halo->setFlag(QGraphicsItem::ItemStacksBehindParent);
    halo->hide();
    return halo;
}

// Several calls before the plan is used lead to a single build, which reads the models as they are
// at that later moment.
void ConfigItemView::settingsReady()
{
    buildPending = true;
}

void ConfigItemView::ensureBuilt()
{
    if (!buildPending)
        return;
    // Must be cleared before build(): settingsFloorsReady() calls showFloor(), which comes back
    // here and would otherwise start the build again without end.
    buildPending = false;
    build();
}

// The order of the kinds also matters for drawing. Icons of one floor with equal z are stacked in
// the order they were added, so heat-recovery valves lie over heat zones, and those over
// radiators, all three being at 1.6.
void ConfigItemView::build()
{
    // The floors first: every icon hangs on its floor's item.
    settingsFloorsReady();
    settingsRoomsReady();
    settingsMotionReady();
    settingsWindowReady();
    settingsRadiatorsReady();
    settingsHeatZoneReady();
    settingsHrvReady();
    settingsTempSensorReady();
    settingsHumidityReady();
    settingsCircuitsReady();
    settingsStateMachineReady();
    settingsLightSensorReady();
    settingsControlPanelReady();
    settingsWindSensorReady();
    settingsRainSensorReady();
    settingsJaloReady();
    settingsWateringReady();
}

// Each of these rebuilds one kind and can be called alone when only that model changed. The floors
// must exist by then, because placeIcon() discards an icon whose floor has no item.
void ConfigItemView::settingsRoomsReady() { buildKind(RoomTemps); }
void ConfigItemView::settingsMotionReady() { buildKind(Motion); }
void ConfigItemView::settingsWindowReady() { buildKind(Windows); }
void ConfigItemView::settingsRadiatorsReady() { buildKind(Radiators); }
void ConfigItemView::settingsHeatZoneReady() { buildKind(HeatZones); }
void ConfigItemView::settingsHrvReady() { buildKind(Hrvs); }
void ConfigItemView::settingsTempSensorReady() { buildKind(TempSensors); }
void ConfigItemView::settingsHumidityReady() { buildKind(Humidity); }
void ConfigItemView::settingsCircuitsReady() { buildKind(Circuits); }
void ConfigItemView::settingsStateMachineReady() { buildKind(Objects); }
void ConfigItemView::settingsLightSensorReady() { buildKind(Dusk); }
void ConfigItemView::settingsControlPanelReady() { buildKind(Panels); }
void ConfigItemView::settingsWindSensorReady() { buildKind(Wind); }
void ConfigItemView::settingsRainSensorReady() { buildKind(Rain); }
void ConfigItemView::settingsJaloReady() { buildKind(Blinds); }
void ConfigItemView::settingsWateringReady() { buildKind(Watering); }

// Deleting the item is enough to remove an old icon: its halo, glow and blink animation are its
// children. Without a directory the kind simply ends up empty.
void ConfigItemView::buildKind(IconKind kind)
{
    // Built again from the model: what an earlier build made goes first.
    for (const IconEntry &entry : qAsConst(iconMaps[kind]))
        delete entry.item;
    iconMaps[kind].clear();
    if (!actors)
        return;
    // Asks for the records of the one actor type in the kind's table row; the switch then picks
    // the item class for each record.
    const QList<IconDataStruct> icons = actors->icons(kinds[kind].type);
    for (const IconDataStruct &icon : icons) {
        switch (kind) {
        case Circuits:
            addCircuitIcon(icon);
            break;
        case Motion:
            addMotionIcon(icon);
            break;
        case Radiators:
            addItemIcon<RadiatorItem>(kind, icon);
            break;
        case HeatZones:
            addItemIcon<HeatZoneItem>(kind, icon);
            break;
        case Hrvs:
            addItemIcon<HrvItem>(kind, icon);
            break;
        case Humidity:
            addPictureIcon(kind, IconHumidity, icon);
            break;
        case TempSensors:
            addPictureIcon(kind, IconTempSensor, icon);
            break;
        case Objects:
            addItemIcon<StateMachineItem>(kind, icon);
            break;
        case Dusk:
            addItemIcon<LightItem>(kind, icon);
            break;
        case Wind:
            addItemIcon<WindItem>(kind, icon);
            break;
        case Rain:
            addItemIcon<RainItem>(kind, icon);
            break;
        case Blinds:
        case Windows:
        case Panels:
        case RoomTemps:
        case Watering:
            addDomainIcon(kind, icon);
            break;
        case KindCount:
            break;
        }
    }
}

// Takes over the item. On success it belongs to its floor; on failure it has been deleted and the
// caller must not touch it again. A record needs a known floor and an icon_id above 0, since that
// id is the key in the map.
bool ConfigItemView::placeIcon(IconKind kind, const IconDataStruct &r, QGraphicsItem *item)
{
    FloorItem *floor = floors.value(r.f_id);
    if (!floor || r.icon_id <= 0) {
        qDebug() << "ConfigItemView: DISCARDED icon_id:" << r.icon_id << " f_id:" << r.f_id;
        delete item;
        return false;
    }
    // A record listed twice: the later one holds.
    delete iconMaps[kind].take(r.icon_id).item;
    item->setParentItem(floor);
    item->setPos(r.x, r.y);
    if (kinds[kind].rotated)
        item->setRotation(r.angle);
    item->setZValue(kinds[kind].z);
    return true;
}

// Finishes what the add functions have in common: placing, the unmarked state, the halo and the
// map entry. The returned pointer refers to the entry inside the map, so that callers can fill in
// extra fields at once; it is null when the record was discarded and must not be kept across a
// rebuild.
ConfigItemView::IconEntry *ConfigItemView::addEntry(IconKind kind, const IconDataStruct &r, QGraphicsItem *item,
                                                    std::function<void(int)> setState)
{
    if (!placeIcon(kind, r, item))
        return nullptr;
    IconEntry entry;
    entry.item = item;
    entry.icon_id = r.icon_id;
    entry.id = r.owner_id;
    entry.f_id = r.f_id;
    entry.setState = std::move(setState);
    // An icon may have no state setter, and -1 in the table means there is no state to set; in
    // both cases the picture stays as it was made.
    if (entry.setState && kinds[kind].resetState >= 0)
        entry.setState(kinds[kind].resetState);
    if (kinds[kind].halo) {
        // The halo is asked for as a square with twice the icon's height as its side, whatever the
        // width: an icon of 30 x 20 gives 40 x 40.
        const QRectF b = item->boundingRect();
        entry.halo = addHaloItem(QRectF(b.left(), b.top(), 2 * b.height(), 2 * b.height()), item);
    }
    return &iconMaps[kind].insert(r.icon_id, entry).value();
}

// The directory creates the item and may fill in setState. It is used without a null check because
// buildKind() returns early when there is no directory.
void ConfigItemView::addDomainIcon(IconKind kind, const IconDataStruct &r)
{
    std::function<void(int)> setState;
    QGraphicsItem *item = actors->createPlanIcon(kinds[kind].type, r, &setState);
    if (!item) {
        qDebug() << "ConfigItemView: no plan icon for actor_type:" << kinds[kind].type << " id:" << r.owner_id;
        return;
    }
    IconEntry *entry = addEntry(kind, r, item, std::move(setState));
    // A window is marked through its motor too.
    if (entry && kind == Windows)
        entry->wm_id = members(ActorWindow, r.owner_id).value(ActorWindowMotor).value(0);
}

void ConfigItemView::addCircuitIcon(const IconDataStruct &r)
{
    auto *item = new CircuitItem(r.owner_id, r.icon_id, r.eid, r.scale_x, r.scale_y);
    item->setTransformationMode(Qt::SmoothTransformation);
    item->setOpaqueArea(r.ta);
    item->setGradient(r.gradient);
    item->setDimmer(false, 100);
    // This plan only displays circuits, so the icon's control is turned off.
    item->setControlEnabled(false);
    addEntry(Circuits, r, item, [item](int state) { item->setStatus(state); });
}

void ConfigItemView::addMotionIcon(const IconDataStruct &r)
{
    auto *item = new MotionSensorItem(nullptr, r.eid, r.scale_x, r.scale_y);
    // The blink animates the icon's own opacity down to 0. Without this flag the glow, a child of
    // the icon, would fade in and out with it.
    item->setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
    item->setOpacity(1);
    // The table marks this kind with 1 and resets it with 0, which start and stop the motion
    // display here.
    IconEntry *entry = addEntry(Motion, r, item, [item](int state) {
        if (state)
            item->startMotion();
        else
            item->stopMotion();
    });
    if (!entry)
        return;
    // Parented to the item, so it is destroyed with it. One round lasts 1500 ms and goes from
    // opaque to invisible at 750 ms and back, repeating until resetKind() stops it.
    entry->blink = new QPropertyAnimation(item, "opacity", item);
    entry->blink->setLoopCount(-1);
    entry->blink->setStartValue(1.0);
    entry->blink->setKeyValueAt(0.5, 0.0);
    entry->blink->setEndValue(1.0);
    entry->blink->setDuration(1500);
    const QRectF b = item->boundingRect();
    entry->glow = new MotionSensorItem2(QRectF(0, 0, b.width(), b.height()), item);
    entry->glow->init();
    entry->glow->hide();
}

// Item must offer a constructor taking parent, eid and the two scales, and must derive from
// StateIconItem for stateSetter(). The template is defined in this source file, so only code here
// can instantiate it.
template <class Item>
void ConfigItemView::addItemIcon(IconKind kind, const IconDataStruct &r)
{
    auto *item = new Item(nullptr, r.eid, r.scale_x, r.scale_y);
    addEntry(kind, r, item, stateSetter(item));
}

void ConfigItemView::addPictureIcon(IconKind kind, int pictureType, const IconDataStruct &r)
{
    QPixmap pix;
    Helper::dictToPix(Helper::iconKey(pictureType, r.eid, 0, r.scale_x, r.scale_y), &pix);
    // A plain pixmap has no states, so no setter is passed; such icons are marked by their halo
    // alone.
    addEntry(kind, r, new QGraphicsPixmapItem(pix), nullptr);
}

// Only changes which floor is visible; currFloorId is left to the callers, who set it themselves.
// An id without an item hides all floors.
void ConfigItemView::showFloor(int f_id)
{
    ensureBuilt();
    // The main plan's floor picture, shared rather than decoded again.
    FloorItem *shown = floors.value(f_id);
    // The picture is fetched when the floor is first shown. If the manager has none yet, the item
    // stays without a picture and the next call tries again.
    if (shown && !shown->hasPicture()) {
        const QPixmap picture = floorMgr->floorPicture(f_id);
        if (!picture.isNull())
            shown->setPixmap(picture);
    }
    for (auto it = floors.cbegin(); it != floors.cend(); ++it)
        it.value()->setVisible(it.key() == f_id);
}

void ConfigItemView::switchFloor(int f_id)
{
    ensureBuilt();
    if (!floors.contains(f_id))
        return;
    showFloor(f_id);
    currFloorId = f_id;
}

int ConfigItemView::getCurrFloorId()
{
    ensureBuilt();
    return currFloorId;
}

QGraphicsItem *ConfigItemView::currentFloorItem()
{
    ensureBuilt();
    FloorItem *item = floors.value(currFloorId);
    if (!item)
        qWarning() << "ConfigItemView::currentFloorItem no current flooritem";
    return item;
}

// Scales and places the current floor. Minimal mode fits the whole picture into the view;
// otherwise the configured scale applies and the floor is shifted to centre the given item. The
// size and mode are stored first, because sceneMoved() and showTextItem() work from them.
void ConfigItemView::setFloorScale(QSize size, bool isMinimal, QGraphicsItem *item)
{
    ensureBuilt();
    viewSize = size;
    minimal = isMinimal;
    qDebug() << "ConfigItemView::setFloorScale size:" << size << " minimal:" << isMinimal << " item:" << item;
    QGraphicsItem *floor = currentFloorItem();
    if (!floor)
        return;
    if (isMinimal) {
        const QRectF picture = floor->boundingRect();
        // Protects the divisions below; a floor may still be without a picture or a size.
        if (picture.width() < 1 || picture.height() < 1 || size.width() <= 0 || size.height() <= 0) {
            qWarning() << "ConfigItemView::setFloorScale no size to fit, picture:" << picture.size();
            return;
        }
        // The smaller ratio wins so that both sides fit, and rounding down keeps the picture
        // within the view. A picture of 1600 x 1000 in a view of 800 x 600 gives min(50, 60) = 50
        // percent, thus 800 x 500 at position (0, 50). At least 1 percent is kept, as a scale of 0
        // would collapse the floor.
        const int percent = qMax(1, qMin(int(size.width() * 100 / picture.width()),
                                         int(size.height() * 100 / picture.height())));
        floor->setTransform(QTransform::fromScale(percent / 100.0, percent / 100.0));
        scene->setSceneRect(0, 0, size.width(), size.height());
        const QRectF scaled = floor->transform().mapRect(picture);
        floor->setPos(size.width() / 2 - int(scaled.width()) / 2, size.height() / 2 - int(scaled.height()) / 2);
        qDebug() << "size:" << size << " pos:" << floor->pos() << " b rect:" << scaled << " scale:" << percent;
        return;
    }
    // The setting is a percentage; a value of 0 or below counts as unset and gives 100.
    const int percent = Singleton::getInstance()->floorScale > 0 ? Singleton::getInstance()->floorScale : 100;
    floor->setTransform(QTransform::fromScale(percent / 100.0, percent / 100.0));
    // The floor goes back to the origin first, so that the item's scene position measured below is
    // its distance from the floor's corner and not from an earlier shift. The item has to hang on
    // the current floor for this to hold.
    floor->setPos(0, 0);
    if (!item)
        return;
    const QPoint p = item->mapToScene(QPointF(0, 0)).toPoint();
    int x = size.width() / 2 - p.x();
    int y = size.height() / 2 - p.y();
    const QRectF scaled = floor->transform().mapRect(floor->boundingRect());
    // Keeps a picture larger than the view covering it entirely. With a view 800 wide, a scaled
    // floor 1600 wide and the item at 1500, centring asks for 400 - 1500 = -1100, which is limited
    // to 800 - 1600 = -800.
    x = qMax(qMin(x, 0), size.width() - int(scaled.width()));
    y = qMax(qMin(y, 0), size.height() - int(scaled.height()));
    qDebug() << "x:" << x << " y:" << y;
    floor->setPos(x, y);
}

// Receives a distance, not a position, and subtracts it: a floor at -100 moved by 30 goes to -130.
// The limits are those of setFloorScale(), so moving by -150 from there would give 50 and stops at
// 0. In minimal mode the floor stays put.
void ConfigItemView::sceneMoved(int x, int y)
{
    ensureBuilt();
    if (minimal)
        return;
    FloorItem *floor = floors.value(currFloorId);
    if (!floor)
        return;
    int nx = int(floor->x() - x);
    int ny = int(floor->y() - y);
    nx = qMin(nx, 0);
    ny = qMin(ny, 0);
    const QRectF scaled = floor->transform().mapRect(floor->boundingRect());
    nx = qMax(nx, viewSize.width() - int(scaled.width()));
    ny = qMax(ny, viewSize.height() - int(scaled.height()));
    floor->setPos(nx, ny);
    qDebug() << "ConfigItemView::sceneMoved nx:" << nx << " ny:" << ny;
}

void ConfigItemView::showTextItem()
{
    ensureBuilt();
    if (Singleton::getInstance()->cdType == Singleton::cdTypePanelPc || !hint)
        return;
    // Centres the hint at the top of the view, using the width last given to setFloorScale(),
    // which therefore has to be called first.
    hint->setPos(viewSize.width() / 2 - hint->boundingRect().width() / 2, 0);
    hint->setOpacity(1);
    // Starting a running timer restarts it, so a repeated call gives the hint its full 10 seconds
    // again.
    hintTimer->start();
}

void ConfigItemView::startAnimText()
{
    if (hintFade)
        hintFade->start();
}

// The hint invites a click on the floor, so it is hidden when such clicks are no longer passed on.
void ConfigItemView::setDisableFloorClick(bool disable)
{
    floorClickDisabled = disable;
    if (disable && hint)
        hint->setOpacity(0);
}

// All floor items are connected here, so this one check decides for the whole plan.
void ConfigItemView::floorClickedSlot()
{
    if (!floorClickDisabled)
        emit floorClicked();
}

// Marks each icon of the actor, since one actor can have several. The result is the floor of the
// first match in order of icon_id, or 0 if nothing matched: icons 3 on floor 2 and 8 on floor 1
// are both marked and 2 is returned.
int ConfigItemView::markKind(IconKind kind, int id, bool byMotor)
{
    ensureBuilt();
    int f_id = 0;
    for (IconEntry &entry : iconMaps[kind]) {
        if ((byMotor ? entry.wm_id : entry.id) != id)
            continue;
        if (entry.setState && kinds[kind].markState >= 0)
            entry.setState(kinds[kind].markState);
        if (entry.halo)
            entry.halo->show();
        if (entry.blink)
            entry.blink->start();
        if (entry.glow)
            entry.glow->show();
        if (f_id == 0)
            f_id = entry.f_id;
    }
    return f_id;
}

// Resets all icons of the kind, marked or not, so there is no need to remember what was marked.
void ConfigItemView::resetKind(IconKind kind)
{
    ensureBuilt();
    for (IconEntry &entry : iconMaps[kind]) {
        if (entry.blink)
            entry.blink->stop();
        if (entry.glow)
            entry.glow->hide();
        if (entry.setState && kinds[kind].resetState >= 0)
            entry.setState(kinds[kind].resetState);
        if (entry.halo)
            entry.halo->hide();
    }
}

// These share one signature so that markGroup() and markActor() can take them as member pointers.
// Each returns the floor found by markKind(), or 0.
int ConfigItemView::markCircuitItems(int id) { return markKind(Circuits, id); }
int ConfigItemView::markJaloItems(int id) { return markKind(Blinds, id); }
// Windows and their motors share the same icons; passing true matches the motor id instead of the
// window id.
int ConfigItemView::markWindowMotorItems(int id) { return markKind(Windows, id, true); }
int ConfigItemView::markWindowItems(int id) { return markKind(Windows, id); }
int ConfigItemView::markMotionItems(int id) { return markKind(Motion, id); }
int ConfigItemView::markPanelItems(int id) { return markKind(Panels, id); }
int ConfigItemView::markRoomTempItems(int id) { return markKind(RoomTemps, id); }
int ConfigItemView::markRadiatorItems(int id) { return markKind(Radiators, id); }
int ConfigItemView::markHeatZoneItems(int id) { return markKind(HeatZones, id); }
int ConfigItemView::markHrvItems(int id) { return markKind(Hrvs, id); }
int ConfigItemView::markHumidityItems(int id) { return markKind(Humidity, id); }
int ConfigItemView::markStateMachineItems(int id) { return markKind(Objects, id); }
int ConfigItemView::markWateringItems(int id) { return markKind(Watering, id); }
int ConfigItemView::markLightSensorItems(int id) { return markKind(Dusk, id); }
int ConfigItemView::markWindSensorItems(int id) { return markKind(Wind, id); }
int ConfigItemView::markRainSensorItems(int id) { return markKind(Rain, id); }

// A sensor shows up through its room's temperature icon as well as its own, and the room's floor
// takes precedence in the result. If no room is listed for the sensor, nothing is marked and 0 is
// returned.
int ConfigItemView::markTempSensorItems(int sensor_id)
{
    const QMap<int, QList<int>> sensor = members(ActorTempSensor, sensor_id);
    if (!sensor.contains(ActorHeating))
        return 0;
    int f_id = markRoomTempItems(sensor.value(ActorHeating).value(0));
    const int own = markKind(TempSensors, sensor_id);
    return f_id ? f_id : own;
}

// Hands the ids of all member kinds to the same mark function, so it suits groups whose members
// are of one kind.
int ConfigItemView::markGroup(int lookupKind, int id, int (ConfigItemView::*mark)(int))
{
    int result = 0;
    const QMap<int, QList<int>> group = members(lookupKind, id);
    for (const QList<int> &ids : group) {
        for (int member : ids)
            result = (this->*mark)(member);
    }
    return result;
}

int ConfigItemView::markCircuitGroupItems(int lcg_id) { return markGroup(ActorCircuitGroup, lcg_id, &ConfigItemView::markCircuitItems); }
int ConfigItemView::markJaloGroupItems(int jg_id) { return markGroup(ActorJaloGroup, jg_id, &ConfigItemView::markJaloItems); }
int ConfigItemView::markWindowMotorGroupItems(int wmg_id)
{
    return markGroup(ActorWindowMotorGroup, wmg_id, &ConfigItemView::markWindowMotorItems);
}

void ConfigItemView::resetCircuitItems() { resetKind(Circuits); }
void ConfigItemView::resetJaloItems() { resetKind(Blinds); }
void ConfigItemView::resetWindowItems() { resetKind(Windows); }
void ConfigItemView::resetMotionItems() { resetKind(Motion); }
void ConfigItemView::resetPanelItems() { resetKind(Panels); }
void ConfigItemView::resetRoomTempItems() { resetKind(RoomTemps); }
void ConfigItemView::resetRadiatorItems() { resetKind(Radiators); }
void ConfigItemView::resetHeatZoneItems() { resetKind(HeatZones); }
void ConfigItemView::resetHrvItems() { resetKind(Hrvs); }
void ConfigItemView::resetHumidityItems() { resetKind(Humidity); }
void ConfigItemView::resetTempSensorItems() { resetKind(TempSensors); }
void ConfigItemView::resetStateMachineItems() { resetKind(Objects); }
void ConfigItemView::resetWateringItems() { resetKind(Watering); }
void ConfigItemView::resetLightSensorItems() { resetKind(Dusk); }
void ConfigItemView::resetWindSensorItems() { resetKind(Wind); }
void ConfigItemView::resetRainSensorItems() { resetKind(Rain); }

// Lists the kinds one by one, so a new IconKind has to be added here too or its marks will stay on
// the plan.
void ConfigItemView::resetItemsExceptPanel()
{
    resetCircuitItems();
    resetJaloItems();
    resetWindowItems();
    resetMotionItems();
    resetRoomTempItems();
    resetRadiatorItems();
    resetHeatZoneItems();
    resetHrvItems();
    resetHumidityItems();
    resetTempSensorItems();
    resetStateMachineItems();
    resetWateringItems();
    resetLightSensorItems();
    resetWindSensorItems();
    resetRainSensorItems();
}

void ConfigItemView::resetItemsOnGraph()
{
    resetItemsExceptPanel();
    resetPanelItems();
}

// Adds to the marks already on the plan; callers wanting only this actor marked have to reset
// first. Each call starts with a fresh visited set, so the same actor can be marked again later.
void ConfigItemView::markItemOnGraph(int actor_type, int exec_id)
{
    Visited visited;
    markActor(actor_type, exec_id, visited);
}

// Resolves an actor to icons: groups to their members, tasks by calling itself for each member,
// other kinds directly. Once an icon has been marked, its floor is shown and becomes the current
// one.
void ConfigItemView::markActor(int actor_type, int exec_id, Visited &visited)
{
    if (exec_id == 0)
        return;
    // A rule or function that reaches itself again is marked once.
    if (visited.contains(qMakePair(actor_type, exec_id))) {
        qDebug() << "ConfigItemView::markItemOnGraph already marked actor_type:" << actor_type << " id:" << exec_id;
        return;
    }
    // Recorded before descending, so a rule that leads back to itself is stopped. The kind is part
    // of the key because ids may repeat between kinds: circuit 5 and window 5 are different
    // actors.
    visited.insert(qMakePair(actor_type, exec_id));

    int f_id = 0;
    switch (actor_type) {
    case ActorCircuitGroup:
    case ActorDimmerGroup:
    case ActorJaloGroup:
    case ActorWindowMotorGroup: {
        int (ConfigItemView::*mark)(int) = actor_type == ActorJaloGroup          ? &ConfigItemView::markJaloItems
                                           : actor_type == ActorWindowMotorGroup ? &ConfigItemView::markWindowMotorItems
                                                                                 : &ConfigItemView::markCircuitItems;
        // Dimmer groups are looked up as circuit groups, and their members are marked as circuits.
        const int groupKind = actor_type == ActorDimmerGroup ? ActorCircuitGroup : actor_type;
        const QMap<int, QList<int>> group = members(groupKind, exec_id);
        for (const QList<int> &ids : group) {
            for (int member : ids) {
                // A member without an icon returns 0 and must not wipe out the floor found for
                // another; the last member with an icon decides.
                if (const int r = (this->*mark)(member))
                    f_id = r;
            }
        }
        break;
    }
    case ActorWindowMotor:
        f_id = markWindowMotorItems(exec_id);
        break;
    case ActorWindow: {
        const QMap<int, QList<int>> window = members(ActorWindow, exec_id);
        if (window.contains(ActorJalo))
            f_id = markJaloItems(window.value(ActorJalo).value(0));
        if (window.contains(ActorWindowMotor))
            f_id = markWindowMotorItems(window.value(ActorWindowMotor).value(0));
        break;
    }
    case ActorWindowGroup: {
        const QMap<int, QList<int>> group = members(ActorWindowGroup, exec_id);
        if (group.contains(ActorJaloGroup))
            f_id = markJaloGroupItems(group.value(ActorJaloGroup).value(0));
        if (group.contains(ActorWindowMotorGroup))
            f_id = markWindowMotorGroupItems(group.value(ActorWindowMotorGroup).value(0));
        break;
    }
    case ActorWindowSensor:
        f_id = markWindowItems(members(ActorWindowSensor, exec_id).value(ActorWindow).value(0));
        break;
    case ActorPanelFunction:
    case ActorHarmonogramTask:
    case ActorCronTask:
    case ActorLogicTask:
    case ActorMotionTask: {
        if (actor_type == ActorPanelFunction)
            qDebug() << "ConfigItemView::markItemOnGraph exec_id:" << exec_id;
        // Members can be of any kind, including further tasks. Each nested call switches the floor
        // itself and f_id stays 0 here, so the last marked member wins: with circuits 4 on floor 1
        // and 9 on floor 2, floor 2 remains visible.
        const QMap<int, QList<int>> task = members(actor_type, exec_id);
        for (auto it = task.cbegin(); it != task.cend(); ++it) {
            for (int member : it.value())
                markActor(it.key(), member, visited);
        }
        break;
    }
    case ActorTempSensor:
        f_id = markTempSensorItems(exec_id);
        break;
    case ActorKontrakton:
        // Stands for the state machine it belongs to; without one the id is 0 and nothing is
        // marked.
        if (const int sm_id = members(ActorKontrakton, exec_id).value(ActorStateMachine).value(0))
            f_id = markStateMachineItems(sm_id);
        break;
    case ActorCounter:
    case ActorPause:
        // Known kinds with no icon on this plan: a meter rule or a pause
        // command has nothing to mark.
        break;
    default: {
        const std::optional<IconKind> kind = kindOf(actor_type);
        if (!kind) {
            qWarning() << "ConfigItemView::markItemOnGraph unknown actor_type:" << actor_type;
            return;
        }
        f_id = markKind(*kind, exec_id);
        break;
    }
    }
    // When nothing was marked the plan stays on the floor it was showing. showFloor() does not
    // change currFloorId, so it is set here.
    if (f_id) {
        showFloor(f_id);
        currFloorId = f_id;
    }
}

// Returns the match with the lowest icon_id. It is const and cannot build the plan, so the caller
// has to have done that, as getItem() does.
QGraphicsItem *ConfigItemView::firstItem(IconKind kind, int id, bool byMotor) const
{
    for (const IconEntry &entry : iconMaps[kind]) {
        if ((byMotor ? entry.wm_id : entry.id) == id)
            return entry.item;
    }
    return nullptr;
}

// The lookup counterpart of markItemOnGraph(): it resolves an actor in a similar way but returns a
// single item, or null, and changes neither marks nor the visible floor.
QGraphicsItem *ConfigItemView::getItem(int actor_type, int actor_id)
{
    ensureBuilt();
    Visited visited;
    return findItem(actor_type, actor_id, visited);
}

// Follows only the first member at each step. A panel function listing circuit group 3, whose
// circuits are 8 and 9, yields the item of circuit 8; if 8 has no icon the result is null and 9 is
// not tried.
QGraphicsItem *ConfigItemView::findItem(int actor_type, int actor_id, Visited &visited)
{
    if (actor_id == 0 || visited.contains(qMakePair(actor_type, actor_id)))
        return nullptr;
    visited.insert(qMakePair(actor_type, actor_id));
    switch (actor_type) {
    case ActorWindowMotor:
        return firstItem(Windows, actor_id, true);
    case ActorWindow:
        return firstItem(Windows, actor_id);
    case ActorCircuitGroup:
    case ActorDimmerGroup:
    case ActorJaloGroup:
    case ActorWindowMotorGroup: {
        // The kind under which the group's members are listed; it is also the kind passed on, so a
        // window motor ends in the byMotor lookup above.
        const int memberKind = actor_type == ActorJaloGroup          ? ActorJalo
                               : actor_type == ActorWindowMotorGroup ? ActorWindowMotor
                                                                     : ActorCircuit;
        const int groupKind = actor_type == ActorDimmerGroup ? ActorCircuitGroup : actor_type;
        const QList<int> ids = members(groupKind, actor_id).value(memberKind);
        return ids.isEmpty() ? nullptr : findItem(memberKind, ids.first(), visited);
    }
    case ActorWindowGroup:
        return nullptr;
    case ActorWindowSensor:
        return firstItem(Windows, members(ActorWindowSensor, actor_id).value(ActorWindow).value(0));
    case ActorPanelFunction:
    case ActorHarmonogramTask:
    case ActorCronTask:
    case ActorLogicTask:
    case ActorMotionTask: {
        const QMap<int, QList<int>> task = members(actor_type, actor_id);
        for (auto it = task.cbegin(); it != task.cend(); ++it) {
            // Kinds with an empty list are passed over, and the first id found decides the result.
            // The map is sorted by actor kind, so that order settles which member is taken.
            if (!it.value().isEmpty())
                return findItem(it.key(), it.value().first(), visited);
        }
        return nullptr;
    }
    case ActorKontrakton: {
        const int sm_id = members(ActorKontrakton, actor_id).value(ActorStateMachine).value(0);
        return sm_id ? findItem(ActorStateMachine, sm_id, visited) : nullptr;
    }
    // Covers the kinds with icons of their own. A temperature sensor yields its own icon here,
    // while marking it also involves its room.
    default:
        if (const std::optional<IconKind> kind = kindOf(actor_type))
            return firstItem(*kind, actor_id);
        qWarning() << "ConfigItemView::getItem unknown actor_type:" << actor_type;
        return nullptr;
    }
}
