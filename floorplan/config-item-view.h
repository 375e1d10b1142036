#pragma once

#include <QMap>
#include <QObject>
#include <QSet>
#include <QSize>

#include <functional>

class CircuitMgr;
class ControlPanelMgr;
class CronMgr;
class FloorItem;
class FloorMgr;
class HaloItem;
class HeatZoneMgr;
class HrvMgr;
class HumidityMgr;
class JaloMgr;
class LightSensorMgr;
class LogicMgr;
class MotionMgr;
class MotionSensorItem2;
class QGraphicsItem;
class QGraphicsTextItem;
class QPropertyAnimation;
class QTimer;
class RadiatorMgr;
class RainSensorMgr;
class RoomMgr;
class StateMachineMgr;
class StoveHarmonogram;
class TempSensorMgr;
class VGraphicsScene;
class WateringMgr;
class WindSensorMgr;
class WindowMgr;

// Placement of one icon on the configuration plan, as a domain model keeps
// it: the owner id is the id of the actor the icon shows.
struct ConfigIconRecord
{
    int owner_id = 0;
    int icon_id = 0;
    int f_id = 0;
    int x = 0;
    int y = 0;
    int angle = 0;
    int eid = 0;
    int scale_x = 0;
    int scale_y = 0;
    int wm_id = 0;     // windows: the window's motor
    QString ta;        // circuits: touch area
    QString gradient;  // circuits: glow
};

// The read-only floor plan that configuration pages share: one scene with
// every floor and a copy of every icon, on which the actors of a rule, a
// panel function or a device are marked.
class ConfigItemView : public QObject
{
    Q_OBJECT

public:
    enum IconKind {
        Circuits, Blinds, Windows, Motion, Panels, RoomTemps, Radiators, HeatZones, Hrvs, Humidity,
        TempSensors, Objects, Watering, Dusk, Wind, Rain, KindCount
    };

    struct IconEntry
    {
        QGraphicsItem *item = nullptr;
        HaloItem *halo = nullptr;
        MotionSensorItem2 *glow = nullptr;
        QPropertyAnimation *blink = nullptr;
        int icon_id = 0;
        int id = 0;
        int wm_id = 0;
        int f_id = 0;
        std::function<void(int)> setState;
    };

    // Members of a compound actor (group, window, panel function, task) by
    // kind, in the order they are marked.
    using MemberLookup = std::function<QMap<int, QList<int>>(int id)>;

    ConfigItemView(QObject *parent, FloorMgr *floorMgr, RoomMgr *roomMgr, CircuitMgr *circuitMgr, JaloMgr *jaloMgr,
                   WindowMgr *windowMgr, ControlPanelMgr *controlPanelMgr, MotionMgr *motionMgr, CronMgr *cronMgr,
                   LogicMgr *logicMgr, StoveHarmonogram *stoveHarmonogram, RadiatorMgr *radiatorMgr,
                   HeatZoneMgr *heatZoneMgr, HrvMgr *hrvMgr, HumidityMgr *humidityMgr, TempSensorMgr *tempSensorMgr,
                   StateMachineMgr *stateMachineMgr, WateringMgr *wateringMgr, LightSensorMgr *lightSensorMgr,
                   WindSensorMgr *windSensorMgr, RainSensorMgr *rainSensorMgr);
    ~ConfigItemView() override;

    VGraphicsScene *scene;

    // How the domain models answer for compound kinds: 11 (circuit groups,
    // also used for 21), 31, 41 (groups: {member kind: ids}), 50 (window:
    // {30: blind, 40: motor} for what it has), 51 (window group: {31, 41}),
    // 70 (window sensor: {50: window}), 151 (temperature sensor: {55: room}),
    // 161 (reed contact: {157: object}), 90, 100, 110, 120, 130 (members).
    void setMemberLookup(int actor_type, MemberLookup lookup);

    // Icons drawn with this subsystem's items.
    void addCircuitIcon(const ConfigIconRecord &record);
    void addMotionIcon(const ConfigIconRecord &record);
    void addRadiatorIcon(const ConfigIconRecord &record);
    void addHeatZoneIcon(const ConfigIconRecord &record);
    void addHrvIcon(const ConfigIconRecord &record);
    void addHumidityIcon(const ConfigIconRecord &record);
    void addTempSensorIcon(const ConfigIconRecord &record);
    void addStateMachineIcon(const ConfigIconRecord &record);
    void addLightSensorIcon(const ConfigIconRecord &record);
    void addWindSensorIcon(const ConfigIconRecord &record);
    void addRainSensorIcon(const ConfigIconRecord &record);
    // Icons whose item class belongs to another layer (blinds, windows,
    // panels, room temperatures, watering valves): the layer makes the item
    // with its controls off; setState shows a state picture, when it has any.
    void addIcon(IconKind kind, const ConfigIconRecord &record, QGraphicsItem *item,
                 std::function<void(int)> setState = nullptr);

