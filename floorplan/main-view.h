#pragma once

#include "floorplan/main-view-graphics.h"

#include <QDomDocument>
#include <QList>
#include <QObject>
#include <QSize>

class DScreen;
class FloorItem;
class FloorMgr;
class MGraphicsView;
class QGraphicsPixmapItem;
class QStackedWidget;
class RoomMgr;
class QWidget;
struct FloorDataStruct;

namespace Ui {
class MainWindow;
}

// The floor-plan page: shows one floor at a time, swipes between floors,
// zooms and pans within bounds, and hosts the disconnected screen.
class MainView : public QObject
{
    Q_OBJECT

public:
    // The floor-plan page of the main window's form.
    MainView(QWidget *parent, Ui::MainWindow *ui, RoomMgr *roomMgr, FloorMgr *floorMgr);
    MainView(QWidget *parent, MGraphicsView *graphicsView, FloorMgr *floorMgr);

    // The page stack (page 0 is the floor plan) and the pages that follow
    // the enabled state of the controls.
    void setPages(QStackedWidget *stackedWidget, const QList<QWidget *> &controlledPages);

    MGraphicsScene *getScene() const { return scene; }
    DScreen *getDScreen() const { return dScreen; }
    QGraphicsPixmapItem *getLeftArrow() const { return leftArrow; }
    QGraphicsPixmapItem *getRightArrow() const { return rightArrow; }
    int getCurrFloorId() const { return currFloorId; }

public slots:
    void init();
    void setView(int width, int height);
    void rescaleView(int width, int height);
    // The build of a first transfer: swiping between the floors starts. The
    // floors themselves join the scene as FloorMgr makes them (never here).
    void settingsFloorsReady();
    // Forgets the installation on show: its floors leave the scene (FloorMgr
    // deletes them next) and the next build starts as the first one did.
    void clear();
    void showFloor(int f_id, bool skipAnimation);
    void floorChanged(int f_id);
    void swipeChangeFloor(int direction);
    void changeFloorItemScale(int change);
    void sceneMoved(int x, int y);
    void floorDoubleClicked();
    void showSwipeFlags(MGraphicsScene::AllowedSwipeTypes swipeTypes);
    FloorItem *getCurrentFloorItem();
    FloorItem *getFloorItem(int f_id);
    void showDisconnectedScreen(bool show);
    void createDScreen();
    void setDScreenText(QString text);
    void setDScreenErrorText(QString text);
    // The disconnected screen's rows in the installed language.
    void retranslate();
    void setControlEnabled(bool controlEnabled);

signals:
    void connectToQh(int ipIdx);
    void sendToServer(QDomDocument xml);

private:
    // Floors FloorMgr made or remade: the ones not in the scene join it.
    void addArrivedFloors();
    void takeViewSize(int width, int height);
    void calcBounds(const FloorDataStruct *floor);
    void placeFloor(FloorDataStruct *floor);
    void clampToBounds(FloorDataStruct *floor);
    MGraphicsScene::AllowedSwipeTypes edgeFlags(const FloorDataStruct *floor) const;
    static QPixmap arrowPixmap(bool left);
    void placeArrows();

    MGraphicsView *graphicsView;
    Ui::MainWindow *ui = nullptr;
    MGraphicsScene *scene;
    QStackedWidget *stackedWidget = nullptr;
    QList<QWidget *> controlledPages;
    QSize viewSize{0, 0};
    DScreen *dScreen = nullptr;
    int currFloorId = 0;
    RoomMgr *roomMgr = nullptr;
    FloorMgr *floorMgr;
    bool skipNextMove = false;
    bool built = false; // settingsFloorsReady ran for the installation on show
    int maxXTransform = 0;
    int maxYTransform = 0;
    QGraphicsPixmapItem *leftArrow;
    QGraphicsPixmapItem *rightArrow;
};
