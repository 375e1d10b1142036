#pragma once

#include <QHash>
#include <QLinearGradient>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <functional>

class QGraphicsScene;
class QGraphicsSvgItem;
class QSvgRenderer;
class RoomMgr;
class StoveGraphicsView;

// The heating page's picture of one room: the room drawn by its heating mode
// on a background of the mode's colour, and one tile per radiator, heat zone
// and HRV valve of the room drawn by the device's state, laid out in a grid
// that fills the page's view. Tiles are made when a room first needs them and
// reused for every later room.
class TempRoomGraph : public QObject
{
    Q_OBJECT

public:
    enum DeviceKind { Radiator, HeatZone, Hrv };
    struct RoomDevice
    {
        DeviceKind kind = Radiator;
        int id = 0;
        int state = 0;
    };
    // The devices of a room in the order they get their tiles: radiators,
    // then heat zones, then HRV valves.
    using DeviceLister = std::function<QList<RoomDevice>(int room_id)>;

    TempRoomGraph(QObject *parent, StoveGraphicsView *view, RoomMgr *roomMgr);

    void setDeviceLister(DeviceLister lister);
    // rows x cols (as width = cols, height = rows) of the grid for that many
    // shown tiles, the room picture included.
    static QSize gridFor(int visible_num);

    int visibleNum() const { return visible_num; }
    int gridRows() const { return rows; }
    int gridCols() const { return cols; }
    int tileCount() const { return itemMap.size(); }
    QGraphicsSvgItem *tile(int number) const { return itemMap.value(number); }
    QGraphicsScene *graphScene() const { return scene; }

public slots:
    void init();
    void viewSet(int width, int height);
    void viewResized(int width, int height);
    void setRoomId(int room_id);
    void updateMainItem();
    void updateRadiatorItem(int r_id, int state);
    void updateHeatZoneItem(int hz_id, int state);
    void updateHrvItem(int hrv_id, int state);
    void hideAllItems();
    void calcGrid();
    void placeItems();
    void setGradientsGeometry(int width, int height);

private:
    void ensureTile(int number);
    void showDevice(const RoomDevice &device);
    bool loadDeviceRenderer(QSvgRenderer *renderer, DeviceKind kind, int state);
    void updateDeviceItem(DeviceKind kind, int id, int state);

    StoveGraphicsView *view;
    RoomMgr *roomMgr;
    DeviceLister lister;
    QGraphicsScene *scene = nullptr;
    int width = 0;
    int height = 0;
    int room_id = 0;
    int visible_num = 1;
    int rows = 2;
    int cols = 2;
    QMap<int, QSvgRenderer *> rendererMap;
    QMap<int, QGraphicsSvgItem *> itemMap;
    QHash<int, int> deviceTiles[3];
    QStringList roomStatePaths;
    QStringList deviceStatePaths;
    QLinearGradient offGradient;
    QLinearGradient optimalGradient;
    QLinearGradient heatGradient;
    QLinearGradient coolGradient;
};
