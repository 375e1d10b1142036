#pragma once

#include <QColor>
#include <QDomDocument>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QTransform>

class FloorItem;
class QGraphicsItem;
class QPropertyAnimation;

struct FloorDataStruct
{
    int f_id = 0;
    QString name;
    FloorItem *item = nullptr;
    int pos_x = 0;
    int pos_y = 0;
    QColor bck_color;
    QPropertyAnimation *show_animation = nullptr;
    QPropertyAnimation *hide_animation = nullptr;
    QTransform transform;
    int scale = 100;
    int min_scale = 100;
    QSize min_size;
    int pos_x_scale = 0;
    int pos_y_scale = 0;
    int pos_x_move = 0;
    int pos_y_move = 0;
    // The picture's pixels wait until the floor is first shown.
    bool picturePending = false;
};

// The floors of the installation: one picture item per floor, the zoom and
// pan state of every floor and the fade between floors.
class FloorMgr : public QObject
{
    Q_OBJECT

public:
    explicit FloorMgr(QObject *parent = nullptr);
    ~FloorMgr() override;

    const QMap<int, FloorDataStruct *> &floors() const { return floorMap; }
    // Drops every floor of the installation: its item, with the icons that
    // hang on it, leaves whatever scene shows it.
    void clear();

    // Zoom percent of the floor shown (the current floor), 0 without floors.
    // FloorMgr owns it: every change of the current floor or of the scales
    // goes through here, and it alone publishes the value to
    // Singleton::floorScale.
    int shownScale() const;

    // The floor's picture, decoded now if it was not yet (null without one).
    QPixmap floorPicture(int f_id);

public slots:
    void settingsFloorsConfig(QDomNode node);
    void createFloorsMap(QDomNode node);
    void createFloorItem(FloorDataStruct *floor);
    void createFloorAnimation(FloorDataStruct *floor);
    int calcScale(QGraphicsItem *item);
    void changeFloor(int f_id, bool skipAnimation);
    int getCurrFloorId();
    FloorDataStruct *getCurrFloorData();
    FloorDataStruct *getFloorData(int f_id);
    QString getFloorName(int f_id);
    QGraphicsItem *getMainViewFloorItem(int f_id);
    int getNextFloorId(int direction);
    void changeScale(int change, int f_id);
    void setMinimalScale();
    void setFloorCords(int pos_x_move, int pos_y_move, int pos_x_scale, int pos_y_scale, int new_x, int new_y,
                       int f_id);
    void setControlEnabled(bool enabled);

signals:
    void settingsFloorsReady();
    void floorChanged(int currFloorId);
    void floorDoubleClicked();
    void sendToServer(QDomDocument xml);

private:
    void applyScale(FloorDataStruct *floor, int scale);
    void publishShownScale();
    void loadFloorPicture(FloorDataStruct *floor);
    void decodeFloorPicture(FloorDataStruct *floor);

    QMap<int, FloorDataStruct *> floorMap;
    int currFloorId = 0;
};
