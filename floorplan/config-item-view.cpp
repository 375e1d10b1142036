#include "floorplan/config-item-view.h"

#include "core/helper.h"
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
struct KindLook
{
    bool rotated;
    qreal z;
    bool halo;
    int markState;  // state picture of a marked icon, -1: none
    int resetState; // state picture of an unmarked icon, -1: none
};

const KindLook looks[ConfigItemView::KindCount] = {
    {true, 10, false, 1, 0},  // circuits
    {true, 0, true, 1, 0},    // blinds
    {true, 0, true, 2, 0},    // windows
    {true, 0, false, 1, 0},   // motion sensors: glow and blink
    {true, 0, true, -1, -1},  // wall panels
    {false, 0, true, -1, -1}, // room temperatures
    {true, 1.6, true, 2, 0},  // radiators
    {true, 1.6, true, 2, 0},  // heat zones
    {true, 1.6, true, 2, 0},  // heat-recovery valves
    {true, 1.6, true, -1, -1}, // humidity sensors
    {true, 1.6, true, -1, -1}, // temperature sensors
    {true, 1.6, true, -1, 0}, // objects
    {false, 2, true, -1, 0},  // watering valves
    {false, 2, true, 1, 2},   // dusk sensors
    {false, 2, true, 1, 0},   // wind sensors
    {false, 2, true, 1, 0},   // rain sensors
};

std::function<void(int)> stateSetter(StateIconItem *item)
{
    return [item](int state) { item->setStatus(state); };
}
}

ConfigItemView::ConfigItemView(QObject *parent, FloorMgr *floors_, RoomMgr *rooms, CircuitMgr *circuits,
                               JaloMgr *jalo, WindowMgr *windows, ControlPanelMgr *panels, MotionMgr *motion,
                               CronMgr *cron, LogicMgr *logic, StoveHarmonogram *harmonogram, RadiatorMgr *radiators,
                               HeatZoneMgr *heatZones, HrvMgr *hrvs, HumidityMgr *humidity,
                               TempSensorMgr *tempSensors, StateMachineMgr *stateMachines, WateringMgr *watering,
                               LightSensorMgr *lightSensors, WindSensorMgr *windSensors, RainSensorMgr *rainSensors)
    : QObject(parent)
    , scene(new VGraphicsScene(this))
    , floorMgr(floors_)
    , roomMgr(rooms)
    , circuitMgr(circuits)
    , jaloMgr(jalo)
    , windowMgr(windows)
    , controlPanelMgr(panels)
    , motionMgr(motion)
    , cronMgr(cron)
    , logicMgr(logic)
    , stoveHarmonogram(harmonogram)
    , radiatorMgr(radiators)
    , heatZoneMgr(heatZones)
    , hrvMgr(hrvs)
    , humidityMgr(humidity)
    , tempSensorMgr(tempSensors)
    , stateMachineMgr(stateMachines)
    , wateringMgr(watering)
    , lightSensorMgr(lightSensors)
    , windSensorMgr(windSensors)
    , rainSensorMgr(rainSensors)
    , hintTimer(new QTimer(this))
{
    connect(scene, &VGraphicsScene::sceneMoved, this, &ConfigItemView::sceneMoved);
    hintTimer->setSingleShot(true);
    hintTimer->setInterval(10000);
    connect(hintTimer, &QTimer::timeout, this, &ConfigItemView::startAnimText);
}

ConfigItemView::~ConfigItemView()
{
    // The items go with the scene; the blink animations are parented to it too.
    delete scene;
}

void ConfigItemView::setMemberLookup(int actor_type, MemberLookup lookup)
{
    lookups.insert(actor_type, std::move(lookup));
}

QMap<int, QList<int>> ConfigItemView::members(int actor_type, int id) const
{
    const MemberLookup lookup = lookups.value(actor_type);
    return lookup ? lookup(id) : QMap<int, QList<int>>();
}

QGraphicsItem *ConfigItemView::floorItem(int f_id) const
{
    return floors.value(f_id);
}

