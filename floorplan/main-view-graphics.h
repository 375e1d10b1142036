/*
 * Declares the drag modes of the scene, the setters that switch them and the signals that report
 * the result. Pan and scroll listeners get relative steps, so they have to keep the position
 * themselves. Of the two scroll flags the vertical one is tested first, and either one comes
 * before the menu and the pan.
 */
#pragma once

#include <QGraphicsScene>
#include <QPoint>

// The touch scene of the floor plan and the side menu: drags become pan
// steps or floor swipes, the wheel zooms, and popups can ask for the drag
// as scroll steps instead.
class MGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    // Separate bits, so both directions can be allowed at once. The names give the way the finger
    // moves; a right swipe is reported as direction 0, a left one as 1.
    enum AllowedSwipeType { NoSwipe = 0, RightSwipe = 1, LeftSwipe = 2 };
    Q_DECLARE_FLAGS(AllowedSwipeTypes, AllowedSwipeType)

    explicit MGraphicsScene(QObject *parent = nullptr);

    AllowedSwipeTypes floorSwipeFlags() const { return swipeFlags; }
    bool isFloorSwipeDisabled() const { return floorSwipeDisabled; }
    bool isSendingBckButtonYCord() const { return sendBckButtonYCord; }

public slots:
    void setSendBckButtonYCord(bool sendBckButtonYCord);
    void startSendBckButtonYCord();
    void stopSendBckButtonYCord();
    void setSendBckButtonXCord(bool sendBckButtonXCord);
    void startSendBckButtonXCord();
    void stopSendBckButtonXCord();
    void setMenuWidth(int width);
    void setFloorSwipeDisabled(bool floorSwipeDisabled);
    void setFloorSwipeFlag(MGraphicsScene::AllowedSwipeTypes type);

signals:
    void bckButtonYCord(int y);
    void bckButtonXCord(int x);
    void swipeChangeFloor(int direction);
    void changeFloorItemScale(int change);
    void sceneMoved(int x, int y);
    void openMenu();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    bool sendBckButtonYCord = false;
    bool sendBckButtonXCord = false;
    bool floorSwipeDisabled = false;
    bool pressed = false;
    bool menuDrag = false;
    QPoint lastPos;
    QPoint pressPos;
    int menuWidth = 0;
    int swipeThreshold = 100;
    AllowedSwipeTypes swipeFlags = NoSwipe;
    // What the current press may still do, copied from swipeFlags when it began.
    bool rightSwipeAllowed = false;
    bool leftSwipeAllowed = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MGraphicsScene::AllowedSwipeTypes)