    const QMap<int, IconEntry> &icons(IconKind kind) const { return iconMaps[kind]; }
    QGraphicsItem *floorItem(int f_id) const;
    QGraphicsTextItem *hintItem() const { return hint; }

public slots:
    void settingsFloorsReady();
    // Drops the floors and icons of the installation; the member lookups
    // stay, they belong to the domain models.
    void clear();
    HaloItem *addHaloItem(QRectF rect, QGraphicsItem *item);
    void showFloor(int f_id);
    int getCurrFloorId();
    QGraphicsItem *currentFloorItem();
    void setFloorScale(QSize size, bool minimal, QGraphicsItem *item);
    void sceneMoved(int x, int y);
    void showTextItem();
    void startAnimText();
    void setDisableFloorClick(bool disableFloorClick);
    void floorClickedSlot();

    void markItemOnGraph(int actor_type, int exec_id);
    void resetItemsOnGraph();
    void resetItemsExceptPanel();
    QGraphicsItem *getItem(int actor_type, int actor_id);

    int markCircuitItems(int lc_id);
    int markJaloItems(int j_id);
    int markWindowMotorItems(int wm_id);
    int markWindowItems(int w_id);
    int markMotionItems(int ms_id);
    int markPanelItems(int icon_id);
    int markRoomTempItems(int room_id);
    int markRadiatorItems(int r_id);
    int markHeatZoneItems(int hz_id);
    int markHrvItems(int hrv_id);
    int markHumidityItems(int hs_id);
    int markTempSensorItems(int sensor_id);
    int markStateMachineItems(int sm_id);
    int markWateringItems(int v_id);
    int markLightSensorItems(int ls_id);
    int markWindSensorItems(int ws_id);
    int markRainSensorItems(int rs_id);
    int markCircuitGroupItems(int lcg_id);
    int markJaloGroupItems(int jg_id);
    int markWindowMotorGroupItems(int wmg_id);

    void resetCircuitItems();
    void resetJaloItems();
    void resetWindowItems();
    void resetMotionItems();
    void resetPanelItems();
    void resetRoomTempItems();
    void resetRadiatorItems();
    void resetHeatZoneItems();
    void resetHrvItems();
    void resetHumidityItems();
    void resetTempSensorItems();
    void resetStateMachineItems();
    void resetWateringItems();
    void resetLightSensorItems();
    void resetWindSensorItems();
    void resetRainSensorItems();

signals:
    void floorClicked();

private:
    using Visited = QSet<QPair<int, int>>;

    void markActor(int actor_type, int exec_id, Visited &visited);
    int markKind(IconKind kind, int id, bool byMotor = false);
    void resetKind(IconKind kind);
    int markGroup(int lookupKind, int id, int (ConfigItemView::*mark)(int));
    QMap<int, QList<int>> members(int actor_type, int id) const;
    QGraphicsItem *firstItem(IconKind kind, int id, bool byMotor = false) const;
    QGraphicsItem *findItem(int actor_type, int actor_id, Visited &visited);
    void addStateIcon(IconKind kind, const ConfigIconRecord &record, QGraphicsItem *item,
                      std::function<void(int)> setState);
    bool placeIcon(IconKind kind, const ConfigIconRecord &record, QGraphicsItem *item);
    // An icon item of the given class, made from the record's picture and
    // scale, that shows its actor's state.
    template <class Item>
    void addItemIcon(IconKind kind, const ConfigIconRecord &record);
    // A fixed picture of the given picture type.
    void addPictureIcon(IconKind kind, int pictureType, const ConfigIconRecord &record);

    FloorMgr *floorMgr;
    // The domain models the later layers read their icon tables from.
    RoomMgr *roomMgr;
    CircuitMgr *circuitMgr;
    JaloMgr *jaloMgr;
    WindowMgr *windowMgr;
    ControlPanelMgr *controlPanelMgr;
    MotionMgr *motionMgr;
    CronMgr *cronMgr;
    LogicMgr *logicMgr;
    StoveHarmonogram *stoveHarmonogram;
    RadiatorMgr *radiatorMgr;
    HeatZoneMgr *heatZoneMgr;
    HrvMgr *hrvMgr;
    HumidityMgr *humidityMgr;
    TempSensorMgr *tempSensorMgr;
    StateMachineMgr *stateMachineMgr;
    WateringMgr *wateringMgr;
    LightSensorMgr *lightSensorMgr;
    WindSensorMgr *windSensorMgr;
    RainSensorMgr *rainSensorMgr;

    int currFloorId = 0;
    QSize viewSize{-1, -1};
    bool minimal = false;
    bool floorClickDisabled = false;
    QGraphicsTextItem *hint = nullptr;
    QTimer *hintTimer;
    QPropertyAnimation *hintFade = nullptr;
    QMap<int, FloorItem *> floors;
    QMap<int, IconEntry> iconMaps[KindCount];
    QMap<int, MemberLookup> lookups;
};