void ConfigItemView::settingsFloorsReady()
{
    const Singleton *s = Singleton::getInstance();
    for (FloorDataStruct *floor : floorMgr->floors()) {
        if (floors.contains(floor->f_id))
            continue;
        QPixmap pix(s->destGeneratedDir + QStringLiteral("1-%1.jpg").arg(floor->f_id));
        pix.setDevicePixelRatio(qMax(1, s->pixelRatio));
        auto *item = new FloorItem(pix);
        item->setSendFloorClick(true);
        item->setDisableDoubleClick(true);
        item->setZValue(1);
        connect(item, &FloorItem::floorClicked, this, &ConfigItemView::floorClickedSlot);
        scene->addItem(item);
        floors.insert(floor->f_id, item);
        if (currFloorId == 0)
            currFloorId = floor->f_id;
    }
    if (currFloorId)
        showFloor(currFloorId);
    if (hint)
        return;
    hint = new QGraphicsTextItem(tr("Kliknij aby powrócić"));
    hint->setDefaultTextColor(Qt::red);
    hint->setFont(QFont(QStringLiteral("Times New Roman"), 20));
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

void ConfigItemView::clear()
{
    // The icons, their halos, glows and blink animations hang on the floors.
    for (QMap<int, IconEntry> &icons : iconMaps)
        icons.clear();
    qDeleteAll(floors);
    floors.clear();
    currFloorId = 0;
    hintTimer->stop();
    if (hintFade)
        hintFade->stop();
    if (hint)
        hint->setOpacity(0);
}

HaloItem *ConfigItemView::addHaloItem(QRectF rect, QGraphicsItem *item)
{
    auto *halo = new HaloItem(rect, item);
    const QRectF icon = item->boundingRect();
    const QRectF own = halo->boundingRect();
    halo->setPos(icon.width() / 2 - own.width() / 2, icon.height() / 2 - own.height() / 2);
    halo->setFlag(QGraphicsItem::ItemStacksBehindParent);
    halo->hide();
    return halo;
}

bool ConfigItemView::placeIcon(IconKind kind, const ConfigIconRecord &r, QGraphicsItem *item)
{
    FloorItem *floor = floors.value(r.f_id);
    if (!floor || r.icon_id <= 0) {
        qDebug() << "ConfigItemView: DISCARDED icon_id:" << r.icon_id << " f_id:" << r.f_id;
        delete item;
        return false;
    }
    // A resent icon replaces its earlier copy.
    const IconEntry old = iconMaps[kind].take(r.icon_id);
    delete old.item;
    item->setParentItem(floor);
    item->setPos(r.x, r.y);
    if (looks[kind].rotated)
        item->setRotation(r.angle);
    item->setZValue(looks[kind].z);
    return true;
}

void ConfigItemView::addStateIcon(IconKind kind, const ConfigIconRecord &r, QGraphicsItem *item,
                                  std::function<void(int)> setState)
{
    if (!placeIcon(kind, r, item))
        return;
    IconEntry entry;
    entry.item = item;
    entry.icon_id = r.icon_id;
    entry.id = r.owner_id;
    entry.wm_id = r.wm_id;
    entry.f_id = r.f_id;
    entry.setState = std::move(setState);
    if (entry.setState && looks[kind].resetState >= 0)
        entry.setState(looks[kind].resetState);
    if (looks[kind].halo) {
        const QRectF b = item->boundingRect();
        entry.halo = addHaloItem(QRectF(b.left(), b.top(), 2 * b.height(), 2 * b.height()), item);
    }
    iconMaps[kind].insert(r.icon_id, entry);
}

void ConfigItemView::addIcon(IconKind kind, const ConfigIconRecord &record, QGraphicsItem *item,
                             std::function<void(int)> setState)
{
    addStateIcon(kind, record, item, std::move(setState));
}

void ConfigItemView::addCircuitIcon(const ConfigIconRecord &r)
{
    auto *item = new CircuitItem(r.owner_id, r.icon_id, r.eid, r.scale_x, r.scale_y);
    item->setTransformationMode(Qt::SmoothTransformation);
    item->setOpaqueArea(r.ta);
    item->setGradient(r.gradient);
    item->setDimmer(false, 100);
    item->setControlEnabled(false);
    addStateIcon(Circuits, r, item, [item](int state) { item->setStatus(state); });
}

void ConfigItemView::addMotionIcon(const ConfigIconRecord &r)
{
    auto *item = new MotionSensorItem(nullptr, r.eid, r.scale_x, r.scale_y);
    item->setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
    item->setOpacity(1);
    addStateIcon(Motion, r, item, [item](int state) {
        if (state)
            item->startMotion();
        else
            item->stopMotion();
    });
    if (!iconMaps[Motion].contains(r.icon_id) || iconMaps[Motion].value(r.icon_id).item != item)
        return;
    IconEntry &entry = iconMaps[Motion][r.icon_id];
    entry.blink = new QPropertyAnimation(item, "opacity", item);
    entry.blink->setLoopCount(-1);
    entry.blink->setStartValue(1.0);
    entry.blink->setKeyValueAt(0.5, 0.0);
    entry.blink->setEndValue(1.0);
    entry.blink->setDuration(1500);
    const QRectF b = item->boundingRect();
    entry.glow = new MotionSensorItem2(QRectF(0, 0, b.width(), b.height()), item);
    entry.glow->init();
    entry.glow->hide();
}

template <class Item>
void ConfigItemView::addItemIcon(IconKind kind, const ConfigIconRecord &r)
{
    auto *item = new Item(nullptr, r.eid, r.scale_x, r.scale_y);
    addStateIcon(kind, r, item, stateSetter(item));
}

void ConfigItemView::addPictureIcon(IconKind kind, int pictureType, const ConfigIconRecord &r)
{
    QPixmap pix;
    Helper::dictToPix(Helper::iconKey(pictureType, r.eid, 0, r.scale_x, r.scale_y), &pix);
    addStateIcon(kind, r, new QGraphicsPixmapItem(pix), nullptr);
}

void ConfigItemView::addRadiatorIcon(const ConfigIconRecord &r)
{
    addItemIcon<RadiatorItem>(Radiators, r);
}

void ConfigItemView::addHeatZoneIcon(const ConfigIconRecord &r)
{
    addItemIcon<HeatZoneItem>(HeatZones, r);
}

void ConfigItemView::addHrvIcon(const ConfigIconRecord &r)
{
    addItemIcon<HrvItem>(Hrvs, r);
}

void ConfigItemView::addHumidityIcon(const ConfigIconRecord &r)
{
    addPictureIcon(Humidity, IconHumidity, r);
}

void ConfigItemView::addTempSensorIcon(const ConfigIconRecord &r)
{
    addPictureIcon(TempSensors, IconTempSensor, r);
}

void ConfigItemView::addStateMachineIcon(const ConfigIconRecord &r)
{
    addItemIcon<StateMachineItem>(Objects, r);
}

void ConfigItemView::addLightSensorIcon(const ConfigIconRecord &r)
{
    addItemIcon<LightItem>(Dusk, r);
}

void ConfigItemView::addWindSensorIcon(const ConfigIconRecord &r)
{
    addItemIcon<WindItem>(Wind, r);
}

void ConfigItemView::addRainSensorIcon(const ConfigIconRecord &r)
{
    addItemIcon<RainItem>(Rain, r);
}

void ConfigItemView::showFloor(int f_id)
{
    for (auto it = floors.cbegin(); it != floors.cend(); ++it)
        it.value()->setVisible(it.key() == f_id);
}

int ConfigItemView::getCurrFloorId()
{
    return currFloorId;
}

QGraphicsItem *ConfigItemView::currentFloorItem()
{
    FloorItem *item = floors.value(currFloorId);
    if (!item)
        qWarning() << "ConfigItemView::currentFloorItem no current flooritem";
    return item;
}

void ConfigItemView::setFloorScale(QSize size, bool isMinimal, QGraphicsItem *item)
{
    viewSize = size;
    minimal = isMinimal;
    qDebug() << "ConfigItemView::setFloorScale size:" << size << " minimal:" << isMinimal << " item:" << item;
    QGraphicsItem *floor = currentFloorItem();
    if (!floor)
        return;
    if (isMinimal) {
        const QRectF picture = floor->boundingRect();
        if (picture.width() < 1 || picture.height() < 1 || size.width() <= 0 || size.height() <= 0) {
            qWarning() << "ConfigItemView::setFloorScale no size to fit, picture:" << picture.size();
            return;
        }
        const int percent = qMax(1, qMin(int(size.width() * 100 / picture.width()),
                                         int(size.height() * 100 / picture.height())));
        floor->setTransform(QTransform::fromScale(percent / 100.0, percent / 100.0));
        scene->setSceneRect(0, 0, size.width(), size.height());
        const QRectF scaled = floor->transform().mapRect(picture);
        floor->setPos(size.width() / 2 - int(scaled.width()) / 2, size.height() / 2 - int(scaled.height()) / 2);
        qDebug() << "size:" << size << " pos:" << floor->pos() << " b rect:" << scaled << " scale:" << percent;
        return;
    }
    const int percent = Singleton::getInstance()->floorScale > 0 ? Singleton::getInstance()->floorScale : 100;
    floor->setTransform(QTransform::fromScale(percent / 100.0, percent / 100.0));
    floor->setPos(0, 0);
    if (!item)
        return;
    const QPoint p = item->mapToScene(QPointF(0, 0)).toPoint();
    int x = size.width() / 2 - p.x();
    int y = size.height() / 2 - p.y();
    const QRectF scaled = floor->transform().mapRect(floor->boundingRect());
    x = qMax(qMin(x, 0), size.width() - int(scaled.width()));
    y = qMax(qMin(y, 0), size.height() - int(scaled.height()));
    qDebug() << "x:" << x << " y:" << y;
    floor->setPos(x, y);
}

void ConfigItemView::sceneMoved(int x, int y)
{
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
    if (Singleton::getInstance()->cdType == Singleton::cdTypePanelPc || !hint)
        return;
    hint->setPos(viewSize.width() / 2 - hint->boundingRect().width() / 2, 0);
    hint->setOpacity(1);
    hintTimer->start();
}

void ConfigItemView::startAnimText()
{
    if (hintFade)
        hintFade->start();
}

void ConfigItemView::setDisableFloorClick(bool disable)
{
    floorClickDisabled = disable;
    if (disable && hint)
        hint->setOpacity(0);
}

void ConfigItemView::floorClickedSlot()
{
    if (!floorClickDisabled)
        emit floorClicked();
}

int ConfigItemView::markKind(IconKind kind, int id, bool byMotor)
{
    int f_id = 0;
    for (IconEntry &entry : iconMaps[kind]) {
        if ((byMotor ? entry.wm_id : entry.id) != id)
            continue;
        if (entry.setState && looks[kind].markState >= 0)
            entry.setState(looks[kind].markState);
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

void ConfigItemView::resetKind(IconKind kind)
{
    for (IconEntry &entry : iconMaps[kind]) {
        if (entry.blink)
            entry.blink->stop();
        if (entry.glow)
            entry.glow->hide();
        if (entry.setState && looks[kind].resetState >= 0)
            entry.setState(looks[kind].resetState);
        if (entry.halo)
            entry.halo->hide();
    }
}

int ConfigItemView::markCircuitItems(int id) { return markKind(Circuits, id); }
int ConfigItemView::markJaloItems(int id) { return markKind(Blinds, id); }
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

int ConfigItemView::markTempSensorItems(int sensor_id)
{
    const QMap<int, QList<int>> sensor = members(151, sensor_id);
    if (!sensor.contains(55))
        return 0;
    int f_id = markRoomTempItems(sensor.value(55).value(0));
    const int own = markKind(TempSensors, sensor_id);
    return f_id ? f_id : own;
}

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

int ConfigItemView::markCircuitGroupItems(int lcg_id) { return markGroup(11, lcg_id, &ConfigItemView::markCircuitItems); }
int ConfigItemView::markJaloGroupItems(int jg_id) { return markGroup(31, jg_id, &ConfigItemView::markJaloItems); }
int ConfigItemView::markWindowMotorGroupItems(int wmg_id)
{
    return markGroup(41, wmg_id, &ConfigItemView::markWindowMotorItems);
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

void ConfigItemView::markItemOnGraph(int actor_type, int exec_id)
{
    Visited visited;
    markActor(actor_type, exec_id, visited);
}

void ConfigItemView::markActor(int actor_type, int exec_id, Visited &visited)
{
    if (exec_id == 0)
        return;
    // A rule or function that reaches itself again is marked once.
    if (visited.contains(qMakePair(actor_type, exec_id))) {
        qDebug() << "ConfigItemView::markItemOnGraph already marked actor_type:" << actor_type << " id:" << exec_id;
        return;
    }
    visited.insert(qMakePair(actor_type, exec_id));

    int f_id = 0;
    switch (actor_type) {
    case 1:
        f_id = markWateringItems(exec_id);
        break;
    case 10:
    case 20:
    case 25:
        f_id = markCircuitItems(exec_id);
        break;
    case 11:
    case 21:
    case 31:
    case 41: {
        int (ConfigItemView::*mark)(int) = actor_type == 31   ? &ConfigItemView::markJaloItems
                                           : actor_type == 41 ? &ConfigItemView::markWindowMotorItems
                                                              : &ConfigItemView::markCircuitItems;
        const QMap<int, QList<int>> group = members(actor_type == 21 ? 11 : actor_type, exec_id);
        for (const QList<int> &ids : group) {
            for (int member : ids) {
                if (const int r = (this->*mark)(member))
                    f_id = r;
            }
        }
        break;
    }
    case 30:
        f_id = markJaloItems(exec_id);
        break;
    case 40:
        f_id = markWindowMotorItems(exec_id);
        break;
    case 50: {
        const QMap<int, QList<int>> window = members(50, exec_id);
        if (window.contains(30))
            f_id = markJaloItems(window.value(30).value(0));
        if (window.contains(40))
            f_id = markWindowMotorItems(window.value(40).value(0));
        break;
    }
    case 51: {
        const QMap<int, QList<int>> group = members(51, exec_id);
        if (group.contains(31))
            f_id = markJaloGroupItems(group.value(31).value(0));
        if (group.contains(41))
            f_id = markWindowMotorGroupItems(group.value(41).value(0));
        break;
    }
    case 55:
        f_id = markRoomTempItems(exec_id);
        break;
    case 60:
        f_id = markMotionItems(exec_id);
        break;
    case 70:
        f_id = markWindowItems(members(70, exec_id).value(50).value(0));
        break;
    case 80:
        f_id = markPanelItems(exec_id);
        break;
    case 90:
    case 100:
    case 110:
    case 120:
    case 130: {
        if (actor_type == 90)
            qDebug() << "ConfigItemView::markItemOnGraph exec_id:" << exec_id;
        const QMap<int, QList<int>> task = members(actor_type, exec_id);
        for (auto it = task.cbegin(); it != task.cend(); ++it) {
            for (int member : it.value())
                markActor(it.key(), member, visited);
        }
        break;
    }
    case 150:
        f_id = markLightSensorItems(exec_id);
        break;
    case 151:
        f_id = markTempSensorItems(exec_id);
        break;
    case 152:
        f_id = markRadiatorItems(exec_id);
        break;
    case 153:
        f_id = markRainSensorItems(exec_id);
        break;
    case 154:
        f_id = markHeatZoneItems(exec_id);
        break;
    case 155:
        f_id = markHumidityItems(exec_id);
        break;
    case 156:
        f_id = markWindSensorItems(exec_id);
        break;
    case 157:
        f_id = markStateMachineItems(exec_id);
        break;
    case 158:
        f_id = markHrvItems(exec_id);
        break;
    case 161:
        if (const int sm_id = members(161, exec_id).value(157).value(0))
            f_id = markStateMachineItems(sm_id);
        break;
    default:
        qWarning() << "ConfigItemView::markItemOnGraph unknown actor_type:" << actor_type;
        return;
    }
    if (f_id) {
        showFloor(f_id);
        currFloorId = f_id;
    }
}

QGraphicsItem *ConfigItemView::firstItem(IconKind kind, int id, bool byMotor) const
{
    for (const IconEntry &entry : iconMaps[kind]) {
        if ((byMotor ? entry.wm_id : entry.id) == id)
            return entry.item;
    }
    return nullptr;
}

QGraphicsItem *ConfigItemView::getItem(int actor_type, int actor_id)
{
    Visited visited;
    return findItem(actor_type, actor_id, visited);
}

QGraphicsItem *ConfigItemView::findItem(int actor_type, int actor_id, Visited &visited)
{
    if (actor_id == 0 || visited.contains(qMakePair(actor_type, actor_id)))
        return nullptr;
    visited.insert(qMakePair(actor_type, actor_id));
    static const QMap<int, IconKind> simple{{1, Watering},    {10, Circuits},   {20, Circuits},  {25, Circuits},
                                            {30, Blinds},     {55, RoomTemps},  {60, Motion},    {80, Panels},
                                            {150, Dusk},      {151, TempSensors}, {152, Radiators}, {153, Rain},
                                            {154, HeatZones}, {155, Humidity},  {156, Wind},     {157, Objects},
                                            {158, Hrvs}};
    if (simple.contains(actor_type))
        return firstItem(simple.value(actor_type), actor_id);
    switch (actor_type) {
    case 40:
        return firstItem(Windows, actor_id, true);
    case 50:
        return firstItem(Windows, actor_id);
    case 11:
    case 21:
    case 31:
    case 41: {
        const QList<int> ids = members(actor_type == 21 ? 11 : actor_type, actor_id).value(actor_type == 31   ? 30
                                                                                           : actor_type == 41 ? 40
                                                                                                              : 10);
        if (ids.isEmpty())
            return nullptr;
        return findItem(actor_type == 31 ? 30 : actor_type == 41 ? 40 : 10, ids.first(), visited);
    }
    case 51:
        return nullptr;
    case 70:
        return firstItem(Windows, members(70, actor_id).value(50).value(0));
    case 90:
    case 100:
    case 110:
    case 120:
    case 130: {
        const QMap<int, QList<int>> task = members(actor_type, actor_id);
        for (auto it = task.cbegin(); it != task.cend(); ++it) {
            if (!it.value().isEmpty())
                return findItem(it.key(), it.value().first(), visited);
        }
        return nullptr;
    }
    case 161: {
        const int sm_id = members(161, actor_id).value(157).value(0);
        return sm_id ? findItem(157, sm_id, visited) : nullptr;
    }
    default:
        qWarning() << "ConfigItemView::getItem unknown actor_type:" << actor_type;
        return nullptr;
    }
}
