#pragma once

#include <QMap>
#include <QObject>
#include <QSet>
#include <QSize>

#include <functional>

class ActorDirectory;
class FloorItem;
class FloorMgr;
class HaloItem;
class MotionSensorItem2;
class QGraphicsItem;
class QGraphicsTextItem;
class QPropertyAnimation;
class QTimer;
class VGraphicsScene;
struct IconDataStruct;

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

    ConfigItemView(QObject *parent, FloorMgr *floorMgr, const ActorDirectory *actors);
    ~ConfigItemView() override;

    VGraphicsScene *scene;

    // Each of these, like every slot that shows, marks or looks up an icon,
    // builds a plan that settingsReady left to be built.
    const QMap<int, IconEntry> &icons(IconKind kind);
    QGraphicsItem *floorItem(int f_id);
    QGraphicsTextItem *hintItem();

public slots:
    // The builders: the floors, then one kind of icon each, read from the
    // domain models. Each one drops its kind's earlier icons first.
    void settingsFloorsReady();
    void settingsRoomsReady();
    void settingsMotionReady();
    void settingsWindowReady();
    void settingsRadiatorsReady();
    void settingsHeatZoneReady();
    void settingsHrvReady();
    void settingsTempSensorReady();
    void settingsHumidityReady();
    void settingsCircuitsReady();
    void settingsStateMachineReady();
    void settingsLightSensorReady();
    void settingsControlPanelReady();
    void settingsWindSensorReady();
    void settingsRainSensorReady();
    void settingsJaloReady();
    void settingsWateringReady();
    // The floors and every kind, in the order above, from the models as they
    // are when the plan is first shown or asked for: most runs never open it.
    void settingsReady();
    // Drops the floors and icons of the installation.
    void clear();
    HaloItem *addHaloItem(QRectF rect, QGraphicsItem *item);
    void showFloor(int f_id);
    // The floor becomes the current one, shown; an unknown floor changes nothing.
    void switchFloor(int f_id);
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
    // Every configuration page closed its form with nothing chosen (a
    // login): each page's view of the plan drops its marks.
    void formsClosed();

private:
    using Visited = QSet<QPair<int, int>>;

    void ensureBuilt();
    void build();

    void markActor(int actor_type, int exec_id, Visited &visited);
    int markKind(IconKind kind, int id, bool byMotor = false);
    void resetKind(IconKind kind);
    int markGroup(int lookupKind, int id, int (ConfigItemView::*mark)(int));
    QMap<int, QList<int>> members(int actor_type, int id) const;
    QGraphicsItem *firstItem(IconKind kind, int id, bool byMotor = false) const;
    QGraphicsItem *findItem(int actor_type, int actor_id, Visited &visited);
    void buildKind(IconKind kind);
    bool placeIcon(IconKind kind, const IconDataStruct &icon, QGraphicsItem *item);
    IconEntry *addEntry(IconKind kind, const IconDataStruct &icon, QGraphicsItem *item,
                        std::function<void(int)> setState);
    void addMotionIcon(const IconDataStruct &icon);
    // An icon item of the given class, made from the record's picture and
    // scale, that shows its actor's state.
    template <class Item>
    void addItemIcon(IconKind kind, const IconDataStruct &icon);
    // A fixed picture of the given picture type.
    void addPictureIcon(IconKind kind, int pictureType, const IconDataStruct &icon);
    void addCircuitIcon(const IconDataStruct &icon);
    // An icon whose item class belongs to its domain.
    void addDomainIcon(IconKind kind, const IconDataStruct &icon);

    FloorMgr *floorMgr;
    const ActorDirectory *actors;

    int currFloorId = 0;
    QSize viewSize{-1, -1};
    bool minimal = false;
    bool floorClickDisabled = false;
    bool buildPending = false;
    QGraphicsTextItem *hint = nullptr;
    QTimer *hintTimer;
    QPropertyAnimation *hintFade = nullptr;
    QMap<int, FloorItem *> floors;
    QMap<int, IconEntry> iconMaps[KindCount];
};
